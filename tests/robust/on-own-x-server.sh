#!/usr/bin/env bash
# Runs one command as a client of an X server of its own: a fresh Xvfb that
# takes the first free display, so runs side by side never share one, with
# Qt's xcb platform. The server is ended by its PID when the command ends.
# Usage: on-own-x-server.sh COMMAND [ARGUMENT...]
set -euo pipefail

scratch=$(mktemp -d)
server_pid=
end_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap end_server EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# Xvfb writes its display number down the pipe once it takes clients; the read
# waits for that, and gets nothing if the server dies first.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$scratch/display" \
    >"$scratch/xvfb.log" 2>&1 &
server_pid=$!
display=
read -r display <"$scratch/display" || true
if [ -z "$display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$scratch/xvfb.log" >&2
    exit 1
fi

DISPLAY=:$display QT_QPA_PLATFORM=xcb "$@"
