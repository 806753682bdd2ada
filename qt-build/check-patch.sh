#!/usr/bin/env bash
# Checks that qt6-base-windows.patch (beside this script) applies cleanly to
# Debian's qt6-base 6.4.2+dfsg-10 source, the Qt that Tinctavo for Windows is
# built from, with `patch --dry-run`: nothing is changed.
#
#   check-patch.sh [QT-SOURCE-DIR]
#   check-patch.sh --fetch DIR
#
# QT-SOURCE-DIR is the unpacked source with Debian's changes applied (what
# `apt-get source qt6-base=6.4.2+dfsg-10` or `dpkg-source -x` makes); the
# default is $TINCTAVO_QT_SOURCE. Without a source it says SKIPPED and exits
# 0. --fetch downloads the source package (about 46 MB) from Debian's archive
# into DIR, unpacks it with dpkg-source (which checks its checksums) and
# checks that.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
patch_file="$here/qt6-base-windows.patch"
package=qt6-base_6.4.2+dfsg-10
pool=https://deb.debian.org/debian/pool/main/q/qt6-base

if [ "${1:-}" = --fetch ]; then
    folder=${2:?usage: check-patch.sh --fetch DIR}
    mkdir -p "$folder"
    folder=$(cd "$folder" && pwd)
    for file in "$package.dsc" qt6-base_6.4.2+dfsg.orig.tar.xz "$package.debian.tar.xz"; do
        [ -f "$folder/$file" ] || curl -sSf -o "$folder/$file" "$pool/$file"
    done
    source_dir="$folder/qt6-base-6.4.2+dfsg"
    if [ ! -d "$source_dir" ]; then
        (cd "$folder" && dpkg-source -x "$package.dsc" "$source_dir" >"$folder/dpkg-source.log" 2>&1) || {
            cat "$folder/dpkg-source.log" >&2
            echo "FAIL: dpkg-source could not unpack $package.dsc" >&2
            exit 1
        }
    fi
else
    source_dir=${1:-${TINCTAVO_QT_SOURCE:-}}
fi

if [ -z "$source_dir" ] || [ ! -d "$source_dir" ]; then
    echo "SKIPPED: the Qt patch check: no qt6-base 6.4.2 source (give its folder, set TINCTAVO_QT_SOURCE, or use --fetch DIR)"
    exit 0
fi
# Debian's changelog names the version; a source of another version would
# make the check say nothing about the Qt these programs contain.
version=$(head -n1 "$source_dir/debian/changelog" 2>/dev/null | sed -n 's/^qt6-base (\(.*\)) .*/\1/p')
if [ "$version" != 6.4.2+dfsg-10 ]; then
    echo "FAIL: $source_dir is not Debian's qt6-base 6.4.2+dfsg-10 source (its version: ${version:-none})" >&2
    exit 1
fi
echo "patch -p1 --dry-run < qt6-base-windows.patch in $source_dir:"
patch -d "$source_dir" -p1 --dry-run --batch --forward <"$patch_file" || {
    echo "FAIL: qt6-base-windows.patch does not apply to $source_dir" >&2
    exit 1
}
echo "ok: qt6-base-windows.patch applies to Debian's qt6-base $version"
