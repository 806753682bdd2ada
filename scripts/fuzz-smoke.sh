#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset: clang, ASan+UBSan) and runs each
# one for a while on a scratch copy of its seed corpus, so the repository is
# left as it was. Any crash, sanitizer report, leak, timeout or broken rule
# fails the run; the input that caused it is kept under build/fuzz/findings/.
#
#   bash scripts/fuzz-smoke.sh          # 5 seconds per target
#   bash scripts/fuzz-smoke.sh 600      # a long run: 10 minutes per target
#
# Needs clang, libclang-rt-14-dev, cmake and what the project configures with
# (qt6-base-dev, qt6-base-dev-tools, qt6-svg-dev), and unicode-data; nothing
# is installed here.
set -euo pipefail

seconds=${1:-5}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [seconds-per-target]   (a whole number, default 5)" >&2
    exit 2
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
targets=(
    fuzz_text_to_int
    fuzz_split_fields
    fuzz_rgb_text
    fuzz_decimal_to_dollar_hex
    fuzz_hash_to_dollar_code
    fuzz_shown_text
    fuzz_command_line
    fuzz_nearest
    fuzz_read_notation
    fuzz_palette
)
# The longest input each target is given: whole palette files up to 64 KiB,
# whole command lines of several arguments; the others read one short text.
declare -A max_len=(
    [fuzz_palette]=65536
    [fuzz_command_line]=16384
)

cd "$root"
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)" --target tinctavo_fuzzers

bin="$root/build/fuzz/fuzz"
findings="$root/build/fuzz/findings"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$findings"

# Sanitizer reports end the process (the code is built not to recover), and
# leaks count as findings too.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

failed=()
summary=()
for target in "${targets[@]}"; do
    corpus="$scratch/corpus/$target"
    log="$scratch/$target.log"
    mkdir -p "$corpus"
    cp -R "$root/fuzz/corpus/$target/." "$corpus/"

    echo "== $target: ${seconds}s"
    status=0
    # libFuzzer writes its artefacts into the working directory unless told
    # otherwise; give it the findings folder.
    (cd "$scratch" && "$bin/$target" "$corpus" \
        -dict="$root/fuzz/colour.dict" \
        -max_total_time="$seconds" \
        -max_len="${max_len[$target]:-4096}" \
        -timeout=10 \
        -rss_limit_mb=2048 \
        -print_final_stats=1 \
        -artifact_prefix="$findings/$target-") >"$log" 2>&1 || status=$?

    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    execs=${execs:-?}
    inputs=$(find "$corpus" -type f | wc -l)
    bytes=$(du -sb "$corpus" | cut -f 1)
    longest=$(find "$corpus" -type f -printf '%s\n' | sort -n | tail -n 1)
    if [ "$status" -ne 0 ] || grep -qE '^(==[0-9]+==ERROR|SUMMARY: |.*runtime error:)' "$log"; then
        failed+=("$target")
        summary+=("$(printf '%-26s %8s executions %5s inputs %8s bytes (longest %s)  FINDING (exit %d)' \
            "$target" "$execs" "$inputs" "$bytes" "$longest" "$status")")
        echo "---- $target found something; the end of its log:" >&2
        tail -n 60 "$log" >&2
        echo "---- inputs kept in ${findings#"$root/"}/" >&2
    else
        summary+=("$(printf '%-26s %8s executions %5s inputs %8s bytes (longest %s)  ok' \
            "$target" "$execs" "$inputs" "$bytes" "$longest")")
    fi
done

echo
echo "Executions and corpus (seeds and what the run added) per target (${seconds}s each):"
printf '  %s\n' "${summary[@]}"
if [ "${#failed[@]}" -ne 0 ]; then
    echo "Findings in: ${failed[*]}" >&2
    exit 1
fi
echo "No findings."
