#!/usr/bin/env bash
# Reads Tinctavo the way a screen reader does: through AT-SPI, on a private
# D-Bus session bus of its own (so the accessibility bus it starts is private
# too), with the window on an X server of its own.
#
#   run-screen-reader.sh PATH-TO-TINCTAVO [FOLDER-FOR-LOGS]
#
# Needs dbus-run-session, Xvfb, twm, xdotool, xclip, Debian's at-spi2-core and
# python3-pyatspi (scripts/setup.sh installs them).
set -euo pipefail

app=${1:?usage: run-screen-reader.sh PATH-TO-TINCTAVO [FOLDER-FOR-LOGS]}
out=${2:-$PWD}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
app=$(cd "$(dirname "$app")" && pwd)/$(basename "$app")

# The private session bus: everything below runs inside it, and the bus with
# whatever it started (the accessibility bus and its registry) ends with it.
if [ -z "${TINCTAVO_PRIVATE_BUS:-}" ]; then
    for tool in dbus-run-session dbus-send Xvfb twm xdotool xclip /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
        if ! command -v "$tool" >/dev/null; then
            echo "FAIL: $tool is missing; scripts/setup.sh installs it" >&2
            exit 1
        fi
    done
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null \
        || { echo "FAIL: python3-pyatspi is missing; scripts/setup.sh installs it" >&2; exit 1; }
    # A desktop's own accessibility bus must not be found instead.
    unset AT_SPI_BUS_ADDRESS
    # The accessibility bus puts its socket in the runtime folder; a folder of
    # its own keeps runs side by side (and a desktop's bus) apart.
    runtime=$(mktemp -d)
    status=0
    XDG_RUNTIME_DIR=$runtime TINCTAVO_PRIVATE_BUS=1 dbus-run-session -- bash "${BASH_SOURCE[0]}" "$app" "$out" \
        || status=$?
    rm -rf "$runtime"
    exit "$status"
fi

mkdir -p "$out"
work=$(mktemp -d)
xvfb_pid= wm_pid= app_pid=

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
        for log in app wm xvfb; do
            [ -s "$work/$log.log" ] || continue
            echo "--- $log output:" >&2
            cat "$work/$log.log" >&2
            cp "$work/$log.log" "$out/screen-reader-$log.log"
        done
    fi
    rm -rf "$work"
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display and writes its number to fd 3 once it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb gave no display number" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

LC_ALL=C twm -f "$here/../e2e/twmrc" >"$work/wm.log" 2>&1 &
wm_pid=$!

# The accessibility bus and its registry are started on demand; start them
# before the program, so that it finds them ready when it joins.
a11y_bus=$(dbus-send --session --print-reply=literal --reply-timeout=30000 --dest=org.a11y.Bus \
    /org/a11y/bus org.a11y.Bus.GetAddress | tr -d '[:space:]')
dbus-send --bus="$a11y_bus" --print-reply --reply-timeout=30000 --dest=org.a11y.atspi.Registry \
    /org/a11y/atspi/registry org.a11y.atspi.Registry.GetRegisteredEvents >/dev/null

# Qt speaks AT-SPI only once it finds the accessibility bus; no desktop
# setting turns it on here, so the program is told to keep it on.
(
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../lsan.supp}
    exec "$app"
) >"$work/app.log" 2>&1 &
app_pid=$!

# Debian's pyatspi lives in the system Python, whatever python3 is first on PATH.
/usr/bin/python3 "$here/screen_reader.py" tinctavo "$app_pid"
