#!/usr/bin/env bash
# Uses Tinctavo as a blind user does: with Debian's Orca screen reader and
# the keyboard alone (real X key presses from xdotool), and checks what Orca
# says, read from Orca's debug log. Everything runs on a private D-Bus session
# bus, an X server, accessibility bus and speech server of its own; Orca runs
# under a process name of its own with its own settings, so no other Orca is
# touched.
#
#   run-orca.sh PATH-TO-TINCTAVO [FOLDER-FOR-LOGS] [STEPS]
#
# STEPS is the script of what to do (orca-steps.sh unless given); the
# benchmark in bench/screen-reader gives its own.
#
# Needs dbus-run-session, Xvfb, twm, xdotool, Debian's at-spi2-core, orca and
# speech-dispatcher (scripts/setup.sh installs them). Orca's speech is left in
# FOLDER-FOR-LOGS/orca-speech.txt, and the logs of a failed run beside it.
set -euo pipefail

app=${1:?usage: run-orca.sh PATH-TO-TINCTAVO [FOLDER-FOR-LOGS] [STEPS]}
out=${2:-$PWD}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
steps=$(cd "$(dirname "${3:-$here/orca-steps.sh}")" && pwd)/$(basename "${3:-orca-steps.sh}")
app=$(cd "$(dirname "$app")" && pwd)/$(basename "$app")

# shellcheck source-path=SCRIPTDIR source=../lib/desktop.sh
source "$here/../lib/desktop.sh"
require_tools dbus-run-session dbus-send Xvfb twm xdotool speech-dispatcher /usr/bin/orca \
    /usr/libexec/at-spi-bus-launcher /usr/bin/python3
require_program "$app"

on_private_session_bus "${BASH_SOURCE[0]}" "$app" "$out" "$steps"

desktop_init orca "$out"

# A home of its own: Orca, speech-dispatcher and GLib keep their settings
# there, and nothing of the user's is read or written.
export HOME=$desktop_work/home XDG_CONFIG_HOME=$desktop_work/home/.config \
    XDG_DATA_HOME=$desktop_work/home/.local/share XDG_CACHE_HOME=$desktop_work/home/.cache \
    GSETTINGS_BACKEND=memory
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"

# ------------------------------------------------------- the transcript --

transcript=$desktop_work/orca-debug.log
said_before=0

# What Orca has said so far, one utterance a line, each after the clock
# time Orca logged it at and a tab.
spoken_with_times() {
    sed -nE "s/^([0-9:.]*).*SPEECH OUTPUT: '(.*)'( voice=[^{ ]*)?( *\[?\{.*\}\]?)? *$/\1\t\2/p" "$transcript" 2>/dev/null || true
}
# What Orca has said so far, one utterance a line.
spoken() {
    spoken_with_times | cut -f2-
}
save_speech() {
    spoken >"$out/orca-speech.txt"
}
on_finish save_speech

# Remembers how much Orca has said; the waits below look only after it.
mark() {
    said_before=$(spoken | wc -l)
}

# What Orca has said since the mark.
since_mark() {
    spoken | tail -n +"$((said_before + 1))"
}

# said_at PATTERN: when (seconds since the epoch) Orca first said something
# matching the extended regular expression since the mark; nothing if it
# has not.
said_at() {
    local at
    at=$(spoken_with_times | tail -n +"$((said_before + 1))" | awk -F'\t' -v pattern="$1" '$2 ~ pattern { print $1; exit }')
    [ -z "$at" ] || date -d "$(date +%F) $at" +%s.%N
}

# said_since_mark PATTERN: Orca has said something matching the extended
# regular expression since the mark.
said_since_mark() {
    process_running orca || fail "Orca quit"
    [ -z "$(process_pid app)" ] || app_running
    since_mark | grep -Eq -- "$1"
}

# wait_for_speech WHAT PATTERN: waits until Orca says it. The bound only
# ends a stuck run.
wait_for_speech() {
    step="waiting for Orca to say $1"
    if ! wait_for 30 said_since_mark "$2"; then
        echo "--- Orca said since the last step:" >&2
        since_mark >&2
        fail "Orca did not say $1 (/$2/)"
    fi
    echo "ok: Orca says $1"
}

# wait_quietly PATTERN: like wait_for_speech, but briefly and without
# failing, for a step that tries again.
wait_quietly() {
    wait_for 5 said_since_mark "$1"
}

# settle: waits until Orca has caught up with the window's events (its
# debug log has been still for a second). Qt's bridge gives Orca 100 ms to
# answer each key; Orca answers a key only after presenting it, and with
# the focus on the frame (after a window comes back) it first searches the
# whole window for the focused control, 648 table cells included, which
# takes it over a second on a busy machine. A key that is not answered in
# time is handed to the window anyway, after later ones, and a key Orca
# meant to keep (where am I) reaches the window too.
orca_log_size() {
    stat -c %s "$transcript" 2>/dev/null || echo 0
}
orca_still() {
    local before
    before=$(orca_log_size)
    sleep 1
    [ "$(orca_log_size)" = "$before" ]
}
settle() {
    step="waiting for Orca to catch up with the window"
    wait_for 30 orca_still || fail "Orca never fell quiet"
}

# Presses keys (xdotool key names) one at a time, as a user does.
press() {
    local key
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.3
    done
}

type_text() {
    xdotool type --delay 50 "$1"
}

# ---------------------------------------------------------------- set-up --

start_xvfb 1280x1024
start_wm
start_accessibility_bus

# A speech server with the dummy output module only: Orca talks to it as to
# a real one, and nothing is played.
speechd_socket=$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
speechd_ready() {
    process_running speechd || fail "speech-dispatcher did not start"
    [ -S "$speechd_socket" ]
}
step="starting speech-dispatcher"
mkdir -p "$desktop_work/speechd" "${speechd_socket%/*}"
cat >"$desktop_work/speechd/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
CONF
start_process speechd speech-dispatcher --run-single --timeout 0 --config-dir "$desktop_work/speechd" \
    --socket-path "$speechd_socket" --log-dir "$desktop_work/speechd"
wait_for 10 speechd_ready || fail "speech-dispatcher made no socket"

# Orca with settings of its own; its debug log is the transcript. It is
# ready once it has said that it is starting.
mkdir -p "$desktop_work/orca-settings"
start_process orca /usr/bin/python3 "$here/orca_private.py" tinctavo-orca \
    --user-prefs "$desktop_work/orca-settings" --debug-file "$transcript"
wait_for_speech "Orca's start-up" 'Screen reader on|Welcome to Orca'

mark
start_app "$app" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
find_window 60
# The window gets the focus as a desktop gives it to a new window.
xdotool windowfocus --sync "$window"

# shellcheck source-path=SCRIPTDIR source=orca-steps.sh
source "$steps"
step="done"
