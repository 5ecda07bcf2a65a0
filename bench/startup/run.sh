#!/usr/bin/env bash
# Start-up benchmark: the game against a bare Qt Widgets window of the same
# shape (the floor) and two memory games from Debian, in an X server and
# window manager of its own, under three sets of installed fonts.
#
#   bench/startup/run.sh [--runs N] [--desktop NAME] [--build DIR] [--instructions]
#                        [--sets few,machine,many] [--lang LOCALE] [--locpath DIR]
#                        [--also NAME=PROGRAM]... [--pixels]
#
# Each program is timed from exec until its window is mapped, first painted
# and fully drawn (no more drawing for a settle time), and its peak RSS and
# private dirty memory are read then. The font sets: "few" is the Ume, IPA
# Gothic and DejaVu fonts alone, "machine" the machine's own fonts, "many"
# the machine's and those of the packages in many-fonts.txt, which are
# downloaded once into DIR/bench-fonts/debs and unpacked, never installed.
# After one warm-up round the programs take turns at every set, N rounds (15
# unless told); each round starts at the next program and the next set, so
# that no program always runs right after the same one, whose libraries and
# pages it may share. It prints, per set, medians, minima and maxima and
# every time as a ratio to each peer's in the same set, as Markdown tables,
# how much longer each program takes to be fully drawn with many fonts than
# with few, how busy the machine's processors were meanwhile, and each
# program's blocking X round trips (counted by libround_trips.so).
# --pixels measures by other means, as a check: the window manager is xfwm4
# instead of openbox, and pixel_watch.py times each program by polling its
# window's pixels instead of by the server's events.
# --also adds a program to the turns, such as the game of another build
# (--also before=../old/build/ci/app/nukutama) to measure two side by side.
# --desktop sets XDG_CURRENT_DESKTOP for every program (GNOME makes Qt load
# its GTK 3 platform theme); by default it is unset. --lang sets LANG
# (C.UTF-8 unless told), --locpath a LOCPATH for a locale the machine lacks.
# --instructions also counts, under callgrind, the instructions each program
# runs at each set until it is fully drawn: a figure that does not move with
# the machine's load.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)

runs=15
desktop=
build=$top/build/ci
instructions=
sets=few,machine,many
lang=C.UTF-8
locpath=
also=()
pixels=
usage() {
    echo "usage: $0 [--runs N] [--desktop NAME] [--build DIR] [--instructions]" \
        "[--sets few,machine,many] [--lang LOCALE] [--locpath DIR] [--also NAME=PROGRAM] [--pixels]" >&2
    exit 2
}
while [ $# -gt 0 ]; do
    case $1 in
    --runs) runs=$2; shift 2 ;;
    --desktop) desktop=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --instructions) instructions=1; shift ;;
    --pixels) pixels=1; shift ;;
    --sets) sets=$2; shift 2 ;;
    --lang) lang=$2; shift 2 ;;
    --locpath) locpath=$2; shift 2 ;;
    --also) [[ $2 == ?*=?* ]] || usage; also+=("${2%%=*}|$(realpath "${2#*=}")"); shift 2 ;;
    *) usage ;;
    esac
done
IFS=, read -ra set_names <<<"$sets"
for set in "${set_names[@]}"; do
    case $set in few | machine | many) ;; *) usage ;; esac
done
if env -i ${locpath:+LOCPATH="$locpath"} LANG="$lang" locale 2>&1 >/dev/null | grep -q .; then
    echo "locale $lang is not installed; --locpath can name a folder that holds it" >&2
    exit 1
fi

"$top/scripts/install-missing.sh" "$top/scripts/packages/play.txt" "$here/packages.txt"
# The benchmarks come with the test build: the same optimised build as the
# one for playing, of which only the programs measured here are built.
if [ "$build" = "$top/build/ci" ]; then
    (cd "$top" && cmake --preset ci >/dev/null &&
        cmake --build build/ci --target nukutama startup_floor startup_watch round_trips >/dev/null)
fi
watch=$build/bench/startup/startup_watch
watcher=("$watch")
window_manager=(openbox)
wm_name=openbox
if [ -n "$pixels" ]; then
    watcher=(/usr/bin/python3 "$here/pixel_watch.py")
    # xfwm4 wants a session bus; it gets one of its own, the programs none.
    window_manager=(dbus-run-session -- xfwm4 --compositor=off --sm-client-disable)
    wm_name=xfwm4
fi
round_trips=$build/bench/startup/libround_trips.so
programs=(
    "floor|$build/bench/startup/startup_floor"
    "nukutama|$build/app/nukutama"
    "lmemory|/usr/games/lmemory"
    "sgt-mines|/usr/games/sgt-mines"
    "${also[@]}"
)
for entry in "${programs[@]}" "watch|$watch" "round trips|$round_trips"; do
    [ -x "${entry#*|}" ] || { echo "missing: ${entry#*|}" >&2; exit 1; }
done

