#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs
# every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-missing.sh scripts/packages/*.txt
cmake --workflow --preset ci
