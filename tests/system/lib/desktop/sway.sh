# shellcheck shell=bash disable=SC2034,SC2154 # the kit's variables are shared by its parts and the scripts
# A headless sway, its screen read with grim, and the test's own pointer on it.
# Part of the desktop kit: sourced by desktop.sh, not by the scripts.

# --- sway, headless ------------------------------------------------------------------

# start_sway CONFIG WIDTHxHEIGHT: a headless sway with the given config (one
# output, HEADLESS-1, of that size), drawing in software, on a socket in the
# runtime folder of the run (XDG_RUNTIME_DIR: a private session bus's, see
# on_private_session_bus), with no input device of its own. Sets sway_env,
# the environment of a Wayland client of it (sway_variables: the variables
# it sets), with the cursor theme of make_blank_cursor_theme, and SWAYSOCK
# for swaymsg.
sway_env=() sway_variables=() sway_size=
start_sway() {
    step="starting sway"
    sway_size=$2
    [ -n "${XDG_RUNTIME_DIR:-}" ] || fail "sway needs a runtime folder (XDG_RUNTIME_DIR)"
    make_blank_cursor_theme "$desktop_work/icons"
    start_process sway env -u DISPLAY -u WAYLAND_DISPLAY WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=1 \
        WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman XCURSOR_PATH="$desktop_work/icons" sway -c "$1"
    wait_for 60 sway_ready || fail "sway did not open its sockets"
    # A Wayland socket is named after the first free number; sway's is the
    # only one in this runtime folder.
    local socket
    socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n1)
    SWAYSOCK=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'sway-ipc.*' | head -n1)
    export SWAYSOCK
    wait_for 30 output_is "$sway_size" || fail "sway's output is not $sway_size"
    sway_variables=(WAYLAND_DISPLAY="$socket" XDG_CURRENT_DESKTOP=sway
        XCURSOR_PATH="$desktop_work/icons" XCURSOR_THEME=tinctavo-blank XCURSOR_SIZE=24)
    sway_env=(env -u DISPLAY "${sway_variables[@]}")
}
sway_ready() {
    process_running sway || fail "sway quit at start-up"
    compgen -G "$XDG_RUNTIME_DIR/wayland-*.lock" >/dev/null && compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*" >/dev/null
}
output_is() {
    [ "$(swaymsg -t get_outputs -r 2>/dev/null | /usr/bin/python3 -c '
import json, sys
rect = [o["rect"] for o in json.load(sys.stdin) if o.get("active")][0]
print(rect["width"], rect["height"], sep="x")' 2>/dev/null)" = "$1" ]
}

# make_blank_cursor_theme FOLDER: the cursor theme tinctavo-blank in FOLDER
# (for XCURSOR_PATH), whose cursors are a single transparent pixel, so that
# no screenshot taken where the pointer rests holds the pointer. An Xcursor
# file is a header, a table of contents and one image: little-endian words.
make_blank_cursor_theme() {
    local folder=$1/tinctavo-blank/cursors name
    mkdir -p "$folder"
    # magic, header size, version, one entry: an image (type, nominal size,
    # where it starts); the image: header size, type, nominal size, version,
    # width, height, hot spot, delay, one pixel of 0 (transparent).
    printf '%b' "Xcur$(le32 16)$(le32 0x10000)$(le32 1)$(le32 0xfffd0002)$(le32 24)$(le32 28)$(le32 36)$(le32 0xfffd0002)$(le32 24)$(le32 1)$(le32 1)$(le32 1)$(le32 0)$(le32 0)$(le32 0)$(le32 0)" \
        >"$folder/left_ptr"
    # The names that sway, Qt and slurp ask for; a theme lacking one would
    # leave the client to a visible cursor of its own.
    for name in default arrow top_left_arrow crosshair cross tcross text xterm ibeam pointer hand1 hand2 \
        pointing_hand openhand closedhand grab grabbing all-scroll fleur move not-allowed forbidden wait watch \
        progress left_ptr_watch help question_arrow size_all size_ver size_hor size_bdiag size_fdiag \
        sb_v_double_arrow sb_h_double_arrow ns-resize ew-resize nwse-resize nesw-resize col-resize row-resize \
        split_v split_h whats_this copy alias dnd-none dnd-move dnd-copy dnd-link; do
        ln -s left_ptr "$folder/$name"
    done
}
le32() {
    printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255))
}

