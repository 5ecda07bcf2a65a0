#!/usr/bin/env bash
# Runs a command in a throwaway root of another Debian release, with this
# tree at /nukutama and a build folder of that release's own over its build/.
# The root holds every package the tests need (scripts/packages/); it is made
# once by mmdebstrap into build/releases/RELEASE/root and reused while the
# mirrors and the package lists stay the same. Clones of the tree may share
# their roots: NUKUTAMA_RELEASE_ROOTS names the folder that holds them.
# The root is read-only; /tmp, /run, /var/tmp and root's home are fresh for
# each command and gone when it ends, so the root stays as it was made and
# several commands can share it. The command runs in private mount, process,
# IPC and host-name namespaces, as root, with the machine's network. Only the
# tree is mounted: in a git worktree, whose repository lies outside it, git
# finds no repository there, so the checks that list the tracked files need
# a clone.
# Usage: release-root.sh RELEASE COMMAND...
#   RELEASE: bookworm, trixie or testing
set -euo pipefail
release=$1
shift
tree=$(cd "$(dirname "$0")/.." && pwd)
if [ "$(id -u)" -ne 0 ]; then
    exec sudo ${NUKUTAMA_RELEASE_ROOTS:+NUKUTAMA_RELEASE_ROOTS="$NUKUTAMA_RELEASE_ROOTS"} "$0" "$release" "$@"
fi
here=${NUKUTAMA_RELEASE_ROOTS:-$tree/build/releases}/$release
root=$here/root
build=$tree/build/releases/$release/build
fail() { echo "FAIL: $*" >&2; exit 1; }

# The machine's own Debian mirrors, for the release asked for. Stable releases
# come with their updates and security suites; testing has neither worth
# having, and the mirror may serve its Release files past their date.
sources() {
    local own
    own=$(. /etc/os-release && echo "$VERSION_CODENAME")
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
        'Created-By: Packages' 'Origin: Debian' 'Target-Of: deb' | sort -u |
        awk -v own="$own" -v want="$release" '
            $2 == own { uri[$1] = 1 }
            $2 == own "-updates" && want != "testing" { upd[$1] = 1 }
            $2 == own "-security" && want != "testing" { sec[$1] = 1 }
            END {
                for (u in uri) print "deb " u " " want " main"
                for (u in upd) print "deb " u " " want "-updates main"
                for (u in sec) print "deb " u " " want "-security main"
            }' | sort
}
packages() {
    sed -e 's/#.*//' "$tree"/scripts/packages/*.txt | tr -s '[:space:]' '\n' | sed '/^$/d' | sort -u
}

make_root() {
    local key scratch started
    mapfile -t lines < <(sources)
    [ ${#lines[@]} -gt 0 ] || fail "apt knows no Debian mirror here; run apt-get update"
    local recipe=(--variant=minbase --include="$(packages | paste -sd,)"
        --aptopt='Acquire::Check-Valid-Until "false"' --aptopt='Acquire::Languages "none"'
        --aptopt='APT::Install-Recommends "true"'
        --dpkgopt='path-exclude=/usr/share/doc/*' --dpkgopt='path-include=/usr/share/doc/*/copyright')
    key=$(printf '%s\n' "${lines[@]}" "${recipe[@]}" | sha256sum | cut -d' ' -f1)
    if [ -d "$root" ] && [ "$(cat "$here/root.key" 2>/dev/null)" = "$key" ]; then
        return
    fi
    rm -rf "$root" "$here/root.key"
    mkdir -p "$here"
    scratch=$(mktemp -d "$here/make.XXXXXX")
    trap 'rm -rf "$scratch"' EXIT
    echo "making a $release root in $root with $(packages | wc -l) packages and what they need"
    started=$(date +%s)
    # A mount namespace of its own, so that the root's mounts end with it
    # however it ends.
    if ! TMPDIR=$scratch unshare --mount mmdebstrap --mode=root "${recipe[@]}" \
        "$release" "$scratch/root" "${lines[@]}" >"$scratch/mmdebstrap.log" 2>&1; then
        tail -n 40 "$scratch/mmdebstrap.log" >&2
        fail "mmdebstrap could not make the $release root"
    fi
    # Where the tree and the name service are mounted.
    mkdir "$scratch/root/nukutama"
    touch "$scratch/root/etc/resolv.conf"
    mv "$scratch/root" "$root"
    echo "$key" >"$here/root.key"
    rm -rf "$scratch"
    trap - EXIT
    echo "made the $release root ($(du -sm "$root" | cut -f1) MB) in $(($(date +%s) - started)) s"
}

make_root
mkdir -p "$build"
exec unshare --mount --pid --ipc --uts --fork --kill-child \
    "$tree/scripts/release-root-enter.sh" "$root" "$tree" "$build" "$@"