# Everything the programs may write goes here, and only what this script
# started is ended, by its PID.
work=$(mktemp -d)
xvfb_pid=
wm_pid=
cleanup() {
    [ -z "$wm_pid" ] || kill -- -"$wm_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    [ -z "$wm_pid" ] || wait "$wm_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || wait "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Each set but the machine's is a fonts.conf of its own, whose cache folder,
# named first, is the one fontconfig writes to.
fonts=$work/fonts
declare -A conf faces
write_conf() { # set, then the elements inside <fontconfig>
    mkdir -p "$fonts/$1"
    conf[$1]=$fonts/$1/fonts.conf
    {
        echo '<?xml version="1.0"?>'
        echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
        echo '<fontconfig>'
        echo "  <cachedir>$fonts/$1/cache</cachedir>"
        printf '  %s\n' "${@:2}"
        echo '</fontconfig>'
    } >"${conf[$1]}"
}
few_set() {
    local dirs
    mapfile -t dirs < <(dpkg -L fonts-horai-umefont fonts-ipafont-gothic fonts-dejavu-core |
        sed -n 's|^\(/.*\)/[^/]*\.[ot]tf$|<dir>\1</dir>|p' | sort -u)
    # The system's rules stay: aliases, hinting, the bitmap fonts kept out.
    write_conf few "${dirs[@]}" '<include ignore_missing="yes">/etc/fonts/conf.d</include>'
}
many_set() {
    local debs=$build/bench-fonts/debs package added=() wanted=()
    mkdir -p "$debs" "$fonts/many/root"
    while read -r package; do
        package=${package%%#*}
        [ -n "$package" ] || continue
        if dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed; then
            echo "many: $package is installed here and adds nothing; left out" >&2
            continue
        fi
        added+=("$package")
        compgen -G "$debs/${package}_*.deb" >/dev/null || wanted+=("$package")
    done <"$here/many-fonts.txt"
    if [ ${#wanted[@]} -gt 0 ]; then
        # Lists that are missing or old are the usual reason for a failed
        # download; apt-get update once and try again.
        if ! (cd "$debs" && apt-get download "${wanted[@]}") >"$work/apt.log" 2>&1; then
            local sudo=()
            [ "$(id -u)" -eq 0 ] || sudo=(sudo)
            "${sudo[@]}" apt-get update -q >>"$work/apt.log" 2>&1 || true
            if ! (cd "$debs" && apt-get download "${wanted[@]}") >>"$work/apt.log" 2>&1; then
                echo "cannot download the many set's fonts" >&2
                tail -n 5 "$work/apt.log" >&2
                exit 1
            fi
        fi
    fi
    for package in "${added[@]}"; do
        dpkg-deb -x "$(compgen -G "$debs/${package}_*.deb" | tail -n 1)" "$fonts/many/root"
    done
    write_conf many '<include>/etc/fonts/fonts.conf</include>' \
        "<dir>$fonts/many/root/usr/share/fonts</dir>"
}
for set in "${set_names[@]}"; do
    case $set in
    few) few_set ;;
    machine) conf[machine]=/etc/fonts/fonts.conf ;;
    many) many_set ;;
    esac
done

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
    LANG="$lang"
)
[ -z "$locpath" ] || run_env+=(LOCPATH="$locpath")
[ -z "$desktop" ] || run_env+=(XDG_CURRENT_DESKTOP="$desktop")

# In a group of its own, which cleanup ends with all it started (xfwm4's
# session bus and what that bus starts).
setsid "${run_env[@]}" "${window_manager[@]}" >"$work/window-manager.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
    DISPLAY=":$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
# Each set's fontconfig cache is filled here, outside the timing, while its
# faces are counted.
for set in "${set_names[@]}"; do
    faces[$set]=$("${run_env[@]}" FONTCONFIG_FILE="${conf[$set]}" fc-list | wc -l)
done