# screen_pixel_is X Y R,G,B: the pixel at X,Y of sway's layout, taken with
# grim as it is on the screen, is R,G,B; screen_pixel says what it is.
screen_pixel=
screen_pixel_is() {
    local bytes
    # A binary PPM: "P6", the size, the largest value, then r, g, b.
    read -r -a bytes <<<"$("${sway_env[@]}" grim -g "$1,$2 1x1" -t ppm - 2>/dev/null | tail -c 3 | od -An -tu1)"
    screen_pixel=$(IFS=,; echo "${bytes[*]}")
    [ "$screen_pixel" = "$3" ]
}

# take_wayland_screenshot NAME: the whole screen, taken with grim, kept as
# NAME.ppm (with the run's prefix) for a look afterwards and for
# region_sum_of; sets wayland_shot to it.
wayland_shot=
take_wayland_screenshot() {
    wayland_shot="$desktop_out/$desktop_name-$1.ppm"
    "${sway_env[@]}" grim -t ppm "$wayland_shot"
}
# region_sum_of PPM X Y W H: a checksum of that rectangle of a screenshot.
region_sum_of() {
    /usr/bin/python3 -c '
import hashlib, sys
data = open(sys.argv[1], "rb").read()
# A binary PPM: "P6", width, height, the largest value, one blank, the rows.
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace():
        at += 1
    start = at
    while not data[at:at + 1].isspace():
        at += 1
    fields.append(data[start:at])
at += 1
width = int(fields[1])
x, y, w, h = map(int, sys.argv[2:])
rows = (data[at + ((y + r) * width + x) * 3:at + ((y + r) * width + x + w) * 3] for r in range(h))
print(hashlib.md5(b"".join(rows)).hexdigest())' "$@"
}

# read_sway_window PID [dialog]: the content of the biggest window the
# process PID shows (its main window; with `dialog`, the smallest: a message
# box over it) in sway's layout, in the kit's variables origin_x, origin_y,
# client_width and client_height (so control_point works on it); fails while
# it shows none. Windows have no border in the test's config. sway's tree
# tells where a window is going to be: input reaches it only once sway has
# drawn it there, which the screen shows.
read_sway_window() {
    app_running
    local found
    found=$(swaymsg -t get_tree -r 2>/dev/null | /usr/bin/python3 -c '
import json, sys
def views(node):
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from views(child)
    if node.get("pid") == int(sys.argv[1]) and node.get("visible"):
        yield node
found = sorted(views(json.load(sys.stdin)), key=lambda v: v["rect"]["width"] * v["rect"]["height"])
if found:
    view = found[0] if sys.argv[2] == "dialog" else found[-1]
    r, w = view["rect"], view["window_rect"]
    print(r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"], len(found))' "$1" "${2:-main}") || return 1
    [ -n "$found" ] || return 1
    read -r origin_x origin_y client_width client_height sway_windows <<<"$found"
}
sway_windows=0

# start_virtual_pointer TOOL: the test's own mouse on sway
# (tests/system/portal/virtual-pointer.cpp), plugged in until the end;
# clients started after it see a seat with a pointer.
virtual_pointer_fd='' virtual_pointer_clicks=0
start_virtual_pointer() {
    step="plugging in the virtual pointer"
    mkfifo "$desktop_work/pointer.fifo"
    start_process pointer "${sway_env[@]}" "$1" "$sway_size" "$desktop_work/pointer.fifo"
    exec {virtual_pointer_fd}>"$desktop_work/pointer.fifo"
    wait_for 30 grep -qx ready "$desktop_work/pointer.log" || fail "the virtual pointer did not start"
}
# pointer_click X Y: a left click at X,Y of sway's layout; returns once sway
# has handled it.
pointer_click() {
    process_running pointer || fail "the virtual pointer quit"
    echo "click $1 $2" >&"$virtual_pointer_fd"
    virtual_pointer_clicks=$((virtual_pointer_clicks + 1))
    wait_for 30 pointer_clicked || fail "sway never took the click at $1,$2"
}
pointer_clicked() {
    [ "$(grep -c '^clicked ' "$desktop_work/pointer.log")" -ge "$virtual_pointer_clicks" ]
}
# pointer_click_control NAME [DX DY]: a click on a control of the window
# read_sway_window last found (see control_point).
pointer_click_control() {
    local x y
    read -r x y <<<"$(control_point "$@")"
    pointer_click $((origin_x + x)) $((origin_y + y))
}
