#!/bin/sh
# Checks that an executable carries the hardening the build asks for: loaded
# at a random address (PIE), relocations made read-only (RELRO) after every
# symbol is bound at start-up (BIND_NOW), and stack canaries. Fortified calls
# are looked for in a second executable that is built with the same options
# and makes a call whose buffer size the compiler can see. Every ELF file in
# the build tree, the executable among them, must find its libraries only in
# fixed folders: an empty or relative RUNPATH or RPATH entry means a folder
# taken from wherever the program is started, and a library planted there
# would run in it.
# Usage: check-hardening.sh EXECUTABLE FORTIFY_PROBE BUILD_TREE
set -u
executable=$1
probe=$2
tree=$3
failures=0

check() {
    if printf '%s\n' "$2" | grep -Eq "$3"; then
        echo "ok: $1"
    else
        echo "FAIL: $1"
        failures=$((failures + 1))
    fi
}

# Whether an ELF file's RUNPATH or RPATH has an entry that is empty or
# relative: each must be absolute or start at the file's own folder
# ($ORIGIN). An empty list ([]) is one empty entry.
unsafe_search_path() {
    readelf -dW "$1" 2>/dev/null | sed -nE 's/.*\((RUNPATH|RPATH)\).*: \[(.*)\]$/\2/p' |
        tr ':' '\n' | grep -Evq '^(/|\$ORIGIN(/|$)|\$\{ORIGIN\}(/|$))'
}

check_search_paths() {
    checked=0
    for file in "$@"; do
        [ "$(head -c 4 "$file" 2>/dev/null)" = "$(printf '\177ELF')" ] || continue
        checked=$((checked + 1))
        if unsafe_search_path "$file"; then
            echo "FAIL: empty or relative library search path in $file:" \
                "$(readelf -dW "$file" | grep -E '\((RUNPATH|RPATH)\)' | tr -s ' ')"
            failures=$((failures + 1))
        fi
    done
    check "ELF files found in the build tree ($checked)" \
        "$checked" '^[1-9]'
}

header=$(readelf -hW "$executable") || exit 1
segments=$(readelf -lW "$executable") || exit 1
dynamic=$(readelf -dW "$executable") || exit 1
symbols=$(readelf --dyn-syms -W "$executable") || exit 1
probe_symbols=$(readelf --dyn-syms -W "$probe") || exit 1

check "position-independent executable (ET_DYN)" "$header" 'Type: +DYN '
check "marked as PIE, not a shared library" "$dynamic" '\(FLAGS_1\).*Flags:.* PIE'
check "GNU_RELRO segment" "$segments" '^ *GNU_RELRO '
check "symbols bound at start-up (BIND_NOW)" "$dynamic" '\(FLAGS\).* BIND_NOW|\(BIND_NOW\)'
check "FLAGS_1 NOW" "$dynamic" '\(FLAGS_1\).*Flags:.* NOW'
check "stack protector (__stack_chk_fail)" "$symbols" ' UND __stack_chk_fail'
check "fortified calls in the probe (*_chk)" "$probe_symbols" ' UND __[a-z_]+_chk(@|$)'

# Executables and shared libraries.
# shellcheck disable=SC2046 # the tree's file names hold no spaces
check_search_paths "$executable" \
    $(find "$tree" -type f \( -perm -u+x -o -name '*.so*' \) ! -samefile "$executable")

[ "$failures" -eq 0 ]
