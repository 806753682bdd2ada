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

# shellcheck source-path=SCRIPTDIR source=../lib/desktop.sh
source "$here/../lib/desktop.sh"
require_tools dbus-run-session dbus-send Xvfb twm xdotool xclip /usr/libexec/at-spi-bus-launcher /usr/bin/python3
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing; scripts/setup.sh installs it"
require_program "$app"

# Everything below runs inside the private session bus, and the bus with
# whatever it started (the accessibility bus and its registry) ends with it.
on_private_session_bus "${BASH_SOURCE[0]}" "$app" "$out"

desktop_init screen-reader "$out"
start_xvfb 1280x1024
start_wm

start_accessibility_bus

# Qt speaks AT-SPI only once it finds the accessibility bus; no desktop
# setting turns it on here, so the program is told to keep it on.
start_app "$app" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Debian's pyatspi lives in the system Python, whatever python3 is first on PATH.
step="reading the window as a screen reader does"
/usr/bin/python3 "$here/screen_reader.py" tinctavo "$(process_pid app)"
step="done"
