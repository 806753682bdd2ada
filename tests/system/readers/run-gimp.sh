#!/usr/bin/env bash
# A palette's GIMP palette, as GIMP reads it: tinctavo-convert writes
# names.gpl out again as a .gpl; GIMP's console program, with a private
# settings folder holding it, loads it and a Script-Fu batch writes back
# every entry's name and colour, which must be the palette's.
# Names hiding invisible characters come back with them escaped, visibly.
#
#   run-gimp.sh PATH-TO-TINCTAVO-CONVERT [FOLDER-FOR-LOGS]
#
# Needs gimp-console (gimp; scripts/setup.sh installs it). No display: the
# console program has no window.
set -euo pipefail

convert=${1:?usage: run-gimp.sh PATH-TO-TINCTAVO-CONVERT [FOLDER-FOR-LOGS]}
out=${2:-$PWD}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source-path=SCRIPTDIR source=../lib/desktop.sh
source "$here/../lib/desktop.sh"
require_tools gimp-console
require_program "$convert"
desktop_init gimp "$out"
work=$desktop_work

cp "$here/names.gpl" "$work/names.gpl"

# What GIMP must read: each entry's name, a tab, its red, green and blue.
# GIMP calls an entry without a name "Untitled".
expected=$(printf '%s\n' \
    $'Sky blue\t166 202 240' \
    $'dark-orange\t255 140 0' \
    $'天蓝\t135 206 235' \
    $'Red\t255 0 0' \
    $'red\t200 0 0' \
    $'begin\t0 0 128' \
    $'3D shadow\t51 51 51' \
    $'Untitled\t10 20 30' \
    $'say "hi", ok\t1 2 3' \
    $'Colour_0A141E\t40 50 60' \
    $'TColor\t70 80 90' \
    $'Brand\t100 110 120' \
    $'True\t130 140 150' \
    $'rlo\\u202eevil\t11 12 13' \
    $'tag\\U000e0041\t14 15 16' \
    $'c1\\u009bx\t17 18 19' \
    $'esc [0m\t20 21 22')

step="writing the palette"
config=$work/gimp
mkdir -p "$config/palettes" "$config/gradients" "$config/brushes" "$config/patterns"
"$convert" --palette "$work/names.gpl" --export gpl "$config/palettes/exported.gpl" >"$work/convert.log" 2>&1 ||
    fail "tinctavo-convert failed"
# GIMP knows a palette by the name inside it: the source file's name.
grep -qx 'Name: names' "$config/palettes/exported.gpl" || fail "the palette is not named after its source"

step="reading the palette in GIMP"
result=$work/read.txt
script="
(let* ((port (open-output-file \"$result\"))
       (count (car (gimp-palette-get-info \"names\"))))
  (let loop ((i 0))
    (if (< i count)
        (let ((colour (car (gimp-palette-entry-get-color \"names\" i))))
          (display (car (gimp-palette-entry-get-name \"names\" i)) port)
          (display \"\t\" port)
          (display (number->string (car colour)) port)
          (display \" \" port)
          (display (number->string (cadr colour)) port)
          (display \" \" port)
          (display (number->string (caddr colour)) port)
          (newline port)
          (loop (+ i 1)))))
  (close-output-port port))"
# The timeout only bounds a stuck run.
GIMP2_DIRECTORY=$config XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config HOME=$work \
    timeout 300 gimp-console -i -f -n --no-shm -b "$script" -b '(gimp-quit 0)' >"$work/gimp.log" 2>&1 ||
    fail "gimp-console failed"
[ -s "$result" ] || fail "GIMP read no palette named names"
got=$(cat "$result")
[ "$got" = "$expected" ] || fail "GIMP reads other entries:
$(diff <(echo "$expected") <(echo "$got") || true)"
echo "ok: GIMP reads $(wc -l <"$result") entries with the palette's names and colours"
