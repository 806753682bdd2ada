#!/usr/bin/env bash
# Runs the Windows build under Wine: each test program once, tinctavo-convert
# against the Linux build byte for byte and in consoles of two code pages,
# the resources of both programs, and tinctavo.exe itself on an X server with
# Qt's `windows` platform plugin, then under a window manager, where its
# frame stays a fixed dialog frame.
#
#   run-wine-tests.sh WINDOWS-BUILD-DIR LINUX-TINCTAVO-CONVERT
#
# Needs wine, wine64, fonts-wine, Xvfb, twm, xdotool, xwininfo, icoutils and
# the mingw-w64 C compiler for two small Win32 probes (scripts/setup.sh
# installs them). The Wine prefix lives in the build folder (WINEPREFIX), so
# neither HOME nor any other prefix is touched. Logs and screenshots of a
# failed run are left in WINDOWS-BUILD-DIR/wine-tests/.
set -euo pipefail

build=$(cd "${1:?usage: run-wine-tests.sh WINDOWS-BUILD-DIR LINUX-TINCTAVO-CONVERT}" && pwd)
linux_convert=${2:?usage: run-wine-tests.sh WINDOWS-BUILD-DIR LINUX-TINCTAVO-CONVERT}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out="$build/wine-tests"

# shellcheck source-path=SCRIPTDIR source=../lib/desktop.sh
source "$here/../lib/desktop.sh"
# shellcheck source-path=SCRIPTDIR source=wine.sh
source "$here/wine.sh"
require_tools Xvfb twm xdotool xwininfo od cmp x86_64-w64-mingw32-gcc-posix
require_program "$linux_convert"
linux_convert=$(realpath "$linux_convert")

rm -rf "$out"
desktop_init wine "$out"
work=$desktop_work

# --- Wine ----------------------------------------------------------------------

wine_init "$build/wineprefix"

# Qt's offscreen platform on Windows reads fonts from one folder and only
# files named *.ttf: Wine's Tahoma (the form's font) and the CJK font, whose
# collection takes a .ttf name for that.
fonts="$build/wine-fonts"
mkdir -p "$fonts"
ln -sf /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$fonts/"
ln -sf /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$fonts/wqy-microhei.ttf"

# --- An X server: Wine needs one for any window, offscreen Qt too ----------------
# Up before the prefix, so that Wine's desktop process starts on it.

start_xvfb 1280x1024

# --- The prefix -------------------------------------------------------------------

wine_prefix "$out/wineboot.log"
# Wine passes no QT_* variable from Linux on to Windows programs, so the
# prefix's own environment carries them.
wine_environment() {
    wine reg add 'HKCU\Environment' /v "$1" /d "$2" /f >>"$out/wineboot.log" 2>&1
}
wine_environment QT_QPA_FONTDIR "Z:${fonts//\//\\}"
# Qt's warnings go to the debugger unless asked for on standard error.
wine_environment QT_FORCE_STDERR_LOGGING 1

# --- The test programs, each run once ----------------------------------------------

# run_gtest NAME EXE: runs a GoogleTest program once and prints its summary.
# Output goes to a file: Wine's helper processes would hold a pipe open.
run_gtest() {
    local name=$1 exe=$2 status=0
    step="running $name"
    local started=$SECONDS
    (cd "$work" && wine "$exe") >"$out/$name.log" 2>&1 || status=$?
    echo "--- $name.exe under Wine ($((SECONDS - started)) s):"
    sed -n '/^\[==========\] [0-9]* tests* from .* ran/,$p' "$out/$name.log"
    if [ "$status" -ne 0 ]; then
        cat "$out/$name.log" >&2
        fail "$name exited with $status"
    fi
}

for suite in text colour_legacy colour_maths colour_table colour_notations colour_palettes; do
    run_gtest "tinctavo_${suite}_tests" "$build/tinctavo_${suite}_tests.exe"
done
run_gtest tinctavo_convert_tests "$build/tinctavo_convert_tests.exe"
# The test programs of Qt code pick the offscreen platform themselves.
run_gtest tinctavo_platform_tests "$build/tinctavo_platform_tests.exe"
run_gtest tinctavo_window_tests "$build/tinctavo_window_tests.exe"

# --- tinctavo-convert: the same bytes as the Linux build ------------------------------

