#!/usr/bin/env bash
# Starts Tinctavo on an X server of its own under twm at a given Qt scale
# factor and checks that the framed window, title bar and border included,
# sits in the middle of the screen.
#
#   run-centre-e2e.sh PATH-TO-TINCTAVO [FOLDER-FOR-LOGS] [SCALE]
#
# Needs Xvfb, twm, xdotool, xwininfo and awk (scripts/setup.sh installs them).
set -euo pipefail

app=${1:?usage: run-centre-e2e.sh PATH-TO-TINCTAVO [FOLDER-FOR-LOGS] [SCALE]}
out=${2:-$PWD}
qt_scale=${3:-1}

# shellcheck source-path=SCRIPTDIR source=../lib/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/desktop.sh"
require_tools Xvfb twm xdotool xwininfo awk
require_program "$app"
desktop_init "centre-$qt_scale" "$out"

start_xvfb 2560x1600
start_wm
# Only the one scale factor given: none of the desktop's own.
unset QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
start_app "$app" QT_SCALE_FACTOR="$qt_scale"
find_window 60

# The program places its window on whole pixels of its own, SCALE X pixels
# each: the centre may be off by that much, never more.
slack=$(awk -v s="$qt_scale" 'BEGIN { print (s > 1 ? s : 1) }')
step="checking that the framed window is centred at scale $qt_scale"
wait_for 30 frame_is_centred 2560 1600 "$slack" \
    || fail "at scale $qt_scale the framed window ($frame_outside) is not centred on the 2560x1600 screen"
# Once centred it stays there: a late re-centring would show here.
sleep 1
frame_is_centred 2560 1600 "$slack" \
    || fail "at scale $qt_scale the framed window moved off centre ($frame_outside)"
echo "ok: at scale $qt_scale the framed window ($frame_outside) is centred on the screen"
step="done"
