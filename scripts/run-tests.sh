#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: once in
# the release build and once under AddressSanitizer and UndefinedBehaviorSanitizer;
# then gives each fuzz target a short run.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

install_packages "${TINCTAVO_PACKAGES[@]}"

build_preset release
ctest --preset release -j "$(nproc)"

build_preset asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$TINCTAVO_ROOT/tests/lsan.supp" \
    ctest --preset asan -j "$(nproc)"

# A few seconds of libFuzzer per colour routine, against plain references.
bash "$TINCTAVO_ROOT/scripts/fuzz-smoke.sh" 5

echo "All tests passed."
