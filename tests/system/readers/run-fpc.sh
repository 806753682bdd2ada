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
# Then the unit of a form (system-colours.dfm) with system colours in each
# spelling: the stub declares their constants too. Last a style sheet with
# values that are no one colour (unreadable-values.css): exported only with
# --partial, whose unit holds the colours that could be read.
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

# The stub declares TColor and the system colour constants the unit of a
# form refers to, with their values in the class libraries (clForm is the
# Lazarus library's own, after Windows' elements).
mkdir "$work/stub"
system_colours=(clScrollBar clBackground clActiveCaption clInactiveCaption clMenu clWindow clWindowFrame
    clMenuText clWindowText clCaptionText clActiveBorder clInactiveBorder clAppWorkSpace clHighlight
    clHighlightText clBtnFace clBtnShadow clGrayText clBtnText clInactiveCaptionText clBtnHighlight
    cl3DDkShadow cl3DLight clInfoText clInfoBk - clHotLight clGradientActiveCaption
    clGradientInactiveCaption clMenuHighlight clMenuBar clForm)
{
    printf 'unit Graphics;\ninterface\ntype TColor = LongInt;\nconst\n'
    for index in "${!system_colours[@]}"; do
        [ "${system_colours[$index]}" = - ] ||
            echo "  ${system_colours[$index]} = TColor(-16777216 + $index);"
    done
    printf '  clNone = TColor($1FFFFFFF);\n  clDefault = TColor($20000000);\n'
    printf 'implementation\nend.\n'
} >"$work/stub/graphics.pas"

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

# A form's colours, system colours among them, as a unit: each system colour
# is the stub's constant of the same name, each other colour its value.
step="writing the form's unit"
cp "$here/system-colours.dfm" "$work/Unit1.dfm"
"$convert" --palette "$work/Unit1.dfm" --export pas "$work/FormColours.pas" >"$work/convert-form.log" 2>&1 ||
    fail "tinctavo-convert failed on the form"
grep -q '^  Form1_Color = clBtnFace; ' "$work/FormColours.pas" || fail "clBtnFace is not written as clBtnFace"
form_expected=(
    "Form1_Color -16777201"
    "Form1_Font_Color -16777208"
    "Form1_Hint_Color -16777192"
    "Form1_Brush_Color 536870911"
    "Button1_Fill_ColorTo 9588224"
    "Button1_ColorMirror 65280"
    "Button1_ColorMap_BtnSelectedFont 0"
    "Button1_Border_Color 536870912"
    "Button1_Link_Color -16777190"
    "Button1_Edit_Color -16777211"
)
{
    echo "program PrintForm;"
    echo "uses FormColours;"
    echo "begin"
    for line in "${form_expected[@]}"; do
        read -r name _ <<<"$line"
        echo "  WriteLn('$name=', $name);"
    done
    echo "end."
} >"$work/printform.pas"
form_want=$(for line in "${form_expected[@]}"; do
    read -r name value <<<"$line"
    echo "$name=$value"
done)
for mode in fpc objfpc delphi; do
    step="compiling the form's unit in mode $mode"
    rm -rf "$work/units" && mkdir "$work/units"
    (cd "$work" && fpc -M"$mode" -vew -Sew -FU"$work/units" -Fu"$work/stub" -o"$work/printform" \
        printform.pas) >"$work/fpc-form-$mode.log" 2>&1 || fail "fpc -M$mode refused the form's unit"
    got=$("$work/printform")
    [ "$got" = "$form_want" ] || fail "the form's constants differ in mode $mode:
$(diff <(echo "$form_want") <(echo "$got") || true)"
    echo "ok: mode $mode compiles the form's unit; its ${#form_expected[@]} constants keep the system colours"
done

# A style sheet with values that are colours only where the page is shown:
# without --partial nothing is written and the run fails; with it the unit
# holds the colours that could be read, compiles, and the run still fails.
step="exporting a style sheet that cannot be read whole"
cp "$here/unreadable-values.css" "$work/theme.css"
status=0
"$convert" --palette "$work/theme.css" --export pas "$work/Theme.pas" >"$work/convert-theme.log" 2>&1 || status=$?
[ "$status" = 1 ] || fail "a partial read exported with exit status $status, not 1"
[ ! -e "$work/Theme.pas" ] || fail "a partial read wrote a unit without --partial"
step="exporting the colours that could be read with --partial"
status=0
"$convert" --partial --palette "$work/theme.css" --export pas "$work/Theme.pas" >"$work/convert-theme.log" 2>&1 ||
    status=$?
[ "$status" = 1 ] || fail "--partial exported with exit status $status, not 1"
for line in 7 8 9 10 16; do
    grep -q "theme.css: line $line: " "$work/convert-theme.log" || fail "line $line is not named"
done
theme_expected=(
    "Colour_87CEEB 15453831"
    "brand 16744235"
    "soft 15781032"
    "button_color 15780518"
    "button_background 15788775"
)
{
    echo "program PrintTheme;"
    echo "uses Theme;"
    echo "begin"
    for line in "${theme_expected[@]}"; do
        read -r name _ <<<"$line"
        echo "  WriteLn('$name=', $name);"
    done
    echo "end."
} >"$work/printtheme.pas"
theme_want=$(for line in "${theme_expected[@]}"; do
    read -r name value <<<"$line"
    echo "$name=$value"
done)
for mode in fpc objfpc delphi; do
    step="compiling the partial theme's unit in mode $mode"
    rm -rf "$work/units" && mkdir "$work/units"
    (cd "$work" && fpc -M"$mode" -vew -Sew -FU"$work/units" -Fu"$work/stub" -o"$work/printtheme" \
        printtheme.pas) >"$work/fpc-theme-$mode.log" 2>&1 || fail "fpc -M$mode refused the theme's unit"
    got=$("$work/printtheme")
    [ "$got" = "$theme_want" ] || fail "the theme's constants differ in mode $mode:
$(diff <(echo "$theme_want") <(echo "$got") || true)"
    echo "ok: mode $mode compiles the unit --partial wrote; its ${#theme_expected[@]} constants are the colours read"
done
