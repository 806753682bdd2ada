#!/usr/bin/env bash
# Uses Tinctavo the way a person does: on an X server of its own with a window
# manager, through real pointer and keyboard input, reading the screen's pixels
# and the edits' texts (through the clipboard) back.
#
#   run-e2e.sh PATH-TO-TINCTAVO [FOLDER-FOR-SCREENSHOTS-AND-LOGS]
#
# Needs Xvfb, twm, xdotool, xwininfo and xclip (scripts/setup.sh installs them).
set -euo pipefail

app=${1:?usage: run-e2e.sh PATH-TO-TINCTAVO [FOLDER-FOR-SCREENSHOTS-AND-LOGS]}
out=${2:-$PWD}

# shellcheck source-path=SCRIPTDIR source=../lib/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/desktop.sh"
require_tools Xvfb twm xdotool xwininfo xprop xclip od
require_program "$app"
desktop_init e2e "$out"

# --- The X server, the window manager, the program --------------------------

start_framed_app "$app"

# --- The controls (src/Unit1.ui) ---------------------------------------------

swatch_x=$(grid_column_centre 4)
name_x=$(grid_column_centre 1)
read -r -a combo1_rect <<<"$(control_rect ComboBox1)"
# The lookup kind's text field, left of its arrow; the preview box right of
# its text.
combo1=(48 10)
memo2=(-7 -7)

white=255,255,255
black=0,0,0
sky_blue=166,202,240 # clSkyBlue, code $F0CAA6

# menu_count: how many popup menus (or drag windows) of the program are on
# the screen: its windows beside the main one, tooltips (another window type)
# left out.
menu_count() {
    local id count=0
    for id in $(xdotool search --onlyvisible --pid "$(process_pid app)" 2>/dev/null); do
        [ "$id" != "$window" ] || continue
        if ! xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP; then
            count=$((count + 1))
        fi
    done
    echo "$count"
}
menus_shown() {
    app_running
    [ "$(menu_count)" -eq "$1" ]
}
# right_click_control NAME: opens the control's context menu. The button
# goes up only once the menu is on the screen, as a person's slower click
# does.
right_click_control() {
    local x y
    wait_for 15 menus_shown 0 || fail "a menu stays open"
    read -r x y <<<"$(control_point "$1")"
    xdotool mousemove $((origin_x + x)) $((origin_y + y)) mousedown 3
    wait_for 15 menus_shown 1 || fail "no context menu opened on $1"
    xdotool mouseup 3
}

# drag_from X Y NAME: a press at the window's point X,Y, a drag in ten
# steps onto the control NAME, and the button coming up there.
drag_from() {
    local from_x=$1 from_y=$2 to_x to_y i
    read -r to_x to_y <<<"$(control_point "$3")"
    xdotool mousemove $((origin_x + from_x)) $((origin_y + from_y)) mousedown 1
    for i in 1 2 3 4 5 6 7 8 9 10; do
        point $((from_x + (to_x - from_x) * i / 10)) $((from_y + (to_y - from_y) * i / 10))
    done
    xdotool mouseup 1
}

# drag_swatch ROW NAME: the row's swatch dragged onto the control NAME.
drag_swatch() {
    drag_from "$swatch_x" "$(grid_row_centre "$1")" "$2"
    wait_for 15 menus_shown 0 || fail "a drag window stays on the screen after the release"
}

# drag_word_from_preview_box: 颜色 selected in the preview box with a
# double-click and dragged out of it, twice. First with the button coming up
# right after the one motion that starts the drag, before the drag has seen
# a motion of its own: the text area never got the release back and started
# a new drag with the next motion, one that then never ended. Then a drag in
# steps, dropped into the empty RGB text. After each, a click into the lookup
# text inserts nothing, and a lookup by name works.
drag_word_from_preview_box() {
    local word_x word_y press_x drop_x drop_y
    read -r word_x word_y <<<"$(control_point Memo2 8 11)"
    # The press that starts the drag lands on the selected word too, but
    # farther from the double-click than a drag's start distance: not a
    # third click (which would select by dragging instead), with no wait.
    press_x=$((word_x + 14))
    read -r drop_x drop_y <<<"$(control_point Edit3)"

    step="dragging 颜色 out of the preview box in one motion"
    select_word_in_preview_box "$word_x" "$word_y"
    xdotool mousemove $((origin_x + press_x)) $((origin_y + word_y)) mousedown 1 \
        mousemove $((origin_x + drop_x)) $((origin_y + drop_y)) mouseup 1
    after_drag_from_preview_box

    step="dragging 颜色 from the preview box into the RGB text in steps"
    select_word_in_preview_box "$word_x" "$word_y"
    drag_from "$press_x" "$word_y" Edit3
    edit_reads Edit3 '颜色'
    after_drag_from_preview_box
    echo "ok: drags out of the preview box end with their release"
}

