#!/usr/bin/env bash
# Start-up benchmark: the game against a bare Qt Widgets window of the same
# shape (the floor) and two memory games from Debian, in an X server and
# window manager of its own.
#
#   bench/startup/run.sh [--runs N] [--desktop NAME] [--build DIR] [--instructions]
#
# Each program is timed from exec until its window is mapped and painted, and
# its peak RSS and private dirty memory are read right then. After one warm-up
# round the programs take turns, N rounds (15 unless told). It prints medians,
# minima, maxima and every median as a ratio to the floor's, as a Markdown
# table. --desktop sets XDG_CURRENT_DESKTOP for every program (GNOME makes Qt
# load its GTK 3 platform theme); by default it is unset. --instructions also
# counts, under callgrind, the instructions each program runs until it is
# painted: a figure that does not move with the machine's load.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)

runs=15
desktop=
build=$top/build/ci
instructions=
while [ $# -gt 0 ]; do
    case $1 in
    --runs) runs=$2; shift 2 ;;
    --desktop) desktop=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --instructions) instructions=1; shift ;;
    *) echo "usage: $0 [--runs N] [--desktop NAME] [--build DIR] [--instructions]" >&2; exit 2 ;;
    esac
done

"$top/scripts/install-missing.sh" "$top/scripts/packages/play.txt" "$here/packages.txt"
# The benchmarks come with the test build: the same optimised build as the
# one for playing, of which only the programs measured here are built.
if [ "$build" = "$top/build/ci" ]; then
    (cd "$top" && cmake --preset ci >/dev/null &&
        cmake --build build/ci --target nukutama startup_floor startup_watch >/dev/null)
fi
watch=$build/bench/startup/startup_watch
programs=(
    "floor|$build/bench/startup/startup_floor"
    "nukutama|$build/window/nukutama"
    "lmemory|/usr/games/lmemory"
    "sgt-mines|/usr/games/sgt-mines"
)
for entry in "${programs[@]}" "watch|$watch"; do
    [ -x "${entry#*|}" ] || { echo "missing: ${entry#*|}" >&2; exit 1; }
done

# Everything the programs may write goes here, and only what this script
# started is ended, by its PID.
work=$(mktemp -d)
xvfb_pid=
wm_pid=
cleanup() {
    [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    [ -z "$wm_pid" ] || wait "$wm_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || wait "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once it listens.
mkfifo "$work/display"
exec {display_fd}<>"$work/display"
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 -u "$display_fd" display || { echo "Xvfb did not start" >&2; exit 1; }
exec {display_fd}<&-

mkdir -p "$work/home/.cache" "$work/home/.config" "$work/home/.local/share" "$work/runtime"
chmod 700 "$work/runtime"
run_env=(
    env -i
    PATH="$PATH"
    DISPLAY=":$display"
    HOME="$work/home"
    XDG_CACHE_HOME="$work/home/.cache"
    XDG_CONFIG_HOME="$work/home/.config"
    XDG_DATA_HOME="$work/home/.local/share"
    XDG_RUNTIME_DIR="$work/runtime"
    # No session bus: every program finds none at once, the same way.
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
    LANG=C.UTF-8
)
[ -z "$desktop" ] || run_env+=(XDG_CURRENT_DESKTOP="$desktop")

"${run_env[@]}" openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
    DISPLAY=":$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
# The fontconfig cache of the private HOME is filled here, outside the timing.
"${run_env[@]}" fc-list >/dev/null

results=$work/results
measure() { # round name program
    local line
    if line=$("${run_env[@]}" "$watch" "$3" 2>>"$work/programs.log"); then
        echo "$1|$2|$line" >>"$results"
    else
        echo "run $1 of $2 failed" >&2
        tail -n 5 "$work/programs.log" >&2
        exit 1
    fi
}
for round in $(seq 0 "$runs"); do
    for entry in "${programs[@]}"; do
        measure "$round" "${entry%%|*}" "${entry#*|}"
    done
done

echo "Start-up, $runs runs after a warm-up, median (min-max); ratio = median / floor's median."
echo "XDG_CURRENT_DESKTOP=${desktop:-unset}; $(date -u +%Y-%m-%d) $(uname -m), $(nproc) cores."
echo
names=$(printf '%s\n' "${programs[@]}" | cut -d'|' -f1 | paste -sd' ')
# Round 0 is the warm-up; every later run becomes one line of its figures,
# and datamash gives each program's median, minimum and maximum.
sed -n 's/^[1-9][0-9]*|\([^|]*\)|map_ms=\([^ ]*\) paint_ms=\([^ ]*\) hwm_kib=\([^ ]*\) private_dirty_kib=\([^ ]*\)$/\1\t\3\t\2\t\4\t\5/p' "$results" |
    datamash -s -g 1 median 2 min 2 max 2 median 3 min 3 max 3 median 4 min 4 max 4 median 5 min 5 max 5 |
    awk -v names="$names" -f "$here/summary.awk"

[ -n "$instructions" ] || exit 0
echo
echo "| program | instructions until painted | ratio |"
echo "|---|---|---|"
for entry in "${programs[@]}"; do
    log=$work/callgrind.log
    "${run_env[@]}" "$watch" -t 120 valgrind --tool=callgrind \
        --callgrind-out-file="$work/callgrind.out" "${entry#*|}" >/dev/null 2>"$log" ||
        { echo "callgrind run of ${entry%%|*} failed" >&2; tail -n 5 "$log" >&2; exit 1; }
    count=$(sed -n 's/.*I *refs: *//p' "$log" | tr -d ,)
    floor_count=${floor_count:-$count}
    awk -v name="${entry%%|*}" -v n="$count" -v f="$floor_count" \
        'BEGIN { printf "| %s | %.1f M | %.2f |\n", name, n / 1e6, n / f }'
done
