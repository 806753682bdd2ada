# shellcheck shell=bash disable=SC2034,SC2154 # the kit's variables are shared by its parts and the scripts
# The controls' places, from src/Unit1.ui, and the pointer on them.
# Part of the desktop kit: sourced by desktop.sh, not by the scripts.

# --- The controls, from src/Unit1.ui ------------------------------------------------------

# Positions below are in the form's units; `scale` (QT_SCALE_FACTOR, a whole
# number) makes them X pixels.
scale=1
declare -A form_rect=()
grid_widths=() grid_row_height=
read_form() {
    local name rect
    while read -r name rect; do
        form_rect[$name]=$rect
    done < <(awk '
        # Top-level controls only: a child geometry is relative to its parent.
        /^  <widget / { match($0, /name="[^"]*"/); name = substr($0, RSTART + 6, RLENGTH - 7); n = 0 }
        /^  <\/widget>/ { name = "" }
        name != "" && /<(x|y|width|height)>/ && n < 4 {
            gsub(/[^0-9]/, ""); v[n++] = $0
            if (n == 4) print name, v[0], v[1], v[2], v[3]
        }' "$desktop_root/src/Unit1.ui")
    local widths
    widths=$(sed -n '/name="ColWidths"/,/<\/property>/s/.*<string[^>]*>\([0-9,]*\)<.*/\1/p' "$desktop_root/src/Unit1.ui")
    IFS=, read -r -a grid_widths <<<"$widths"
    grid_row_height=$(sed -n '/name="DefaultRowHeight"/,/<\/property>/s/.*<number>\([0-9]*\)<.*/\1/p' \
        "$desktop_root/src/Unit1.ui")
    if [ -z "${form_rect[Button1]:-}" ] || [ "${#grid_widths[@]}" -eq 0 ] || [ -z "$grid_row_height" ]; then
        fail "cannot read the controls' places from src/Unit1.ui"
    fi
}

# control_rect NAME: "x y width height" of a control, in form units.
control_rect() {
    [ -n "${form_rect[$1]:-}" ] || fail "src/Unit1.ui has no control named $1"
    echo "${form_rect[$1]}"
}

# control_point NAME [DX DY]: X pixels from the client area's corner of the
# control's centre, or of the point DX,DY form units from its left and top
# edge (from its right or bottom edge when negative).
control_point() {
    local x y w h px py
    read -r x y w h <<<"$(control_rect "$1")"
    px=$((x + w / 2)) py=$((y + h / 2))
    if [ $# -ge 3 ]; then
        if [ "$2" -lt 0 ]; then px=$((x + w + $2)); else px=$((x + $2)); fi
        if [ "$3" -lt 0 ]; then py=$((y + h + $3)); else py=$((y + $3)); fi
    fi
    echo $((px * scale)) $((py * scale))
}

# The grid (StringGrid1) has a 1-unit frame (checked on a screenshot), then
# its columns and rows, each followed by a 1-unit line; row 0 is the header.
# grid_column_centre C / grid_row_centre R: the cell centre, in form units.
grid_frame=1
grid_column_centre() {
    local x=$grid_frame c
    for ((c = 0; c < $1; ++c)); do x=$((x + grid_widths[c] + 1)); done
    echo $((x + grid_widths[$1] / 2))
}
grid_row_centre() {
    echo $((grid_frame + $1 * (grid_row_height + 1) + grid_row_height / 2))
}

# --- Pointer -------------------------------------------------------

# point X Y / click X Y: moves to (and clicks at) X pixels X,Y from the client
# area's corner. The pointer stays there, which under twm also keeps the
# keyboard focus on the window. No --sync: the server handles the move
# before the press anyway, and this xdotool's --sync waits many seconds when
# the pointer is already on the spot.
point() {
    xdotool mousemove $((origin_x + $1)) $((origin_y + $2))
}
click() {
    xdotool mousemove $((origin_x + $1)) $((origin_y + $2)) click 1
}
# click_control NAME [DX DY]: a click on the control (see control_point).
click_control() {
    local x y
    read -r x y <<<"$(control_point "$@")"
    click "$x" "$y"
}

# --- The preview -------------------------------------------------------

# preview_shows NAME R,G,B: the preview box (Memo2, just right of its text)
# shows R,G,B and the converter's box (Memo1) stays white; the screenshot is
# kept as NAME (see pixels_are).
preview_shows() {
    pixels_are "$1" "$(control_point Memo2 -7 -7) $2" "$(control_point Memo1) 255,255,255"
}

# select_colour ROW NAME R,G,B: shows the table, clicks the name of the
# colour in ROW and waits until the preview shows it.
select_colour() {
    step="showing the table and selecting $2"
    click_control Button1
    click "$(grid_column_centre 1)" "$(grid_row_centre "$1")"
    wait_for 30 preview_shows "$2" "$3" || fail "the preview box does not show $2:$last_pixels"
}
