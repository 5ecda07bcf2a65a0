#!/usr/bin/env bash
# The build dependencies are named twice: in the package's Build-Depends,
# which dpkg-buildpackage holds a build to, and in the play list, which
# play.sh and the release roots install. Fails where the two disagree:
# every build dependency must be on the list, and every package on the list
# must be a build dependency, a dependency of the game itself, or a tool the
# package build gets another way.
# Usage: build_depends.sh CONTROL PLAY_LIST PACKAGE_LIST
set -euo pipefail
control=$1 play_list=$2 package_list=$3
export LC_ALL=C.UTF-8

# What the list has that a package build gets another way: the compiler
# comes with build-essential, which no Build-Depends names, and Ninja is the
# presets' generator, where the package builds with CMake's default.
beyond_package_build=(g++ ninja-build)

# The package names of control field FIELD in every paragraph: each
# alternative counts, versions, architectures and profiles left out.
field() {
    awk -v want="$1" '
        /^[^ \t][^:]*:/ {
            name = tolower(substr($0, 1, index($0, ":") - 1))
            inside = (name == tolower(want))
            if (inside) print substr($0, index($0, ":") + 1)
            next
        }
        /^[ \t]/ { if (inside) print; next }
        { inside = 0 }
    ' "$control" | tr ',|' '\n' |
        sed -e 's/([^)]*)//g' -e 's/\[[^]]*\]//g' -e 's/<[^>]*>//g' -e 's/:[a-z0-9]*//' |
        tr -d ' \t' | sed -e '/^$/d' -e '/^\$/d' | sort -u
}

# The packages a list names, as install-missing.sh reads them.
listed() {
    sed -e 's/#.*//' "$1" | tr -s '[:space:]' '\n' | sed '/^$/d' | sort -u
}

build_depends=$(field Build-Depends)
depends=$(field Depends)
play=$(listed "$play_list")
if [ -z "$build_depends" ] || [ -z "$play" ]; then
    echo "FAIL: no packages read from $control or $play_list" >&2
    exit 1
fi

faults=0
for package in $build_depends; do
    # debhelper-compat is debhelper's promise of a compatibility level.
    if [ "$package" = debhelper-compat ]; then
        grep -qx debhelper <<<"$(listed "$package_list")" && continue
        echo "FAIL: $package_list lacks debhelper, which provides debhelper-compat" >&2
    elif ! grep -qx -- "$package" <<<"$play"; then
        echo "FAIL: Build-Depends names $package, which $play_list lacks" >&2
    else
        continue
    fi
    faults=$((faults + 1))
done
for package in $play; do
    grep -qx -- "$package" <<<"$build_depends"$'\n'"$depends" && continue
    printf '%s\n' "${beyond_package_build[@]}" | grep -qx -- "$package" && continue
    echo "FAIL: $play_list names $package, which neither Build-Depends nor Depends has" >&2
    faults=$((faults + 1))
done
[ "$faults" -eq 0 ] || exit 1
echo "Build-Depends and $play_list agree: $(wc -w <<<"$build_depends") build dependencies"
