#!/usr/bin/env bash
# Runs the software-centre validator at its most demanding (--pedantic) on
# the metainfo file or on an installed tree, and fails on every issue it
# reports, hints included, except the two accepted below.
# Usage: appstream_validate.sh validate FILE | validate-tree DIR
set -euo pipefail
command=$1 target=$2

accepted=$(printf '%s\n' \
    "P cid-contains-uppercase-letter io.github.nukutama.Nukutama" \
    "I unknown-tag developer")
# - The id names the desktop entry's file and is the Wayland app id too, in
#   the usual reverse-DNS form with the application's name capitalised;
#   renaming it would give desktops that know the game a new application.
# - <developer> with its id is AppStream 1.0's. Debian 12's validator
#   (0.16) does not know it yet; <developer_name> next to it says the same
#   to today's software centres.

report=$(appstreamcli "$command" --no-net --pedantic --no-color "$target" 2>&1) || {
    echo "FAIL: appstreamcli $command:"$'\n'"$report" >&2
    exit 1
}
# "P: io.github.nukutama.Nukutama:3: tag hint" becomes "P tag hint".
issues=$(sed -nE 's/^ *([EWIP]): [^ ]+ (.*)$/\1 \2/p' <<<"$report" | sort -u)
if [ "$issues" != "$(sort <<<"$accepted")" ]; then
    echo "FAIL: appstreamcli $command reports other issues than the accepted ones:"$'\n'"$report" >&2
    exit 1
fi
echo "appstreamcli $command: only the accepted issues"
