#!/usr/bin/env bash
# Runs in a private mount namespace (release-root.sh) and never changes the
# machine: mounts the release's root read-only, with fresh /tmp, /run,
# /var/tmp and home folder, the machine's devices and name service, this tree
# read-only at /nukutama and the release's own build folder over its build/,
# then runs the command there as a fresh login would.
# Usage: release-root-enter.sh ROOT TREE BUILD COMMAND...
set -euo pipefail
root=$1 tree=$2 build=$3
shift 3

mount --make-rprivate /
mount --bind "$root" "$root"
mount --bind -o remount,ro,bind "$root"
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --bind -o remount,ro,bind "$root/sys"
mount --rbind /dev "$root/dev"
mount -t tmpfs tmpfs "$root/dev/shm"
for folder in tmp run var/tmp root; do
    mount -t tmpfs -o mode=1777 tmpfs "$root/$folder"
done
chmod 0700 "$root/root"
mount --bind /etc/resolv.conf "$root/etc/resolv.conf"
mount --bind "$tree" "$root/nukutama"
mount --bind -o remount,ro,bind "$root/nukutama"
mount --bind "$build" "$root/nukutama/build"

exec chroot "$root" env -i LANG=C.UTF-8 HOME=/root TERM="${TERM:-dumb}" ${CI:+CI="$CI"} \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    sh -c 'cd /nukutama && exec "$@"' sh "$@"
