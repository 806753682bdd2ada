# shellcheck shell=bash disable=SC2034,SC2154 # the kit's variables are shared by its parts and the scripts
# `tinctavo --pick`: the command, its outcome and the clipboard it leaves.
# Part of the desktop kit: sourced by desktop.sh, not by the scripts.

# --- tinctavo --pick --------------------------------------------------------------------

# start_pick_command APP OPTION [VARIABLE=VALUE...]: `APP OPTION` (--pick,
# --pick=web, ...) in the background as the process "pick", with its
# standard output in $pick_output. The program forks at once: the child,
# `pick_child`, does the pick and is the process left behind to serve the
# clipboard. The run knows its own picks by these process ids only: another
# run of the same build beside it (ctest -j) starts the same command line.
# Every child left serving is stopped at the end too.
pick_output=
pick_program=
pick_child=
start_pick_command() {
    local app=$1 option=$2
    shift 2
    step="starting $(basename "$app") $option"
    pick_output=$desktop_work/pick.out
    pick_program=$app
    pick_child=
    start_process pick env "$@" sh -c 'exec "$0" "$1" >"$2"' "$app" "$option" "$pick_output"
    wait_for 30 pick_child_known || fail "tinctavo $option made no child to do the pick"
    on_finish stop_pick_child "$pick_child"
}
# pick_child_known: the pick's child has been found, or the pick ended
# without one being seen (a pick that could not start).
pick_child_known() {
    pick_child=$(pgrep -o -P "$(process_pid pick)") && return 0
    process_ended pick
}

# pick_child_running [PID]: the pick's child (or PID, one of an earlier
# pick's) still runs. An orphan that ended but is not yet reaped by whichever
# process adopted it has ended; a process id taken since by another process
# is not the child.
pick_child_running() {
    local pid=${1:-$pick_child} args
    [ -n "$pid" ] || return 1
    args=$(ps -o args= -p "$pid") || return 1
    [[ $args == "$pick_program --pick"* ]]
}
stop_pick_child() {
    ! pick_child_running "$1" || kill "$1" 2>/dev/null || true
}

# pick_ends STATUS OUTPUT: the pick command returned STATUS having printed
# OUTPUT.
pick_ends() {
    wait_for_exit pick 30 || fail "tinctavo --pick did not return"
    [ "$exit_status" -eq "$1" ] \
        || fail "tinctavo --pick returned $exit_status, expected $1: $(cat "$desktop_work/pick.log")"
    [ "$(cat "$pick_output")" = "$2" ] || fail "tinctavo --pick printed '$(cat "$pick_output")', expected '$2'"
}

# pick_server_gone: the child the last pick left to serve the clipboard has
# ended.
pick_server_gone() {
    ! pick_child_running
}

# pick_left_clipboard READER TEXT: once the pick command has returned, the
# clipboard, read with READER (clipboard_is on X, wayland_clipboard_is on
# Wayland), holds TEXT, and the pick's child serves it.
pick_left_clipboard() {
    step="reading the clipboard after tinctavo --pick returned"
    wait_for 15 "$1" "$2" || fail "the clipboard holds '$clipboard' after tinctavo --pick"
    pick_child_running || fail "no process serves the clipboard after tinctavo --pick"
}

# pick_server_ends_when_taken READER WRITER TOOL: WRITER (set_clipboard,
# set_wayland_clipboard), which runs TOOL, puts "taken" on the clipboard; the
# child the pick left to serve it ends, and READER reads "taken".
pick_server_ends_when_taken() {
    local reader=$1 writer=$2 tool=$3
    step="taking the clipboard with $tool"
    "$writer" taken
    wait_for 30 pick_server_gone || fail "the clipboard's server stayed after $tool took the clipboard"
    wait_for 15 "$reader" taken || fail "the clipboard holds '$clipboard' after $tool took it"
    echo "ok: the clipboard's server ended when $tool took the clipboard"
}
