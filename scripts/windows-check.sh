#!/usr/bin/env bash
# Builds korval-script.exe for Windows with the mingw-w64 cross compiler in
# build-windows/, runs every scenario script of tests/scripts/ through it
# under wine64 and compares each exit status and output with the Linux
# korval-script of build/. Not part of ./test.sh: wine is large and slow.
# Needs g++-mingw-w64-x86-64-posix and wine64.
set -euo pipefail
cd "$(dirname "$0")/.."
source ./scripts/setup.sh

cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DCMAKE_BUILD_TYPE=Release -DKORVAL_GUI=OFF -DKORVAL_TESTS=OFF -DKORVAL_BENCH=OFF
cmake --build build-windows -j"$(nproc)" --target korval-script
korval_configure_game
cmake --build build -j"$(nproc)" --target korval-script

# Debian 12's wine64 package gives /usr/bin/wine, which runs 64-bit programs.
wine=$(command -v wine64 || command -v wine)
export WINEDEBUG=-all WINEPREFIX=${WINEPREFIX:-$PWD/build-windows/wine}
# A new wine prefix is made before the first script, not during it.
"$wine" wineboot --init > /dev/null 2>&1 || true
out=build-windows/compare
mkdir -p "$out"
passed=0 failed=0
for script in tests/scripts/*.kvs; do
    name=$(basename "$script" .kvs)
    set +e
    options=$(sed -n '1s/^# options: //p' "$script")  # e.g. --trace
    # shellcheck disable=SC2086  # the options are words
    build/korval-script $options "$script" > "$out/$name.linux" 2>&1
    linux=$?
    # shellcheck disable=SC2086
    "$wine" build-windows/korval-script.exe $options "$script" 2>&1 | tr -d '\r' > "$out/$name.windows"
    windows=${PIPESTATUS[0]}
    set -e
    if [ "$linux" -eq "$windows" ] && cmp -s "$out/$name.linux" "$out/$name.windows"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "DIFFERS: $name (status linux $linux, windows $windows)"
        diff "$out/$name.linux" "$out/$name.windows" | head -5 || true
    fi
done
echo "windows korval-script: $passed scripts as on Linux, $failed differ"
[ "$failed" -eq 0 ]
