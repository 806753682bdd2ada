#!/usr/bin/env bash
# Reads the Windows resources back out of the linked programs: for
# tinctavo.exe the icon group Explorer and the taskbar show, with its seven
# sizes up to 256; for both programs the application manifest, which must be
# ours byte for byte and declare Windows 10 and 11, long paths and
# per-monitor scaling (version 2), and the version information of Explorer's
# Details tab.
#
#   check-resources.sh TINCTAVO.EXE MANIFEST VERSION TINCTAVO-CONVERT.EXE CONVERT-MANIFEST
#
# Needs wrestool and icotool (icoutils; scripts/setup.sh installs it) and
# python3.
set -euo pipefail

usage="usage: check-resources.sh TINCTAVO.EXE MANIFEST VERSION TINCTAVO-CONVERT.EXE CONVERT-MANIFEST"
exe=${1:?$usage}
manifest=${2:?$usage}
version=${3:?$usage}
convert_exe=${4:?$usage}
convert_manifest=${5:?$usage}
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
[ "$sizes" = "256x256 128x128 72x72 64x64 48x48 32x32 16x16 " ] \
    || fail "MAINICON holds '$sizes', expected the seven sizes 256 128 72 64 48 32 16 at 32 bits"
echo "ok: icon group"

# check_manifest EXE MANIFEST: EXE's manifest (type 24 is RT_MANIFEST, name 1
# the one Windows reads when it starts the program) is MANIFEST byte for byte
# and declares what Windows reads from it, read with an XML parser.
check_manifest() {
    local program=$1 source=$2 name
    name=$(basename "$program")
    wrestool -x --raw --type=24 --name=1 "$program" -o "$work/manifest.xml" || fail "$name has no manifest with id 1"
    cmp -s "$work/manifest.xml" "$source" || fail "the manifest of $name differs from $source"
    python3 - "$work/manifest.xml" "$name" <<'PYTHON' || fail "the manifest of $name lacks an entry"
import sys
import xml.etree.ElementTree as tree

root = tree.parse(sys.argv[1]).getroot()
asm3 = "{urn:schemas-microsoft-com:asm.v3}"
settings = f"{asm3}application/{asm3}windowsSettings/"
found = {
    "supportedOS Windows 10 and 11": [
        e.get("Id")
        for e in root.iterfind(
            "{urn:schemas-microsoft-com:compatibility.v1}compatibility/"
            "{urn:schemas-microsoft-com:compatibility.v1}application/"
            "{urn:schemas-microsoft-com:compatibility.v1}supportedOS")
    ],
    "dpiAwareness": [e.text.strip() for e in root.iterfind(
        settings + "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}dpiAwareness")],
    "longPathAware": [e.text.strip() for e in root.iterfind(
        settings + "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}longPathAware")],
}
expected = {
    "supportedOS Windows 10 and 11": "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
    "dpiAwareness": "PerMonitorV2",
    "longPathAware": "true",
}
status = 0
for entry, value in expected.items():
    if value not in found[entry]:
        print(f"FAIL: {sys.argv[2]}: {entry} is {found[entry]}, expected {value}", file=sys.stderr)
        status = 1
    else:
        print(f"  {entry}: {value}")
sys.exit(status)
PYTHON
    echo "ok: the manifest of $name ($(wc -c <"$work/manifest.xml") bytes) is $(basename "$source")"
}

echo "Manifests:"
check_manifest "$exe" "$manifest"
check_manifest "$convert_exe" "$convert_manifest"

# version_info EXE: the version resource (type 16) as lines "Key=Value", the
# fixed part first as FILEVERSION=a.b.c.d and PRODUCTVERSION=a.b.c.d.
version_info() {
    wrestool -x --raw --type=16 "$1" -o "$work/version.bin" || fail "$(basename "$1") has no version information"
    python3 - "$work/version.bin" <<'PYTHON'
import struct, sys

data = open(sys.argv[1], "rb").read()

def block(offset):
    # wLength, wValueLength, wType, then the key in UTF-16 up to a NUL,
    # padding to 32 bits, the value, padding, the child blocks.
    length, value_length, kind = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_end = offset + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[offset + 6:key_end].decode("utf-16-le")
    value_at = (key_end + 2 + 3) & ~3
    if kind == 1:
        value = data[value_at:value_at + 2 * value_length].decode("utf-16-le").rstrip("\0")
        value_size = 2 * value_length
    else:
        value = data[value_at:value_at + value_length]
        value_size = value_length
    children = []
    child = (value_at + value_size + 3) & ~3
    while child < end:
        children.append(block(child))
        child = (child + children[-1][3] + 3) & ~3
    return key, value, children, length

key, fixed, children, _ = block(0)
assert key == "VS_VERSION_INFO", key
signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
assert signature == 0xFEEF04BD, hex(signature)
four = lambda ms, ls: f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
print(f"FILEVERSION={four(file_ms, file_ls)}")
print(f"PRODUCTVERSION={four(product_ms, product_ls)}")
for name, _, tables, _ in children:
    if name == "StringFileInfo":
        for table, _, strings, _ in tables:
            for string, value, _, _ in strings:
                print(f"{string}={value}")
PYTHON
}

# check_version EXE DESCRIPTION: EXE's version information names the product,
# this version and the copyright, and describes EXE.
check_version() {
    local program=$1 description=$2 name info expected line
    name=$(basename "$program")
    info=$(version_info "$program") || fail "cannot read the version information of $name"
    echo "Version information of $name:"
    printf '  %s\n' "${info//$'\n'/$'\n'  }"
    for expected in "FILEVERSION=$version.0" "PRODUCTVERSION=$version.0" "ProductName=Tinctavo" \
        "FileVersion=$version" "ProductVersion=$version" "FileDescription=$description" \
        "OriginalFilename=$name" "CompanyName=Tinctavo developers"; do
        grep -qxF "$expected" <<<"$info" || fail "$name: no $expected in its version information"
    done
    line=$(grep '^LegalCopyright=' <<<"$info") || fail "$name: no LegalCopyright"
    [[ $line == *"Copyright"*"Tinctavo developers"* ]] || fail "$name: the copyright reads $line"
}

check_version "$exe" "Tinctavo colour constants table"
check_version "$convert_exe" "Tinctavo colour text converter"
echo "ok: version information $version in both programs"
