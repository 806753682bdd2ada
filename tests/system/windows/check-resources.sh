#!/usr/bin/env bash
# Reads the Windows resources back out of a linked tinctavo.exe: the icon group
# Explorer and the taskbar show, with its six sizes, and the application
# manifest, which must be ours byte for byte.
#
#   check-resources.sh TINCTAVO.EXE MANIFEST
#
# Needs wrestool and icotool (icoutils; scripts/setup.sh installs it).
set -euo pipefail

exe=${1:?usage: check-resources.sh TINCTAVO.EXE MANIFEST}
manifest=${2:?usage: check-resources.sh TINCTAVO.EXE MANIFEST}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

echo "Resources in $(basename "$exe"):"
wrestool -l "$exe" | sed 's/^/  /'

# Type 14 is RT_GROUP_ICON; wrestool writes the group out as an .ico file.
wrestool -x --type=14 --name=MAINICON "$exe" -o "$work/group.ico" \
    || fail "no icon group MAINICON"
sizes=$(icotool -l "$work/group.ico" \
    | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\) --bit-depth=32 .*/\1x\2/p' | tr '\n' ' ')
echo "Icon group MAINICON, 32-bit images: $sizes"
[ "$sizes" = "128x128 72x72 64x64 48x48 32x32 16x16 " ] \
    || fail "MAINICON holds '$sizes', expected the six sizes 128 72 64 48 32 16 at 32 bits"

# Type 24 is RT_MANIFEST, name 1 the one Windows reads when it starts the program.
wrestool -x --raw --type=24 --name=1 "$exe" -o "$work/manifest.xml" || fail "no manifest with id 1"
cmp -s "$work/manifest.xml" "$manifest" || fail "the embedded manifest differs from $manifest"
echo "Manifest (type 24, id 1): $(wc -c <"$work/manifest.xml") bytes, the same as $(basename "$manifest")"
echo "ok: icon group and manifest"
