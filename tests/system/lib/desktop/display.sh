# shellcheck shell=bash disable=SC2034,SC2154 # the kit's variables are shared by its parts and the scripts
# The X server, the window manager and a headless weston.
# Part of the desktop kit: sourced by desktop.sh, not by the scripts.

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
