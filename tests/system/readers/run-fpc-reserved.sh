#!/usr/bin/env bash
# Every word a Free Pascal language mode reserves, and every modifier that
# breaks a constant's name in one (pascal-words.txt), as palette names: the
# unit tinctavo-convert writes from them compiles in each mode that has
# units (fpc, objfpc, delphi, delphiunicode, tp, macpas), and its const
# section in a program of the two that have none (iso, extendedpascal).
#
#   run-fpc-reserved.sh PATH-TO-TINCTAVO-CONVERT [FOLDER-FOR-LOGS]
#
# The unit uses Graphics for TColor; the test gives it a stub declaring the
# type. Needs fpc (fp-compiler; scripts/setup.sh installs it).
set -euo pipefail

convert=${1:?usage: run-fpc-reserved.sh PATH-TO-TINCTAVO-CONVERT [FOLDER-FOR-LOGS]}
out=${2:-$PWD}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source-path=SCRIPTDIR source=../lib/desktop.sh
source "$here/../lib/desktop.sh"
require_tools fpc
require_program "$convert"
desktop_init fpc-reserved "$out"
work=$desktop_work

# Each word twice, as written and in capitals, each with a colour of its own.
mapfile -t words < <(grep -v '^#' "$here/pascal-words.txt")
{
    echo "GIMP Palette"
    index=0
    for word in "${words[@]}"; do
        for name in "$word" "${word^^}"; do
            index=$((index + 1))
            printf '%3d %3d %3d\t%s\n' $((index % 256)) $((index / 256)) 7 "$name"
        done
    done
} >"$work/words.gpl"

step="writing the unit"
"$convert" --palette "$work/words.gpl" --export pas "$work/Words.pas" >"$work/convert.log" 2>&1 ||
    fail "tinctavo-convert failed"
count=$(grep -c ' = TColor(\$' "$work/Words.pas")
[ "$count" -eq $((2 * ${#words[@]})) ] || fail "the unit holds $count constants, not $((2 * ${#words[@]}))"

mkdir "$work/stub"
printf 'unit Graphics;\ninterface\ntype TColor = LongInt;\nimplementation\nend.\n' >"$work/stub/graphics.pas"

for mode in fpc objfpc delphi delphiunicode tp macpas; do
    step="compiling the unit in mode $mode"
    rm -rf "$work/units" && mkdir "$work/units"
    (cd "$work" && fpc -M"$mode" -vew -Sew -FU"$work/units" -Fu"$work/stub" Words.pas) \
        >"$work/fpc-$mode.log" 2>&1 || fail "fpc -M$mode refused the unit"
    echo "ok: mode $mode compiles the unit of $count reserved words and modifiers"
done

# A program holds the unit's const section where a mode has no units.
{
    echo "program WordsProgram(output);"
    echo "type TColor = LongInt;"
    sed -n '/^const$/,/^implementation$/p' "$work/Words.pas" | sed '$d'
    echo "begin"
    echo "end."
} >"$work/wordsprogram.pas"
for mode in iso extendedpascal; do
    step="compiling the const section in mode $mode"
    (cd "$work" && fpc -M"$mode" -vew -Sew -FU"$work/units" wordsprogram.pas) \
        >"$work/fpc-$mode.log" 2>&1 || fail "fpc -M$mode refused the const section"
    echo "ok: mode $mode compiles the const section of $count reserved words and modifiers"
done
