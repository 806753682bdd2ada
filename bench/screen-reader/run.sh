#!/usr/bin/env bash
# How soon the real Orca speaks the row a burst of arrow keys lands on: the
# window under twm with Orca, as the Orca test runs them, and BURSTS bursts
# of twenty Down (or Up) presses 30 ms apart through the colour table. For
# each burst: seconds from the last key to Orca speaking the landed row (from
# Orca's log times), and how many rows Orca spoke for it; then the median
# and the largest delay.
# Usage: bench/screen-reader/run.sh PATH-TO-TINCTAVO [BURSTS] [FOLDER-FOR-LOGS]
set -euo pipefail

app=${1:?usage: bench/screen-reader/run.sh PATH-TO-TINCTAVO [BURSTS] [FOLDER-FOR-LOGS]}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=${3:-$(mktemp -d)}
mkdir -p "$out"
TINCTAVO_BENCH_BURSTS=${2:-10} bash "$here/../../tests/system/a11y/run-orca.sh" "$app" "$out" \
    "$here/burst-steps.sh"