step="comparing tinctavo-convert with the Linux build"
compare_runs=0
# same_as_linux ARG...: both programs, run in folders of their own, must give
# the same exit status, the same standard output and error, and leave the
# same files with the same names and contents.
# Arguments only the Linux build gets, before the others.
linux_extra=()
same_as_linux() {
    local run="$work/cmp" side
    rm -rf "$run"
    mkdir -p "$run/linux" "$run/windows"
    local linux_status=0 windows_status=0
    (cd "$run/linux" && "$linux_convert" "${linux_extra[@]}" "$@") >"$run/linux.out" 2>"$run/linux.err" \
        || linux_status=$?
    (cd "$run/windows" && wine "$build/tinctavo-convert.exe" "$@") \
        >"$run/windows.out" 2>"$run/windows.err" || windows_status=$?
    local what="tinctavo-convert $*"
    [ "$linux_status" = "$windows_status" ] \
        || fail "$what: exit status $windows_status on Windows, $linux_status on Linux"
    for side in out err; do
        cmp -s "$run/linux.$side" "$run/windows.$side" || {
            cmp "$run/linux.$side" "$run/windows.$side" >&2 || true
            od -c "$run/windows.$side" | head -n 5 >&2
            fail "$what: the std$side bytes differ"
        }
    done
    (cd "$run/linux" && find . -type f | LC_ALL=C sort) >"$run/linux.files"
    (cd "$run/windows" && find . -type f | LC_ALL=C sort) >"$run/windows.files"
    cmp -s "$run/linux.files" "$run/windows.files" \
        || fail "$what: files differ: $(tr '\n' ' ' <"$run/linux.files") vs $(tr '\n' ' ' <"$run/windows.files")"
    while IFS= read -r file; do
        cmp -s "$run/linux/$file" "$run/windows/$file" || fail "$what: $file differs"
    done <"$run/linux.files"
    compare_runs=$((compare_runs + 1))
}

same_as_linux clSkyBlue '$808080' '#A6CAF0' 166,202,240 clskyblue
same_as_linux clSkyBlue 12x '$1000000' clNoSuchColour
same_as_linux --list
for format in txt gpl css pas; do
    same_as_linux --export "$format"
    same_as_linux --export "$format" "table.$format"
done
# CSV starts with a byte-order mark on Windows unless --no-bom is given.
for bom in --bom --no-bom; do
    same_as_linux --export csv "$bom"
    same_as_linux --export csv "$bom" table.csv
done
# as_linux_with_bom ARG...: the Windows build's default is the Linux build's --bom.
as_linux_with_bom() {
    linux_extra=(--bom)
    same_as_linux "$@"
    linux_extra=()
}
as_linux_with_bom --export csv
as_linux_with_bom --export csv table.csv
# Names beyond ASCII arrive whole and name the same file on both systems.
same_as_linux --export txt '颜色.txt'
as_linux_with_bom --export csv 'Farben ä ö ü — 色.csv'
# --help differs in one paragraph only: how to quote in cmd and PowerShell.
same_as_linux_help() {
    local run="$work/help"
    mkdir -p "$run"
    "$linux_convert" --help >"$run/linux.out"
    wine "$build/tinctavo-convert.exe" --help >"$run/windows.out"
    without_quoting() { sed '/^A TEXT starting with/,/^$/{/^$/!d}' "$1"; }
    cmp -s <(without_quoting "$run/linux.out") <(without_quoting "$run/windows.out") \
        || fail "tinctavo-convert --help differs from the Linux build beyond the quoting paragraph"
    if ! grep -qF "In cmd, quote with double" "$run/windows.out" \
        || ! grep -qF "In PowerShell, quote the" "$run/windows.out"; then
        fail "tinctavo-convert.exe --help says nothing of quoting in cmd and PowerShell"
    fi
    compare_runs=$((compare_runs + 1))
}
same_as_linux_help
same_as_linux --version
same_as_linux
same_as_linux --export
same_as_linux --export xml
same_as_linux --frobnicate
same_as_linux -- -1,2,3
echo "ok: tinctavo-convert.exe and the Linux build agree byte for byte in $compare_runs runs"

# --- Win32 probes -------------------------------------------------------------------------

# build_probe NAME: compiles probes/NAME.c, a small Win32 program that looks at
# the programs from outside as Windows sees them, into $work/NAME.exe.
build_probe() {
    x86_64-w64-mingw32-gcc-posix -municode -O2 -Wall -Wextra -Werror \
        -o "$work/$1.exe" "$here/probes/$1.c" || fail "the probe $1.c does not build"
}

# --- tinctavo-convert in a console --------------------------------------------------------
# In a console the characters must show whatever its code page; UTF-8 bytes
# would be read in the code page (437: "θó£Φë▓" for 颜色, 936: "???").

