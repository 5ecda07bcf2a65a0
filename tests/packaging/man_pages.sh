#!/usr/bin/env bash
# Renders the manual page in English and in Japanese as man shows it, with
# groff's warnings on as lintian asks for them, checks that each covers what
# it must and that its whatis line can be read, and prints both renderings.
# Usage: man_pages.sh ENGLISH_PAGE JAPANESE_PAGE VERSION
set -euo pipefail
english=$1 japanese=$2 version=$3
export LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80
fail() { echo "FAIL: $*" >&2; exit 1; }

check_page() { # PAGE HEADINGS…
    local page=$1 rendered warnings heading
    shift
    warnings=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page renders with warnings:"$'\n'"$warnings"
    rendered=$(man -l "$page" | col -b)
    for heading in "$@"; do
        grep -qx "$heading" <<<"$rendered" || fail "$page has no '$heading' section:"$'\n'"$rendered"
    done
    for word in --help --version DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM "nukutama $version"; do
        grep -qF -- "$word" <<<"$rendered" || fail "$page never says '$word'"
    done
    lexgrog "$page" >/dev/null || fail "$page has no whatis line that lexgrog can read"
    echo "$rendered"
}

check_page "$english" NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES
japanese_rendered=$(check_page "$japanese" 名前 書式 説明 オプション 終了ステータス 環境変数 ファイル)
echo "$japanese_rendered"
# Japanese sets no space between sentences.
if grep -n '。 ' <<<"$japanese_rendered"; then
    fail "$japanese puts a space after 。 in the lines above"
fi
