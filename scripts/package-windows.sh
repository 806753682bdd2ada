#!/usr/bin/env bash
# Writes the Windows release files into the Windows build folder:
#   tinctavo-<version>-windows-x64.zip        the portable build: one folder
#       with both programs, a README for Windows users, the licence texts,
#       the source notice that linking Qt statically asks for and RELINK.txt
#       (how to relink with another Qt); nothing for developers;
#   tinctavo-<version>-windows-x64-setup.exe  an installer of the same files
#       (NSIS; per user by default, /ALLUSERS for all users);
#   tinctavo-<version>-source.zip             the project's source of this
#       version, which NOTICE.txt names, with its qt-build/, the recipe of
#       the static Qt (the changes to Qt as a patch): with it and Qt's source
#       a user can relink the programs with another Qt.
# Every file carries the time of the release's commit.
#
#   package-windows.sh [WINDOWS-BUILD-DIR]     (default: build/windows)
#
# Build the `windows` preset first. Needs zip, makensis (nsis), git and the
# mingw-w64 binutils.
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

# The source zip's qt-build/ is the recipe of the static Qt: a Qt that
# carries the recipe it was built with must have been built with that one.
if [ -d "$qt/recipe" ]; then
    for file in build.sh toolchain.cmake; do
        cmp -s "$root/qt-build/$file" "$qt/recipe/$file" \
            || { echo "FAIL: $qt was built with another $file than qt-build/$file" >&2; exit 1; }
    done
fi

name="tinctavo-$version-windows-x64"
source_name="tinctavo-$version-source"
publisher=$(sed -n 's/^ *VALUE "CompanyName", "\(.*\)"$/\1/p' "$build/resources/tinctavo-version.rc")
[ -n "$publisher" ] || { echo "FAIL: no publisher in $build/resources/tinctavo-version.rc" >&2; exit 1; }
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder="$stage/$name"
mkdir -p "$folder/licenses/Qt"
# The release's time: its commit's, or SOURCE_DATE_EPOCH for a tree without git.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    release_time=$(git -C "$root" log -1 --format=%ct HEAD)
else
    release_time=${SOURCE_DATE_EPOCH:-0}
fi

for program in tinctavo tinctavo-convert; do
    [ -f "$build/$program.exe" ] || { echo "FAIL: $build/$program.exe is not built" >&2; exit 1; }
    x86_64-w64-mingw32-strip -o "$folder/$program.exe" "$build/$program.exe"
done
# Text files for Windows users end their lines with CR LF, as Notepad's
# users expect them.
windows_text() {
    sed -e "s/@VERSION@/$version/g" -e "s/@QT_VERSION@/$qt_version/g" \
        -e "s/@SOURCE_ARCHIVE@/$source_name.zip/g" -e 's/$/\r/' "$1" >"$2"
}
windows_text "$root/packaging/windows/README.txt" "$folder/README.txt"
windows_text "$root/packaging/windows/NOTICE.txt" "$folder/NOTICE.txt"
windows_text "$root/packaging/windows/RELINK.txt" "$folder/RELINK.txt"
cp "$root/packaging/copyright" "$folder/COPYRIGHT.txt"
cp "$qt"/LICENSES/*.txt "$folder/licenses/Qt/"
cp /usr/share/doc/mingw-w64-common/copyright "$folder/licenses/mingw-w64.txt"
cp /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright "$folder/licenses/gcc-runtime.txt"

# --- The source of this version -----------------------------------------------------
# The committed tree, with uncommitted changes to tracked files as they are
# now (git stash create makes a commit of them without touching anything).
# A tree without git is archived as it is, without the build folders.
source_file="$build/$source_name.zip"
rm -f "$source_file"
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    tree=$(git -C "$root" stash create)
    # git archive dates every file with the commit's time: the release's for a
    # clean tree (uncommitted changes get the time of their stash commit).
    git -C "$root" archive --format=zip --prefix="$source_name/" -o "$source_file" "${tree:-HEAD}"
else
    mkdir "$stage/source"
    mkdir "$stage/source/$source_name"
    tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "$stage/source/$source_name" -xf -
    find "$stage/source" -exec touch -d "@$release_time" {} +
    (cd "$stage/source" && LC_ALL=C find "$source_name" | LC_ALL=C sort | zip -q -X -D "$source_file" -@)
fi
# --- The portable zip ------------------------------------------------------------------

zip_file="$build/$name.zip"
rm -f "$zip_file"
# The release's time and no extra attributes: the same build gives the same
# archive, and the installer gives its files the same times.
find "$folder" -exec touch -d "@$release_time" {} +
(cd "$stage" && LC_ALL=C find "$name" | LC_ALL=C sort | zip -q -X -D "$zip_file" -@)
echo "Wrote $zip_file:"
zip -sf "$zip_file" | sed 's/^/  /'

# --- The installer ----------------------------------------------------------------------
# makensis gets the lists of what to install and what to remove again, made
# from the staged folder so that both name exactly the zip's files.
nsis="$stage/nsis"
mkdir "$nsis"
windows_name() { local path=${1#"$folder"}; echo "${path//\//\\}"; }
{
    while IFS= read -r dir; do
        echo "SetOutPath \"\$INSTDIR$(windows_name "$dir")\""
        find "$dir" -maxdepth 1 -type f | LC_ALL=C sort | while IFS= read -r file; do
            echo "File \"$file\""
        done
    done < <(find "$folder" -type d | LC_ALL=C sort)
    echo "SetOutPath \"\$INSTDIR\""
} >"$nsis/files.nsh"
{
    find "$folder" -type f | LC_ALL=C sort | while IFS= read -r file; do
        echo "Delete \"\$INSTDIR$(windows_name "$file")\""
    done
    # Deepest folders first; the installation folder itself last, by the caller.
    find "$folder" -mindepth 1 -type d | LC_ALL=C sort -r | while IFS= read -r dir; do
        echo "RMDir \"\$INSTDIR$(windows_name "$dir")\""
    done
} >"$nsis/unfiles.nsh"

setup_file="$build/$name-setup.exe"
rm -f "$setup_file"
# The welcome and finish pages' picture, drawn from the icon the build rendered.
python3 "$root/packaging/windows/wizard-bitmap.py" "$build/resources/tinctavo-128.rgba" 128 "$nsis/wizard.bmp"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DPUBLISHER="$publisher" -DICON="$build/resources/tinctavo.ico" \
    -DLICENSE="$folder/COPYRIGHT.txt" -DWIZARD_BITMAP="$nsis/wizard.bmp" \
    -DFILES="$nsis/files.nsh" -DUNFILES="$nsis/unfiles.nsh" -DOUTFILE="$setup_file" \
    "$root/packaging/windows/tinctavo.nsi" >"$nsis/makensis.log" 2>&1 \
    || { cat "$nsis/makensis.log" >&2; echo "FAIL: makensis could not build the installer" >&2; exit 1; }
echo "Wrote $setup_file"
echo "Wrote $source_file ($(zip -sf "$source_file" | tail -n1 | sed 's/^ *//'))"
