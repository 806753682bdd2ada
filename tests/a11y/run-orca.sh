#!/usr/bin/env bash
# Uses Tinctavo as a blind user does: with Debian's Orca screen reader and
# the keyboard alone (real X key presses from xdotool), and checks what Orca
# says, read from Orca's debug log. Everything runs on a private D-Bus session
# bus, an X server, accessibility bus and speech server of its own; Orca runs
# under a process name of its own with its own settings, so no other Orca is
# touched.
#
#   run-orca.sh PATH-TO-TINCTAVO [FOLDER-FOR-LOGS]
#
# Needs dbus-run-session, Xvfb, twm, xdotool, Debian's at-spi2-core, orca and
# speech-dispatcher (scripts/setup.sh installs them). A failed run leaves
# Orca's speech and the logs in FOLDER-FOR-LOGS.
set -euo pipefail

app=${1:?usage: run-orca.sh PATH-TO-TINCTAVO [FOLDER-FOR-LOGS]}
out=${2:-$PWD}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
app=$(cd "$(dirname "$app")" && pwd)/$(basename "$app")

# ---------------------------------------------------------------- set-up --

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is missing; scripts/setup.sh installs it"
    done
}

# Stops one process this script started: politely, then for good.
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

# Starts Xvfb on a free display and exports DISPLAY.
start_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 200); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb gave no display number"
    DISPLAY=":$(head -n1 "$work/display")"
    export DISPLAY
}

start_window_manager() {
    LC_ALL=C twm -f "$here/../e2e/twmrc" >"$work/wm.log" 2>&1 &
    wm_pid=$!
}

# The accessibility bus and its registry start on demand; start them before
# anyone joins them.
start_accessibility_bus() {
    local bus
    bus=$(dbus-send --session --print-reply=literal --reply-timeout=30000 --dest=org.a11y.Bus \
        /org/a11y/bus org.a11y.Bus.GetAddress | tr -d '[:space:]')
    dbus-send --bus="$bus" --print-reply --reply-timeout=30000 --dest=org.a11y.atspi.Registry \
        /org/a11y/atspi/registry org.a11y.atspi.Registry.GetRegisteredEvents >/dev/null
}

# A speech server with the dummy output module only: Orca talks to it as to
# a real one, and nothing is played.
start_speech_server() {
    local config=$work/speechd
    mkdir -p "$config" "$XDG_RUNTIME_DIR/speech-dispatcher"
    cat >"$config/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
CONF
    speech-dispatcher --run-single --timeout 0 --config-dir "$config" \
        --socket-path "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" \
        --log-dir "$work" >"$work/speechd.log" 2>&1 &
    speechd_pid=$!
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && return 0
        kill -0 "$speechd_pid" 2>/dev/null || fail "speech-dispatcher did not start"
        sleep 0.1
    done
    fail "speech-dispatcher made no socket"
}

# Orca with settings of its own; its debug log is the transcript.
start_orca() {
    mkdir -p "$work/orca-settings"
    transcript=$work/orca-debug.log
    /usr/bin/python3 "$here/orca_private.py" tinctavo-orca --user-prefs "$work/orca-settings" \
        --debug-file "$transcript" >"$work/orca.log" 2>&1 &
    orca_pid=$!
    # Orca is ready once it has said that it is starting.
    wait_for_speech "Orca's start-up" 'Screen reader on|Welcome to Orca' 0
}

start_app() {
    (
        unset QT_QPA_PLATFORM WAYLAND_DISPLAY
        export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
        export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../lsan.supp}
        exec "$app"
    ) >"$work/app.log" 2>&1 &
    app_pid=$!
}

# ------------------------------------------------------- the transcript --

# What Orca has said so far, one utterance a line.
spoken() {
    sed -nE "s/^.*SPEECH OUTPUT: '(.*)'( voice=[^{ ]*)?( *\{.*\})? *$/\1/p" "$transcript" 2>/dev/null || true
}

# Remembers how much Orca has said; wait_for_speech looks only after it.
mark() {
    said_before=$(spoken | wc -l)
}

# Waits until Orca says something matching the extended regular expression
# PATTERN after the mark (or after line SKIP). The bound only ends a stuck run.
wait_for_speech() {
    local what=$1 pattern=$2 skip=${3:-$said_before}
    for _ in $(seq 300); do
        if spoken | tail -n +"$((skip + 1))" | grep -Eq -- "$pattern"; then
            echo "ok: Orca says $what"
            return 0
        fi
        kill -0 "$app_pid" 2>/dev/null || [ "$app_pid" = "" ] || fail "the program quit while waiting for $what"
        kill -0 "$orca_pid" 2>/dev/null || fail "Orca quit while waiting for $what"
        sleep 0.1
    done
    echo "--- Orca said since the last step:" >&2
    spoken | tail -n +"$((skip + 1))" >&2
    fail "Orca did not say $what (/$pattern/)"
}

# Like wait_for_speech, but only briefly and without failing: for a step
# that tries again.
wait_quietly() {
    local pattern=$1
    for _ in $(seq 50); do
        spoken | tail -n +"$((said_before + 1))" | grep -Eq -- "$pattern" && return 0
        sleep 0.1
    done
    return 1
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

# ---------------------------------------------------------------- finish --

finish() {
    local status=$?
    stop_process "$app_pid"
    stop_process "$orca_pid"
    stop_process "$speechd_pid"
    stop_process "$wm_pid"
    stop_process "$xvfb_pid"
    spoken >"$out/orca-speech.txt" 2>/dev/null || true
    if [ "$status" -ne 0 ]; then
        for log in app orca speechd wm xvfb orca-debug; do
            [ -s "$work/$log.log" ] && cp "$work/$log.log" "$out/orca-run-$log.log"
        done
        echo "Orca's speech: $out/orca-speech.txt; logs: $out/orca-run-*.log" >&2
    fi
    rm -rf "$work"
    exit "$status"
}

# ------------------------------------------------------------ main ------

if [ -z "${TINCTAVO_PRIVATE_BUS:-}" ]; then
    need_tools dbus-run-session dbus-send Xvfb twm xdotool speech-dispatcher /usr/bin/orca \
        /usr/libexec/at-spi-bus-launcher /usr/bin/python3
    unset AT_SPI_BUS_ADDRESS
    runtime=$(mktemp -d)
    status=0
    XDG_RUNTIME_DIR=$runtime TINCTAVO_PRIVATE_BUS=1 dbus-run-session -- bash "${BASH_SOURCE[0]}" "$app" "$out" \
        || status=$?
    rm -rf "$runtime"
    exit "$status"
fi

mkdir -p "$out"
work=$(mktemp -d)
xvfb_pid='' wm_pid='' speechd_pid='' orca_pid='' app_pid='' transcript=/dev/null said_before=0
trap finish EXIT
trap 'exit 130' INT TERM

# A home of its own: Orca, speech-dispatcher and GLib keep their settings
# there, and nothing of the user's is read or written.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
    XDG_CACHE_HOME=$work/home/.cache GSETTINGS_BACKEND=memory
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"

start_display
start_window_manager
start_accessibility_bus
start_speech_server
start_orca
mark
start_app

# shellcheck source=tests/a11y/orca-steps.sh disable=SC1091
source "$here/orca-steps.sh"