# select_word_in_preview_box X Y: a double-click on the word, with the RGB
# text emptied first (the drop checked after it proves it was); done once
# the word is the X selection.
select_word_in_preview_box() {
    click_control Edit3
    xdotool key ctrl+a Delete
    printf 'old' | xclip -selection primary
    xdotool mousemove $((origin_x + $1)) $((origin_y + $2)) click --repeat 2 --delay 60 1
    wait_for 15 selection_is primary '颜色' || fail "a double-click in the preview box selected '$clipboard', not 颜色"
}

# drop_word_on_window: 颜色 dragged out of the preview box onto the window,
# where nothing takes text of its own (the swatch box's caption): the window
# reads it, says it is no colour, and the preview box keeps its word.
drop_word_on_window() {
    local word_x word_y
    read -r word_x word_y <<<"$(control_point Memo2 8 11)"
    step="dropping 颜色 from the preview box on the window"
    select_word_in_preview_box "$word_x" "$word_y"
    drag_from $((word_x + 14)) "$word_y" Label2
    wait_for 15 menus_shown 1 || fail "no message box after dropping 颜色 on the window"
    # Ctrl+C copies a message box's title, text and buttons.
    printf 'old' | xclip -selection clipboard
    xdotool key ctrl+c
    wait_for 15 clipboard_holds "拖放的文本 '颜色' 不是可识别的颜色。" \
        || fail "the message box after the drop says '$clipboard'"
    xdotool key Return
    wait_for 15 menus_shown 0 || fail "the message box stayed"
    select_word_in_preview_box "$word_x" "$word_y"
    echo "ok: a text dropped on the window was read, refused with a message, and left where it came from"
}

after_drag_from_preview_box() {
    wait_for 15 menus_shown 0 || fail "a drag window stays on the screen after the release"
    click_control Edit1
    xdotool key ctrl+a
    xdotool type --delay 20 'clSkyBlue'
    # Read back before the lookup: a drag still running would have put its
    # word in with the click, or eaten the keys.
    edit_reads Edit1 'clSkyBlue'
    click_control Button2
    edit_reads Edit2 '$F0CAA6'
}

# --- The run ------------------------------------------------------------------

echo "Tinctavo's client area is at $origin_x,$origin_y on $DISPLAY"

# twm frames the window after it is mapped; Tinctavo then centres the whole
# window, frame included, on the screen. The frame is the window's ancestor
# just below the root, with its border.
step="checking that the window is centred"
wait_for 30 frame_is_centred 1280 1024 1 \
    || fail "the framed window ($frame_outside) is not centred on the 1280x1024 screen"
read_origin || fail "lost the window's client area"
echo "ok: the framed window ($frame_outside) is centred on the screen"

step="waiting for the window's first paint"
wait_for 30 pixels_are start "$(control_point Memo1) $white" \
    || fail "the swatch box never showed white:$last_pixels"
combo1_at_start=$(region_sum "${combo1_rect[@]}")

drag_word_from_preview_box
drop_word_on_window
# Leave the RGB text as a fresh window has it.
click_control Edit3
xdotool key ctrl+a Delete

# On a fresh window 显示颜色 with no RGB text does nothing, and Shift+Tab from
# it must land on the checked radio button (背景颜色), not the other one: a
# Space there then changes nothing, and the preview keeps showing colours as
# its background (checked below when a row is selected).
step="Shift+Tab from 显示颜色 and Space"
click_control Button6
xdotool key shift+Tab space

step="showing the table"
click_control Button1
wait_for 30 pixels_are table \
    "$swatch_x $(grid_row_centre 1) $black" "$swatch_x $(grid_row_centre 20) $sky_blue" \
    || fail "swatches of clBlack (row 1) and clSkyBlue (row 20) are wrong:$last_pixels"
