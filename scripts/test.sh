#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs
# every test headless on this machine's Debian release; then runs the same in
# a throwaway root of each other stable release the game is played on, and
# builds and runs the unit and widget tests in one of Debian testing.
# Each full run builds and tests the game, then runs again, under the
# address, undefined-behaviour and leak sanitizers, every test that needs no
# program from outside the build (all but those labelled e2e or external),
# and the rules fuzzer for a bounded time.
# Usage: test.sh [--release here|bookworm|trixie|testing]...
#   --release runs only the releases named ("here" is this machine's).
#   --quick builds with warnings as errors and runs the unit and widget tests
#   alone, as the testing run does; it builds with CMake's default generator,
#   where the presets use Ninja, so that both are known to work.
set -euo pipefail
cd "$(dirname "$0")/.."

# The stable releases players run: Debian 12 and 13.
stable=(bookworm trixie)
own=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
releases=() quick=
while [ $# -gt 0 ]; do
    case $1 in
        --release) releases+=("$2"); shift 2 ;;
        --quick) quick=1; shift ;;
        *) echo "usage: $0 [--release here|bookworm|trixie|testing]... [--quick]" >&2; exit 2 ;;
    esac
done
if [ ${#releases[@]} -eq 0 ]; then
    releases=(here)
    for release in "${stable[@]}"; do
        [ "$release" = "$own" ] || releases+=("$release")
    done
    releases+=(testing)
fi

for release in "${releases[@]}"; do
    started=$(date +%s)
    case $release in
        here)
            scripts/install-missing.sh scripts/packages/*.txt
            if [ -n "$quick" ]; then
                cmake -S . -B build/quick -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUKUTAMA_WERROR=ON
                cmake --build build/quick --parallel "$(nproc)"
                ctest --test-dir build/quick --label-regex '^(unit|widget)$' --parallel 2 \
                    --output-on-failure --no-tests=error
            else
                cmake --workflow --preset ci
                cmake --workflow --preset asan
                cmake --workflow --preset fuzz
            fi
            ;;
        testing)
            scripts/install-missing.sh scripts/packages/release-root.txt
            scripts/release-root.sh testing scripts/test.sh --release here --quick
            ;;
        *)
            scripts/install-missing.sh scripts/packages/release-root.txt
            scripts/release-root.sh "$release" scripts/test.sh --release here ${quick:+--quick}
            ;;
    esac
    echo "== $release: passed in $(($(date +%s) - started)) s"
done
