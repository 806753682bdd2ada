#!/usr/bin/env bash
# Runs the Windows build under Wine: each test program once, tinctavo-convert
# against the Linux build byte for byte, the resources of tinctavo.exe, and
# tinctavo.exe itself on an X server with Qt's `windows` platform plugin.
#
#   run-wine-tests.sh WINDOWS-BUILD-DIR LINUX-TINCTAVO-CONVERT
#
# Needs wine, wine64, fonts-wine, Xvfb, xdotool, xwininfo and icoutils
# (scripts/setup.sh installs them). The Wine prefix lives in the build folder
# (WINEPREFIX), so neither HOME nor any other prefix is touched. Logs and
# screenshots of a failed run are left in WINDOWS-BUILD-DIR/wine-tests/.
set -euo pipefail

build=$(cd "${1:?usage: run-wine-tests.sh WINDOWS-BUILD-DIR LINUX-TINCTAVO-CONVERT}" && pwd)
linux_convert=${2:?usage: run-wine-tests.sh WINDOWS-BUILD-DIR LINUX-TINCTAVO-CONVERT}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out="$build/wine-tests"

# shellcheck source-path=SCRIPTDIR source=../lib/desktop.sh
source "$here/../lib/desktop.sh"
require_tools wine wineserver Xvfb xdotool xwininfo od cmp
require_program "$linux_convert"
linux_convert=$(realpath "$linux_convert")

rm -rf "$out"
desktop_init wine "$out"
work=$desktop_work

# --- Wine ----------------------------------------------------------------------

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
# No downloads of Wine's .NET and HTML engines; nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
# Wine wants a home folder of the user it runs as, also as root in CI.
export HOME=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
unset WINESERVER
# Wine reads command lines and file names in the locale's encoding: UTF-8,
# whatever the caller's locale, so that non-ASCII arguments arrive whole.
export LC_ALL=C.UTF-8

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
# Ends this prefix's server and the Wine processes it keeps, nothing else.
stop_wineserver() {
    wineserver -k 2>/dev/null || true
}
on_finish stop_wineserver

# --- The prefix -------------------------------------------------------------------

step="creating the Wine prefix"
started=$SECONDS
mkdir -p "$WINEPREFIX"
# One server for every run below instead of a new one per program; a server
# left over from an earlier run of this prefix goes first.
wineserver -k 2>/dev/null || true
wineserver -p
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot --init >"$out/wineboot.log" 2>&1 || { cat "$out/wineboot.log" >&2; fail "wineboot failed"; }
fi
# Wine passes no QT_* variable from Linux on to Windows programs, so the
# prefix's own environment carries them.
wine_environment() {
    wine reg add 'HKCU\Environment' /v "$1" /d "$2" /f >>"$out/wineboot.log" 2>&1
}
wine_environment QT_QPA_FONTDIR "Z:${fonts//\//\\}"
# Qt's warnings go to the debugger unless asked for on standard error.
wine_environment QT_FORCE_STDERR_LOGGING 1
echo "Wine prefix ready in $((SECONDS - started)) s: $WINEPREFIX"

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

run_gtest tinctavo_colour_tests "$build/tinctavo_colour_tests.exe"
run_gtest tinctavo_convert_tests "$build/tinctavo_convert_tests.exe"
# The test program itself picks the offscreen platform.
run_gtest tinctavo_window_tests "$build/tinctavo_window_tests.exe"

# --- tinctavo-convert: the same bytes as the Linux build ------------------------------

step="comparing tinctavo-convert with the Linux build"
compare_runs=0
# same_as_linux ARG...: both programs, run in folders of their own, must give
# the same exit status, the same standard output and error, and leave the
# same files with the same names and contents.
same_as_linux() {
    local run="$work/cmp" side
    rm -rf "$run"
    mkdir -p "$run/linux" "$run/windows"
    local linux_status=0 windows_status=0
    (cd "$run/linux" && "$linux_convert" "$@") >"$run/linux.out" 2>"$run/linux.err" || linux_status=$?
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
for format in txt csv gpl css pas; do
    same_as_linux --export "$format"
    same_as_linux --export "$format" "table.$format"
done
# Names beyond ASCII arrive whole and name the same file on both systems.
same_as_linux --export txt '颜色.txt'
same_as_linux --export csv 'Farben ä ö ü — 色.csv'
same_as_linux --help
same_as_linux --version
same_as_linux
same_as_linux --export
same_as_linux --export xml
same_as_linux --frobnicate
same_as_linux -- -1,2,3
echo "ok: tinctavo-convert.exe and the Linux build agree byte for byte in $compare_runs runs"

# --- The resources ----------------------------------------------------------------------

step="checking the resources of tinctavo.exe"
bash "$here/check-resources.sh" "$build/tinctavo.exe" "$desktop_root/resources/tinctavo.manifest"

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
step="done"
