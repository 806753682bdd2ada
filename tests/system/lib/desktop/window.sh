# shellcheck shell=bash disable=SC2034,SC2154 # the kit's variables are shared by its parts and the scripts
# The program on the X server: its window, its place, and the pixels of the
# screen read from Xvfb's framebuffer.
# Part of the desktop kit: sourced by desktop.sh, not by the scripts.

# --- The program ----------------------------------------------------------------------

# start_app PATH [VARIABLE=VALUE...]: the program as a person starts it on
# the X server: Qt picks its X11 platform from DISPLAY. A sanitizer build
# reports the system libraries' leaks that tests/lsan.supp lists unless the
# caller already chose its own leak options.
app_name=program
start_app() {
    local app=$1
    shift
    app_name=$(basename "$app")
    step="starting $app_name"
    start_process app env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
        LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$desktop_root/tests/lsan.supp}" "$@" "$app"
}

# start_framed_app PATH: the program on an X server of its own (1280x1024)
# under twm, its window found and framed.
start_framed_app() {
    start_xvfb 1280x1024
    start_wm
    start_app "$1"
    find_window 60
    wait_for_frame
}

app_running() {
    process_running app || fail "$app_name quit unexpectedly"
}

# start_window_run NAME FOLDER PROGRAM [HELPER...]: the usual start of a run
# on X: checks the tools and programs, starts an X server, the window manager
# and PROGRAM, and waits until the window manager has framed its window.
# HELPERs are the other programs the run starts itself.
start_window_run() {
    local name=$1 out=$2 app=$3 helper
    shift 3
    require_tools Xvfb twm xdotool xwininfo xprop xclip od
    require_program "$app"
    for helper in "$@"; do require_program "$helper"; done
    desktop_init "$name" "$out"
    start_framed_app "$app"
}

# find_window SECONDS: waits for the visible window titled "Tinctavo" and
# sets `window` to its X id.
window=
find_window() {
    step="waiting for the main window"
    wait_for "$1" window_shown || fail "no visible window named Tinctavo"
}
window_shown() {
    app_running
    window=$(xdotool search --onlyvisible --name '^Tinctavo$' 2>/dev/null | head -n1) || true
    [ -n "$window" ]
}

# boxes_shown COUNT: the program shows COUNT windows beside its main one
# (tooltips do not count).
boxes_shown() {
    app_running
    local id count=0
    for id in $(xdotool search --onlyvisible --pid "$(process_pid app)" 2>/dev/null); do
        [ "$id" != "$window" ] || continue
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP || count=$((count + 1))
    done
    [ "$count" -eq "$1" ]
}

# message_box_says TEXT AFTER: waits for the one message box shown AFTER
# something, checks that it says TEXT and closes it with Return. Ctrl+C
# copies a message box's title, text and buttons; the clipboard is set
# first, so that what it held before cannot pass for the message (and a
# clipboard owner that never answers cannot stall the reading).
message_box_says() {
    step="reading the message box $2"
    wait_for 15 boxes_shown 1 || fail "no message box $2"
    printf 'old' | xclip -selection clipboard
    xdotool key ctrl+c
    wait_for 15 clipboard_holds "$1" || fail "the message box $2 says '$clipboard'"
    xdotool key Return
    wait_for 15 boxes_shown 0 || fail "the message box $2 stayed"
}

# read_client_area: the window's client area on the screen: its corner
# (origin_x, origin_y), its size, and its place in its parent. (xdotool
# getwindowgeometry is not used for it: the Debian 12 xdotool adds the
# frame's offset a second time for a reparented window.)
origin_x='' origin_y='' client_width='' client_height='' relative_x='' relative_y=''
read_client_area() {
    app_running
    local info
    info=$(xwininfo -id "$window" 2>/dev/null) || return 1
    origin_x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    origin_y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    client_width=$(sed -n 's/^ *Width: *//p' <<<"$info")
    client_height=$(sed -n 's/^ *Height: *//p' <<<"$info")
    relative_x=$(sed -n 's/^ *Relative upper-left X: *//p' <<<"$info")
    relative_y=$(sed -n 's/^ *Relative upper-left Y: *//p' <<<"$info")
    [ -n "$origin_x" ] && [ -n "$origin_y" ]
}
# read_origin: the same once the window manager has put the window in its
# frame, which is also when Alt+F4 first reaches it.
read_origin() {
    read_client_area && [ $((relative_x + relative_y)) -gt 0 ]
}
wait_for_frame() {
    wait_for 30 read_origin || fail "the window manager never framed the window"
}

