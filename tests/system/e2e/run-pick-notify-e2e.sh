#!/usr/bin/env bash
# `tinctavo --pick` run as a keyboard shortcut runs it, with no terminal to
# read standard error in: a real notification service, dunst, on a private
# session bus and an X server of its own, receives what the pick did. A pick
# of clSkyBlue with --pick=name tells the name it copied, with a swatch of the
# colour; a pick of a colour no constant has tells why nothing was copied.
# dunst runs a script for each notification it shows, which writes down what
# it was given; dbus-monitor shows the swatch's pixels in the message.
#
#   run-pick-notify-e2e.sh PATH-TO-TINCTAVO [FOLDER-FOR-LOGS]
#
# Needs Xvfb, twm, xdotool, xsetroot, dunst, dbus-monitor and dbus-send
# (scripts/setup.sh installs them).
set -euo pipefail

app=${1:?usage: run-pick-notify-e2e.sh PATH-TO-TINCTAVO [FOLDER-FOR-LOGS]}
out=${2:-$PWD}

# shellcheck source-path=SCRIPTDIR source=../lib/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/desktop.sh"
on_private_session_bus "$0" "$@"
require_tools Xvfb twm xdotool xsetroot dunst dbus-monitor dbus-send pgrep
require_program "$app"
desktop_init pick-notify-e2e "$out"

start_xvfb 1024x768
start_wm

# --- dunst, writing down each notification it shows -------------------------------------

step="starting dunst"
notified=$desktop_work/notified.txt
cat >"$desktop_work/note.sh" <<'NOTE'
#!/bin/sh
# dunst calls this with the notification's app name, summary, body, icon and
# urgency; one line each, and a line "--" after them.
printf '%s\n' "$1" "$2" "$3" "--" >>"$NOTIFIED"
NOTE
chmod +x "$desktop_work/note.sh"
cat >"$desktop_work/dunstrc" <<CONFIG
[global]
    always_run_script = true
[tinctavo]
    appname = Tinctavo
    script = $desktop_work/note.sh
CONFIG
NOTIFIED=$notified start_process dunst dunst -config "$desktop_work/dunstrc"
service_owned() {
    process_running dunst || fail "dunst did not start"
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.freedesktop.Notifications 2>/dev/null | grep -q 'boolean true'
}
wait_for 30 service_owned || fail "dunst did not take org.freedesktop.Notifications on the bus"

step="starting dbus-monitor"
start_process monitor dbus-monitor --session "interface='org.freedesktop.Notifications',member='Notify'"
monitoring() {
    grep -q NameAcquired "$desktop_work/monitor.log"
}
wait_for 30 monitoring || fail "dbus-monitor did not start"

# --- The picks ---------------------------------------------------------------------------

# The screen all one colour, so that any click picks it.
overlay_shown() {
    [ -n "$(xdotool search --onlyvisible --name '^屏幕取色$' 2>/dev/null)" ]
}
# pick_on COLOUR OPTION: `tinctavo OPTION` with the screen all COLOUR,
# clicked once its frozen desktop shows.
pick_on() {
    step="filling the screen with $1"
    xsetroot -solid "$1"
    start_pick_command "$app" "$2"
    step="waiting for the frozen desktop of tinctavo $2"
    wait_for 30 overlay_shown || fail "no frozen desktop after tinctavo $2"
    xdotool mousemove 500 400 click 1
}
notified_with() {
    grep -qxF "$1" "$notified" 2>/dev/null
}
# told SUMMARY BODY: dunst was given a notification of Tinctavo's with this
# summary and body, in that order.
told() {
    wait_for 30 notified_with "$2" || fail "dunst was given no notification '$2': $(cat "$notified" 2>/dev/null)"
    grep -A2 -xF Tinctavo "$notified" | grep -A1 -xF "$1" | grep -qxF "$2" \
        || fail "dunst was not given '$1' with '$2': $(cat "$notified")"
}
# swatch_sent RR GG BB: a Notify call carried an image-data hint whose pixels
# are the colour (dbus-monitor prints bytes in lowercase hex).
swatch_sent() {
    tr -s ' \n' ' ' <"$desktop_work/monitor.log" | grep -qE "image-data.*array of bytes \\[ ($1 $2 $3 ){16}"
}

pick_on '#A6CAF0' --pick=name
step="picking clSkyBlue with tinctavo --pick=name"
pick_ends 0 "$(printf '$F0CAA6\t#A6CAF0\t166,202,240\tclSkyBlue\t0.00')"
told "屏幕取色：已复制到剪贴板" clSkyBlue
swatch_sent a6 ca f0 || fail "the notification carried no swatch of #A6CAF0: $(cat "$desktop_work/monitor.log")"
echo "ok: the pick of clSkyBlue told dunst 'clSkyBlue', with a swatch of the colour"

pick_on '#123457' --pick=name
step="picking #123457, which no constant has, with tinctavo --pick=name"
pick_ends 1 "$(printf '$573412\t#123457\t18,52,87\tclWebMidnightBlue\t11.74')"
told "屏幕取色：未复制" "#123457 has no constant name: no table entry has exactly this colour"
swatch_sent 12 34 57 || fail "the notification carried no swatch of #123457: $(cat "$desktop_work/monitor.log")"
echo "ok: the pick of #123457 told dunst why nothing was copied, with a swatch of the colour"
step="done"
