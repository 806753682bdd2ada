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

for tool in wine wineserver Xvfb xdotool xwininfo od cmp; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing; scripts/setup.sh installs it" >&2; exit 1; }
done
[ -x "$linux_convert" ] || { echo "FAIL: $linux_convert is not an executable" >&2; exit 1; }
linux_convert=$(realpath "$linux_convert")

rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
xvfb_pid= app_pid=
step="starting"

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

stop_process() {
    local pid=$1
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

finish() {
    local status=$?
    stop_process "$app_pid"
    # Ends this prefix's server and the Wine processes it keeps, nothing else.
    wineserver -k 2>/dev/null || true
    stop_process "$xvfb_pid"
    if [ "$status" -ne 0 ]; then
        echo "FAIL while $step; logs in $out" >&2
    fi
    rm -rf "$work"
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# Qt's offscreen platform on Windows reads fonts from one folder and only
# files named *.ttf: Wine's Tahoma (the form's font) and the CJK font, whose
# collection takes a .ttf name for that.
fonts="$build/wine-fonts"
mkdir -p "$fonts"
ln -sf /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$fonts/"
ln -sf /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$fonts/wqy-microhei.ttf"

# --- An X server: Wine needs one for any window, offscreen Qt too ----------------
# Up before the prefix, so that Wine's desktop process starts on it.

mkdir "$work/fb"
step="starting Xvfb"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -fbdir "$work/fb" \
    3>"$work/display" >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
display_ready() {
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
    [ -s "$work/display" ]
}
wait_for 20 display_ready || fail "Xvfb gave no display number"
export DISPLAY=":$(head -n1 "$work/display")"
screen="$work/fb/Xvfb_screen0"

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
bash "$here/check-resources.sh" "$build/tinctavo.exe" "$here/../../resources/tinctavo.manifest"

# --- tinctavo.exe on the X server --------------------------------------------------------

step="starting tinctavo.exe"
(cd "$work" && exec wine "$build/tinctavo.exe") >"$out/tinctavo.log" 2>&1 &
app_pid=$!
app_running() {
    kill -0 "$app_pid" 2>/dev/null || fail "tinctavo.exe quit unexpectedly: $(cat "$out/tinctavo.log")"
}

step="waiting for the main window"
window=
find_window() {
    app_running
    window=$(xdotool search --onlyvisible --name '^Tinctavo$' 2>/dev/null | head -n1) || true
    [ -n "$window" ]
}
wait_for 90 find_window || fail "no visible window named Tinctavo; its output: $(cat "$out/tinctavo.log")"

# With no window manager, Wine's X window is the client area, without frame.
info=$(xwininfo -id "$window")
origin_x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
origin_y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
width=$(sed -n 's/^ *Width: *//p' <<<"$info")
height=$(sed -n 's/^ *Height: *//p' <<<"$info")
[ "${width}x${height}" = 717x733 ] || fail "the client area is ${width}x${height}, expected 717x733"
echo "ok: window \"Tinctavo\" with a 717x733 client area at $origin_x,$origin_y on $DISPLAY"

# The XWD header is 25 big-endian 32-bit fields; the pixels follow it and the
# colour map. At depth 24 Xvfb stores a pixel in 4 bytes, blue first.
read -r -a header <<<"$(od -An -tu1 -v -N 100 "$screen" | tr -s ' \n' '  ')"
field() {
    local i=$(($1 * 4))
    echo $(((header[i] << 24) | (header[i + 1] << 16) | (header[i + 2] << 8) | header[i + 3]))
}
[ "$(field 11)" -eq 32 ] && [ "$(field 7)" -eq 0 ] && [ "$(field 14)" -eq $((0xff0000)) ] \
    || fail "unexpected Xvfb framebuffer layout"
pixels_start=$(($(field 0) + $(field 19) * 12))
bytes_per_line=$(field 12)

shot="$out/tinctavo-table.xwd"
# pixel_of X Y: "r,g,b" of the screenshot at client-area point X,Y.
pixel_of() {
    local offset=$((pixels_start + (origin_y + $2) * bytes_per_line + (origin_x + $1) * 4))
    local bytes
    read -r -a bytes <<<"$(od -An -tu1 -v -j "$offset" -N 3 "$shot")"
    echo "${bytes[2]},${bytes[1]},${bytes[0]}"
}
last_pixels=
pixels_are() {
    app_running
    cp "$screen" "$shot"
    local point ok=0
    last_pixels=
    for point in "$@"; do
        read -r x y expected <<<"$point"
        actual=$(pixel_of "$x" "$y")
        last_pixels+=" ($x,$y)=$actual"
        [ "$actual" = "$expected" ] || ok=1
    done
    return "$ok"
}

# The grid (src/Unit1.ui): a 1-px frame, columns of 15, 121, 102, 116 and
# 146 px and rows of 24 px, each followed by a 1-px line; row 0 is the header.
swatch_x=$((1 + 16 + 122 + 103 + 117 + 146 / 2))
row_centre() { echo $((1 + $1 * 25 + 12)); }

step="showing the table"
# 显示颜色表 sits at 552,8 and is 145x25.
xdotool mousemove $((origin_x + 624)) $((origin_y + 20)) click 1
wait_for 30 pixels_are "$swatch_x $(row_centre 1) 0,0,0" "$swatch_x $(row_centre 20) 166,202,240" \
    || fail "after 显示颜色表 the swatches of clBlack (row 1) and clSkyBlue (row 20) are wrong:$last_pixels"
echo "ok: after 显示颜色表 the clSkyBlue swatch shows 166,202,240 (and clBlack 0,0,0)"

step="closing the window with Alt+F4"
# Wine turns Alt+F4 into the window's close command; no window manager needed.
xdotool mousemove $((origin_x + 300)) $((origin_y + 300)) key alt+F4
app_exited() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_for 60 app_exited || fail "tinctavo.exe still runs after Alt+F4"
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "tinctavo.exe exited with code $status"
echo "ok: tinctavo.exe exited with code 0 after Alt+F4"
rm -f "$shot"
step="done"
