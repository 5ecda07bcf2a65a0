#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs
# every test headless; then runs again, under the address, undefined-behaviour
# and leak sanitizers, every test that needs no program from outside the build
# (all but those labelled e2e or external), and the rules fuzzer for a bounded
# time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-missing.sh scripts/packages/*.txt
cmake --workflow --preset ci
cmake --workflow --preset asan
cmake --workflow --preset fuzz
