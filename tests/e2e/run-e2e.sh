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
            cp "$work/$log.log" "$out/e2e-$log.log"
        done
        ls "$out"/e2e-*.xwd >/dev/null 2>&1 && echo "Screenshots (XWD): $out/e2e-*.xwd" >&2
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

# Xvfb chooses a free display itself and writes its number to fd 3 once it
# accepts clients, so tests running beside this one cannot race for a number.
# -fbdir keeps the screen in an XWD file: a copy of it is a screenshot.
mkdir "$work/fb"
step="starting Xvfb"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -fbdir "$work/fb" \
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

# As a person starts it: Qt picks its X11 platform from DISPLAY. A sanitizer
# build reports the system libraries' leaks that tests/lsan.supp lists unless
# the caller already chose its own leak options.
step="starting Tinctavo"
(
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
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

# Alt+F4 only reaches a window twm manages, i.e. one it has put in a frame.
# The client area's origin on the screen is read once that has happened.
# (xdotool getwindowgeometry is not used for it: the Debian 12 xdotool adds
# the frame's offset a second time for a reparented window.)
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

# --- Screenshots and pixels --------------------------------------------------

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

shot="$work/shot.xwd"
take_screenshot() {
    cp "$screen" "$shot"
}

# pixel_of X Y: "r,g,b" of the last screenshot at client-area point X,Y.
pixel_of() {
    local offset=$((pixels_start + (origin_y + $2) * bytes_per_line + (origin_x + $1) * 4))
    local bytes
    read -r -a bytes <<<"$(od -An -tu1 -v -j "$offset" -N 3 "$shot")"
    echo "${bytes[2]},${bytes[1]},${bytes[0]}"
}

# pixels_are NAME "X Y R,G,B"...: takes a screenshot and compares the points,
# keeping the screenshot as e2e-NAME.xwd for a look afterwards.
last_pixels=
pixels_are() {
    app_running
    local name=$1 point ok=0
    shift
    take_screenshot
    cp "$shot" "$out/e2e-$name.xwd"
    last_pixels=
    for point in "$@"; do
        read -r x y expected <<<"$point"
        actual=$(pixel_of "$x" "$y")
        last_pixels+=" ($x,$y)=$actual"
        [ "$actual" = "$expected" ] || ok=1
    done
    return "$ok"
}

# region_sum X Y W H: a checksum of the last screenshot's pixels in that
# client-area rectangle.
region_sum() {
    local row
    for ((row = $2; row < $2 + $4; ++row)); do
        od -An -tx1 -v -j $((pixels_start + (origin_y + row) * bytes_per_line + (origin_x + $1) * 4)) \
            -N $(($3 * 4)) "$shot"
    done | md5sum
}

# --- Pointer and keyboard ----------------------------------------------------

# click X Y: a left click at client-area point X,Y. The pointer stays there,
# which under twm also keeps the keyboard focus on the window. No --sync: the
# server handles the move before the press anyway, and this xdotool's --sync
# waits many seconds when the pointer is already on the spot.
click() {
    xdotool mousemove $((origin_x + $1)) $((origin_y + $2)) click 1
}

clipboard=
clipboard_is() {
    app_running
    clipboard=$(xclip -o -selection clipboard 2>/dev/null) || clipboard="(nothing)"
    [ "$clipboard" = "$1" ]
}

# edit_reads NAME X Y EXPECTED: copies the whole text of the edit at X,Y to the
# clipboard with the keys a person would use and compares it.
edit_reads() {
    step="reading $1"
    click "$2" "$3"
    xdotool key ctrl+a ctrl+c
    wait_for 15 clipboard_is "$4" || fail "$1 holds '$clipboard', expected '$4'"
    echo "ok: $1 = '$4'"
}

# --- The controls, in client-area pixels (src/Unit1.ui) ----------------------

# The grid's frame is 1 px (checked on a screenshot), then columns of 15, 121,
# 102, 116 and 146 px and rows of 24 px, each followed by a 1-px line; row 0
# is the header. Points are cell centres.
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
name_x=$(column_centre 1)

button1=(624 20)   # 显示颜色表 at 552,8 145x25
combo1=(600 123)   # the lookup kind's text field, ComboBox1 at 552,113 145x21
combo1_rect=(552 113 145 21)
edit1=(624 158)    # the lookup text at 552,148 145x21
button2=(624 195)  # 查询 at 552,183 145x25
memo2=(690 586)    # the preview box at 552,560 145x33, right of its text
button6=(643 447)  # 显示颜色 at 590,437 107x21, beside the RGB text
edit2=(624 364)    # 552,354 145x21
edit4=(624 407)    # 552,397 145x21
edit3=(624 474)    # 552,464 145x21
memo1=(596 280)    # the swatch box at 552,248 89x65

white=255,255,255
black=0,0,0
sky_blue=166,202,240 # clSkyBlue, code $F0CAA6

# drag_word_from_preview_box: 颜色 selected in the preview box with a
# double-click and dragged out of it, twice. First with the button coming up
# right after the one motion that starts the drag, before the drag has seen
# a motion of its own: the text area never got the release back and started
# a new drag with the next motion, one that then never ended. Then a drag in
# steps, dropped into the emptied RGB text. After each, a lookup by name
# works and a click into another field types nothing.
drag_word_from_preview_box() {
    local word_x=$((origin_x + 566)) word_y=$((origin_y + 571))
    local drop_x=$((origin_x + edit3[0])) drop_y=$((origin_y + edit3[1]))

    step="dragging 颜色 out of the preview box in one motion"
    xdotool mousemove "$word_x" "$word_y" click --repeat 2 --delay 60 1
    sleep 0.5
    xdotool mousedown 1 mousemove "$drop_x" "$drop_y" mouseup 1
    after_drag_from_preview_box

    step="dragging 颜色 from the preview box into the RGB text in steps"
    click "${edit3[@]}"
    xdotool key ctrl+a Delete
    xdotool mousemove "$word_x" "$word_y" click --repeat 2 --delay 60 1
    sleep 0.5
    xdotool mousedown 1
    local i
    for i in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove $((word_x + (drop_x - word_x) * i / 10)) $((word_y + (drop_y - word_y) * i / 10))
        sleep 0.05
    done
    xdotool mouseup 1
    edit_reads "Edit3 after the drop" "${edit3[@]}" '颜色'
    after_drag_from_preview_box
    echo "ok: drags out of the preview box end with their release"
    # Leave the RGB text as a fresh window has it.
    click "${edit3[@]}"
    xdotool key ctrl+a Delete
}

after_drag_from_preview_box() {
    click "${edit1[@]}"
    xdotool key ctrl+a
    xdotool type --delay 20 'clSkyBlue'
    click "${button2[@]}"
    edit_reads "Edit2 after a lookup that follows the drag" "${edit2[@]}" '$F0CAA6'
    edit_reads "Edit1 after a click into it that follows the drag" "${edit1[@]}" 'clSkyBlue'
}

# --- The run ------------------------------------------------------------------

echo "Tinctavo's client area is at $origin_x,$origin_y on $DISPLAY"

# twm frames the window after it is mapped; Tinctavo then centres the whole
# window, frame included, on the screen. The frame is the window's ancestor
# just below the root, with its border.
step="checking that the window is centred"
frame_outside=
frame_centred() {
    app_running
    local id=$window tree parent root info
    while :; do
        tree=$(xwininfo -tree -id "$id" 2>/dev/null) || return 1
        parent=$(sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$tree")
        root=$(sed -n 's/^ *Root window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$tree")
        [ "$parent" = "$root" ] && break
        id=$parent
    done
    info=$(xwininfo -id "$id" 2>/dev/null) || return 1
    local x y w h b
    x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/^ *Width: *//p' <<<"$info")
    h=$(sed -n 's/^ *Height: *//p' <<<"$info")
    b=$(sed -n 's/^ *Border width: *//p' <<<"$info")
    # xwininfo gives the outer corner of the border, and the size inside it.
    frame_outside="$((w + 2 * b))x$((h + 2 * b)) at $x,$y"
    # Twice the centre, so that "within a pixel" stays in whole numbers.
    local dx=$((2 * x + w + 2 * b - 1280)) dy=$((2 * y + h + 2 * b - 1024))
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] && [ $((h + 2 * b)) -gt 733 ]
}
wait_for 30 frame_centred || fail "the framed window ($frame_outside) is not centred on the 1280x1024 screen"
read_origin || fail "lost the window's client area"
echo "ok: the framed window ($frame_outside) is centred on the screen"

step="waiting for the window's first paint"
wait_for 30 pixels_are start "${memo1[*]} $white" \
    || fail "the swatch box never showed white:$last_pixels"
combo1_at_start=$(region_sum "${combo1_rect[@]}")

drag_word_from_preview_box

# On a fresh window 显示颜色 with no RGB text does nothing, and Shift+Tab from
# it must land on the checked radio button (背景颜色), not the other one: a
# Space there then changes nothing, and the preview keeps showing colours as
# its background (checked below when a row is selected).
step="Shift+Tab from 显示颜色 and Space"
click "${button6[@]}"
xdotool key shift+Tab space

step="showing the table"
click "${button1[@]}"
wait_for 30 pixels_are table \
    "$swatch_x $(row_centre 1) $black" "$swatch_x $(row_centre 20) $sky_blue" \
    || fail "swatches of clBlack (row 1) and clSkyBlue (row 20) are wrong:$last_pixels"
echo "ok: swatches of row 1 ($black) and row 20 ($sky_blue)"

step="selecting clSkyBlue"
click "$name_x" "$(row_centre 20)"
wait_for 30 pixels_are preview "${memo2[*]} $sky_blue" \
    || fail "the preview box does not show $sky_blue as its background:$last_pixels"
echo "ok: the preview box's background is $sky_blue (Shift+Tab reached the checked radio button)"
edit_reads Edit2 "${edit2[@]}" 'clSkyBlue $F0CAA6'
edit_reads Edit3 "${edit3[@]}" '166,202,240'
edit_reads Edit4 "${edit4[@]}" '#A6CAF0'

# Moving to clBlack first means the texts checked after 显示颜色 can only have
# come from the typed RGB text.
step="selecting clBlack"
click "$name_x" "$(row_centre 1)"
edit_reads Edit3 "${edit3[@]}" '0,0,0'
edit_reads Edit4 "${edit4[@]}" '#000000'

step="typing an RGB text"
click "${edit3[@]}"
xdotool key ctrl+a
xdotool type --delay 20 '166,202,240'
edit_reads Edit3 "${edit3[@]}" '166,202,240'

step="showing the typed colour"
click "${button6[@]}"
edit_reads Edit2 "${edit2[@]}" 'D:$F0CAA6  Hex:#A6CAF0'
edit_reads Edit4 "${edit4[@]}" '#A6CAF0'
step="checking the swatch box"
wait_for 30 pixels_are converted "${memo1[*]} $sky_blue" \
    || fail "the swatch box does not show $sky_blue:$last_pixels"
echo "ok: swatch box shows $sky_blue"

# The lookup kind is chosen from its list only: typed characters, BackSpace,
# Ctrl+V, Return, Escape and a middle-click paste change nothing in it.
step="typing into the lookup kind"
click "${combo1[@]}"
xdotool type --delay 20 'xy'
xdotool key BackSpace
printf 'pasted' | xclip -selection clipboard
xdotool key ctrl+v Return Escape
printf 'selected' | xclip -selection primary
xdotool click 2

# Shift+Tab from the lookup text reaches 查询, and Return presses it.
step="looking up a name after typing into the lookup kind"
click "${edit1[@]}"
xdotool key ctrl+a
xdotool type --delay 20 'clSkyBlue'
xdotool key shift+Tab Return
edit_reads Edit2 "${edit2[@]}" '$F0CAA6'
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
click "${combo1[@]}"
xdotool key Down Down
click "${edit1[@]}"
xdotool key ctrl+a
xdotool type --delay 20 '$F0CAA6'
click "${button2[@]}"
edit_reads Edit2 "${edit2[@]}" 'clSkyBlue'

step="closing the window with Alt+F4"
xdotool mousemove $((origin_x + 300)) $((origin_y + 300)) key alt+F4
app_exited() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_for 60 app_exited || fail "Tinctavo still runs after its window was closed"
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "Tinctavo exited with code $status"
echo "ok: Tinctavo exited with code 0 after Alt+F4"
step="done"
