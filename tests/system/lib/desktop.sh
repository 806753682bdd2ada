# shellcheck shell=bash disable=SC2034 # its variables are for the scripts that source it
# The desktop kit of the system tests and the start-up benchmark; source it,
# do not run it. It starts what a run needs (an X server, the window manager,
# a private session bus, a headless compositor, the program) and stops all of
# it again on every way out, waits with a bound and says what it waited for,
# finds the window, reads pixels from the X server's framebuffer and knows
# where the controls are from the form description, src/Unit1.ui.
#
#   source "$(dirname "${BASH_SOURCE[0]}")/../lib/desktop.sh"
#   desktop_init NAME [FOLDER-FOR-SCREENSHOTS-AND-LOGS]
#
# NAME prefixes what a failed run leaves in the folder (NAME-app.log,
# NAME-table.xwd, ...). The variable `step` says what the run is doing; a
# failure names it.

set -euo pipefail

desktop_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
desktop_root=$(cd "$desktop_lib/../../.." && pwd)
desktop_name=
desktop_out=
desktop_work=
# What to undo at the end, last first: one shell command a line.
desktop_cleanups=()
# Background processes by name; each has its output in $desktop_work/NAME.log.
declare -A desktop_pids=()
step="starting"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# require_tools TOOL...: every tool is on PATH (or an executable path).
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing; scripts/setup.sh installs it"
    done
}

# require_program PATH: the program under test exists and runs.
require_program() {
    [ -x "$1" ] || fail "$1 is not an executable"
}

desktop_init() {
    desktop_name=${1:?desktop_init NAME [FOLDER]}
    desktop_out=${2:-$PWD}
    mkdir -p "$desktop_out"
    desktop_work=$(mktemp -d)
    trap desktop_finish EXIT
    trap 'exit 130' INT TERM
}

# on_finish COMMAND...: runs COMMAND at the end, before what was set up
# earlier is stopped and after what comes later.
on_finish() {
    desktop_cleanups+=("$(printf '%q ' "$@")")
}

