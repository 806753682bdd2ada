#!/usr/bin/env bash
# Starts Tinctavo on an X server of its own under twm at a given Qt scale
# factor and checks that the framed window, title bar and border included,
# sits in the middle of the screen to within a pixel.
#
#   run-centre-e2e.sh PATH-TO-TINCTAVO [FOLDER-FOR-LOGS] [SCALE]
#
# Needs Xvfb, twm, xdotool, xwininfo and awk (scripts/setup.sh installs them).
set -euo pipefail

app=${1:?usage: run-centre-e2e.sh PATH-TO-TINCTAVO [FOLDER-FOR-LOGS] [SCALE]}
out=${2:-$PWD}
scale=${3:-1}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

for tool in Xvfb twm xdotool xwininfo awk; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is missing; scripts/setup.sh installs it" >&2
        exit 1
    fi
done
[ -x "$app" ] || { echo "FAIL: $app is not an executable" >&2; exit 1; }
mkdir -p "$out"

work=$(mktemp -d)
xvfb_pid='' wm_pid='' app_pid=''
step="starting"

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
        echo "FAIL while $step" >&2
        for log in app wm xvfb; do
            [ -s "$work/$log.log" ] || continue
            echo "--- $log output:" >&2
            cat "$work/$log.log" >&2
            cp "$work/$log.log" "$out/centre-$scale-$log.log"
        done
    fi
    rm -rf "$work"
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Timeouts only bound how long a stuck run takes.
wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

app_running() {
    kill -0 "$app_pid" 2>/dev/null || fail "Tinctavo quit unexpectedly"
}

step="starting Xvfb"
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_ready() {
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
    [ -s "$work/display" ]
}
wait_for 20 display_ready || fail "Xvfb gave no display number"
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY

step="starting twm"
LC_ALL=C twm -f "$here/twmrc" >"$work/wm.log" 2>&1 &
wm_pid=$!

step="starting Tinctavo at scale $scale"
(
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
    export QT_SCALE_FACTOR=$scale
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../lsan.supp}
    exec "$app"
) >"$work/app.log" 2>&1 &
app_pid=$!

step="waiting for the main window"
window=''
find_window() {
    app_running
    window=$(xdotool search --onlyvisible --name '^Tinctavo$' 2>/dev/null | head -n1) || true
    [ -n "$window" ]
}
wait_for 60 find_window || fail "no visible window named Tinctavo"

# The frame twm puts around the window is its ancestor just below the root;
# xwininfo gives the outer corner of its border and the size inside it.
step="checking that the framed window is centred"
frame_outside=''
framed=0
frame_centred() {
    app_running
    local id=$window tree parent root info
    while :; do
        tree=$(xwininfo -tree -id "$id" 2>/dev/null) || return 1
        parent=$(sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$tree")
        root=$(sed -n 's/^ *Root window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$tree")
        [ "$parent" = "$root" ] && break
        id=$parent
    done
    [ "$id" != "$window" ] || return 1
    framed=1
    info=$(xwininfo -id "$id" 2>/dev/null) || return 1
    local x y w h b
    x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/^ *Width: *//p' <<<"$info")
    h=$(sed -n 's/^ *Height: *//p' <<<"$info")
    b=$(sed -n 's/^ *Border width: *//p' <<<"$info")
    frame_outside="$((w + 2 * b))x$((h + 2 * b)) at $x,$y"
    # Twice the centre's offset, so that halves stay whole. The program
    # places its window on whole pixels of its own, SCALE X pixels each: the
    # centre may be off by that much, never more.
    local dx=$((2 * x + w + 2 * b - 2560)) dy=$((2 * y + h + 2 * b - 1600))
    awk -v dx="${dx#-}" -v dy="${dy#-}" -v s="$scale" \
        'BEGIN { t = 2 * (s > 1 ? s : 1); exit !(dx <= t && dy <= t) }'

}
wait_for 30 frame_centred || {
    [ "$framed" -eq 1 ] || fail "twm never framed the window"
    fail "at scale $scale the framed window ($frame_outside) is not centred on the 2560x1600 screen"
}
# Once centred it stays there: a late re-centring would show here.
sleep 1
frame_centred || fail "at scale $scale the framed window moved off centre ($frame_outside)"
echo "ok: at scale $scale the framed window ($frame_outside) is centred on the screen"
step="done"
