#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-missing.sh scripts/packages/play.txt
cmake --workflow --preset release
exec build/release/app/nukutama