echo "ok: swatches of row 1 ($black) and row 20 ($sky_blue)"

step="selecting clSkyBlue"
click "$name_x" "$(grid_row_centre 20)"
wait_for 30 pixels_are preview "$(control_point Memo2 "${memo2[@]}") $sky_blue" \
    || fail "the preview box does not show $sky_blue as its background:$last_pixels"
echo "ok: the preview box's background is $sky_blue (Shift+Tab reached the checked radio button)"
edit_reads Edit2 'clSkyBlue $F0CAA6'
edit_reads Edit3 '166,202,240'
edit_reads Edit4 '#A6CAF0'

# Moving to clBlack first means the texts checked after 显示颜色 can only have
# come from the typed RGB text.
step="selecting clBlack"
click "$name_x" "$(grid_row_centre 1)"
edit_reads Edit3 '0,0,0'
edit_reads Edit4 '#000000'

step="typing an RGB text"
click_control Edit3
xdotool key ctrl+a
xdotool type --delay 20 '166,202,240'
edit_reads Edit3 '166,202,240'

step="showing the typed colour"
click_control Button6
edit_reads Edit2 'D:$F0CAA6  Hex:#A6CAF0'
edit_reads Edit4 '#A6CAF0'
step="checking the swatch box"
wait_for 30 pixels_are converted "$(control_point Memo1) $sky_blue" \
    || fail "the swatch box does not show $sky_blue:$last_pixels"
echo "ok: swatch box shows $sky_blue"

# Ctrl+Shift+C copies the swatch's code whichever control has the focus, here
# the table on a row of another colour.
step="copying the swatch's code with Ctrl+Shift+C"
click "$name_x" "$(grid_row_centre 1)"
printf 'old' | xclip -selection clipboard
xdotool key ctrl+shift+c
wait_for 15 clipboard_is "\$F0CAA6" || fail "Ctrl+Shift+C copied '$clipboard', expected the swatch's \$F0CAA6"
echo "ok: Ctrl+Shift+C in the table copied the swatch's code \$F0CAA6"

# The preview's menu ends with 复制为 (its background, here clBlack's) and
# 复制字体颜色为; the readout's holds 复制为 alone. A submenu opens on its
# first item, the code text.
step="copying the preview's background from its 复制为 submenu"
printf 'old' | xclip -selection clipboard
right_click_control Memo2
xdotool key Up Up Right
wait_for 15 menus_shown 2 || fail "the preview's 复制为 submenu did not open"
xdotool key Return
wait_for 15 clipboard_is '$000000' || fail "the preview's 复制为 copied '$clipboard', expected \$000000"
echo "ok: the preview's 复制为 submenu copied \$000000"

step="copying the readout's constant from its 复制为 submenu"
right_click_control Label6
xdotool key Down Right
wait_for 15 menus_shown 2 || fail "the readout's 复制为 submenu did not open"
xdotool key Down Down Down Down Down Return
wait_for 15 clipboard_is 'RGB(166, 202, 240)' \
    || fail "the readout's 复制为 copied '$clipboard', expected RGB(166, 202, 240)"
echo "ok: the readout's 复制为 submenu copied RGB(166, 202, 240)"

# A swatch carries its colour and its code text: the window, where nothing
# takes text (a label), shows the colour as a pick does; a text field takes
# the code.
step="dragging the clMaroon swatch onto the swatch box's caption"
drag_swatch 2 Label2
wait_for 30 pixels_are dropped "$(control_point Memo1) 128,0,0" \
    || fail "the swatch box does not show the dropped clMaroon:$last_pixels"
edit_reads Edit2 '$000080'
step="dragging the clSkyBlue swatch into the emptied lookup field"
click_control Edit1
xdotool key ctrl+a Delete
drag_swatch 20 Edit1
edit_reads Edit1 '$F0CAA6'
echo "ok: swatches dragged out of the table gave the window clMaroon and the lookup field \$F0CAA6"


