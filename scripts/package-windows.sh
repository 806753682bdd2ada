#!/usr/bin/env bash
# Writes the portable Windows build: tinctavo-<version>-windows-x64.zip in the
# Windows build folder, holding one folder with both programs, README.md,
# HACKING.md (which says how to build against another Qt), and the licence
# texts and source notice that linking Qt statically asks for.
#
#   package-windows.sh [WINDOWS-BUILD-DIR]     (default: build/windows)
#
# Build the `windows` preset first. Needs zip and the mingw-w64 binutils.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build/windows}" && pwd)
cache="$build/CMakeCache.txt"
[ -f "$cache" ] || { echo "FAIL: $build is not a configured build folder" >&2; exit 1; }

cache_value() {
    sed -n "s/^$1:[A-Z]*=//p" "$cache"
}
version=$(cache_value CMAKE_PROJECT_VERSION)
qt=$(realpath "$(cache_value TINCTAVO_WINDOWS_QT)")
qt_version=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$qt/lib/cmake/Qt6Core/Qt6CoreConfigVersionImpl.cmake")
if [ -z "$version" ] || [ -z "$qt_version" ]; then
    echo "FAIL: no project or Qt version in $build" >&2
    exit 1
fi

name="tinctavo-$version-windows-x64"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder="$stage/$name"
mkdir -p "$folder/licenses/Qt" "$folder/qt-build"

for program in tinctavo tinctavo-convert; do
    [ -f "$build/$program.exe" ] || { echo "FAIL: $build/$program.exe is not built" >&2; exit 1; }
    x86_64-w64-mingw32-strip -o "$folder/$program.exe" "$build/$program.exe"
done
cp "$root/README.md" "$root/HACKING.md" "$folder/"
cp "$root/packaging/copyright" "$folder/COPYRIGHT.txt"
sed -e "s/@VERSION@/$version/" -e "s/@QT_VERSION@/$qt_version/" \
    "$root/packaging/windows/NOTICE.txt" >"$folder/NOTICE.txt"
cp "$qt"/LICENSES/*.txt "$folder/licenses/Qt/"
cp "$qt/recipe/patches.md" "$qt/recipe/build.sh" "$qt/recipe/toolchain.cmake" \
    "$qt/recipe/wintab-wrapper.h" "$folder/qt-build/"
cp /usr/share/doc/mingw-w64-common/copyright "$folder/licenses/mingw-w64.txt"
cp /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright "$folder/licenses/gcc-runtime.txt"

zip_file="$build/$name.zip"
rm -f "$zip_file"
# Fixed times and no extra attributes: the same build gives the same archive.
find "$folder" -exec touch -d @0 {} +
(cd "$stage" && LC_ALL=C find "$name" | LC_ALL=C sort | zip -q -X -D "$zip_file" -@)
echo "Wrote $zip_file:"
zip -sf "$zip_file" | sed 's/^/  /'
