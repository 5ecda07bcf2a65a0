#!/usr/bin/env bash
# Installs the game into a scratch DESTDIR, as a distribution's build would,
# and checks that exactly the expected files land, with icons of the sizes
# their folders promise and a desktop entry that points at what was installed.
set -euo pipefail
cmake=$1 build_dir=$2 app_id=$3 appstream_override=$4

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$stage "$cmake" --install "$build_dir" --prefix /usr >/dev/null

expected=$(printf '%s\n' \
    usr/bin/nukutama \
    "usr/share/applications/$app_id.desktop" \
    "usr/share/icons/hicolor/16x16/apps/$app_id.png" \
    "usr/share/icons/hicolor/32x32/apps/$app_id.png" \
    "usr/share/metainfo/$app_id.metainfo.xml" | sort)
actual=$(cd "$stage" && find . -type f -printf '%P\n' | sort)
[ "$actual" = "$expected" ] || fail "installed files differ:"$'\n'"$(diff <(echo "$expected") <(echo "$actual"))"

[ -x "$stage/usr/bin/nukutama" ] || fail "usr/bin/nukutama is not executable"

# Width and height are the two big-endian words after the IHDR tag.
png_size() {
    [ "$(head -c 16 "$1" | tail -c 4)" = IHDR ] || fail "$1 is not a PNG"
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}
for size in 16x16 32x32; do
    icon=$stage/usr/share/icons/hicolor/$size/apps/$app_id.png
    [ "$(png_size "$icon")" = "$size" ] || fail "$size icon is $(png_size "$icon")"
done

desktop=$stage/usr/share/applications/$app_id.desktop
grep -qx "Exec=nukutama" "$desktop" || fail "the desktop entry does not start usr/bin/nukutama"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry names another icon"

# The software centre's own check of the installed tree: the metainfo and the
# desktop entry it launches must both be there and agree.
if ! report=$(appstreamcli validate-tree --no-net --strict "--override=$appstream_override" "$stage/usr" 2>&1); then
    fail "appstreamcli validate-tree:"$'\n'"$report"
fi
echo "installed tree as expected"
