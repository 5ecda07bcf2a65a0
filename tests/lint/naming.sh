#!/bin/sh
# The names in the product's code against the convention in .clang-tidy, in
# every product file the build compiles. Usage: naming.sh BUILD_DIR, run in
# the source tree.
set -eu
build=$1
if ! command -v clang-tidy >/dev/null; then
    echo "clang-tidy is not installed: the names are not checked"
    exit 77
fi
folders="board|pictures|window|app|desktop|fonts"
# Only the check's findings count: the compiler's warnings are the build's.
sed -nE "s#^ *\"file\": \"($PWD/($folders)/[^/\"]*\.cpp)\".*#\1#p" "$build/compile_commands.json" |
    sort -u |
    xargs -r -P 4 -n 8 clang-tidy -p "$build" --quiet --extra-arg=-w \
        --header-filter="^$PWD/($folders)/"
