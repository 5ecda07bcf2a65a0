#!/usr/bin/env bash
# Installs what building the package needs and is missing, builds the Debian
# package in build/package and installs it, with what it depends on, for
# every user of this machine. Works as root and, for other users, with sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-missing.sh scripts/packages/play.txt scripts/packages/package.txt
scripts/build-package.sh build/package
deb=build/package/nukutama_$(dpkg-parsechangelog -S Version)_$(dpkg --print-architecture).deb
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
# A local package file: apt adds what it depends on and is missing, and
# leaves what is installed as it is unless the package needs a newer one.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./$deb"
