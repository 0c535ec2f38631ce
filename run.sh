#!/usr/bin/env bash
# Sets up the machine if needed, builds the optimized game in build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source ./scripts/setup.sh
korval_setup
korval_configure_game
cmake --build build -j"$(nproc)" --target korval korval-script
exec ./build/korval "$@"
