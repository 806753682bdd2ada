#!/usr/bin/env bash
# A palette's Pascal unit, as the Free Pascal compiler reads it: the unit
# tinctavo-convert writes from names.gpl (spaces, hyphens, Chinese, letter
# case duplicates, reserved words, a leading digit, no name, names the unit
# itself uses, two names longer than the compiler reads, names hiding
# control and invisible characters) compiles in the
# fpc, objfpc and delphi modes, and a program of our own prints each
# constant's value.
#
#   run-fpc.sh PATH-TO-TINCTAVO-CONVERT [FOLDER-FOR-LOGS]
#
# The unit uses Graphics for TColor, as programs of the class libraries do;
# fpc alone has no such unit, so the test gives it a stub declaring the type.
# Needs fpc (fp-compiler; scripts/setup.sh installs it).
set -euo pipefail

convert=${1:?usage: run-fpc.sh PATH-TO-TINCTAVO-CONVERT [FOLDER-FOR-LOGS]}
out=${2:-$PWD}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source-path=SCRIPTDIR source=../lib/desktop.sh
source "$here/../lib/desktop.sh"
require_tools fpc
require_program "$convert"
desktop_init fpc "$out"
work=$desktop_work

# Two names the compiler would take for one if they were kept whole: it
# reads 127 characters of an identifier.
long=$(printf 'L%.0s' {1..130})
cp "$here/names.gpl" "$work/names.gpl"
printf '  1   1   1\t%sa\n  2   2   2\t%sb\n' "$long" "$long" >>"$work/names.gpl"

# Each identifier and the colour it must hold, as red, green, blue.
expected=(
    "Sky_blue 166 202 240"
    "dark_orange 255 140 0"
    "Colour_87CEEB 135 206 235"
    "Red 255 0 0"
    "red_2 200 0 0"
    "begin_ 0 0 128"
    "Colour_3D_shadow 51 51 51"
    "Colour_0A141E 10 20 30"
    "say_hi_ok 1 2 3"
    "Colour_0A141E_2 40 50 60"
    "TColor_ 70 80 90"
    "Brand_ 100 110 120"
    "True_ 130 140 150"
    "rlo_evil 11 12 13"
    "tag 14 15 16"
    "c1_x 17 18 19"
    "esc_0m 20 21 22"
    "${long:0:127} 1 1 1"
    "${long:0:125}_2 2 2 2"
)

step="writing the unit"
"$convert" --palette "$work/names.gpl" --export pas "$work/Brand.pas" >"$work/convert.log" 2>&1 ||
    fail "tinctavo-convert failed"
grep -q '^unit Brand;$' "$work/Brand.pas" || fail "the unit is not named after its file"
# The comments quote the hidden characters as escapes, never as they stand.
grep -qF '"rlo\u202eevil"' "$work/Brand.pas" || fail "the comment does not show the override escaped"
if LC_ALL=C grep -q $'\xe2\x80\xae\|\x1b\|\xc2\x9b\|\xf3\xa0\x81\x81' "$work/Brand.pas"; then
    fail "the unit holds a hidden character as it stands"
fi

mkdir "$work/stub"
printf 'unit Graphics;\ninterface\ntype TColor = LongInt;\nimplementation\nend.\n' >"$work/stub/graphics.pas"

{
    echo "program PrintColours;"
    echo "uses Brand;"
    echo "begin"
    for line in "${expected[@]}"; do
        read -r name _ <<<"$line"
        echo "  WriteLn('$name=', $name);"
    done
    echo "end."
} >"$work/printcolours.pas"

want=$(for line in "${expected[@]}"; do
    read -r name r g b <<<"$line"
    echo "$name=$((b << 16 | g << 8 | r))"
done)

for mode in fpc objfpc delphi; do
    step="compiling in mode $mode"
    rm -rf "$work/units" && mkdir "$work/units"
    (cd "$work" && fpc -M"$mode" -vew -Sew -FU"$work/units" -Fu"$work/stub" -o"$work/printcolours" \
        printcolours.pas) >"$work/fpc-$mode.log" 2>&1 || fail "fpc -M$mode refused the unit"
    step="running the program built in mode $mode"
    got=$("$work/printcolours")
    [ "$got" = "$want" ] || fail "the constants differ in mode $mode:
$(diff <(echo "$want") <(echo "$got") || true)"
    echo "ok: mode $mode compiles the unit; its ${#expected[@]} constants hold the palette's colours"
done
