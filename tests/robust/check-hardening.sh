#!/bin/sh
# Checks that an executable carries the hardening the build asks for: loaded
# at a random address (PIE), relocations made read-only (RELRO) after every
# symbol is bound at start-up (BIND_NOW), and stack canaries. Fortified calls
# are looked for in a second executable that is built with the same options
# and makes a call whose buffer size the compiler can see.
# Usage: check-hardening.sh EXECUTABLE FORTIFY_PROBE
set -u
executable=$1
probe=$2
failures=0

check() {
    if printf '%s\n' "$2" | grep -Eq "$3"; then
        echo "ok: $1"
    else
        echo "FAIL: $1"
        failures=$((failures + 1))
    fi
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

[ "$failures" -eq 0 ]
