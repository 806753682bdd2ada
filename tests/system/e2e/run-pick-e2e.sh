#!/usr/bin/env bash
# Picks colours from the screen the way a person does: Tinctavo on an X server
# of its own under a window manager, Button8 clicked with the real pointer,
# the frozen desktop's swatches picked with a real click and with the arrow
# keys and Return, a pick cancelled with Escape; the edits' texts are read
# back through the clipboard and the swatch box from the screen's pixels.
#
#   run-pick-e2e.sh PATH-TO-TINCTAVO [FOLDER-FOR-SCREENSHOTS-AND-LOGS] [SCALE]
#
# SCALE (1 or 2) runs the program with QT_SCALE_FACTOR=SCALE: every point
# below is then SCALE times further from the window's corner in X pixels.
# Needs Xvfb, twm, xdotool, xwininfo and xclip (scripts/setup.sh installs them).
set -euo pipefail

app=${1:?usage: run-pick-e2e.sh PATH-TO-TINCTAVO [FOLDER-FOR-SCREENSHOTS-AND-LOGS] [SCALE]}
out=${2:-$PWD}
scale=${3:-1}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

for tool in Xvfb twm xdotool xwininfo xclip od; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is missing; scripts/setup.sh installs it" >&2
        exit 1
    fi
done
[ -x "$app" ] || { echo "FAIL: $app is not an executable" >&2; exit 1; }
mkdir -p "$out"

work=$(mktemp -d)
xvfb_pid= wm_pid= app_pid=
step="starting"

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
    stop_process "$wm_pid"
    stop_process "$xvfb_pid"
    if [ "$status" -ne 0 ]; then
        echo "FAIL while $step" >&2
        for log in app wm xvfb; do
            [ -s "$work/$log.log" ] || continue
            echo "--- $log output:" >&2
            cat "$work/$log.log" >&2
            cp "$work/$log.log" "$out/pick-e2e-$log.log"
        done
        ls "$out"/pick-e2e-*.xwd >/dev/null 2>&1 && echo "Screenshots (XWD): $out/pick-e2e-*.xwd" >&2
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

# wait_for SECONDS COMMAND...: retries COMMAND until it succeeds. Timeouts here
# only bound how long a stuck run takes; nothing is asserted about speed.
wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

app_running() {
    kill -0 "$app_pid" 2>/dev/null || fail "Tinctavo quit unexpectedly"
}

# --- The X server, the window manager, the program --------------------------

# Room for the window at twice its size when scaled.
screen_size=1280x1024
[ "$scale" -eq 1 ] || screen_size=2560x1600
mkdir "$work/fb"
step="starting Xvfb"
Xvfb -displayfd 3 -screen 0 "${screen_size}x24" -nolisten tcp -fbdir "$work/fb" \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_ready() {
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
    [ -s "$work/display" ]
}
wait_for 20 display_ready || fail "Xvfb gave no display number"
export DISPLAY=":$(head -n1 "$work/display")"
screen="$work/fb/Xvfb_screen0"

step="starting twm"
LC_ALL=C twm -f "$here/twmrc" >"$work/wm.log" 2>&1 &
wm_pid=$!

step="starting Tinctavo"
(
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    [ "$scale" -eq 1 ] || export QT_SCALE_FACTOR=$scale
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../lsan.supp}
    exec "$app"
) >"$work/app.log" 2>&1 &
app_pid=$!

step="waiting for the main window"
window=
find_window() {
    app_running
    window=$(xdotool search --onlyvisible --name '^Tinctavo$' 2>/dev/null | head -n1) || true
    [ -n "$window" ]
}
wait_for 60 find_window || fail "no visible window named Tinctavo"

# The client area's origin, once twm has framed the window (see run-e2e.sh).
origin_x= origin_y=
read_origin() {
    app_running
    local info
    info=$(xwininfo -id "$window" 2>/dev/null) || return 1
    origin_x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    origin_y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    local relative_x relative_y
    relative_x=$(sed -n 's/^ *Relative upper-left X: *//p' <<<"$info")
    relative_y=$(sed -n 's/^ *Relative upper-left Y: *//p' <<<"$info")
    [ -n "$origin_x" ] && [ -n "$origin_y" ] && [ $((relative_x + relative_y)) -gt 0 ]
}
wait_for 30 read_origin || fail "twm never framed the window"

# --- Screenshots and pixels (the XWD layout is checked in run-e2e.sh) --------

