#!/usr/bin/env bash
# Makes a throwaway Debian root for installing the package into, as a tarball
# that later runs unpack afresh: this machine's release, from the Debian
# mirrors its apt uses, with apt, the tools the checks run (autopkgtest's own
# dpkg-dev and apt-utils among them) and, downloaded but not installed, what
# the package depends on, so that apt can install the package in the root with
# no network. The tarball is reused while the release, the mirrors, the recipe
# and what the package depends on and recommends stay the same; it is made
# again otherwise.
# As root mmdebstrap works in a chroot of its own; any other user needs
# subordinate ids (/etc/subuid, newuidmap) for its unshare mode.
# Usage: testbed_root.sh DEB TARBALL
set -euo pipefail
deb=$(realpath "$1") tarball=$(realpath -m "$2")
# ca-certificates, which apt recommends, is on every machine that installs
# from a mirror; on Debian 13 what the package brings in recommends it as
# well, and apt's autoremove would rightly keep it for apt after the purge.
recipe=(--variant=apt '--include=xauth,xdotool,xvfb,libgtk-3-bin,dpkg-dev,apt-utils,ca-certificates'
    --skip=cleanup/apt)
# Only what the package needs stays in apt's cache, with what it recommends:
# apt installs that too, unless told otherwise.
download=(
    --customize-hook='chroot "$1" apt-get clean'
    --customize-hook='chroot "$1" apt-get install --download-only --yes -o APT::Install-Recommends=true /tmp/package.deb'
    --customize-hook='rm "$1/tmp/package.deb"'
)

# The mirrors and suites this machine installs its Debian packages from, as
# apt's lists name them (apt options may point at other lists).
debian_mirrors() {
    apt-get "$@" indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
        'Created-By: Packages' 'Origin: Debian' 'Target-Of: deb' |
        sort -u | awk '{ key = $1 " " $2; line[key] = line[key] " " $3 } END { for (k in line) print "deb " k line[k] }' |
        sort
}
mirrors=$(debian_mirrors)
# A machine may keep no lists at all (containers and roots made by mmdebstrap
# drop them): then apt fetches them for its sources into the folder beside
# the tarball, and the machine's own apt stays as it is.
if [ -z "$mirrors" ]; then
    apt_dir=$(dirname "$tarball")/apt
    private_lists=(-o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
        -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache"
    if ! apt-get "${private_lists[@]}" -o Acquire::Languages=none -q update >"$apt_dir/update.log" 2>&1; then
        cat "$apt_dir/update.log" >&2
        echo "FAIL: apt could not fetch the lists of this machine's sources" >&2
        exit 1
    fi
    mirrors=$(debian_mirrors "${private_lists[@]}")
fi
[ -n "$mirrors" ] || { echo "FAIL: apt knows no Debian mirror here; run apt-get update" >&2; exit 1; }
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")

key=$(printf '%s\n' "$suite" "$mirrors" "${recipe[@]}" "${download[@]}" "$(dpkg-deb --field "$deb" Depends Recommends)" | sha256sum | cut -d' ' -f1)
if [ -f "$tarball" ] && [ "$(cat "$tarball.key" 2>/dev/null)" = "$key" ]; then
    echo "reusing the Debian root $tarball"
    exit 0
fi

mkdir -p "$(dirname "$tarball")"
rm -f "$tarball" "$tarball.key"
scratch=$(mktemp -d "$tarball.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# As root, a mount namespace of its own, so that the root's mounts end with
# it however it ends; unshare mode makes one itself.
# In unshare mode the root of the new root is a subordinate id, which must be
# able to make its folder in the temporary one, as in /tmp.
mode=(--mode=unshare) private=()
[ "$(id -u)" -ne 0 ] || mode=(--mode=root) private=(unshare --mount)
[ "$(id -u)" -eq 0 ] || chmod 1777 "$scratch"
mapfile -t mirror_lines <<<"$mirrors"
# mmdebstrap names a descriptor of its own to apt's hooks, which dash runs and
# which take only one digit there: what this script was handed (its caller's
# lock among it) is closed, so that the low numbers are free.
for fd in /proc/self/fd/*; do
    fd=${fd##*/}
    [ "$fd" -le 2 ] || eval "exec $fd>&-"
done
# Its temporary folder stays beside the tarball.
started=$(date +%s)
if ! TMPDIR=$scratch "${private[@]}" mmdebstrap "${mode[@]}" \
    "${recipe[@]}" --customize-hook="upload $deb /tmp/package.deb" "${download[@]}" \
    "$suite" "$scratch/root.tar" "${mirror_lines[@]}" >"$scratch/mmdebstrap.log" 2>&1; then
    tail -n 40 "$scratch/mmdebstrap.log" >&2
    echo "FAIL: mmdebstrap could not make the Debian root" >&2
    exit 1
fi
mv "$scratch/root.tar" "$tarball"
echo "$key" >"$tarball.key"
echo "made the Debian root $tarball ($(du -m "$tarball" | cut -f1) MB) in $(($(date +%s) - started)) s"
