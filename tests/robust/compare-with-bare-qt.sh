#!/usr/bin/env bash
# Measures what a long session keeps, in the game's soak and in a bare Qt
# window doing the same (bare_qt_session), in turn on one X server of their
# own, and prints the median of each figure side by side: the heap as the
# allocator counts it, the heap once Xlib has read its replies, and the
# resident size. A measurement, not a test.
# Usage: compare-with-bare-qt.sh BUILD_DIR [ROUNDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: compare-with-bare-qt.sh BUILD_DIR [ROUNDS]}" && pwd)
rounds=${2:-5}

if [ "${COMPARE_ON_OWN_X_SERVER:-}" != 1 ]; then
    exec env COMPARE_ON_OWN_X_SERVER=1 "$here/on-own-x-server.sh" "$0" "$build" "$rounds"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The per-game figure of the line that starts with $2, and the resident
# growth, from one run's log $1.
per_game() { grep -o "$2.*, [-0-9.]* a game" "$1" | grep -o '[-0-9.]* a game' | cut -d' ' -f1; }
resident() { grep -o 'VmRSS .*growth [-0-9]* KiB' "$1" | grep -o '[-0-9]* KiB$' | cut -d' ' -f1; }

for round in $(seq "$rounds"); do
    for program in game bare; do
        log=$scratch/$program.$round.log
        if [ "$program" = game ]; then
            "$build/tests/robust/tst_soak" >"$log" 2>&1
        else
            "$build/tests/robust/bare_qt_session" >"$log" 2>&1
        fi
        per_game "$log" 'heap in use with Xlib' >>"$scratch/$program.raw"
        per_game "$log" 'heap in use [0-9]' >>"$scratch/$program.settled"
        resident "$log" >>"$scratch/$program.resident"
    done
done

median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "medians of $rounds runs each, 9,900 games measured a run, on xcb"
printf '%-44s %10s %10s\n' "" game "bare Qt"
printf '%-44s %10s %10s\n' "heap kept a game, with Xlib's notes (bytes)" \
    "$(median "$scratch/game.raw")" "$(median "$scratch/bare.raw")"
printf '%-44s %10s %10s\n' "heap kept a game, Xlib's replies read (bytes)" \
    "$(median "$scratch/game.settled")" "$(median "$scratch/bare.settled")"
printf '%-44s %10s %10s\n' "VmRSS growth over the run (KiB)" \
    "$(median "$scratch/game.resident")" "$(median "$scratch/bare.resident")"