read -r -a header <<<"$(od -An -tu1 -v -N 100 "$screen" | tr -s ' \n' '  ')"
field() {
    local i=$(($1 * 4))
    echo $(((header[i] << 24) | (header[i + 1] << 16) | (header[i + 2] << 8) | header[i + 3]))
}
[ "$(field 11)" -eq 32 ] && [ "$(field 7)" -eq 0 ] && [ "$(field 14)" -eq $((0xff0000)) ] \
    || fail "unexpected Xvfb framebuffer layout"
pixels_start=$(($(field 0) + $(field 19) * 12))
bytes_per_line=$(field 12)

shot="$work/shot.xwd"

# pixel_of X Y: "r,g,b" of the last screenshot at X pixels X,Y from the client
# area's corner.
pixel_of() {
    local offset=$((pixels_start + (origin_y + $2) * bytes_per_line + (origin_x + $1) * 4))
    local bytes
    read -r -a bytes <<<"$(od -An -tu1 -v -j "$offset" -N 3 "$shot")"
    echo "${bytes[2]},${bytes[1]},${bytes[0]}"
}

# pixels_are NAME "X Y R,G,B"...: compares points of a fresh screenshot,
# kept as pick-e2e-NAME.xwd.
last_pixels=
pixels_are() {
    app_running
    local name=$1 point ok=0
    shift
    cp "$screen" "$shot"
    cp "$shot" "$out/pick-e2e-$name.xwd"
    last_pixels=
    for point in "$@"; do
        read -r x y expected <<<"$point"
        actual=$(pixel_of "$x" "$y")
        last_pixels+=" ($x,$y)=$actual"
        [ "$actual" = "$expected" ] || ok=1
    done
    return "$ok"
}

# --- Pointer, keyboard and the overlay ----------------------------------------

# at X Y: X pixels for a point given in the form's own units.
at() {
    echo $(($1 * scale)) $(($2 * scale))
}

# point X Y / click X Y: moves to (and clicks at) X pixels X,Y from the
# client area's corner.
point() {
    xdotool mousemove $((origin_x + $1)) $((origin_y + $2))
}
click() {
    point "$@"
    xdotool click 1
}

clipboard=
clipboard_is() {
    app_running
    clipboard=$(xclip -o -selection clipboard 2>/dev/null) || clipboard="(nothing)"
    [ "$clipboard" = "$1" ]
}

# edit_reads NAME X Y EXPECTED: copies the whole text of the edit at form
# point X,Y to the clipboard with the keys a person would use and compares it.
edit_reads() {
    step="reading $1"
    # shellcheck disable=SC2046
    click $(at "$2" "$3")
    xdotool key ctrl+a ctrl+c
    wait_for 15 clipboard_is "$4" || fail "$1 holds '$clipboard', expected '$4'"
    echo "ok: $1 = '$4'"
}

overlay_shown() {
    app_running
    [ -n "$(xdotool search --onlyvisible --name '^屏幕取色$' 2>/dev/null)" ]
}
overlay_gone() {
    app_running
    ! overlay_shown
}

start_pick() {
    step="starting a pick ($1)"
    # shellcheck disable=SC2046
    click $(at "${button8[@]}")
    wait_for 30 overlay_shown || fail "no frozen desktop after clicking 屏幕取色"
}

# --- The controls, in the form's units (src/Unit1.ui; grid as in run-e2e.sh) --

grid_frame=1
column_centre() {
    local widths=(15 121 102 116 146) x=$grid_frame c
    for ((c = 0; c < $1; ++c)); do x=$((x + widths[c] + 1)); done
    echo $((x + widths[$1] / 2))
}
row_centre() {
    echo $((grid_frame + $1 * 25 + 12))
}
swatch_x=$(column_centre 4)

button1=(624 20)  # 显示颜色表 at 552,8 145x25
button8=(624 620) # 屏幕取色 at 552,608 145x25
edit2=(624 364)   # 552,354 145x21
edit4=(624 407)   # 552,397 145x21
edit3=(624 474)   # 552,464 145x21
memo1=(596 280)   # the swatch box at 552,248 89x65

black=0,0,0
sky_blue=166,202,240 # clSkyBlue, code $F0CAA6, row 20

# --- The run ------------------------------------------------------------------

echo "Tinctavo's client area is at $origin_x,$origin_y on $DISPLAY (scale $scale)"

step="showing the table"
# shellcheck disable=SC2046
click $(at "${button1[@]}")
wait_for 30 pixels_are table "$(at "$swatch_x" "$(row_centre 20)") $sky_blue" \
    || fail "the clSkyBlue swatch is not showing:$last_pixels"

