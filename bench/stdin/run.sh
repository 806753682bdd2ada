#!/usr/bin/env bash
# Reading and converting lines of mixed colour notations from standard input:
# tinctavo-convert --format web - against colorjs.io (installed at the
# version tests/oracle pins, with npm ci) on the same lines, at 10^4, 10^5
# and 10^6 lines: wall time, peak memory, lines a second, the throughput
# ratio, and both programs' outputs compared line by line.
# Usage: bench/stdin/run.sh TINCTAVO-CONVERT SCRATCH-FOLDER
set -euo pipefail

convert=$(realpath "$1")
scratch=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

mkdir -p "$scratch"
cp "$here/../../tests/oracle/package.json" "$here/../../tests/oracle/package-lock.json" "$here/lines.mjs" \
    "$scratch/"
cd "$scratch"
[ -d node_modules/colorjs.io ] || npm ci --no-audit --no-fund --loglevel=error

# Seconds and peak resident memory (KiB) of one command, from GNU time.
measure() {
    local input=$1 output=$2
    shift 2
    /usr/bin/time -f '%e %M' -o measured "$@" <"$input" >"$output" 2>/dev/null
    cat measured
}

printf '%-8s %10s %10s %12s %10s %10s %12s %7s %9s\n' lines tinctavo_s tinctavo_KiB tinctavo_l/s \
    colorjs_s colorjs_KiB colorjs_l/s ratio differing
for lines in 10000 100000 1000000; do
    node lines.mjs generate "$lines" >"lines-$lines.txt"
    read -r ours_s ours_kib < <(measure "lines-$lines.txt" ours.txt "$convert" --format web -)
    read -r ref_s ref_kib < <(measure "lines-$lines.txt" reference.txt node lines.mjs colorjs)
    # Lines whose colours differ by more than 1 in a channel (gamut mapping
    # lands within a just-noticeable difference, not always on the same byte).
    differing=$(paste ours.txt reference.txt | awk '
        function digit(c) { return index("0123456789abcdef", c) - 1 }
        function channel(text, i) { return 16 * digit(substr(text, i, 1)) + digit(substr(text, i + 1, 1)) }
        { for (i = 2; i <= 6; i += 2) { d = channel(tolower($1), i) - channel($2, i); if (d > 1 || d < -1) { n++; break } } }
        END { print n + 0 }')
    awk -v n="$lines" -v os="$ours_s" -v ok="$ours_kib" -v rs="$ref_s" -v rk="$ref_kib" -v d="$differing" \
        'BEGIN { ol = os > 0 ? n / os : 0; rl = rs > 0 ? n / rs : 0;
                 printf "%-8d %10.2f %10d %12.0f %10.2f %10d %12.0f %6.1fx %9d\n", n, os, ok, ol, rs, rk, rl, (rl > 0 ? ol / rl : 0), d }'
done
