# shellcheck shell=bash disable=SC2034,SC2154 # the kit's variables are shared by its parts and the scripts
# The run itself: failing with a reason, the finish trap, bounded waits and
# the background processes stopped at the end.
# Part of the desktop kit: sourced by desktop.sh, not by the scripts.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# require_tools TOOL...: every tool is on PATH (or an executable path).
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing; scripts/setup.sh installs it"
    done
}

# require_program PATH: the program under test exists and runs.
require_program() {
    [ -x "$1" ] || fail "$1 is not an executable"
}

desktop_init() {
    desktop_name=${1:?desktop_init NAME [FOLDER]}
    desktop_out=${2:-$PWD}
    mkdir -p "$desktop_out"
    desktop_work=$(mktemp -d)
    trap desktop_finish EXIT
    trap 'exit 130' INT TERM
}

# on_finish COMMAND...: runs COMMAND at the end, before what was set up
# earlier is stopped and after what comes later.
on_finish() {
    desktop_cleanups+=("$(printf '%q ' "$@")")
}

desktop_finish() {
    local status=$? i log
    for ((i = ${#desktop_cleanups[@]} - 1; i >= 0; --i)); do
        eval "${desktop_cleanups[i]}" || true
    done
    if [ "$status" -ne 0 ]; then
        echo "FAIL while $step" >&2
        for log in "$desktop_work"/*.log; do
            [ -s "$log" ] || continue
            log=${log##*/}
            cp "$desktop_work/$log" "$desktop_out/$desktop_name-$log"
            echo "--- ${log%.log} output (last lines; all in $desktop_out/$desktop_name-$log):" >&2
            tail -n 60 "$desktop_work/$log" >&2
        done
        if compgen -G "$desktop_out/$desktop_name-*.xwd" >/dev/null; then
            echo "Screenshots (XWD): $desktop_out/$desktop_name-*.xwd" >&2
        fi
    fi
    rm -rf "$desktop_work"
    exit "$status"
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

# --- Processes ------------------------------------------------------------------

# Background processes by name; each has its output in $desktop_work/NAME.log.
declare -A desktop_pids=()

# start_process NAME COMMAND...: runs COMMAND in the background with its
# output in NAME.log; it is stopped at the end unless stopped before.
start_process() {
    local name=$1
    shift
    "$@" >"$desktop_work/$name.log" 2>&1 &
    desktop_pids[$name]=$!
    on_finish stop_process "$name"
}

process_pid() {
    echo "${desktop_pids[$1]:-}"
}

process_running() {
    local pid=${desktop_pids[$1]:-}
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null
}

# stop_process NAME: asks the process to end, then makes it.
stop_process() {
    local pid=${desktop_pids[$1]:-}
    desktop_pids[$1]=
    [ -n "$pid" ] || return 0
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        local _
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
}

# wait_for_exit NAME SECONDS: waits for the process to end by itself and
# sets exit_status to its status; fails when it still runs after SECONDS.
exit_status=
wait_for_exit() {
    local name=$1 pid=${desktop_pids[$1]:-}
    wait_for "$2" process_ended "$name" || return 1
    exit_status=0
    wait "$pid" || exit_status=$?
    desktop_pids[$name]=
}
process_ended() {
    ! process_running "$1"
}