# frame_is_centred SCREEN-WIDTH SCREEN-HEIGHT SLACK: the window manager has
# framed the window, and the frame (the window's ancestor just below the
# root, border included) has its centre within SLACK X pixels of the
# screen's; frame_outside says where the frame is.
frame_outside=
frame_is_centred() {
    app_running
    local id=$window tree parent root info
    frame_outside="not framed yet"
    while :; do
        tree=$(xwininfo -tree -id "$id" 2>/dev/null) || return 1
        parent=$(sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$tree")
        root=$(sed -n 's/^ *Root window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$tree")
        [ "$parent" = "$root" ] && break
        id=$parent
    done
    [ "$id" != "$window" ] || return 1
    info=$(xwininfo -id "$id" 2>/dev/null) || return 1
    local x y w h b
    x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/^ *Width: *//p' <<<"$info")
    h=$(sed -n 's/^ *Height: *//p' <<<"$info")
    b=$(sed -n 's/^ *Border width: *//p' <<<"$info")
    # xwininfo gives the outer corner of the border, and the size inside it.
    frame_outside="$((w + 2 * b))x$((h + 2 * b)) at $x,$y"
    # Twice the centre's offset, so that halves stay whole.
    local dx=$((2 * x + w + 2 * b - $1)) dy=$((2 * y + h + 2 * b - $2))
    awk -v dx="${dx#-}" -v dy="${dy#-}" -v slack="$3" 'BEGIN { exit !(dx <= 2 * slack && dy <= 2 * slack) }'
}

# --- Screenshots and pixels -------------------------------------------------------------

# The XWD header is 25 big-endian 32-bit fields; the pixels follow it and the
# colour map. At depth 24 Xvfb stores a pixel in 4 bytes, blue first.
pixels_start='' bytes_per_line=''
read_screen_layout() {
    local header
    read -r -a header <<<"$(od -An -tu1 -v -N 100 "$screen" | tr -s ' \n' '  ')"
    field() {
        local i=$(($1 * 4))
        echo $(((header[i] << 24) | (header[i + 1] << 16) | (header[i + 2] << 8) | header[i + 3]))
    }
    if [ "$(field 11)" -ne 32 ] || [ "$(field 7)" -ne 0 ] || [ "$(field 14)" -ne $((0xff0000)) ]; then
        fail "unexpected Xvfb framebuffer layout"
    fi
    pixels_start=$(($(field 0) + $(field 19) * 12))
    bytes_per_line=$(field 12)
}

# take_screenshot: copies the screen to $shot, which the readers below read.
shot=
take_screenshot() {
    [ -n "$pixels_start" ] || read_screen_layout
    shot="$desktop_work/shot.xwd"
    cp "$screen" "$shot"
}

# pixel_of X Y: "r,g,b" of the last screenshot at X pixels X,Y from the
# client area's corner.
pixel_of() {
    local offset=$((pixels_start + (origin_y + $2) * bytes_per_line + (origin_x + $1) * 4))
    local bytes
    read -r -a bytes <<<"$(od -An -tu1 -v -j "$offset" -N 3 "$shot")"
    echo "${bytes[2]},${bytes[1]},${bytes[0]}"
}

# pixels_are NAME "X Y R,G,B"...: takes a screenshot and compares the points,
# keeping the screenshot as NAME.xwd (with the run's prefix) for a look
# afterwards; last_pixels says what was seen.
last_pixels=
pixels_are() {
    app_running
    local name=$1 point x y expected actual ok=0
    shift
    take_screenshot
    cp "$shot" "$desktop_out/$desktop_name-$name.xwd"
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
# rectangle of the client area.
region_sum() {
    local row
    for ((row = $2; row < $2 + $4; ++row)); do
        od -An -tx1 -v -j $((pixels_start + (origin_y + row) * bytes_per_line + (origin_x + $1) * 4)) \
            -N $(($3 * 4)) "$shot"
    done | md5sum
}
