#!/usr/bin/env bash
# Installs the game into a scratch DESTDIR, as a distribution's build would,
# and checks that exactly the expected files land, with icons of the sizes
# their folders promise, a desktop entry that points at what was installed,
# and a record that a software centre's catalogue takes in, icon and both
# languages included.
set -euo pipefail
cmake=$1 build_dir=$2 app_id=$3
here=$(dirname "$0")

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$stage/root "$cmake" --install "$build_dir" --prefix /usr >/dev/null
root=$stage/root

mapfile -t png_sizes < <(awk '/^[0-9]/ { print $1 }' "$here/../../packaging/icon-sizes.txt")
expected=$(
    printf '%s\n' usr/bin/nukutama \
        "usr/share/applications/$app_id.desktop" \
        "usr/share/metainfo/$app_id.metainfo.xml" \
        usr/share/man/man6/nukutama.6 usr/share/man/ja/man6/nukutama.6 \
        "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
    for size in "${png_sizes[@]}"; do echo "usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"; done
)
expected=$(sort <<<"$expected")
actual=$(cd "$root" && find . -type f -printf '%P\n' | sort)
[ "$actual" = "$expected" ] || fail "installed files differ:"$'\n'"$(diff <(echo "$expected") <(echo "$actual"))"

[ -x "$root/usr/bin/nukutama" ] || fail "usr/bin/nukutama is not executable"

for size in "${png_sizes[@]}"; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png
    [[ "$(file -b "$icon")" == "PNG image data, $size x $size, 8-bit/color RGBA,"* ]] ||
        fail "the ${size}x$size icon is $(file -b "$icon")"
done
# By its media type: file(1)'s description of SVG differs between releases.
svg=$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg
[ "$(file -b --mime-type "$svg")" = image/svg+xml ] || fail "the scalable icon is no SVG: $(file -b "$svg")"

desktop=$root/usr/share/applications/$app_id.desktop
grep -qx "Exec=nukutama" "$desktop" || fail "the desktop entry does not start nukutama"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry names another icon"

# The software centre's own check of the installed tree: the metainfo and the
# desktop entry it launches must both be there and agree.
"$here/appstream_validate.sh" validate-tree "$root/usr" >/dev/null

# A catalogue composed from the tree, as a distribution makes one for its
# software centres, holds the game with a cached icon of 64 px or more and
# its texts in English and Japanese, and the link to its homepage.
appstreamcli compose --no-color --origin=nukutama --result-root="$stage/catalogue" "$root" \
    >"$stage/compose.log" 2>&1 || fail "appstreamcli compose:"$'\n'"$(cat "$stage/compose.log")"
catalogue=$stage/catalogue/usr/share/swcatalog
[ -f "$catalogue/xml/nukutama.xml.gz" ] || fail "compose made no catalogue:"$'\n'"$(cat "$stage/compose.log")"
entry=$(zcat "$catalogue/xml/nukutama.xml.gz")
grep -q "<id>$app_id</id>" <<<"$entry" || fail "the catalogue lacks the game:"$'\n'"$entry"
for size in 64 128; do
    grep -q "<icon type=\"cached\" width=\"$size\" height=\"$size\">$app_id.png</icon>" <<<"$entry" ||
        fail "the catalogue has no $size px icon:"$'\n'"$entry"
    [[ "$(file -b "$catalogue/icons/nukutama/${size}x$size/$app_id.png")" == "PNG image data, $size x $size,"* ]] ||
        fail "the catalogue's $size px icon file is missing or wrong"
done
for text in '<summary>Memory card game' '<summary xml:lang="ja">同じひよこの絵' \
    '<description xml:lang="ja">' '<keyword>memory</keyword>' '<keywords xml:lang="ja">' \
    '<keyword>神経衰弱</keyword>' '<project_license>MIT</project_license>' \
    '<url type="homepage">https://'; do
    grep -qF "$text" <<<"$entry" || fail "the catalogue lacks '$text':"$'\n'"$entry"
done
echo "installed tree as expected, and in a composed catalogue"
