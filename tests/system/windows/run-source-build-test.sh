#!/usr/bin/env bash
# The source zip of a release, as someone who wants to rebuild the programs
# gets it: unpacked in a clean folder outside the checkout, it must hold the
# recipe of the static Qt (qt-build/ with the patch to Qt) and build the Linux
# programs, tinctavo and tinctavo-convert, with the `app` preset (no tests,
# no benchmarks); the programs built must run.
#
#   run-source-build-test.sh WINDOWS-BUILD-DIR
#
# Run scripts/package-windows.sh first. The build's time is printed; it is
# part of the test command's time (no compiler cache is assumed).
set -euo pipefail

build=$(cd "${1:?usage: run-source-build-test.sh WINDOWS-BUILD-DIR}" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
archive="$build/tinctavo-$version-source.zip"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ -f "$archive" ] || fail "$archive is not there; scripts/package-windows.sh writes it"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
unzip -q "$archive" -d "$folder"
source_dir="$folder/tinctavo-$version-source"
[ -d "$source_dir" ] || fail "the source zip does not unpack into tinctavo-$version-source/"
for file in CMakeLists.txt CMakePresets.json HACKING.md README.md qt-build/README.md qt-build/build.sh \
    qt-build/toolchain.cmake qt-build/qt6-base-windows.patch qt-build/check-patch.sh; do
    [ -f "$source_dir/$file" ] || fail "the source zip lacks $file"
done
echo "ok: the source zip holds the build description and qt-build/ with the patch to Qt"

started=$SECONDS
# Without optimisation: what this shows is that the zip holds everything the
# build needs (an optimised build of the same sources has already run), and
# an unoptimised one compiles in about half the time.
(cd "$source_dir" && cmake --preset app -DCMAKE_BUILD_TYPE= >"$folder/configure.log" 2>&1) \
    || { tail -n 30 "$folder/configure.log" >&2; fail "the unpacked source does not configure"; }
(cd "$source_dir" && cmake --build --preset app -j "$(nproc)" --target tinctavo tinctavo-convert \
    >"$folder/build.log" 2>&1) || { tail -n 30 "$folder/build.log" >&2; fail "the unpacked source does not build"; }
echo "ok: the unpacked source configured and built tinctavo and tinctavo-convert in $((SECONDS - started)) s"

programs="$source_dir/build/app/src"
line=$("$programs/tinctavo-convert" clSkyBlue) || fail "the built tinctavo-convert failed"
[ "$line" = $'$F0CAA6\t#A6CAF0\t166,202,240\tclSkyBlue' ] || fail "the built tinctavo-convert printed: $line"
line=$(QT_QPA_PLATFORM=offscreen "$programs/tinctavo" --version) || fail "the built tinctavo --version failed"
[ "$line" = "tinctavo $version" ] || fail "the built tinctavo --version printed: $line"
echo "ok: the programs built from the source zip run"
