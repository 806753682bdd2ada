#!/usr/bin/env bash
# Tinctavo on Wayland: a headless weston of its own (private XDG_RUNTIME_DIR
# and socket, no input, no screen) and Qt's Wayland platform plugin.
#
#   run-wayland.sh PATH-TO-TINCTAVO PATH-TO-WINDOW-TESTS [FOLDER-FOR-LOGS]
#
# 1. The program itself maps a toplevel window titled "Tinctavo": the
#    compositor's own protocol log shows the title set, the first configure
#    acknowledged and a buffer attached after it.
# 2. The window tests' Wayland case shows the same window in-process, asks it
#    to close as the compositor would, and sees the event loop end with 0.
#
# Needs weston and qt6-wayland (scripts/setup.sh installs them).
set -euo pipefail

app=${1:?usage: run-wayland.sh PATH-TO-TINCTAVO PATH-TO-WINDOW-TESTS [FOLDER-FOR-LOGS]}
window_tests=${2:?usage: run-wayland.sh PATH-TO-TINCTAVO PATH-TO-WINDOW-TESTS [FOLDER-FOR-LOGS]}
out=${3:-$PWD}

command -v weston >/dev/null || { echo "FAIL: weston is missing; scripts/setup.sh installs it" >&2; exit 1; }
[ -x "$app" ] || { echo "FAIL: $app is not an executable" >&2; exit 1; }
mkdir -p "$out"

runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=tinctavo-wayland-$$
weston_pid= app_pid=
step="starting weston"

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
    stop_process "$weston_pid"
    if [ "$status" -ne 0 ]; then
        echo "FAIL while $step" >&2
        for log in app tests weston; do
            [ -s "$runtime/$log.log" ] || continue
            cp "$runtime/$log.log" "$out/wayland-$log.log"
            echo "--- $log output (last lines; all in $out/wayland-$log.log):" >&2
            tail -n 40 "$runtime/$log.log" >&2
        done
    fi
    rm -rf "$runtime"
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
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

# Nothing of the desktop the tests may run in leaks in: no X display, no
# session bus, no other compositor.
wayland_env=(env -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_SOCKET
    XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland)

# The compositor logs every request its clients make (WAYLAND_DEBUG=server).
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DEBUG=server \
    weston --backend=headless-backend.so --socket="$socket" --no-config --idle-time=0 \
    --width=1280 --height=1024 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
weston_ready() {
    kill -0 "$weston_pid" 2>/dev/null || fail "weston quit at start-up"
    [ -S "$runtime/$socket" ]
}
wait_for 60 weston_ready || fail "weston did not open its socket"
echo "ok: weston runs headless on $runtime/$socket"

step="starting Tinctavo on Wayland"
"${wayland_env[@]}" "$app" >"$runtime/app.log" 2>&1 &
app_pid=$!

# Mapped: after the title is set, the first configure is acknowledged and a
# buffer attached; the next commit then maps the window.
mapped() {
    kill -0 "$app_pid" 2>/dev/null || fail "Tinctavo quit on Wayland"
    awk '/xdg_toplevel@[0-9]+\.set_title\("Tinctavo"\)/ { titled = 1 }
         titled && /xdg_surface@[0-9]+\.ack_configure\(/ { acked = 1 }
         acked && /wl_surface@[0-9]+\.attach\(wl_buffer@/ { attached = 1 }
         attached && /wl_surface@[0-9]+\.commit\(\)/ { found = 1; exit }
         END { exit !found }' "$runtime/weston.log"
}
step="waiting for the window to map"
wait_for 60 mapped || fail "no toplevel titled \"Tinctavo\" was mapped"
echo "ok: Tinctavo mapped a toplevel window titled \"Tinctavo\""
# The compositor has no input to close the window with; the program is ended
# here, and closing is checked in-process below.
stop_process "$app_pid"
app_pid=
# What Qt said, for the log: a missing plugin or a refused connection would
# already have ended the program above, and notes about OpenGL depend on the
# machine's drivers, which a widget window does not need.
if [ -s "$runtime/app.log" ]; then
    echo "--- Tinctavo's output on Wayland:"
    cat "$runtime/app.log"
fi

step="running the window's Wayland test"
status=0
"${wayland_env[@]}" "$window_tests" --gtest_filter='WindowOnWayland.*' >"$runtime/tests.log" 2>&1 || status=$?
cat "$runtime/tests.log"
[ "$status" -eq 0 ] || fail "the window's Wayland test failed (exit status $status)"
grep -q '^\[  PASSED  \] 1 test' "$runtime/tests.log" || fail "the window's Wayland test did not run"
grep -q 'SKIPPED' "$runtime/tests.log" && fail "the window's Wayland test was skipped"
echo "ok: the window closed cleanly and the event loop ended with 0"

step="stopping weston"
kill -0 "$weston_pid" 2>/dev/null || fail "weston died during the run"
echo "ok: all Wayland checks passed"
