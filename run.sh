#!/usr/bin/env bash
# Sets up the machine if needed, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source ./scripts/setup.sh
# Qt and the system libraries keep caches alive until exit: not leaks of ours.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
korval_setup
korval_configure build Debug -DKORVAL_SANITIZE=ON
cmake --build build -j"$(nproc)" --target korval korval-script
exec ./build/korval "$@"
