#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs
# every test headless; then runs the unit and widget tests again under the
# address, undefined-behaviour and leak sanitizers, and the rules fuzzer for a
# bounded number of inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-missing.sh scripts/packages/*.txt
cmake --workflow --preset ci
cmake --workflow --preset asan
cmake --workflow --preset fuzz
