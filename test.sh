#!/usr/bin/env bash
# Sets up the machine if needed, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source ./scripts/setup.sh
korval_setup
korval_configure build Debug -DKORVAL_SANITIZE=ON
cmake --build build -j"$(nproc)"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
