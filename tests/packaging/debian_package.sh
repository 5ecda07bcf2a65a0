#!/usr/bin/env bash
# Builds the Debian package twice from clean copies of the tree, in two
# folders, at two times (a fresh copy carries the time it was made) and in two
# time zones, and checks that:
#  - the two builds give byte-identical .debs (diffoscope says why not);
#  - lintian finds no error and no warning in the .deb and the .changes, and
#    every info tag it reports is listed in docs/packaging.md with its reason;
#  - the control fields, the packed files, and the version that the program
#    and the metainfo give.
# The first build's files stay in OUT_DIR/first for the tests that install it.
# Usage: debian_package.sh SOURCE_DIR OUT_DIR APP_ID
set -euo pipefail
source_dir=$1 out=$2 app_id=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
rm -rf "$out"
"$source_dir/scripts/build-package.sh" "$out/first"
TZ=Asia/Tokyo "$source_dir/scripts/build-package.sh" "$out/second/built/elsewhere"
second=$out/second/built/elsewhere

# --- Reproducible -------------------------------------------------------------
for deb in nukutama_${version}_$arch.deb nukutama-dbgsym_${version}_$arch.deb; do
    [ -f "$out/first/$deb" ] || fail "the build made no $deb: $(ls "$out/first")"
    if ! cmp -s "$out/first/$deb" "$second/$deb"; then
        diffoscope --text - "$out/first/$deb" "$second/$deb" 2>&1 | head -n 80 >&2 || true
        fail "$deb differs between the two builds"
    fi
done
echo "two builds, byte-identical: $(cd "$out/first" && ls ./*.deb | tr '\n' ' ')"

# --- lintian ------------------------------------------------------------------
deb=$out/first/nukutama_${version}_$arch.deb
changes=$out/first/nukutama_${version}_$arch.changes
lintian_status=0
report=$(lintian --fail-on error,warning --display-info --tag-display-limit 0 "$changes" "$deb" 2>&1) ||
    lintian_status=$?
# Root is how CI runs; lintian only says it would rather not.
report=$(grep -v '^running with root privileges is not recommended!$' <<<"$report" || true)
[ "$lintian_status" -eq 0 ] || fail "lintian:"$'\n'"$report"
while read -r tag; do
    grep -qF -- "\`$tag\`" "$source_dir/docs/packaging.md" ||
        fail "lintian's info tag $tag is not listed in docs/packaging.md:"$'\n'"$report"
done < <(sed -nE 's/^I: [^ ]+: ([^ ]+).*/\1/p' <<<"$report" | sort -u)
echo "lintian: ${report:-no tags}"

# --- Control fields -----------------------------------------------------------
field() { dpkg-deb --field "$deb" "$1"; }
expect_field() {
    [ "$(field "$1")" = "$2" ] || fail "$1 is '$(field "$1")', expected '$2'"
}
expect_field Package nukutama
expect_field Version "$version"
expect_field Section games
expect_field Architecture "$arch"
# What the program opens only at run time is named by hand; the libraries,
# with their versions, come from the shared-library dependencies. Debian 13
# renamed Qt's core library for the 64-bit time_t (t64).
depends=", $(field Depends),"
# The faces are those the windows are tested in (tests/window); any other
# package that offers a Japanese Gothic face may show the texts cut.
faces="fonts-horai-umefont \| fonts-ipafont-gothic \| fonts-vlgothic \| fonts-takao-gothic \| fonts-noto-cjk,"
for dependency in "$faces" qt6-wayland \
    "libqt6widgets6 \(>= " "libqt6gui6 \(>= " "libqt6core6(t64)? \(>= " "libc6 \(>= " "libstdc\+\+6 \(>= "; do
    grep -qE ", $dependency" <<<"$depends" || fail "Depends lacks '$dependency': $depends"
done

# --- Packed files -------------------------------------------------------------
expected=$(
    printf '%s\n' ./usr/games/nukutama \
        "./usr/share/applications/$app_id.desktop" \
        "./usr/share/metainfo/$app_id.metainfo.xml" \
        ./usr/share/doc/nukutama/copyright ./usr/share/doc/nukutama/changelog.gz \
        ./usr/share/man/man6/nukutama.6.gz ./usr/share/man/ja/man6/nukutama.6.gz \
        "./usr/share/icons/hicolor/scalable/apps/$app_id.svg"
    for size in $(awk '/^[0-9]/ { print $1 }' "$source_dir/packaging/icon-sizes.txt"); do
        echo "./usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
    done
)
contents=$(dpkg-deb --contents "$deb")
# File entries only (mode starts with '-'): the path is the last column.
actual=$(awk '$1 ~ /^-/ { print $NF }' <<<"$contents" | sort)
expected=$(sort <<<"$expected")
[ "$actual" = "$expected" ] || fail "packed files differ:"$'\n'"$(diff <(echo "$expected") <(echo "$actual"))"

# --- One version everywhere ---------------------------------------------------
root=$out/first/unpacked
dpkg-deb --extract "$deb" "$root"
program_version=$("$root/usr/games/nukutama" --version)
[ "$program_version" = "nukutama $version" ] ||
    fail "the program says '$program_version', the changelog $version"
grep -q "<release version=\"$version\" date=\"$(date -u -d "@$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Timestamp)" +%F)\"/>" \
    "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metainfo's release is not $version of the changelog's date"
echo "package as expected: $(basename "$deb"), version $version"
