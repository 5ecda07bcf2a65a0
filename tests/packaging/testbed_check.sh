#!/usr/bin/env bash
# Runs inside private mount, network, process and IPC namespaces, as their
# root, and never touches the machine outside RUN_DIR. Unpacks the Debian root
# into RUN_DIR and, in it, as its users would:
#  - apt installs the package with what it depends on (from the root's cache:
#    there is no network here); the desktop entry starts the game (gtk-launch)
#    in an X server of the root's own, and its window appears;
#  - apt purges it and what it brought in, and not one file is left that was
#    not there before the install;
#  - autopkgtest runs the package's own smoke test against the package, in
#    the root that is as it was unpacked again.
# A network namespace of its own also keeps the root's X server and clients
# away from the machine's: X's abstract sockets are per network namespace.
# Usage: testbed_check.sh TARBALL DEB SOURCE_DIR APP_ID RUN_DIR
set -euo pipefail
tarball=$1 deb=$2 source_dir=$3 app_id=$4 run=$5
root=$run/root
fail() { echo "FAIL: $*" >&2; exit 1; }
# A command in the root, with the environment of a fresh login there.
in_root() {
    chroot "$root" env -i LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive HOME=/root \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}
# The command lines of what runs in the root, for a failure's message.
running() { for cmdline in "$root"/proc/[0-9]*/cmdline; do tr '\0' ' ' <"$cmdline" && echo; done 2>/dev/null; }
apt=(apt-get -q -y)

mkdir -p "$root"
tar --extract --file "$tarball" --directory "$root" --exclude=./dev
mkdir -p "$root/dev/pts" "$root/dev/shm"
for node in null zero full random urandom tty; do
    touch "$root/dev/$node"
    mount --bind "/dev/$node" "$root/dev/$node"
done
ln -sfT /proc/self/fd "$root/dev/fd"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
ln -sfT pts/ptmx "$root/dev/ptmx"
mount -t tmpfs tmpfs "$root/dev/shm"
mount -t proc proc "$root/proc"

# Every path of the root but those that the system itself keeps changing.
paths() {
    in_root find / -xdev \( -path /proc -o -path /dev -o -path /tmp -o -path /run -o -path /root \
        -o -path /var/cache -o -path /var/lib/apt -o -path /var/lib/dpkg -o -path /var/log \) -prune -o -print |
        sort
}
paths >"$run/before"

# --- Install, start from the desktop entry ------------------------------------
cp "$deb" "$root/tmp/package.deb"
in_root "${apt[@]}" install /tmp/package.deb >"$run/install.log" 2>&1 ||
    fail "apt-get install:"$'\n'"$(cat "$run/install.log")"
status=$(in_root dpkg-query -W -f='${db:Status-Status}' nukutama)
[ "$status" = installed ] || fail "nukutama is $status after apt-get install"
mapfile -t files < <(in_root dpkg-query -L nukutama | while read -r path; do [ -d "$root$path" ] || echo "$path"; done)
[ ${#files[@]} -gt 0 ] || fail "dpkg lists no files of nukutama"
brought=$(sed -nE 's/^([0-9]+) newly installed.*/\1/p; s/^[0-9]+ upgraded, ([0-9]+) newly installed.*/\1/p' "$run/install.log")

# Xvfb takes a free display and writes its number once it is ready. It must
# not reset when gtk-launch, its first client, leaves: the game, starting
# then, found no display.
in_root Xvfb -displayfd 8 -nolisten tcp -noreset 8>"$run/display" >"$run/xvfb.log" 2>&1 &
for _ in $(seq 100); do [ -s "$run/display" ] && break; sleep 0.1; done
[ -s "$run/display" ] || fail "Xvfb did not start:"$'\n'"$(cat "$run/xvfb.log")"
mkdir -m 0700 "$root/tmp/runtime"
session=(DISPLAY=:"$(cat "$run/display")" XDG_RUNTIME_DIR=/tmp/runtime)
# A user's session finds games in /usr/games (Debian's PATH for users).
in_root "${session[@]}" PATH=/usr/local/bin:/usr/bin:/bin:/usr/games gtk-launch "$app_id" >"$run/launch.log" 2>&1 ||
    fail "gtk-launch $app_id:"$'\n'"$(cat "$run/launch.log")"
# Up to 60 s: on two cores busy with other tests, the first start after the
# install took longer than 20 s once.
window=
for _ in $(seq 600); do
    window=$(in_root "${session[@]}" xdotool search --name '^ヌクタマ \( 0 回 \)$' 2>/dev/null) && break
    sleep 0.1
done
[ -n "$window" ] || fail "no window captioned 'ヌクタマ ( 0 回 )' 60 s after gtk-launch; it said:"$'\n'"$(cat "$run/launch.log")"$'\n'"running:"$'\n'"$(running)"
game_pid=$(in_root "${session[@]}" xdotool getwindowpid "$window")
program=$(in_root readlink "/proc/$game_pid/exe")
[ "$program" = /usr/games/nukutama ] || fail "the window belongs to $program, not /usr/games/nukutama"
echo "gtk-launch $app_id opened window $window, captioned '$(in_root "${session[@]}" xdotool getwindowname "$window")'"
kill "$game_pid"

# --- Remove -------------------------------------------------------------------
in_root "${apt[@]}" purge --autoremove nukutama >"$run/purge.log" 2>&1 ||
    fail "apt-get purge:"$'\n'"$(cat "$run/purge.log")"
status=$(in_root dpkg-query -W -f='${db:Status-Status}' nukutama 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "nukutama is $status after apt-get purge"
for path in "${files[@]}"; do
    [ ! -e "$root$path" ] && [ ! -L "$root$path" ] || fail "$path is left after apt-get purge"
done
paths >"$run/after"
diff "$run/before" "$run/after" >"$run/left" ||
    fail "the root differs after installing and purging:"$'\n'"$(cat "$run/left")"
echo "installed in a Debian root with $((brought - 1)) packages it needs, started from its desktop entry and purged:" \
    "${#files[@]} files of its own came and went, and the root is as it was"

# --- autopkgtest --------------------------------------------------------------
# The tests need the package's debian/ folder and nothing else of the tree.
mkdir -p "$run/source" "$run/tmp"
cp -r "$source_dir/debian" "$run/source/"
# Its own temporary files stay in RUN_DIR; the root has its own /tmp.
if ! TMPDIR=$run/tmp autopkgtest --output-dir "$run/autopkgtest" "$deb" "$run/source//" \
    -- chroot --gain-root 'env -u TMPDIR' "$root" >"$run/autopkgtest.log" 2>&1; then
    cat "$run/autopkgtest.log" >&2
    fail "autopkgtest failed"
fi
grep -E '^smoke +PASS' "$run/autopkgtest.log" || fail "the smoke test did not pass:"$'\n'"$(cat "$run/autopkgtest.log")"
