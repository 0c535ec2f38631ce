#!/usr/bin/env bash
# Rewrites cmake/start-order.txt, the functions of the program a start runs,
# which the link lays out together so that a start touches a few pages of the
# program's code instead of most of them. Run it (on an optimized build/)
# after a change to what the start does; a stale list only costs pages,
# never behaviour: names it lacks are laid out as before, names it has that
# no longer exist are passed over.
#
#   scripts/start-order.sh [SECONDS]     # how long the start screen runs (20)
#
# Needs valgrind and xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
program=build/korval
seconds=${1:-20}
for tool in valgrind callgrind_control xvfb-run; do
    command -v "$tool" >/dev/null || { echo "start-order: $tool is needed" >&2; exit 1; }
done
[ -x "$program" ] || { echo "start-order: no $program: build it first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"

# The start screen with an empty data folder (no interrupted game), sound on,
# under callgrind; its counts are written while it runs, then it is ended.
KORVAL_DATA_DIR="$work/data" xvfb-run -a bash -c '
    valgrind --tool=callgrind --demangle=no --callgrind-out-file="$1/profile" "$2" >/dev/null 2>&1 &
    sleep "$3"
    callgrind_control -d >/dev/null 2>&1 || true
    sleep 3
    kill %1 2>/dev/null || true
    wait' _ "$work" "$program" "$seconds"

# Every function the profile names inside the program itself, once
# (callgrind names an object or a function in full the first time, by its
# number after that.)
program_path=$(readlink -f "$program")
cat "$work"/profile* | awk -v prog="$program_path" '
    function id_of(field) { sub(/^c?(ob|fn)=/, "", field); return field }
    /^c?ob=\(/ { id = id_of($1); if (NF > 1) obj[id] = $2; if ($1 ~ /^ob=/) here = (obj[id] == prog); next }
    /^c?fn=\(/ { id = id_of($1); if (NF > 1) fn[id] = $2; if ($1 ~ /^fn=/ && here) print fn[id] }
' | grep -v -e '^0x' -e '^(' -e '^$' | LC_ALL=C sort -u > "$work/order"
[ -s "$work/order" ] || { echo "start-order: the profile named no function of $program" >&2; exit 1; }
cp "$work/order" cmake/start-order.txt
echo "cmake/start-order.txt: $(wc -l < "$work/order") functions"
