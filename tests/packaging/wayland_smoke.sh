#!/usr/bin/env bash
# Plays a short scene of the game on a Wayland compositor of its own (a
# headless Weston), with a screen reader's view of it over AT-SPI:
#  - the Wayland conversation shows the window made with its title and fixed
#    size, configured, drawn, put on the output and presented;
#  - over AT-SPI the window and cards carry their names, pressing two cards
#    turns them and the title announces the turn;
#  - 終了 (Quit) from the File menu ends the game with status 0, and the
#    compositor outlives it.
# Exits 77 (skipped) only when Weston itself cannot start here.
set -euo pipefail
game=$1 desktop_entry=$2
# gdbus prints the Japanese names as '?' under a locale without UTF-8.
export LC_ALL=C.UTF-8
launcher=/usr/libexec/at-spi-bus-launcher

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; [ -s "${log:-}" ] && tail -n 30 "$log" >&2; exit 1; }
command -v weston >/dev/null || skip "weston is not installed"
for tool in dbus-daemon gdbus "$launcher"; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
done

runtime=$(mktemp -d) # private (0700), as XDG_RUNTIME_DIR must be
chmod 0700 "$runtime"
socket=nukutama-smoke-$$
log=$runtime/game.log
started=() game_pid=
stop() { # PID: SIGTERM, then SIGKILL if it is still there after 5 s
    kill -TERM "$1" 2>/dev/null || return 0
    for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
    kill -KILL "$1" 2>/dev/null || true
}
cleanup() {
    [ -z "$game_pid" ] || stop "$game_pid"
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do stop "${started[i]}"; done
    wait 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT
# Waits up to 30 s for a command to succeed: on a two-core machine busy with
# the other tests, the game took longer than 10 s to reach the registry.
await() { for _ in $(seq 300); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done; return 1; }

# The compositor.
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" \
    --no-config --idle-time=0 --log="$runtime/weston.log" &
weston_pid=$!
started+=("$weston_pid")
if ! await test -S "$runtime/$socket"; then
    tail -n 20 "$runtime/weston.log" 2>/dev/null || true
    skip "weston could not start a headless compositor here"
fi

# A session bus and the accessibility bus, as a desktop with a screen reader
# switched on has them.
session=unix:path=$runtime/session-bus
dbus-daemon --session --nofork --address="$session" 2>"$runtime/dbus.log" &
started+=($!)
await test -S "$runtime/session-bus" || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$session XDG_RUNTIME_DIR=$runtime "$launcher" --launch-immediately --a11y=1 \
    >"$runtime/at-spi.log" 2>&1 &
started+=($!)
a11y_address() {
    gdbus call --address "$session" --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress | sed -nE "s/^\('(.+)',\)$/\1/p" | grep .
}
await a11y_address || fail "the accessibility bus did not start"
a11y=$(a11y_address)

# WAYLAND_DEBUG=1 makes the client library log every request and event.
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
    DBUS_SESSION_BUS_ADDRESS=$session "$game" >"$log" 2>&1 &
game_pid=$!

# --- The window on Wayland -------------------------------------------------
# The compositor says it shows the window on its output (enter) and has
# presented a frame of it (a frame callback the game asked for is done).
# libwayland 1.23 (Debian 13) writes an object as interface#id, earlier
# releases as interface@id; the conversation is read in the older spelling.
# Its readers take the whole of it: one that stopped early would end sed by
# SIGPIPE, and pipefail would count that as not found.
conversation() { sed -E 's/([A-Za-z0-9_]+)#([0-9]+)/\1@\2/g' "$log"; }
seen() { conversation | grep -E -- "$1" >/dev/null; }
frame_presented() {
    conversation | awk '/-> wl_surface@[0-9]+\.frame\(new id wl_callback@/ { match($0, /wl_callback@[0-9]+/); id = substr($0, RSTART, RLENGTH) ".done("; next }
         id != "" && index($0, id) && !/->/ { found = 1 } END { exit !found }'
}
shown() { seen 'wl_surface@[0-9]+\.enter\(wl_output@' && frame_presented; }
for _ in $(seq 200); do
    shown && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window was shown"
    sleep 0.1
done
seen 'wl_surface@[0-9]+\.enter\(wl_output@' || fail "the window never reached the output within 20 s"
frame_presented || fail "the compositor never presented a frame of the window"

toplevel=$(conversation | grep -oE -- '-> xdg_surface@[0-9]+\.get_toplevel\(new id xdg_toplevel@[0-9]+' |
    sed -n 1p | grep -oE '[0-9]+$') || fail "the game made no xdg toplevel window"
request() { conversation | grep -oE -- "-> xdg_toplevel@$toplevel\\.$1\\(.*\\)" | tail -n 1 | sed -E 's/^[^(]*\((.*)\)$/\1/'; }
[ "$(request set_title)" = '"ヌクタマ ( 0 回 )"' ] || fail "window title is $(request set_title)"
min_size=$(request set_min_size) max_size=$(request set_max_size)
[ -n "$min_size" ] && [ "$min_size" = "$max_size" ] || fail "window is not fixed-size: min $min_size, max $max_size"
# Wayland has no window icons: the compositor finds the launcher entry, and
# with it the icon, by the app id, which names the entry's file.
entry_id=$(basename "$desktop_entry" .desktop)
[ "$(request set_app_id)" = "\"$entry_id\"" ] ||
    fail "app id $(request set_app_id) does not name the launcher entry $entry_id.desktop"
seen '-> xdg_surface@[0-9]+\.ack_configure\(' || fail "the game never acknowledged the compositor's configure"
seen '-> wl_surface@[0-9]+\.attach\(wl_buffer@' || fail "the game never drew its window"

# --- The screen reader's view ----------------------------------------------
# Applications register with the AT-SPI registry; its root lists them.
registered() {
    gdbus call --address "$a11y" --dest org.a11y.atspi.Registry \
        --object-path /org/a11y/atspi/accessible/root --method org.a11y.atspi.Accessible.GetChildren |
        grep -oE "\('[^']+', (objectpath )?'[^']+'\)" | sed -n 1p | grep .
}
await registered || fail "the game never registered with the accessibility registry"
started+=("$(gdbus call --address "$a11y" --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID org.a11y.atspi.Registry | grep -oE '[0-9]+')")
app=$(registered | sed -E "s/^\('([^']+)'.*/\1/")
app_root=$(registered | sed -E "s/.*'([^']+)'\)$/\1/")

on() { local path=$1 method=$2; shift 2; gdbus call --address "$a11y" --dest "$app" --object-path "$path" --method "$method" "$@"; }
name_of() { on "$1" org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Name | sed -E "s/^\(<'(.*)'>,\)$/\1/"; }
children_of() { on "$1" org.a11y.atspi.Accessible.GetChildren | grep -oE "'/org/a11y/[^']+'" | tr -d "'"; }
# The object a screen reader user would reach by the name NAME (breadth first).
find_named() {
    local queue=("$app_root") path
    while [ ${#queue[@]} -gt 0 ]; do
        path=${queue[0]} queue=("${queue[@]:1}")
        [ "$(name_of "$path")" = "$1" ] && { echo "$path"; return 0; }
        mapfile -t -O ${#queue[@]} queue < <(children_of "$path")
    done
    return 1
}
press() { on "$1" org.a11y.atspi.Action.DoAction 0 >/dev/null; }
named() { [ "$(name_of "$1")" = "$2" ]; }

frame=$(children_of "$app_root" | sed -n 1p)
named "$frame" "ヌクタマ ( 0 回 )" || fail "the window reads as '$(name_of "$frame")'"
first=$(find_named "1行1列 裏") || fail "no card reads '1行1列 裏'"
[ "$(on "$first" org.a11y.atspi.Accessible.GetRoleName)" = "('push button',)" ] ||
    fail "card 1 is a $(on "$first" org.a11y.atspi.Accessible.GetRoleName)"
second=$(find_named "1行2列 裏") || fail "no card reads '1行2列 裏'"
press "$first"
await eval '[[ "$(name_of "$first")" == "1行1列 "* ]] && ! named "$first" "1行1列 裏"' ||
    fail "pressed, card 1 reads '$(name_of "$first")'"
press "$second"
await named "$frame" "ヌクタマ ( 1 回 )" || fail "after two cards the window reads '$(name_of "$frame")'"
echo "over AT-SPI: '$(name_of "$first")', '$(name_of "$second")', title '$(name_of "$frame")'"

# --- Quitting ----------------------------------------------------------------
quit=$(find_named "終了") || fail "no menu item reads '終了'"
press "$quit"
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game was still running 5 s after 終了"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || fail "the game ended with status $status after 終了"
kill -0 "$weston_pid" 2>/dev/null || fail "the compositor did not outlive the game"
echo "window $min_size shown on Wayland as $(request set_title), app id $(request set_app_id); 終了 ended it with status 0"
