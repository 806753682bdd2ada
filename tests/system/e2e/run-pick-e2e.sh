#!/usr/bin/env bash
# Picks colours from the screen the way a person does: Tinctavo on an X server
# of its own under a window manager, Button8 clicked with the real pointer,
# the frozen desktop's swatches picked with a real click and with the arrow
# keys and Return, a pick cancelled with Escape; the edits' texts are read
# back through the clipboard and the swatch box from the screen's pixels.
# Then `tinctavo --pick`, as a keyboard shortcut runs it: its output, its
# status and the clipboard it leaves behind until xclip takes it.
#
#   run-pick-e2e.sh PATH-TO-TINCTAVO [FOLDER-FOR-SCREENSHOTS-AND-LOGS] [SCALE]
#
# SCALE (1 or 2) runs the program with QT_SCALE_FACTOR=SCALE: every point
# below is then SCALE times further from the window's corner in X pixels.
# Needs Xvfb, twm, xdotool, xwininfo and xclip (scripts/setup.sh installs them).
set -euo pipefail

app=${1:?usage: run-pick-e2e.sh PATH-TO-TINCTAVO [FOLDER-FOR-SCREENSHOTS-AND-LOGS] [SCALE]}
out=${2:-$PWD}

# shellcheck source-path=SCRIPTDIR source=../lib/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/desktop.sh"
# After the kit, whose control positions multiply by it and which sets it to 1.
scale=${3:-1}
require_tools Xvfb twm xdotool xwininfo xclip od pgrep
require_program "$app"
desktop_init pick-e2e "$out"

# --- The X server, the window manager, the program --------------------------

# Room for the window at twice its size when scaled.
screen_size=1280x1024
[ "$scale" -eq 1 ] || screen_size=2560x1600
start_xvfb "$screen_size"
start_wm
if [ "$scale" -eq 1 ]; then start_app "$app"; else start_app "$app" QT_SCALE_FACTOR="$scale"; fi
find_window 60
wait_for_frame

# --- The frozen desktop --------------------------------------------------------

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
    click_control Button8
    wait_for 30 overlay_shown || fail "no frozen desktop after clicking 屏幕取色"
}

# --- The controls (src/Unit1.ui) -----------------------------------------------

# The swatch column and a row's centre, in X pixels.
swatch_px=$(($(grid_column_centre 4) * scale))
row_px() { echo $(($(grid_row_centre "$1") * scale)); }

black=0,0,0
sky_blue=166,202,240 # clSkyBlue, code $F0CAA6, row 20

# --- The run ------------------------------------------------------------------

echo "Tinctavo's client area is at $origin_x,$origin_y on $DISPLAY (scale $scale)"

step="showing the table"
click_control Button1
wait_for 30 pixels_are table "$swatch_px $(row_px 20) $sky_blue" \
    || fail "the clSkyBlue swatch is not showing:$last_pixels"

start_pick "a click"
step="clicking the clSkyBlue swatch on the frozen desktop"
click "$swatch_px" "$(row_px 20)"
wait_for 30 overlay_gone || fail "the frozen desktop stayed after the click"
edit_reads Edit2 '$F0CAA6'
edit_reads Edit3 '166,202,240'
edit_reads Edit4 '#A6CAF0'
step="checking the swatch box"
wait_for 30 pixels_are picked "$(control_point Memo1) $sky_blue" \
    || fail "the swatch box does not show $sky_blue:$last_pixels"
echo "ok: a click picked clSkyBlue"

start_pick "Escape"
step="cancelling with Escape over clBlack"
point "$swatch_px" "$(row_px 1)"
xdotool key Escape
wait_for 30 overlay_gone || fail "Escape left the frozen desktop up"
edit_reads Edit2 '$F0CAA6'
wait_for 30 pixels_are cancelled "$(control_point Memo1) $sky_blue" \
    || fail "the swatch box changed after Escape:$last_pixels"
echo "ok: Escape changed nothing"

# The grid line below clBlack's swatch (row 1) is one form unit, i.e. SCALE
# pixel rows, with clMaroon ($000080, row 2) below it. At a scale factor a
# logical position cannot name every device pixel, so each pick below runs
# once from an even and once from an odd X pixel row: the window's place on
# the screen must not decide which pixel is picked.
last_black_row=$(((grid_frame + 2 * (grid_row_height + 1) - 1) * scale - 1))
first_line_row=$((last_black_row + 1))
last_line_row=$((last_black_row + scale))
first_maroon_row=$((last_line_row + 1))
pixels_are grid "$swatch_px $last_black_row $black" \
    "$swatch_px $((last_black_row - 1)) $black" \
    "$swatch_px $first_maroon_row 128,0,0" || fail "rows 1 and 2 lie elsewhere:$last_pixels"
IFS=, read -r red green blue <<<"$(pixel_of "$swatch_px" "$first_line_row")"
line_code=$(printf '$%02X%02X%02X' "$blue" "$green" "$red")
[ "$(pixel_of "$swatch_px" "$last_line_row")" = "$red,$green,$blue" ] \
    || fail "the grid line is not one colour"

