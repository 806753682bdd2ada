#!/usr/bin/env bash
# The window program's command line on a real X server under a window
# manager: --help and --version print and return 0, and an unknown option, a
# stray argument or an unknown notation returns 2 with the usage, each without
# making a single window. xev watches the screen's root for every window made
# on it meanwhile (Qt makes windows of its own as soon as it connects, before
# any is shown).
#
#   run-command-line-e2e.sh PATH-TO-TINCTAVO [FOLDER-FOR-LOGS]
#
# Needs Xvfb, twm, xev and xmessage (scripts/setup.sh installs them).
set -euo pipefail

app=${1:?usage: run-command-line-e2e.sh PATH-TO-TINCTAVO [FOLDER-FOR-LOGS]}
out=${2:-$PWD}

# shellcheck source-path=SCRIPTDIR source=../lib/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/desktop.sh"
require_tools Xvfb twm xev xmessage stdbuf
require_program "$app"
desktop_init command-line-e2e "$out"

start_xvfb 1024x768
start_wm

# --- Counting the windows made on the screen ------------------------------------------

step="watching the root window"
# Line-buffered: a file would otherwise get the events only in blocks.
start_process xev stdbuf -oL xev -root -event substructure
events() {
    grep -c "^$1 event" "$desktop_work/xev.log" || true
}
# The counts when xev was surely watching.
created_before=0 destroyed_before=0 reparented_before=0
# Every window made on the root since then is gone again, or was moved into
# another (a window manager's frame) and went with it.
settled() {
    [ $(($(events CreateNotify) - created_before)) -eq \
        $(($(events DestroyNotify) - destroyed_before + $(events ReparentNotify) - reparented_before)) ]
}
counted_more_than() {
    process_running xev || fail "xev ended"
    [ "$(events "$1")" -gt "$2" ]
}
# show_probe: a window of xmessage's, shown until xev sees it mapped, then
# closed.
show_probe() {
    local maps
    maps=$(events MapNotify)
    start_process probe xmessage probe
    wait_for 30 counted_more_than MapNotify "$maps" || fail "xev saw no window of xmessage's"
    stop_process probe
}
# probe_window: once xev has seen a probe come and everything it made go, every
# event before it is in the log.
probe_window() {
    show_probe
    wait_for 30 settled || fail "the windows on the screen did not settle"
}

# xev may have begun to watch only after the first probe was made; it has
# once it sees the probe's frame go.
destroyed=$(events DestroyNotify)
show_probe
wait_for 30 counted_more_than DestroyNotify "$destroyed" || fail "xev saw the probe's window stay"
created_before=$(events CreateNotify)
destroyed_before=$(events DestroyNotify)
reparented_before=$(events ReparentNotify)

probe_window
made_by_probe=$(($(events CreateNotify) - created_before))
[ "$made_by_probe" -gt 0 ] || fail "xev counted no window of the probe's"

# --- The commands ----------------------------------------------------------------------

# runs STATUS OUTPUT-START ERROR-START ARGUMENT...: tinctavo with the
# arguments, on the X server, returns STATUS, its standard output starts with
# OUTPUT-START and its standard error with ERROR-START (each "" for empty).
runs() {
    local expected=$1 out_start=$2 err_start=$3 status=0
    shift 3
    step="running tinctavo $*"
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$app" "$@" >"$desktop_work/stdout" 2>"$desktop_work/stderr" \
        || status=$?
    [ "$status" -eq "$expected" ] \
        || fail "tinctavo $* returned $status, expected $expected: $(cat "$desktop_work/stderr")"
    starts_with stdout "$out_start"
    starts_with stderr "$err_start"
    echo "ok: tinctavo $* returned $status"
}
starts_with() {
    local text
    text=$(cat "$desktop_work/$1")
    if [ -z "$2" ]; then
        [ -z "$text" ] || fail "tinctavo wrote '$text' to $1, expected nothing"
    else
        [[ $text == "$2"* ]] || fail "tinctavo wrote '$text' to $1, expected it to start with '$2'"
    fi
}

usage="Usage: tinctavo [QT-OPTION...]"
runs 0 "$usage" "" --help
runs 0 "tinctavo " "" --version
runs 0 "$usage" "" -platform xcb --help
runs 2 "" "tinctavo: argument 1: unknown option '--bogus'
$usage" --bogus
runs 2 "" "tinctavo: argument 1: unexpected argument 'colours.txt'" colours.txt
runs 2 "" "tinctavo: argument 2: unknown notation 'webb'" --pick webb

step="counting the windows made"
probe_window
made=$(($(events CreateNotify) - created_before - 2 * made_by_probe))
[ "$made" -eq 0 ] || fail "$made windows were made on the screen besides the probes' (xev.log lists them)"
echo "ok: none of the commands made a window"
step="done"
