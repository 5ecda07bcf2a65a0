#!/bin/sh
# Unpacks Debian's packages of the windows' faces, without installing them,
# each into a folder of its name in OUT. They come from the mirrors of the
# release this runs on: through the machine's own package lists where it has
# them, else through lists fetched once into OUT (a root made without lists).
# A package already unpacked is kept.
# Usage: unpack-faces.sh OUT PACKAGE...
set -eu
out=$1
shift
mkdir -p "$out"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

lists=$out/apt-lists
own_lists() {
    apt-get -o Dir::State::Lists="$lists" -o Dir::Cache="$out/apt-cache" \
        -o APT::Sandbox::User=root -o Acquire::Languages=none "$@"
}

download() {
    if apt-get download "$1" >/dev/null 2>&1; then
        return
    fi
    if [ ! -e "$lists/fetched" ]; then
        mkdir -p "$lists/partial" "$out/apt-cache/archives/partial"
        own_lists update >"$out/apt-update.log" 2>&1 ||
            fail "apt-get update failed, without a network or a Debian mirror? See $out/apt-update.log"
        touch "$lists/fetched"
    fi
    own_lists download "$1" >"$out/apt-download.log" 2>&1 ||
        fail "could not download $1, without a network or a Debian mirror? See $out/apt-download.log"
}

for package in "$@"; do
    folder=$out/$package
    [ -e "$folder/usr/share/fonts" ] && continue
    rm -rf "$folder.part"
    mkdir -p "$folder.part"
    (cd "$folder.part" && download "$package")
    dpkg-deb -x "$folder.part"/*.deb "$folder.part/unpacked"
    rm -rf "$folder"
    mv "$folder.part/unpacked" "$folder"
    rm -rf "$folder.part"
    echo "unpacked $package"
done