desktop_finish() {
    local status=$? i log
    for ((i = ${#desktop_cleanups[@]} - 1; i >= 0; --i)); do
        eval "${desktop_cleanups[i]}" || true
    done
    if [ "$status" -ne 0 ]; then
        echo "FAIL while $step" >&2
        for log in "$desktop_work"/*.log; do
            [ -s "$log" ] || continue
            log=${log##*/}
            cp "$desktop_work/$log" "$desktop_out/$desktop_name-$log"
            echo "--- ${log%.log} output (last lines; all in $desktop_out/$desktop_name-$log):" >&2
            tail -n 60 "$desktop_work/$log" >&2
        done
        if compgen -G "$desktop_out/$desktop_name-*.xwd" >/dev/null; then
            echo "Screenshots (XWD): $desktop_out/$desktop_name-*.xwd" >&2
        fi
    fi
    rm -rf "$desktop_work"
    exit "$status"
}

# wait_for SECONDS COMMAND...: retries COMMAND until it succeeds. The bound
# only limits how long a stuck run takes; nothing is asserted about speed.
wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# --- Processes ------------------------------------------------------------------

# start_process NAME COMMAND...: runs COMMAND in the background with its
# output in NAME.log; it is stopped at the end unless stopped before.
start_process() {
    local name=$1
    shift
    "$@" >"$desktop_work/$name.log" 2>&1 &
    desktop_pids[$name]=$!
    on_finish stop_process "$name"
}

process_pid() {
    echo "${desktop_pids[$1]:-}"
}

process_running() {
    local pid=${desktop_pids[$1]:-}
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null
}

# stop_process NAME: asks the process to end, then makes it.
stop_process() {
    local pid=${desktop_pids[$1]:-}
    desktop_pids[$1]=
    [ -n "$pid" ] || return 0
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        local _
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
}

# wait_for_exit NAME SECONDS: waits for the process to end by itself and
# sets exit_status to its status; fails when it still runs after SECONDS.
exit_status=
wait_for_exit() {
    local name=$1 pid=${desktop_pids[$1]:-}
    wait_for "$2" process_ended "$name" || return 1
    exit_status=0
    wait "$pid" || exit_status=$?
    desktop_pids[$name]=
}
process_ended() {
    ! process_running "$1"
}

# --- The X server and the window manager -------------------------------------------

# start_xvfb WIDTHxHEIGHT: an X server of its own at depth 24. Xvfb chooses
# a free display itself and writes its number to fd 3 once it accepts
# clients, so runs side by side cannot race for a number. -fbdir keeps the
# screen in an XWD file, $screen: a copy of it is a screenshot.
screen=
start_xvfb() {
    local size=$1
    step="starting Xvfb"
    mkdir -p "$desktop_work/fb"
    start_process xvfb Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -fbdir "$desktop_work/fb" \
        3>"$desktop_work/display"
    wait_for 20 display_ready || fail "Xvfb gave no display number"
    DISPLAY=":$(head -n1 "$desktop_work/display")"
    export DISPLAY
    screen="$desktop_work/fb/Xvfb_screen0"
}
display_ready() {
    process_running xvfb || fail "Xvfb did not start"
    [ -s "$desktop_work/display" ]
}

# start_wm: twm with the set-up beside this file (Alt+F4 closes a window).
start_wm() {
    step="starting twm"
    start_process wm env LC_ALL=C twm -f "$desktop_lib/twmrc"
}

# --- A private session bus ----------------------------------------------------------

# on_private_session_bus SCRIPT ARG...: unless already inside one, runs the
# script again on a D-Bus session bus of its own with a runtime folder of its
# own, so that whatever the run starts on the bus (the accessibility bus and
# its registry) is private too and ends with it; exits with its status.
on_private_session_bus() {
    [ -z "${TINCTAVO_PRIVATE_BUS:-}" ] || return 0
    require_tools dbus-run-session
    # A desktop's own accessibility bus must not be found instead.
    unset AT_SPI_BUS_ADDRESS
    local runtime status=0
    runtime=$(mktemp -d)
    XDG_RUNTIME_DIR=$runtime TINCTAVO_PRIVATE_BUS=1 dbus-run-session -- bash "$@" || status=$?
    rm -rf "$runtime"
    exit "$status"
}

# start_accessibility_bus: the accessibility bus and its registry, which
# start on demand; started before anyone joins them, so that the program and
# a screen reader find them ready.
start_accessibility_bus() {
    step="starting the accessibility bus"
    local bus
    bus=$(dbus-send --session --print-reply=literal --reply-timeout=30000 --dest=org.a11y.Bus \
        /org/a11y/bus org.a11y.Bus.GetAddress | tr -d '[:space:]')
    dbus-send --bus="$bus" --print-reply --reply-timeout=30000 --dest=org.a11y.atspi.Registry \
        /org/a11y/atspi/registry org.a11y.atspi.Registry.GetRegisteredEvents >/dev/null
}

# --- A headless Wayland compositor --------------------------------------------------

# start_weston: a headless weston on a socket of its own in a runtime folder
# of its own; it logs every request its clients make (WAYLAND_DEBUG=server)
# to weston.log. Sets wayland_env: the environment of a client of it, with
# nothing of the desktop the run may be in (no X display, no session bus, no
# other compositor). Widgets draw into shared memory; without a client buffer
# integration Qt does not open Mesa's EGL for nothing, whose software driver,
# unloaded at exit, leaves allocations LeakSanitizer can no longer name.
weston_runtime='' weston_socket='' weston_log=''
wayland_env=()
start_weston() {
    step="starting weston"
    weston_runtime="$desktop_work/runtime"
    mkdir -m 700 "$weston_runtime"
    weston_socket=tinctavo-wayland-$$
    weston_log="$desktop_work/weston.log"
    start_process weston env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$weston_runtime" \
        WAYLAND_DEBUG=server weston --backend=headless-backend.so --socket="$weston_socket" \
        --no-config --idle-time=0 --width=1280 --height=1024
    wait_for 60 weston_ready || fail "weston did not open its socket"
    wayland_env=(env -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_SOCKET
        XDG_RUNTIME_DIR="$weston_runtime" WAYLAND_DISPLAY="$weston_socket" QT_QPA_PLATFORM=wayland
        QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none)
}
weston_ready() {
    process_running weston || fail "weston quit at start-up"
    [ -S "$weston_runtime/$weston_socket" ]
}

# --- An ordinary user ----------------------------------------------------------------

# as_ordinary_user SCRIPT ARG... FOLDER-FOR-LOGS: sway refuses to run as root,
# and so does much of a desktop session. Run as root (as the test command
# is), the script runs again as a user made for this run only, with a home,
# a temporary folder and everything it reads in one folder of its own: the
# kit, the script's folder, src/Unit1.ui and tests/lsan.supp, and a copy of
# each argument that is a file (the programs under test), since the checkout
# may lie where only root can read. The last argument is the folder for logs:
# the run writes into a folder of its own, whose files are copied there at
# the end. Every process of the user is stopped at the end, on every way
# out, and the user and the folder are removed. Run as anyone else, returns
# and the script goes on as that user.
as_ordinary_user() {
    [ "$(id -u)" -eq 0 ] || return 0
    require_tools useradd userdel setpriv
    # A desktop's programs share memory through /dev/shm, which every Debian
    # system opens to every user; a chroot with a bare /dev does not.
    [ "$(stat -c %a /dev/shm 2>/dev/null)" = 1777 ] \
        || fail "/dev/shm is not open to every user (mode $(stat -c %a /dev/shm 2>/dev/null)): the run's user could not share memory with sway"
    local script=$1 out=${*: -1} args=("${@:2:$#-2}")
    # In /tmp, which anyone may pass through, whatever TMPDIR root has.
    ordinary_home=$(mktemp -d /tmp/tinctavo-user.XXXXXX)
    ordinary_user=tinctavo-$$-$RANDOM
    trap ordinary_user_finish EXIT
    trap 'exit 130' INT TERM
    useradd --system --user-group --no-create-home --home-dir "$ordinary_home/home" \
        --shell /usr/sbin/nologin "$ordinary_user"
    mkdir -p "$ordinary_home"/{home,tmp,out,bin,tree/tests,tree/src}
    cp -r "$desktop_root/tests/system" "$ordinary_home/tree/tests/"
    cp "$desktop_root/tests/lsan.supp" "$ordinary_home/tree/tests/"
    cp "$desktop_root/src/Unit1.ui" "$ordinary_home/tree/src/"
    local i
    for i in "${!args[@]}"; do
        if [ -f "${args[i]}" ]; then
            cp "${args[i]}" "$ordinary_home/bin/"
            args[i]=$ordinary_home/bin/$(basename "${args[i]}")
        fi
    done
    script=$(cd "$(dirname "$script")" && pwd)/$(basename "$script")
    script=$ordinary_home/tree/${script#"$desktop_root"/}
    chown -R "$ordinary_user:$ordinary_user" "$ordinary_home"
    mkdir -p "$out"
    local status=0
    # In the background, waited for: a signal to this shell then ends the
    # wait at once, and the finish trap stops the run, not only the run's end.
    env -u XDG_RUNTIME_DIR -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY \
        HOME="$ordinary_home/home" TMPDIR="$ordinary_home/tmp" USER="$ordinary_user" LOGNAME="$ordinary_user" \
        setpriv --reuid="$ordinary_user" --regid="$ordinary_user" --init-groups -- \
        bash "$script" "${args[@]}" "$ordinary_home/out" &
    wait $! || status=$?
    cp -r "$ordinary_home/out/." "$out/" 2>/dev/null || true
    # The run named its own folder, which goes with the user.
    [ "$status" -eq 0 ] || echo "(The run's logs and screenshots are in $out.)" >&2
    exit "$status"
}
ordinary_user_finish() {
    local status=$? pids pid _
    # The user's processes are the run's: whatever a bus or a compositor
    # started and nothing stopped is found by owner.
    for _ in $(seq 50); do
        pids=()
        for pid in /proc/[0-9]*; do
            [ "$(stat -c %U "$pid" 2>/dev/null)" = "$ordinary_user" ] && pids+=("${pid#/proc/}")
        done
        [ "${#pids[@]}" -gt 0 ] || break
        kill "${pids[@]}" 2>/dev/null || true
        sleep 0.1
    done
    [ "${#pids[@]}" -eq 0 ] || kill -KILL "${pids[@]}" 2>/dev/null || true
    userdel "$ordinary_user" 2>/dev/null || userdel -f "$ordinary_user" || true
    rm -rf "$ordinary_home"
    exit "$status"
}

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

# wayland_clipboard_is EXPECTED: the sway session's clipboard, read with
# wl-paste, holds EXPECTED; `clipboard` says what it holds.
wayland_clipboard_is() {
    clipboard=$("${sway_env[@]}" wl-paste --no-newline 2>/dev/null) || clipboard="(nothing)"
    [ "$clipboard" = "$1" ]
}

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

app_running() {
    process_running app || fail "$app_name quit unexpectedly"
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

# --- tinctavo --pick --------------------------------------------------------------------

# start_pick_command APP OPTION [VARIABLE=VALUE...]: `APP OPTION` (--pick,
# --pick=web, ...) in the background as the process "pick", with its
# standard output in $pick_output. Every process it leaves behind to serve
# the clipboard is stopped at the end too.
pick_output=
start_pick_command() {
    local app=$1 option=$2
    shift 2
    step="starting $(basename "$app") $option"
    pick_output=$desktop_work/pick.out
    start_process pick env "$@" sh -c 'exec "$0" "$1" >"$2"' "$app" "$option" "$pick_output"
    on_finish pkill -f -- "$app --pick"
}

# pick_ends STATUS OUTPUT: the pick command returned STATUS having printed
# OUTPUT.
pick_ends() {
    wait_for_exit pick 30 || fail "tinctavo --pick did not return"
    [ "$exit_status" -eq "$1" ] \
        || fail "tinctavo --pick returned $exit_status, expected $1: $(cat "$desktop_work/pick.log")"
    [ "$(cat "$pick_output")" = "$2" ] || fail "tinctavo --pick printed '$(cat "$pick_output")', expected '$2'"
}

# pick_server_running APP: a process `APP --pick` left behind still serves
# the clipboard; pick_server_gone APP: none does.
pick_server_running() {
    pgrep -f -- "$1 --pick" >/dev/null
}
pick_server_gone() {
    ! pick_server_running "$1"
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

# --- Pointer, keyboard, clipboard -------------------------------------------------------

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

# selection_is SELECTION EXPECTED: the X selection (clipboard or primary)
# holds EXPECTED; `clipboard` says what it holds.
clipboard=
selection_is() {
    app_running
    clipboard=$(xclip -o -selection "$1" 2>/dev/null) || clipboard="(nothing)"
    [ "$clipboard" = "$2" ]
}
clipboard_is() {
    selection_is clipboard "$1"
}

# edit_reads NAME EXPECTED: copies the whole text of the edit NAME to the
# clipboard with the keys a person would use and compares it.
edit_reads() {
    step="reading $1"
    click_control "$1"
    xdotool key ctrl+a ctrl+c
    wait_for 15 clipboard_is "$2" || fail "$1 holds '$clipboard', expected '$2'"
    echo "ok: $1 = '$2'"
}

read_form
