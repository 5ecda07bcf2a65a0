#!/usr/bin/env bash
# Installs the built package on this machine, as its users would, and takes it
# away again:
#  - autopkgtest runs the package's own smoke test against it (-- null: here,
#    not in a container);
#  - apt installs it with what it depends on; the desktop entry starts the game
#    (gtk-launch) in a private X server, and its window appears;
#  - apt purges it, and not one of its files is left.
# Packages that the installs brought in are purged too, even when a step
# fails, so the machine ends as it began. Needs root: exits 77 (skipped)
# otherwise, or when nukutama is installed here already.
# Usage: installed_package.sh PACKAGE_DIR SOURCE_DIR APP_ID
set -euo pipefail
package_dir=$1 source_dir=$2 app_id=$3
export LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "installing a package system-wide needs root"
status() { dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null || true; }

# One run at a time on this machine: two would install and remove the same
# package under each other, and a run waits rather than take the other's
# package for one installed here.
mkdir -p /run/lock
exec 9>/run/lock/nukutama-installed-package.lock
flock --timeout 900 9 || fail "another run held the lock for 15 minutes"
[ "$(status nukutama)" = not-installed ] || [ -z "$(status nukutama)" ] ||
    skip "nukutama is installed on this machine already ($(status nukutama)); the test would replace it"
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
deb=$(realpath "$package_dir")/nukutama_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb: the package build failed"

apt=(apt-get -q -y -o DPkg::Lock::Timeout=900)
scratch=$(mktemp -d) # private (0700), as XDG_RUNTIME_DIR must be
# What installing the package and the smoke test's needs would bring in.
brought=$("${apt[@]}" install --simulate "$deb" xauth xdotool xvfb | sed -nE 's/^Inst ([^ ]+) .*/\1/p')
server_pid= game_pid=
restore() {
    [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
    [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
    local leftover=()
    for package in $brought; do
        [ "$(status "$package")" = not-installed ] || [ -z "$(status "$package")" ] || leftover+=("$package")
    done
    [ ${#leftover[@]} -eq 0 ] || "${apt[@]}" purge "${leftover[@]}" >"$scratch/restore.log" 2>&1 ||
        { echo "could not purge ${leftover[*]}:" >&2; cat "$scratch/restore.log" >&2; }
    rm -rf "$scratch"
}
trap restore EXIT
trap 'exit 1' INT TERM # so that a stopped run restores the machine too

# --- autopkgtest --------------------------------------------------------------
if ! autopkgtest --output-dir "$scratch/autopkgtest" "$deb" "$source_dir/" -- null \
    >"$scratch/autopkgtest.log" 2>&1; then
    cat "$scratch/autopkgtest.log" >&2
    fail "autopkgtest failed"
fi
grep -E '^smoke +PASS' "$scratch/autopkgtest.log" || fail "the smoke test did not pass:"$'\n'"$(cat "$scratch/autopkgtest.log")"
"${apt[@]}" purge nukutama >/dev/null

# --- Install, start from the desktop entry ------------------------------------
"${apt[@]}" install "$deb" >"$scratch/install.log" 2>&1 || fail "apt-get install:"$'\n'"$(cat "$scratch/install.log")"
[ "$(status nukutama)" = installed ] || fail "nukutama is $(status nukutama) after apt-get install"
mapfile -t files < <(dpkg-query -L nukutama | while read -r path; do [ -d "$path" ] || echo "$path"; done)
[ ${#files[@]} -gt 0 ] || fail "dpkg lists no files of nukutama"

# Xvfb takes a free display and writes its number once it is ready.
Xvfb -displayfd 8 -nolisten tcp 8>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || fail "Xvfb did not start:"$'\n'"$(cat "$scratch/xvfb.log")"
export DISPLAY=:$(cat "$scratch/display") XDG_RUNTIME_DIR=$scratch
# A user's session finds games in /usr/games (Debian's PATH for users); root's
# PATH lacks it.
PATH=/usr/local/bin:/usr/bin:/bin:/usr/games gtk-launch "$app_id" >"$scratch/launch.log" 2>&1 ||
    fail "gtk-launch $app_id:"$'\n'"$(cat "$scratch/launch.log")"
# Up to 60 s: on two cores busy with other tests, the first start after the
# install took longer than 20 s once.
for _ in $(seq 600); do
    window=$(xdotool search --name '^ヌクタマ \( 0 回 \)$' 2>/dev/null) && break
    sleep 0.1
done
[ -n "${window:-}" ] || fail "no window captioned 'ヌクタマ ( 0 回 )' 60 s after gtk-launch"
game_pid=$(xdotool getwindowpid "$window")
[ "$(readlink "/proc/$game_pid/exe")" = /usr/games/nukutama ] ||
    fail "the window belongs to $(readlink "/proc/$game_pid/exe"), not /usr/games/nukutama"
echo "gtk-launch $app_id opened window $window, captioned '$(xdotool getwindowname "$window")'"
kill "$game_pid"
game_pid=

# --- Remove -------------------------------------------------------------------
"${apt[@]}" purge nukutama >"$scratch/purge.log" 2>&1 || fail "apt-get purge:"$'\n'"$(cat "$scratch/purge.log")"
[ -z "$(status nukutama)" ] || [ "$(status nukutama)" = not-installed ] ||
    fail "nukutama is $(status nukutama) after apt-get purge"
for path in "${files[@]}"; do
    [ ! -e "$path" ] || fail "$path is left after apt-get purge"
done
echo "installed, started from its desktop entry and purged: ${#files[@]} files came and went"