# Ctrl+V on the table reads the clipboard in any notation.
paste_on_grid() {
    printf '%s' "$1" | xclip -selection clipboard
    click "$name_x" "$(grid_row_centre 2)"
    xdotool key ctrl+v
}
step="pasting a web colour text on the table"
paste_on_grid '#FF8C00'
edit_reads Edit2 '$008CFF'
step="pasting a TColor cast on the table"
paste_on_grid 'TColor($00F0CAA6)'
edit_reads Edit4 '#A6CAF0'
# Six hex digits alone offer the web reading first, then the TColor one; the
# choice, opened by a key, starts on the first.
for choice in ':#F0CAA6' 'Down:#A6CAF0'; do
    step="pasting six hex digits alone, choosing with ${choice%%:*} Return"
    paste_on_grid 'F0CAA6'
    wait_for 15 menus_shown 1 || fail "six hex digits alone offered no choice"
    # shellcheck disable=SC2086 # the keys are separate words
    xdotool key ${choice%%:*} Return
    edit_reads Edit4 "${choice#*:}"
done

# A colour outside sRGB pasted on the table shows mapped into it, as style
# sheets map it, and the status pane says so (its words are the window
# test's; here, that it shows any); a colour inside sRGB clears it again.
# The pane RzStatusPane1 fills the status bar's first 409 x 19 units
# (src/Unit1.ui); the kit places top-level controls only.
read -r -a status_rect <<<"$(control_rect RzStatusBar1)"
status_rect[2]=409
take_screenshot
status_blank=$(region_sum "${status_rect[@]}")
status_is_blank() {
    take_screenshot
    [ "$(region_sum "${status_rect[@]}")" = "$status_blank" ]
}
status_has_text() {
    ! status_is_blank
}
step="pasting an oklch() colour outside sRGB on the table"
paste_on_grid 'oklch(70% 0.4 150)'
wait_for 30 pixels_are mapped "$(control_point Memo1) 0,194,72" \
    || fail "the swatch box does not show the mapped 0,194,72:$last_pixels"
wait_for 30 status_has_text || fail "the status pane says nothing of the mapping"
edit_reads Edit4 '#00C248'
echo "ok: oklch(70% 0.4 150) pasted with Ctrl+V showed mapped as #00C248, and the status pane said so"
step="pasting an hsl() colour inside sRGB on the table"
paste_on_grid 'hsl(210 70% 80%)'
wait_for 30 pixels_are hsl "$(control_point Memo1) 168,204,240" \
    || fail "the swatch box does not show hsl(210 70% 80%):$last_pixels"
wait_for 30 status_is_blank || fail "the status pane still speaks of a mapping"
echo "ok: hsl(210 70% 80%) pasted showed 168,204,240 and cleared the status pane"

# The lookup kind is chosen from its list only: typed characters, BackSpace,
# Ctrl+V, Return, Escape and a middle-click paste change nothing in it.
step="typing into the lookup kind"
click_control ComboBox1 "${combo1[@]}"
xdotool type --delay 20 'xy'
xdotool key BackSpace
printf 'pasted' | xclip -selection clipboard
xdotool key ctrl+v Return Escape
printf 'selected' | xclip -selection primary
xdotool click 2

# Shift+Tab from the lookup text reaches 查询, and Return presses it.
step="looking up a name after typing into the lookup kind"
click_control Edit1
xdotool key ctrl+a
xdotool type --delay 20 'clSkyBlue'
xdotool key shift+Tab Return
edit_reads Edit2 '$F0CAA6'
combo1_unchanged() {
    take_screenshot
    [ "$(region_sum "${combo1_rect[@]}")" = "$combo1_at_start" ]
}
wait_for 30 combo1_unchanged || {
    cp "$shot" "$out/e2e-combo.xwd"
    fail "the lookup kind looks different after typing into it (e2e-combo.xwd)"
}
echo "ok: the lookup kind is unchanged after typing, BackSpace, Ctrl+V, Return, Escape and a middle click"

step="choosing 颜色编码 with the keyboard and looking up a code"
click_control ComboBox1 "${combo1[@]}"
xdotool key Down Down
click_control Edit1
xdotool key ctrl+a
xdotool type --delay 20 '$F0CAA6'
click_control Button2
edit_reads Edit2 'clSkyBlue'

step="closing the window with Alt+F4"
xdotool mousemove $((origin_x + 300)) $((origin_y + 300)) key alt+F4
wait_for_exit app 60 || fail "Tinctavo still runs after its window was closed"
[ "$exit_status" -eq 0 ] || fail "Tinctavo exited with code $exit_status"
echo "ok: Tinctavo exited with code 0 after Alt+F4"
step="done"
