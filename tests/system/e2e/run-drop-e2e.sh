#!/usr/bin/env bash
# A colour dropped on the window by another program, as
# `application/x-color` data that is not the eight bytes of a colour: the
# window must say what it got and change nothing. Tinctavo runs on an X
# server of its own under a window manager; the drag comes from
# xdnd-colour-source (built beside this script), which speaks the X
# drag-and-drop protocol to the window and answers with three bytes.
#
#   run-drop-e2e.sh PATH-TO-TINCTAVO PATH-TO-XDND-COLOUR-SOURCE [FOLDER-FOR-SCREENSHOTS-AND-LOGS]
#
# Needs Xvfb, twm, xdotool, xwininfo, xprop and xclip (scripts/setup.sh
# installs them).
set -euo pipefail

app=${1:?usage: run-drop-e2e.sh PATH-TO-TINCTAVO PATH-TO-XDND-COLOUR-SOURCE [FOLDER]}
source_program=${2:?usage: run-drop-e2e.sh PATH-TO-TINCTAVO PATH-TO-XDND-COLOUR-SOURCE [FOLDER]}
out=${3:-$PWD}

# shellcheck source-path=SCRIPTDIR source=../lib/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/desktop.sh"
require_tools Xvfb twm xdotool xwininfo xprop xclip od
require_program "$app"
require_program "$source_program"
desktop_init drop-e2e "$out"

start_framed_app "$app"

# --- The controls (src/Unit1.ui) ---------------------------------------------

name_x=$(grid_column_centre 1)
# The preview box right of its text.
memo2=(-7 -7)
white=255,255,255
maroon=128,0,0 # clMaroon, row 2

# source_says LINE: the drag source has printed LINE.
source_says() {
    grep -qx "$1" "$desktop_work/source.log"
}

# --- The run ------------------------------------------------------------------

step="showing the table and selecting clMaroon"
click_control Button1
click "$name_x" "$(grid_row_centre 2)"
wait_for 30 pixels_are maroon "$(control_point Memo2 "${memo2[@]}") $maroon" "$(control_point Memo1) $white" \
    || fail "the preview box does not show clMaroon:$last_pixels"

# On the swatch box's caption, where nothing takes a drop of its own: the
# drop goes to the window (one on a text field would go to the field).
step="dropping three bytes of application/x-color on the window"
read -r drop_x drop_y <<<"$(control_point Label2)"
point "$drop_x" "$drop_y"
start_process source "$source_program" "$window" $((origin_x + drop_x)) $((origin_y + drop_y)) 010203
wait_for 15 source_says accepted || fail "the window did not accept the drop: $(cat "$desktop_work/source.log")"
wait_for 15 source_says "sent 3 bytes" || fail "the window did not ask for the dropped data"
echo "ok: the window accepted the drop and read its three bytes"

step="reading the message about the dropped bytes"
wait_for 15 boxes_shown 1 || fail "no message box after the drop"
# Ctrl+C copies a message box's title, text and buttons.
printf 'old' | xclip -selection clipboard
xdotool key ctrl+c
wait_for 15 clipboard_holds "拖放的颜色数据 '01 02 03' 不是可识别的颜色：应为 8 个字节，实为 3 个。" \
    || fail "the message box says '$clipboard'"
xdotool key Return
wait_for 15 boxes_shown 0 || fail "the message box stayed"
wait_for 15 source_says "finished 1" || fail "the window did not finish the drop: $(cat "$desktop_work/source.log")"
wait_for 30 pixels_are unchanged "$(control_point Memo2 "${memo2[@]}") $maroon" "$(control_point Memo1) $white" \
    || fail "the drop of a malformed colour changed the window:$last_pixels"
echo "ok: the window said the dropped colour data was no colour, and changed nothing"
step="done"
