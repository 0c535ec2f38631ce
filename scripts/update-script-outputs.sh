#!/usr/bin/env bash
# Rewrites tests/scripts/NAME.out, the full output every scenario script is
# held to, from what korval-script prints for NAME.kvs now. Run it after a
# deliberate change of what the game shows, then read `git diff
# tests/scripts` before committing: every changed line should be one you meant.
#
#   scripts/update-script-outputs.sh [NAME ...]     # default: every script
#
# A script whose first line is `# options: --trace` runs with those options.
# The driver is build/korval-script unless KORVAL_SCRIPT names another; the
# CMake target `update-script-outputs` builds it and runs this.
set -euo pipefail
cd "$(dirname "$0")/.."
driver=${KORVAL_SCRIPT:-build/korval-script}
if [ ! -x "$driver" ]; then
    echo "no $driver: build it first (cmake --build build --target korval-script)" >&2
    exit 1
fi
if [ $# -eq 0 ]; then
    set -- tests/scripts/*.kvs
fi
status=0
for name in "$@"; do
    script=tests/scripts/$(basename "$name" .kvs).kvs
    out=${script%.kvs}.out
    # A script that fails keeps its old output: a failure is never pinned.
    options=$(sed -n '1s/^# options: //p' "$script")
    # shellcheck disable=SC2086  # the options are words
    if "$driver" $options "$script" > "$out.new"; then
        if cmp -s "$out.new" "$out"; then rm "$out.new"; else mv "$out.new" "$out" && echo "wrote $out"; fi
    else
        rm -f "$out.new"
        echo "$script fails; $out is left as it was" >&2
        status=1
    fi
done
exit $status