for row in "$first_line_row" "$last_line_row"; do
    start_pick "a click on the grid line"
    step="clicking X pixel row $row of the grid line ($((origin_y + row)) on the screen)"
    click "$swatch_px" "$row"
    wait_for 30 overlay_gone || fail "the frozen desktop stayed after the click"
    edit_reads Edit2 "$line_code"
done

start_pick "Return without moving"
step="picking the first pixel row of clMaroon with Return"
point "$swatch_px" "$first_maroon_row"
xdotool key Return
wait_for 30 overlay_gone || fail "Return left the frozen desktop up"
edit_reads Edit2 '$000080'

# From the last two pixel rows of clBlack: one step per X pixel, whatever the
# scale, onto the grid line's last row and then onto clMaroon. The first run
# reaches its start with a one-pixel move of the pointer, which from one of
# the two rows stays inside the same logical pixel: the keys must still step
# from the pixel the pointer is on.
for start in $((last_black_row - 1)) "$last_black_row"; do
    start_pick "the arrow keys onto the grid line"
    step="stepping from X pixel row $start of clBlack onto the grid line"
    point "$swatch_px" $((start - 1))
    xdotool mousemove_relative 0 1
    for ((row = start; row < last_line_row; ++row)); do xdotool key Down; done
    xdotool key Return
    wait_for 30 overlay_gone || fail "Return left the frozen desktop up"
    edit_reads Edit2 "$line_code"

    start_pick "the arrow keys"
    step="stepping from X pixel row $start of clBlack to clMaroon with the arrow keys"
    point "$swatch_px" "$start"
    for ((row = start; row < first_maroon_row; ++row)); do xdotool key Down; done
    xdotool key Return
    wait_for 30 overlay_gone || fail "Return left the frozen desktop up"
    edit_reads Edit2 '$000080'
done
edit_reads Edit3 '128,0,0'
wait_for 30 pixels_are stepped "$(control_point Memo1) 128,0,0" \
    || fail "the swatch box does not show clMaroon:$last_pixels"
echo "ok: clicks, Return and the arrow keys picked the grid line and clMaroon from either pixel row"

# --- tinctavo --pick, as a keyboard shortcut runs it -----------------------------

# pick_command OPTION: starts `tinctavo OPTION` and waits for its frozen
# desktop.
pick_command() {
    start_pick_command "$app" "$1"
    wait_for 30 overlay_shown || fail "no frozen desktop after tinctavo $1"
}

pick_command --pick
step="clicking the clSkyBlue swatch with tinctavo --pick"
click "$swatch_px" "$(row_px 20)"
pick_ends 0 "$(printf '$F0CAA6\t#A6CAF0\t166,202,240\tclSkyBlue\t0.00')"
pick_left_clipboard clipboard_is '$F0CAA6'
echo "ok: tinctavo --pick printed clSkyBlue, returned 0 and left \$F0CAA6 on the clipboard"
pick_server_ends_when_taken clipboard_is set_clipboard xclip

pick_command --pick=rgb-macro
step="picking clMaroon with Return in tinctavo --pick=rgb-macro"
point "$swatch_px" "$first_maroon_row"
xdotool key Return
pick_ends 0 "$(printf '$000080\t#800000\t128,0,0\tclMaroon\t0.00')"
wait_for 15 clipboard_is 'RGB(128, 0, 0)' || fail "the clipboard holds '$clipboard' after --pick=rgb-macro"
echo "ok: tinctavo --pick=rgb-macro left RGB(128, 0, 0) on the clipboard"

pick_command --pick
step="cancelling tinctavo --pick with Escape"
xdotool key Escape
pick_ends 1 ""
wait_for 15 clipboard_is 'RGB(128, 0, 0)' || fail "Escape changed the clipboard to '$clipboard'"
echo "ok: Escape ended tinctavo --pick with 1, printing nothing"

# A shortcut's script killed mid-pick: the process doing the pick (the
# program's child) ends with it, taking the frozen desktop and its grab of
# the pointer and keyboard along. (The server of the earlier pick's
# clipboard runs on.)
pick_left_nothing() {
    [ -z "$(xdotool search --onlyvisible --name '^屏幕取色$' 2>/dev/null)" ] && ! pick_child_running
}
for signal in TERM KILL; do
    pick_command --pick
    step="killing tinctavo --pick with SIG$signal mid-pick"
    [ -n "$pick_child" ] || fail "tinctavo --pick has no child doing the pick"
    kill -s "$signal" "$(process_pid pick)"
    wait_for_exit pick 30 || fail "tinctavo --pick outlived SIG$signal"
    wait_for 2 pick_left_nothing \
        || fail "the frozen desktop or the picking child ($(ps -o pid=,stat=,args= -p "$pick_child")) stayed after SIG$signal"
    echo "ok: SIG$signal to tinctavo --pick mid-pick left no frozen desktop and no process"
done
# Nothing holds the pointer: a click in the window still reaches it.
start_pick "a click after the killed picks"
xdotool key Escape
wait_for 30 overlay_gone || fail "Escape left the frozen desktop up"
step="done"
