#!/usr/bin/env bash
# Builds the Debian package from the build tree, as `cpack -G DEB` does for a
# release, into a scratch folder, and checks its control fields and contents.
set -euo pipefail
cpack=$1 build_dir=$2 app_id=$3

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build_dir" && "$cpack" -G DEB -B "$out" >"$out/cpack.log" 2>&1) ||
    fail "cpack:"$'\n'"$(cat "$out/cpack.log")"
deb=$out/nukutama_1.0_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb") in: $(ls "$out")"

field() { dpkg-deb --field "$deb" "$1"; }
expect_field() {
    [ "$(field "$1")" = "$2" ] || fail "$1 is '$(field "$1")', expected '$2'"
}
expect_field Package nukutama
expect_field Version 1.0
expect_field Section games
expect_field Architecture "$(dpkg --print-architecture)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
    fail "Maintainer '$(field Maintainer)' is not 'Name <address>'"
description=$(field Description)
[ "${description%%$'\n'*}" = "memory card game with chicks" ] ||
    fail "Description starts '${description%%$'\n'*}'"
[[ "$description" == *$'\n'?* ]] || fail "Description has no long text"

# What the program opens only at run time must be named by hand; the rest
# comes from dpkg-shlibdeps, with versions.
depends=", $(field Depends),"
for dependency in "fonts-horai-umefont | fonts-ipafont-gothic | fonts-japanese-gothic" qt6-wayland \
    "libqt6widgets6 (>= " "libqt6gui6 (>= " "libqt6core6 (>= " "libc6 (>= " "libstdc++6 (>= "; do
    [[ "$depends" == *", $dependency"* ]] || fail "Depends lacks '$dependency': $depends"
done

expected=$(printf '%s\n' \
    ./usr/bin/nukutama \
    "./usr/share/applications/$app_id.desktop" \
    "./usr/share/icons/hicolor/16x16/apps/$app_id.png" \
    "./usr/share/icons/hicolor/32x32/apps/$app_id.png" \
    "./usr/share/metainfo/$app_id.metainfo.xml" | sort)
# File entries only (mode starts with '-'): the path is the last column.
contents=$(dpkg-deb --contents "$deb")
actual=$(awk '$1 ~ /^-/ { print $NF }' <<<"$contents" | sort)
[ "$actual" = "$expected" ] || fail "packed files differ:"$'\n'"$(diff <(echo "$expected") <(echo "$actual"))"
grep -q '^-rwxr-xr-x root/root .* \./usr/bin/nukutama$' <<<"$contents" ||
    fail "the program is not packed as root:root 0755"

dpkg-deb --extract "$deb" "$out/root"
[[ "$(file "$out/root/usr/bin/nukutama")" == *", stripped"* ]] || fail "the packed program keeps its symbols"
echo "package as expected: $(basename "$deb")"
