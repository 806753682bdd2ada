# shellcheck shell=bash disable=SC2034,SC2154 # the kit's variables are shared by its parts and the scripts
# `tinctavo --pick`: the command, its outcome and the clipboard it leaves.
# Part of the desktop kit: sourced by desktop.sh, not by the scripts.

# --- tinctavo --pick --------------------------------------------------------------------

# start_pick_command APP OPTION [VARIABLE=VALUE...]: `APP OPTION` (--pick,
# --pick=web, ...) in the background as the process "pick", with its
# standard output in $pick_output. Every process it leaves behind to serve
# the clipboard is stopped at the end too.
pick_output=
start_pick_command() {
    local app=$1 option=$2
    shift 2
    step="starting $(basename "$app") $option"
    pick_output=$desktop_work/pick.out
    start_process pick env "$@" sh -c 'exec "$0" "$1" >"$2"' "$app" "$option" "$pick_output"
    on_finish pkill -f -- "$app --pick"
}

# pick_ends STATUS OUTPUT: the pick command returned STATUS having printed
# OUTPUT.
pick_ends() {
    wait_for_exit pick 30 || fail "tinctavo --pick did not return"
    [ "$exit_status" -eq "$1" ] \
        || fail "tinctavo --pick returned $exit_status, expected $1: $(cat "$desktop_work/pick.log")"
    [ "$(cat "$pick_output")" = "$2" ] || fail "tinctavo --pick printed '$(cat "$pick_output")', expected '$2'"
}

# pick_server_running APP: a process `APP --pick` left behind still serves
# the clipboard; pick_server_gone APP: none does.
pick_server_running() {
    pgrep -f -- "$1 --pick" >/dev/null
}
pick_server_gone() {
    ! pick_server_running "$1"
}

# pick_left_clipboard APP READER TEXT: once `APP --pick` has returned, the
# clipboard, read with READER (clipboard_is on X, wayland_clipboard_is on
# Wayland), holds TEXT, and a process APP left behind serves it.
pick_left_clipboard() {
    step="reading the clipboard after tinctavo --pick returned"
    wait_for 15 "$2" "$3" || fail "the clipboard holds '$clipboard' after tinctavo --pick"
    pick_server_running "$1" || fail "no process serves the clipboard after tinctavo --pick"
}

# pick_server_ends_when_taken APP READER WRITER TOOL: WRITER (set_clipboard,
# set_wayland_clipboard), which runs TOOL, puts "taken" on the clipboard; the
# process `APP --pick` left to serve it ends, and READER reads "taken".
pick_server_ends_when_taken() {
    local app=$1 reader=$2 writer=$3 tool=$4
    step="taking the clipboard with $tool"
    "$writer" taken
    wait_for 30 pick_server_gone "$app" || fail "the clipboard's server stayed after $tool took the clipboard"
    wait_for 15 "$reader" taken || fail "the clipboard holds '$clipboard' after $tool took it"
    echo "ok: the clipboard's server ended when $tool took the clipboard"
}