results=$work/results
measure() { # round set name program
    local line log=$work/programs.log
    if line=$("${run_env[@]}" FONTCONFIG_FILE="${conf[$2]}" "${watcher[@]}" "$4" 2>>"$log"); then
        echo "$1|$2|$3|$line" >>"$results"
    else
        echo "run $1 of $3 with the $2 fonts failed" >&2
        tail -n 5 "$log" >&2
        exit 1
    fi
}
# The processors' busy and idle ticks, summed over those this script may run
# on and over the whole machine, from /proc/stat.
busy_ticks() {
    local mine
    mine=$(taskset -pc $$ | sed 's/.*: //')
    awk -v mine="$mine" '
        BEGIN {
            n = split(mine, ranges, ",")
            for (i = 1; i <= n; ++i) {
                if (split(ranges[i], ends, "-") == 1) ends[2] = ends[1]
                for (c = ends[1]; c <= ends[2]; ++c) ours["cpu" c] = 1
            }
        }
        /^cpu[0-9]/ {
            idle = $5 + $6
            busy = $2 + $3 + $4 + $7 + $8 + $9
            all_busy += busy; all_idle += idle
            if ($1 in ours) { our_busy += busy; our_idle += idle }
        }
        END { print our_busy, our_idle, all_busy, all_idle }' /proc/stat
}
read -r our_busy0 our_idle0 all_busy0 all_idle0 < <(busy_ticks)
rounds_started=$(date +%s)
n_sets=${#set_names[@]}
n_programs=${#programs[@]}
for round in $(seq 0 "$runs"); do
    for ((s = 0; s < n_sets; ++s)); do
        set=${set_names[(s + round) % n_sets]}
        for ((p = 0; p < n_programs; ++p)); do
            entry=${programs[(p + round) % n_programs]}
            measure "$round" "$set" "${entry%%|*}" "${entry#*|}"
        done
    done
done
read -r our_busy1 our_idle1 all_busy1 all_idle1 < <(busy_ticks)

echo "Start-up, $runs runs after a warm-up, every program at every font set in turn;" \
    "median (min-max), and ratio = median / the peer's median at the same set."
echo "Window manager $wm_name, timed by $(basename "${watcher[-1]}");" \
    "XDG_CURRENT_DESKTOP=${desktop:-unset}, LANG=$lang;" \
    "$(date -u +%Y-%m-%d) $(uname -m), $(nproc) of $(nproc --all) cores, $(git -C "$top" describe --always --dirty 2>/dev/null || echo 'no git')."
awk -v ob=$((our_busy1 - our_busy0)) -v oi=$((our_idle1 - our_idle0)) \
    -v ab=$((all_busy1 - all_busy0)) -v ai=$((all_idle1 - all_idle0)) \
    -v seconds=$(($(date +%s) - rounds_started)) -v load="$(cut -d' ' -f1-3 /proc/loadavg)" \
    'BEGIN { printf "Busy during the %d s of timed rounds: %.0f %% of the processors the benchmark ran on (its own work included), %.0f %% of the whole machine; load average after: %s.\n", seconds, 100 * ob / (ob + oi), 100 * ab / (ab + ai), load }'
names=$(printf '%s\n' "${programs[@]}" | cut -d'|' -f1 | paste -sd' ')
set_faces=$(for set in "${set_names[@]}"; do echo "$set=${faces[$set]}"; done | paste -sd' ')
# Round 0 is the warm-up; every later run becomes one line of its set, its
# program and its figures in the watcher's order, and datamash gives each
# program's medians, minima and maxima at each set.
grep -v '^0|' "$results" | cut -d'|' -f2- | sed 's/|/\t/g; s/[ \t][a-z_]*=/\t/g' |
    datamash -s -g 1,2 median 3-7 min 3-7 max 3-7 |
    awk -v names="$names" -v sets="$set_faces" -v peers="lmemory sgt-mines" -f "$here/summary.awk"

# A Markdown table's first two lines: a column for each font set.
set_table_header() {
    local header="| program |" rule="|---|" set
    for set in "${set_names[@]}"; do
        header+=" $set |"
        rule+="---|"
    done
    printf '%s\n%s\n' "$header" "$rule"
}

# Round trips: a count that does not move with the machine's load, so one
# run each.
echo
echo "Blocking X round trips until fully drawn, one run at each set, on the toolkit's" \
    "connection + on the program's others:"
echo
set_table_header
for entry in "${programs[@]}"; do
    row="| ${entry%%|*} |"
    for set in "${set_names[@]}"; do
        log=$work/round-trips.log
        rm -f "$log"
        "${run_env[@]}" FONTCONFIG_FILE="${conf[$set]}" "${watcher[@]}" env ROUND_TRIP_LOG="$log" \
            LD_PRELOAD="$round_trips" "${entry#*|}" >/dev/null 2>>"$work/programs.log" || {
            echo "round trip count of ${entry%%|*} with the $set fonts failed" >&2
            exit 1
        }
        # The connection that waits most is the toolkit's own.
        row+=$(touch "$log" && awk '{ ++waits[$0]; ++all }
            END { for (c in waits) if (waits[c] > most) most = waits[c]
                  printf " %d + %d |", most, all - most }' "$log")
    done
    echo "$row"
done

[ -n "$instructions" ] || exit 0
# Valgrind runs a program some fifty times slower, and the gaps between its
# bursts of drawing with it.
callgrind_settle_ms=5000
echo
echo "Instructions until fully drawn, millions, one callgrind run of each program at each set:"
echo
set_table_header
for entry in "${programs[@]}"; do
    row="| ${entry%%|*} |"
    for set in "${set_names[@]}"; do
        log=$work/callgrind.log
        if ! "${run_env[@]}" FONTCONFIG_FILE="${conf[$set]}" \
            "${watcher[@]}" -t 120 -s "$callgrind_settle_ms" valgrind --tool=callgrind \
            --callgrind-out-file="$work/callgrind.out" "${entry#*|}" >/dev/null 2>"$log"; then
            echo "callgrind run of ${entry%%|*} with the $set fonts failed" >&2
            tail -n 5 "$log" >&2
            exit 1
        fi
        count=$(sed -n 's/.*I *refs: *//p' "$log" | tr -d ,)
        row+=$(awk -v n="$count" 'BEGIN { printf " %.1f |", n / 1e6 }')
    done
    echo "$row"
done
