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

# shellcheck source-path=SCRIPTDIR source=../lib/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/desktop.sh"
require_tools weston
require_program "$app"
desktop_init wayland "$out"

start_weston
echo "ok: weston runs headless on $weston_runtime/$weston_socket"

step="starting Tinctavo on Wayland"
start_process app "${wayland_env[@]}" "$app"

# Mapped: after the title is set, the first configure is acknowledged and a
# buffer attached; the next commit then maps the window.
mapped() {
    process_running app || fail "Tinctavo quit on Wayland"
    awk '/xdg_toplevel@[0-9]+\.set_title\("Tinctavo"\)/ { titled = 1 }
         titled && /xdg_surface@[0-9]+\.ack_configure\(/ { acked = 1 }
         acked && /wl_surface@[0-9]+\.attach\(wl_buffer@/ { attached = 1 }
         attached && /wl_surface@[0-9]+\.commit\(\)/ { found = 1; exit }
         END { exit !found }' "$weston_log"
}
step="waiting for the window to map"
wait_for 60 mapped || fail "no toplevel titled \"Tinctavo\" was mapped"
echo "ok: Tinctavo mapped a toplevel window titled \"Tinctavo\""
# The compositor has no input to close the window with; the program is ended
# here, and closing is checked in-process below.
stop_process app
# What Qt said, for the log: a missing plugin or a refused connection would
# already have ended the program above, and notes about OpenGL depend on the
# machine's drivers, which a widget window does not need.
if [ -s "$desktop_work/app.log" ]; then
    echo "--- Tinctavo's output on Wayland:"
    cat "$desktop_work/app.log"
fi

step="running the window's Wayland test"
status=0
"${wayland_env[@]}" "$window_tests" --gtest_filter='WindowOnWayland.*' >"$desktop_work/tests.log" 2>&1 || status=$?
cat "$desktop_work/tests.log"
[ "$status" -eq 0 ] || fail "the window's Wayland test failed (exit status $status)"
grep -q '^\[  PASSED  \] 1 test' "$desktop_work/tests.log" || fail "the window's Wayland test did not run"
grep -q 'SKIPPED' "$desktop_work/tests.log" && fail "the window's Wayland test was skipped"
echo "ok: the window closed cleanly and the event loop ended with 0"

step="stopping weston"
process_running weston || fail "weston died during the run"
echo "ok: all Wayland checks passed"
