# shellcheck shell=bash disable=SC2034,SC2154 # the kit's variables are shared by its parts and the scripts
# The clipboard: read on X and on Wayland, and an edit's text read through it.
# Part of the desktop kit: sourced by desktop.sh, not by the scripts.

# --- The clipboard -------------------------------------------------------------------------

# selection_is SELECTION EXPECTED: the X selection (clipboard or primary)
# holds EXPECTED; `clipboard` says what it holds.
clipboard=
selection_is() {
    app_running
    clipboard=$(xclip -o -selection "$1" 2>/dev/null) || clipboard="(nothing)"
    [ "$clipboard" = "$2" ]
}
clipboard_is() {
    selection_is clipboard "$1"
}
# clipboard_holds TEXT: the X clipboard holds TEXT, or a text with TEXT in
# it: a message box's Ctrl+C copies its title, text and buttons.
clipboard_holds() {
    clipboard_is "$1" || [[ "$clipboard" == *"$1"* ]]
}

# edit_reads NAME EXPECTED: copies the whole text of the edit NAME to the
# clipboard with the keys a person would use and compares it.
edit_reads() {
    step="reading $1"
    click_control "$1"
    xdotool key ctrl+a ctrl+c
    wait_for 15 clipboard_is "$2" || fail "$1 holds '$clipboard', expected '$2'"
    echo "ok: $1 = '$2'"
}


# wayland_clipboard_is EXPECTED: the sway session's clipboard, read with
# wl-paste, holds EXPECTED; `clipboard` says what it holds.
wayland_clipboard_is() {
    clipboard=$("${sway_env[@]}" wl-paste --no-newline 2>/dev/null) || clipboard="(nothing)"
    [ "$clipboard" = "$1" ]
}

# set_clipboard TEXT: TEXT and a line end onto the X clipboard, with xclip;
# set_wayland_clipboard TEXT: TEXT onto the sway session's, with wl-copy.
set_clipboard() {
    echo "$1" | xclip -i -selection clipboard
}
set_wayland_clipboard() {
    "${sway_env[@]}" wl-copy "$1"
}