step="reading tinctavo-convert's output back from a console"
build_probe console-read
long_text=$(printf 'x%.0s' {1..70})
for codepage in 437 936; do
    console="$out/console-$codepage.txt"
    (cd "$work" && wine "$work/console-read.exe" "$codepage" "$(windows_path "$build/tinctavo-convert.exe")" \
        clSkyBlue '颜色' "$long_text" '#A6CAF0') >"$console" 2>&1 \
        || fail "console-read.exe failed in code page $codepage: $(cat "$console")"
    for shown in "tinctavo-convert: argument 2: '颜色' is not a colour name" "xxxxxxx…' is not a colour name" \
        'exit 1'; do
        grep -qF "$shown" "$console" || fail "a console of code page $codepage does not show \"$shown\": $(cat "$console")"
    done
    # Tabs move to the next stop of 8 columns in a console.
    [ "$(grep -cE "^[$]F0CAA6 +#A6CAF0 +166,202,240 +clSkyBlue\$" "$console")" -eq 2 ] \
        || fail "a console of code page $codepage does not show both clSkyBlue lines: $(cat "$console")"
    # Each argument's line in the order of the arguments.
    order=$(grep -E "clSkyBlue\$|^tinctavo-convert: argument" "$console" | sed -E 's/^[$].*/result/; s/^.*argument ([0-9]).*/\1/' | tr '\n' ' ')
    [ "$order" = "result 2 3 result " ] \
        || fail "a console of code page $codepage shows the lines out of order ($order): $(cat "$console")"
done
echo "ok: in consoles of code pages 437 and 936, tinctavo-convert.exe shows '颜色' and '…' as they are"

# --- The resources ----------------------------------------------------------------------

step="checking the resources of tinctavo.exe and tinctavo-convert.exe"
bash "$here/check-resources.sh" "$build/tinctavo.exe" "$desktop_root/resources/tinctavo.manifest" \
    "$(build_version "$build")" "$build/tinctavo-convert.exe" "$desktop_root/resources/tinctavo-convert.manifest"

# --- tinctavo.exe on the X server --------------------------------------------------------

step="starting tinctavo.exe"
app_name=tinctavo.exe
start_process app env --chdir="$work" wine "$build/tinctavo.exe"
find_window 90

# With no window manager, Wine's X window is the client area, without frame.
read_client_area || fail "lost the window"
width=$client_width height=$client_height
[ "${width}x${height}" = 717x733 ] || fail "the client area is ${width}x${height}, expected 717x733"
echo "ok: window \"Tinctavo\" with a 717x733 client area at $origin_x,$origin_y on $DISPLAY"

swatch_x=$(grid_column_centre 4)

step="showing the table"
click_control Button1
wait_for 30 pixels_are table "$swatch_x $(grid_row_centre 1) 0,0,0" "$swatch_x $(grid_row_centre 20) 166,202,240" \
    || fail "after 显示颜色表 the swatches of clBlack (row 1) and clSkyBlue (row 20) are wrong:$last_pixels"
echo "ok: after 显示颜色表 the clSkyBlue swatch shows 166,202,240 (and clBlack 0,0,0)"

step="closing the window with Alt+F4"
# Wine turns Alt+F4 into the window's close command; no window manager needed.
xdotool mousemove $((origin_x + 300)) $((origin_y + 300)) key alt+F4
wait_for_exit app 60 || fail "tinctavo.exe still runs after Alt+F4"
[ "$exit_status" -eq 0 ] || fail "tinctavo.exe exited with code $exit_status"
echo "ok: tinctavo.exe exited with code 0 after Alt+F4"
rm -f "$out/wine-table.xwd"

# --- The window's frame, under a window manager -------------------------------------------
# A fixed dialog frame: no sizing border, no maximise box, and a size forced on
# the window through the window manager does not stick.

start_wm
step="starting tinctavo.exe under the window manager"
start_process app env --chdir="$work" wine "$build/tinctavo.exe"
find_window 90

build_probe window-frame
frame_report=
read_frame() {
    # printf in a Windows program ends lines with CR LF.
    frame_report=$(cd "$work" && wine "$work/window-frame.exe" Tinctavo 2>&1 | tr -d '\r') || return 1
}
frame_item() { sed -n "s/^$1 //p" <<<"$frame_report"; }

step="reading the window's style"
read_frame || fail "window-frame.exe found no window: $frame_report"
style=" $(frame_item style) "
for bit in WS_CAPTION WS_SYSMENU; do
    [[ $style == *" $bit "* ]] || fail "the window's style lacks $bit:$style"
done
for bit in WS_THICKFRAME WS_MAXIMIZEBOX WS_MINIMIZEBOX; do
    [[ $style != *" $bit "* ]] || fail "the window's style has $bit:$style"
done
[ "$(frame_item client)" = 717x733 ] || fail "the client area is $(frame_item client) under twm"
echo "ok: the window's style is$style(no sizing border, no maximise or minimise box)"

step="resizing the window through the window manager"
at_before=$(frame_item at)
xdotool windowsize "$window" 900 900
# A move sent after the resize: once Windows sees it, the resize has been
# through the window manager and Wine too.
xdotool windowmove "$window" 40 40
moved() { read_frame && [ "$(frame_item at)" != "$at_before" ]; }
wait_for 60 moved || fail "the window did not move: $frame_report"
fixed_size() {
    read_frame && [ "$(frame_item client)" = 717x733 ] && read_client_area \
        && [ "${client_width}x${client_height}" = 717x733 ]
}
wait_for 30 fixed_size \
    || fail "after a resize to 900x900 the window is ${client_width}x${client_height} (client $(frame_item client))"
echo "ok: a resize to 900x900 through the window manager leaves the client area 717x733"

step="closing the framed window"
stop_process app
step="done"
