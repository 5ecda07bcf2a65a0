#!/usr/bin/env bash
# Starts the game on a Wayland compositor of its own (a headless Weston) and
# follows the conversation between them: the game must open its window with
# the right title and fixed size, have it configured and put on the output,
# keep running, and end promptly when the session sends SIGTERM.
# Exits 77 (skipped) only when Weston itself cannot start here.
set -euo pipefail
game=$1 desktop_entry=$2

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; [ -s "${log:-}" ] && tail -n 40 "$log" >&2; exit 1; }
command -v weston >/dev/null || skip "weston is not installed"

runtime=$(mktemp -d) # private (0700), as XDG_RUNTIME_DIR must be
chmod 0700 "$runtime"
socket=nukutama-smoke-$$
log=$runtime/game.log
weston_pid= game_pid=
stop() { # PID: SIGTERM, then SIGKILL if it is still there after 5 s
    kill -TERM "$1" 2>/dev/null || return 0
    for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
    kill -KILL "$1" 2>/dev/null || true
}
cleanup() {
    [ -z "$game_pid" ] || stop "$game_pid"
    [ -z "$weston_pid" ] || stop "$weston_pid"
    wait 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT

XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" \
    --no-config --idle-time=0 --log="$runtime/weston.log" &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$runtime/$socket" ]; then
    tail -n 20 "$runtime/weston.log" 2>/dev/null || true
    skip "weston could not start a headless compositor here"
fi

# WAYLAND_DEBUG=1 makes the client library log every request and event.
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
    "$game" >"$log" 2>&1 &
game_pid=$!

# The compositor says it shows the window on its output (enter) and has
# presented a frame of it (the frame callback's done).
seen() { grep -qE -- "$1" "$log"; }
frame_presented() { # a frame callback the game asked for has come back
    awk '/-> wl_surface@[0-9]+\.frame\(new id wl_callback@/ { match($0, /wl_callback@[0-9]+/); id = substr($0, RSTART, RLENGTH) ".done("; next }
         id != "" && index($0, id) && !/->/ { found = 1; exit } END { exit !found }' "$log"
}
for _ in $(seq 200); do
    seen 'wl_surface@[0-9]+\.enter\(wl_output@' && frame_presented && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window was shown"
    sleep 0.1
done
seen 'wl_surface@[0-9]+\.enter\(wl_output@' || fail "the window never reached the output within 20 s"
frame_presented || fail "the compositor never presented a frame of the window"

toplevel=$(grep -m 1 -oE -- '-> xdg_surface@[0-9]+\.get_toplevel\(new id xdg_toplevel@[0-9]+' "$log" |
    grep -oE '[0-9]+$') || fail "the game made no xdg toplevel window"
request() { grep -oE -- "-> xdg_toplevel@$toplevel\\.$1\\(.*\\)" "$log" | tail -n 1 | sed -E 's/^[^(]*\((.*)\)$/\1/'; }
[ "$(request set_title)" = '"ヌクタマ ( 0 回 )"' ] || fail "window title is $(request set_title)"
min_size=$(request set_min_size) max_size=$(request set_max_size)
[ -n "$min_size" ] && [ "$min_size" = "$max_size" ] || fail "window is not fixed-size: min $min_size, max $max_size"
# Wayland has no window icons: the compositor finds the launcher entry, and
# with it the icon, by the app id.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
[ "$(request set_app_id)" = "\"$wm_class\"" ] ||
    fail "app id $(request set_app_id) does not match the launcher's StartupWMClass=$wm_class"
seen '-> xdg_surface@[0-9]+\.ack_configure\(' || fail "the game never acknowledged the compositor's configure"
seen '-> wl_surface@[0-9]+\.attach\(wl_buffer@' || fail "the game never drew its window"

sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the game did not stay up"

# Logging out sends SIGTERM; the game keeps nothing, so ending by that very
# signal at once is the clean way out. A crash or a hang is not.
kill -TERM "$game_pid"
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game was still running 5 s after SIGTERM"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq $((128 + 15)) ] || fail "the game ended with status $status after SIGTERM, not by the signal"
kill -0 "$weston_pid" 2>/dev/null || fail "the compositor did not outlive the game"
echo "window $min_size shown on Wayland as $(request set_title), app id $(request set_app_id); ended by SIGTERM"
