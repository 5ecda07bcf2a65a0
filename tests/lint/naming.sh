#!/bin/sh
# The names in the product's code against the convention in .clang-tidy, for
# every file the build compiles. Usage: naming.sh BUILD_DIR (run in the tree).
set -eu
build=$1
if ! command -v clang-tidy >/dev/null; then
    echo "clang-tidy is not installed: the names are not checked"
    exit 77
fi
folders=
for folder in board pictures window app desktop fonts; do
    [ -d "$folder" ] && folders="$folders $folder"
done
# Files built only with some libraries (the Wayland window icons) are not in
# every build's compile database.
compiled=$(mktemp)
trap 'rm -f "$compiled"' EXIT
for folder in $folders; do
    git ls-files -- "$folder/*.cpp"
done | while read -r file; do
    if grep -qF "\"file\": \"$PWD/$file\"" "$build/compile_commands.json"; then
        echo "$file"
    fi
done >"$compiled"
# Only the check's findings count: the compiler's warnings are the build's.
xargs -P 4 -n 8 clang-tidy -p "$build" --quiet --extra-arg=-w \
    --header-filter="^$PWD/($(echo $folders | tr ' ' '|'))/" <"$compiled"
