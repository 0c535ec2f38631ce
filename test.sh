#!/usr/bin/env bash
# Sets up the machine if needed, builds every test in build-check/ (with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs them, and builds
# the optimized game in build/ as well, so its warnings show too.
set -euo pipefail
cd "$(dirname "$0")"
source ./scripts/setup.sh
korval_setup
korval_configure_check
korval_configure_game
cmake --build build-check -j"$(nproc)"
cmake --build build -j"$(nproc)"
cd build-check
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
