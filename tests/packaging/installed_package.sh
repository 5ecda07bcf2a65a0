#!/usr/bin/env bash
# Installs the built package as its users would, runs it and takes it away
# again, all in a throwaway Debian root under TESTBED_DIR (testbed_check.sh
# says what it checks), so that this machine is never changed and the check
# runs the same where the game is installed already. The root is made once
# (testbed_root.sh) and unpacked afresh for each run.
# As root this needs nothing more; any other user needs subordinate ids in
# /etc/subuid and newuidmap (uidmap) to be root in a user namespace, and the
# check is skipped (exit 77) without them, as it is where the machine grants
# no private namespaces at all.
# Usage: installed_package.sh PACKAGE_DIR SOURCE_DIR APP_ID TESTBED_DIR
set -euo pipefail
package_dir=$1 source_dir=$2 app_id=$3 testbed=$(realpath -m "$4")
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C.UTF-8
fail() { echo "FAIL: $*" >&2; exit 1; }

version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
deb=$(realpath "$package_dir")/nukutama_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb: the package build failed"

namespaces=(--mount --net --pid --ipc --uts --fork --kill-child)
as_owner=()
if [ "$(id -u)" -ne 0 ]; then
    as_owner=(unshare --user --map-auto --map-root-user)
    if ! reason=$("${as_owner[@]}" true 2>&1); then
        echo "SKIP: being root in a Debian root needs subordinate ids for $(id -un) in /etc/subuid" \
            "and newuidmap (uidmap); as root nothing more is needed ($reason)"
        exit 77
    fi
fi

# A machine that grants no private namespaces (some containers, a chroot
# whose root is no mount point) cannot hold a throwaway root: that is said,
# not taken for a fault of the package.
if ! reason=$("${as_owner[@]}" unshare "${namespaces[@]}" true 2>&1); then
    echo "SKIP: this machine grants no private mount, network and process namespaces" \
        "for a throwaway Debian root ($reason)"
    exit 77
fi

mkdir -p "$testbed"
# One run at a time in this build folder: they would share the run folder.
exec 9>"$testbed/lock"
flock 9
tarball=$testbed/$(. /etc/os-release && echo "$VERSION_CODENAME").tar
"$here/testbed_root.sh" "$deb" "$tarball"

# The run folder holds the unpacked root; its mounts live in the namespaces
# only, so it is removed once they are gone. A run that was stopped left its
# folder for this one to remove.
run=$testbed/run
"${as_owner[@]}" rm -rf "$run"
trap '"${as_owner[@]}" rm -rf "$run"' EXIT
mkdir "$run"
"${as_owner[@]}" unshare "${namespaces[@]}" "$here/testbed_check.sh" "$tarball" "$deb" "$source_dir" "$app_id" "$run"
