#!/usr/bin/env bash
# A colour dropped on the window by another program, as
# `application/x-color` data that is not the eight bytes of a colour: the
# window must say what it got and change nothing; then an hsl() text
# dropped as plain text, which the window must show. Tinctavo runs on an X
# server of its own under a window manager; the drag comes from
# xdnd-colour-source (built beside this script), which speaks the X
# drag-and-drop protocol to the window and answers with the bytes given.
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
start_window_run drop-e2e "$out" "$app" "$source_program"

maroon=128,0,0 # clMaroon, row 2

# source_says LINE: the drag source has printed LINE.
source_says() {
    grep -qx "$1" "$desktop_work/source.log" 2>/dev/null
}

# drop_on_caption HEX-BYTES [TYPE]: another program drops the bytes on the
# swatch box's caption, where nothing takes a drop of its own: the drop goes
# to the window (one on a text field would go to the field).
drop_on_caption() {
    local drop_x drop_y
    read -r drop_x drop_y <<<"$(control_point Label2)"
    point "$drop_x" "$drop_y"
    start_process source "$source_program" "$window" $((origin_x + drop_x)) $((origin_y + drop_y)) "$@"
}

select_colour 2 clMaroon "$maroon"

step="dropping three bytes of application/x-color on the window"
drop_on_caption 010203
wait_for 15 source_says accepted || fail "the window did not accept the drop: $(cat "$desktop_work/source.log")"
wait_for 15 source_says "sent 3 bytes" || fail "the window did not ask for the dropped data"
echo "ok: the window accepted the drop and read its three bytes"

message_box_says "拖放的颜色数据 '01 02 03' 不是可识别的颜色：应为 8 个字节，实为 3 个。" "after the drop"
wait_for 15 source_says "finished 1" || fail "the window did not finish the drop: $(cat "$desktop_work/source.log")"
wait_for 30 preview_shows unchanged "$maroon" \
    || fail "the drop of a malformed colour changed the window:$last_pixels"
echo "ok: the window said the dropped colour data was no colour, and changed nothing"
wait_for_exit source 15 || fail "the drag source did not end after the first drop"

step="dropping the text hsl(210 70% 80%) on the window"
drop_on_caption "$(printf 'hsl(210 70%% 80%%)' | od -An -tx1 | tr -d ' \n')" text/plain
wait_for 15 source_says accepted || fail "the window did not accept the text: $(cat "$desktop_work/source.log")"
wait_for 15 source_says "finished 1" || fail "the window did not finish the drop: $(cat "$desktop_work/source.log")"
wait_for 30 pixels_are hsl "$(control_point Memo1) 168,204,240" \
    || fail "the swatch box does not show the dropped hsl() colour:$last_pixels"
edit_reads Edit4 '#A8CCF0'
echo "ok: an hsl() text dropped on the window showed 168,204,240 in the swatch box, #A8CCF0 in its field"
step="done"
