#!/usr/bin/env bash
# Runs the software-centre validator at its most demanding (--pedantic) on
# the metainfo file or on an installed tree, and fails on every issue it
# reports, hints included, except those accepted below.
# Usage: appstream_validate.sh validate FILE | validate-tree DIR
set -euo pipefail
command=$1 target=$2

# The id names the desktop entry's file and is the Wayland app id too, in the
# usual reverse-DNS form with the application's name capitalised; renaming it
# would give desktops that know the game a new application. The validator
# only calls it pedantic.
accepted=("P cid-contains-uppercase-letter io.github.nukutama.Nukutama")
# The developer's name is given twice, as <developer> with its id and as
# <developer_name>, so that the software centres of Debian 12 (AppStream 0.16,
# which reads only the latter) and of Debian 13 (AppStream 1.0, which reads
# the former) both show it. Each validator notes the one it does not want.
case $(appstreamcli --version | sed -nE 's/^AppStream version: ([0-9]+)\..*/\1/p') in
0) accepted+=("I unknown-tag developer") ;;
*) accepted+=("I developer-name-tag-deprecated") ;;
esac

report=$(appstreamcli "$command" --no-net --pedantic --no-color "$target" 2>&1) || {
    echo "FAIL: appstreamcli $command:"$'\n'"$report" >&2
    exit 1
}
# "P: io.github.nukutama.Nukutama:3: tag hint" becomes "P tag hint".
issues=$(sed -nE 's/^ *([EWIP]): [^ ]+ (.*)$/\1 \2/p' <<<"$report" | sort -u)
if [ "$issues" != "$(printf '%s\n' "${accepted[@]}" | sort)" ]; then
    echo "FAIL: appstreamcli $command reports other issues than the accepted ones:"$'\n'"$report" >&2
    exit 1
fi
echo "appstreamcli $command: only the accepted issues"