start_pick "a click"
step="clicking the clSkyBlue swatch on the frozen desktop"
# shellcheck disable=SC2046
click $(at "$swatch_x" "$(row_centre 20)")
wait_for 30 overlay_gone || fail "the frozen desktop stayed after the click"
edit_reads Edit2 "${edit2[@]}" '$F0CAA6'
edit_reads Edit3 "${edit3[@]}" '166,202,240'
edit_reads Edit4 "${edit4[@]}" '#A6CAF0'
step="checking the swatch box"
wait_for 30 pixels_are picked "$(at "${memo1[@]}") $sky_blue" \
    || fail "the swatch box does not show $sky_blue:$last_pixels"
echo "ok: a click picked clSkyBlue"

start_pick "Escape"
step="cancelling with Escape over clBlack"
# shellcheck disable=SC2046
point $(at "$swatch_x" "$(row_centre 1)")
xdotool key Escape
wait_for 30 overlay_gone || fail "Escape left the frozen desktop up"
edit_reads Edit2 "${edit2[@]}" '$F0CAA6'
wait_for 30 pixels_are cancelled "$(at "${memo1[@]}") $sky_blue" \
    || fail "the swatch box changed after Escape:$last_pixels"
echo "ok: Escape changed nothing"

# The grid line below clBlack's swatch (row 1) is one form unit, i.e. SCALE
# pixel rows, with clMaroon ($000080, row 2) below it. At a scale factor a
# logical position cannot name every device pixel, so each pick below runs
# once from an even and once from an odd X pixel row: the window's place on
# the screen must not decide which pixel is picked.
last_black_row=$(((grid_frame + 2 * 25 - 1) * scale - 1))
first_line_row=$((last_black_row + 1))
last_line_row=$((last_black_row + scale))
first_maroon_row=$((last_line_row + 1))
pixels_are grid "$((swatch_x * scale)) $last_black_row $black" \
    "$((swatch_x * scale)) $((last_black_row - 1)) $black" \
    "$((swatch_x * scale)) $first_maroon_row 128,0,0" || fail "rows 1 and 2 lie elsewhere:$last_pixels"
IFS=, read -r red green blue <<<"$(pixel_of $((swatch_x * scale)) "$first_line_row")"
line_code=$(printf '$%02X%02X%02X' "$blue" "$green" "$red")
[ "$(pixel_of $((swatch_x * scale)) "$last_line_row")" = "$red,$green,$blue" ] \
    || fail "the grid line is not one colour"

for row in "$first_line_row" "$last_line_row"; do
    start_pick "a click on the grid line"
    step="clicking X pixel row $row of the grid line ($((origin_y + row)) on the screen)"
    click $((swatch_x * scale)) "$row"
    wait_for 30 overlay_gone || fail "the frozen desktop stayed after the click"
    edit_reads Edit2 "${edit2[@]}" "$line_code"
done

start_pick "Return without moving"
step="picking the first pixel row of clMaroon with Return"
point $((swatch_x * scale)) "$first_maroon_row"
xdotool key Return
wait_for 30 overlay_gone || fail "Return left the frozen desktop up"
edit_reads Edit2 "${edit2[@]}" '$000080'

# From the last two pixel rows of clBlack: one step per X pixel, whatever the
# scale, onto the grid line's last row and then onto clMaroon. The first run
# reaches its start with a one-pixel move of the pointer, which from one of
# the two rows stays inside the same logical pixel: the keys must still step
# from the pixel the pointer is on.
for start in $((last_black_row - 1)) "$last_black_row"; do
    start_pick "the arrow keys onto the grid line"
    step="stepping from X pixel row $start of clBlack onto the grid line"
    point $((swatch_x * scale)) $((start - 1))
    xdotool mousemove_relative 0 1
    for ((row = start; row < last_line_row; ++row)); do xdotool key Down; done
    xdotool key Return
    wait_for 30 overlay_gone || fail "Return left the frozen desktop up"
    edit_reads Edit2 "${edit2[@]}" "$line_code"

    start_pick "the arrow keys"
    step="stepping from X pixel row $start of clBlack to clMaroon with the arrow keys"
    point $((swatch_x * scale)) "$start"
    for ((row = start; row < first_maroon_row; ++row)); do xdotool key Down; done
    xdotool key Return
    wait_for 30 overlay_gone || fail "Return left the frozen desktop up"
    edit_reads Edit2 "${edit2[@]}" '$000080'
done
edit_reads Edit3 "${edit3[@]}" '128,0,0'
wait_for 30 pixels_are stepped "$(at "${memo1[@]}") 128,0,0" \
    || fail "the swatch box does not show clMaroon:$last_pixels"
echo "ok: clicks, Return and the arrow keys picked the grid line and clMaroon from either pixel row"
step="done"
