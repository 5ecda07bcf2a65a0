#!/usr/bin/env bash
# Builds the Debian package from a clean copy of the source tree: the files
# the project tracks, with changes not yet committed, stamped with the time
# of the copy as a fresh checkout is. The copy and the .deb,
# .buildinfo and .changes files go into OUTDIR, which is made afresh.
# Usage: scripts/build-package.sh OUTDIR
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "$1")

rm -rf "$out"
mkdir -p "$out/nukutama"
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- --ignore-failed-read --warning=no-failed-read -cf -) | tar --touch -xf - -C "$out/nukutama"

# One compile job per processor, unless the caller chose.
case " ${DEB_BUILD_OPTIONS:-} " in
*" parallel="*) ;;
*) DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-} parallel=$(nproc)" ;;
esac
export DEB_BUILD_OPTIONS
if ! (cd "$out/nukutama" && dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1; then
    tail -n 40 "$out/build.log" >&2
    echo "build-package.sh: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
    exit 1
fi
