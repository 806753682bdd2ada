#!/usr/bin/env bash
# First the style check, which needs two small packages and fails in
# seconds. Then installs what is missing, builds and runs every test twice:
# once in the release build and once under AddressSanitizer and
# UndefinedBehaviorSanitizer;
# then gives each fuzz target a short run; then builds for Windows and runs
# that build under Wine.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

install_packages "${TINCTAVO_STYLE_PACKAGES[@]}"
bash "$TINCTAVO_ROOT/scripts/check-style.sh"

install_packages "${TINCTAVO_PACKAGES[@]}"

build_preset release
ctest --preset release -j "$(nproc)"

build_preset asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$TINCTAVO_ROOT/tests/lsan.supp" \
    ctest --preset asan -j "$(nproc)"

# A few seconds of libFuzzer per colour routine, against plain references.
bash "$TINCTAVO_ROOT/scripts/fuzz-smoke.sh" 5

# The Windows build, cross-built with mingw-w64 against the static Qt for
# Windows and run under Wine, then its portable zip, its installer (installed
# and uninstalled under Wine) and the source archive (built on its own).
# That Qt is not in Debian's archive: it sits beside the checkout, in
# ../shared/qt-windows. A machine without it says so and skips this part.
windows_qt="$TINCTAVO_ROOT/../shared/qt-windows"
if [ -d "$windows_qt/lib/cmake/Qt6" ]; then
    windows_started=$SECONDS
    build_preset windows
    bash "$TINCTAVO_ROOT/tests/system/windows/run-wine-tests.sh" "$TINCTAVO_ROOT/build/windows" \
        "$TINCTAVO_ROOT/build/release/src/tinctavo-convert"
    bash "$TINCTAVO_ROOT/scripts/package-windows.sh" "$TINCTAVO_ROOT/build/windows"
    bash "$TINCTAVO_ROOT/tests/system/windows/run-installer-test.sh" "$TINCTAVO_ROOT/build/windows"
    echo "Windows build, Wine tests, zip and installer: $((SECONDS - windows_started)) s"
    # The source archive builds the Linux programs on its own; the patch to
    # Qt in it applies to Debian's Qt source where that source is at hand
    # (TINCTAVO_QT_SOURCE; the test command downloads no Qt source).
    bash "$TINCTAVO_ROOT/tests/system/windows/run-source-build-test.sh" "$TINCTAVO_ROOT/build/windows"
    bash "$TINCTAVO_ROOT/qt-build/check-patch.sh"
else
    echo "SKIPPED: the Windows build and its Wine tests: no Qt for Windows in $windows_qt"
fi

echo "All tests passed."
