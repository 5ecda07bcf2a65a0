#!/bin/sh
# Runs a fuzzer for a fixed number of inputs, starting from a copy of the
# corpus so that the inputs it finds never land in the source tree.
# Usage: run-bounded.sh FUZZER CORPUS RUNS
set -eu
fuzzer=$1
corpus=$2
runs=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$corpus"/* "$work"/
"$fuzzer" -runs="$runs" -max_len=256 -max_total_time=90 -print_final_stats=1 "$work"
