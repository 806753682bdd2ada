#!/usr/bin/env bash
# Ctrl+V on the table while the program that owns the clipboard never
# answers, as a hung program does: the window must go on taking the pointer
# while it waits, then say that the clipboard's owner did not answer and
# change nothing. Tinctavo runs on an X server of its own under a window
# manager; the owner is silent-clipboard-owner (built beside this script).
#
#   run-clipboard-e2e.sh PATH-TO-TINCTAVO PATH-TO-SILENT-CLIPBOARD-OWNER [FOLDER-FOR-SCREENSHOTS-AND-LOGS]
#
# Needs Xvfb, twm, xdotool, xwininfo, xprop and xclip (scripts/setup.sh
# installs them).
set -euo pipefail

app=${1:?usage: run-clipboard-e2e.sh PATH-TO-TINCTAVO PATH-TO-SILENT-CLIPBOARD-OWNER [FOLDER]}
owner=${2:?usage: run-clipboard-e2e.sh PATH-TO-TINCTAVO PATH-TO-SILENT-CLIPBOARD-OWNER [FOLDER]}
out=${3:-$PWD}

# shellcheck source-path=SCRIPTDIR source=../lib/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/desktop.sh"
require_tools Xvfb twm xdotool xwininfo xprop xclip od
require_program "$app"
require_program "$owner"
desktop_init clipboard-e2e "$out"

start_framed_app "$app"

# --- The controls (src/Unit1.ui) ---------------------------------------------

name_x=$(grid_column_centre 1)
# The preview box right of its text.
memo2=(-7 -7)
white=255,255,255
maroon=128,0,0     # clMaroon, row 2
sky_blue=166,202,240 # clSkyBlue, row 20

# within_a_second COMMAND...: retries COMMAND for one second of wall time
# (wait_for counts whole seconds, too coarse for this bound).
within_a_second() {
    local start=${EPOCHREALTIME/./}
    until "$@"; do
        [ $((${EPOCHREALTIME/./} - start)) -lt 1000000 ] || return 1
        sleep 0.05
    done
}

# --- The run ------------------------------------------------------------------

step="showing the table and selecting clMaroon"
click_control Button1
click "$name_x" "$(grid_row_centre 2)"
wait_for 30 pixels_are maroon "$(control_point Memo2 "${memo2[@]}") $maroon" "$(control_point Memo1) $white" \
    || fail "the preview box does not show clMaroon:$last_pixels"

step="starting the clipboard's owner that never answers"
start_process owner "$owner"
owner_ready() { grep -qx owner "$desktop_work/owner.log"; }
wait_for 15 owner_ready || fail "the silent owner did not take the clipboard"

# One xdotool run, so that the click follows the key at once: a window
# waiting on the clipboard's owner would take it only once the wait is over.
step="pressing Ctrl+V on the table, then clicking clSkyBlue"
read -r sky_x sky_y <<<"$name_x $(grid_row_centre 20)"
xdotool key ctrl+v mousemove $((origin_x + sky_x)) $((origin_y + sky_y)) click 1
within_a_second pixels_are clicked "$(control_point Memo2 "${memo2[@]}") $sky_blue" \
    || fail "the window did not take a click within a second of Ctrl+V:$last_pixels"
echo "ok: the window took a click while the clipboard's owner did not answer"

step="reading the message about the silent owner"
wait_for 15 boxes_shown 1 || fail "no message box after the clipboard's owner did not answer"
# Ctrl+C copies a message box's title, text and buttons (and takes the
# clipboard from the silent owner).
xdotool key ctrl+c
wait_for 15 clipboard_holds "持有剪贴板的程序没有应答，没有读取颜色。" \
    || fail "the message box says '$clipboard'"
xdotool key Return
wait_for 15 boxes_shown 0 || fail "the message box stayed"
wait_for 30 pixels_are unchanged "$(control_point Memo2 "${memo2[@]}") $sky_blue" "$(control_point Memo1) $white" \
    || fail "the paste that got no answer changed the window:$last_pixels"
echo "ok: the window said the clipboard's owner did not answer, and changed nothing"
step="done"
