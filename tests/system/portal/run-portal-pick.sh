#!/usr/bin/env bash
# Picking a colour on Wayland through the real desktop portal, as on a sway
# desktop: a headless sway of its own whose background is one known colour,
# xdg-desktop-portal with its wlroots backend (which picks with slurp and
# grim) and the GTK backend (its access dialogs; without one this portal
# offers no screenshots at all), PipeWire (the wlroots backend will not run
# without it), all on a private session bus; Tinctavo on Qt's Wayland
# platform, and a mouse of the test's own (virtual-pointer.cpp) whose clicks
# sway delivers like a real mouse's.
#
#   run-portal-pick.sh PATH-TO-TINCTAVO PATH-TO-VIRTUAL-POINTER [FOLDER-FOR-LOGS]
#
# 1. Button8 clicked, a click on the background in slurp's chooser: the
#    background's colour reaches the swatch box (its pixels, taken with grim)
#    and the code, web and RGB texts and the nearest constant (read through
#    AT-SPI).
# 2. Button8 clicked, and the portal ended while the chooser waits: the
#    window says the service has exited, and the box goes with a click on OK.
# 3. The portal started again, the background changed: Button8 picks again.
# 4. tinctavo --pick=web picks the background too; a click on the small
#    window it then shows copies the colour: it returns 0 with the --nearest
#    line, and #4169E1 stays on the clipboard until wl-copy takes it.
#
# Run as root (as the test command is), it runs as a user made for the run.
# Needs sway, swaybg, grim, slurp, xdg-desktop-portal, xdg-desktop-portal-wlr,
# xdg-desktop-portal-gtk, pipewire, dbus, at-spi2-core and python3-pyatspi
# (scripts/setup.sh installs them).
set -euo pipefail

usage="usage: run-portal-pick.sh PATH-TO-TINCTAVO PATH-TO-VIRTUAL-POINTER [FOLDER-FOR-LOGS]"
app=${1:?$usage}
pointer_tool=${2:?$usage}
out=${3:-$PWD}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source-path=SCRIPTDIR source=../lib/desktop.sh
source "$here/../lib/desktop.sh"
portal=/usr/libexec/xdg-desktop-portal
wlr_backend=/usr/libexec/xdg-desktop-portal-wlr
gtk_backend=/usr/libexec/xdg-desktop-portal-gtk
require_tools sway swaymsg swaybg grim slurp wl-copy wl-paste pgrep pipewire dbus-run-session dbus-send "$portal" "$wlr_backend" \
    "$gtk_backend" /usr/libexec/at-spi-bus-launcher /usr/bin/python3
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing; scripts/setup.sh installs it"
require_program "$app"
require_program "$pointer_tool"
app=$(cd "$(dirname "$app")" && pwd)/$(basename "$app")
pointer_tool=$(cd "$(dirname "$pointer_tool")" && pwd)/$(basename "$pointer_tool")
mkdir -p "$out"
out=$(cd "$out" && pwd)

as_ordinary_user "${BASH_SOURCE[0]}" "$app" "$pointer_tool" "$out"
on_private_session_bus "${BASH_SOURCE[0]}" "$app" "$pointer_tool" "$out"
desktop_init portal "$out"

# The background's colours, and the texts that name them: code, web colour,
# RGB and the constant they are.
sea_green=46,139,87 royal_blue=65,105,225
sea_green_texts=('$578B2E' '#2E8B57' "$sea_green" clWebSeaGreen)
royal_blue_texts=('$E16941' '#4169E1' "$royal_blue" clWebRoyalBlue)
# Where the chooser is clicked, and where its veil is looked for: the
# background, away from the window, which floats in the middle of the screen.
pick_x=40 pick_y=40 veil_x=140 veil_y=140

start_sway "$here/sway.config" 1280x1024
wait_for 30 screen_pixel_is "$pick_x" "$pick_y" "$sea_green" \
    || fail "the background is $screen_pixel, not $sea_green"
echo "ok: sway runs headless at $sway_size, its background $sea_green"
start_virtual_pointer "$pointer_tool"

# What the bus starts by itself (the permission store, and any backend that
# is not yet running) joins the same desktop.
step="setting the bus's activation environment"
activation=()
for variable in "${sway_variables[@]}"; do activation+=("${variable/=/,}"); done
dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.UpdateActivationEnvironment "dict:string:string:$(IFS=,; echo "${activation[*]}")" >/dev/null

# bus_name_owned_by NAME PROCESS: NAME is on the session bus, owned by the
# process started as PROCESS (and not by one the bus started itself).
bus_name_owned_by() {
    process_running "$2" || fail "$2 quit"
    local owner
    owner=$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID "string:$1" 2>/dev/null) || return 1
    [ "${owner##* }" = "$(process_pid "$2")" ]
}

step="starting PipeWire and the portal's backends"
start_process pipewire "${sway_env[@]}" pipewire
wait_for 30 test -S "$XDG_RUNTIME_DIR/pipewire-0" || fail "PipeWire did not open its socket"
: >"$desktop_work/wlr-backend.config"
start_process wlr-backend "${sway_env[@]}" "$wlr_backend" --loglevel=INFO --config="$desktop_work/wlr-backend.config"
wait_for 30 bus_name_owned_by org.freedesktop.impl.portal.desktop.wlr wlr-backend \
    || fail "xdg-desktop-portal-wlr is not on the bus"
start_process gtk-backend "${sway_env[@]}" GDK_BACKEND=wayland "$gtk_backend"
wait_for 30 bus_name_owned_by org.freedesktop.impl.portal.desktop.gtk gtk-backend \
    || fail "xdg-desktop-portal-gtk is not on the bus"

# start_portal: xdg-desktop-portal, once it offers colour picking.
start_portal() {
    step="starting xdg-desktop-portal"
    start_process portal "${sway_env[@]}" "$portal" --verbose
    wait_for 30 bus_name_owned_by org.freedesktop.portal.Desktop portal || fail "xdg-desktop-portal is not on the bus"
    wait_for 30 picking_offered || fail "xdg-desktop-portal offers no Screenshot portal"
}
picking_offered() {
    dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
        org.freedesktop.DBus.Properties.Get string:org.freedesktop.portal.Screenshot string:version \
        >/dev/null 2>&1
}
start_portal
echo "ok: xdg-desktop-portal $(dpkg-query -W -f='${Version}' xdg-desktop-portal 2>/dev/null || true) offers" \
    "Screenshot through xdg-desktop-portal-wlr"

start_accessibility_bus
step="starting Tinctavo on sway"
start_process app "${sway_env[@]}" QT_QPA_PLATFORM=wayland QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none \
    QT_WAYLAND_DISABLE_WINDOWDECORATION=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$desktop_root/tests/lsan.supp}" "$app"
app_name=tinctavo
pid=$(process_pid app)
# drawn_over_background X Y: the screen no longer shows the background there.
drawn_over_background() {
    ! screen_pixel_is "$1" "$2" "$sea_green"
}
# The main window, floating where sway put it, at its size from the form.
main_window_shown() {
    read_sway_window "$pid" && [ "$client_width" -ge 700 ] && [ "$client_height" -ge 700 ]
}
step="waiting for the main window"
wait_for 60 main_window_shown || fail "no main window on sway"
main_x=$origin_x main_y=$origin_y
read -r button_x button_y <<<"$(control_point Button8)"
wait_for 30 drawn_over_background $((main_x + button_x)) $((main_y + button_y)) \
    || fail "sway does not show the window where Button8 is"
echo "ok: the main window shows at $main_x,$main_y, ${client_width}x$client_height"

read_window() {
    step="reading the window: $*"
    /usr/bin/python3 "$here/window_reader.py" "$pid" "$@"
}

# chooser_shown BACKGROUND: slurp's chooser is up, its veil over the
# background; chooser_gone BACKGROUND: it is not. Seen away from where the
# chooser is clicked: slurp clears its veil on the point chosen before it
# ends and its surface goes.
chooser_shown() {
    ! screen_pixel_is "$veil_x" "$veil_y" "$1"
}
chooser_gone() {
    screen_pixel_is "$veil_x" "$veil_y" "$1"
}
# pick BACKGROUND: Button8 clicked with the pointer, and the chooser that
# comes up over BACKGROUND.
pick() {
    step="clicking Button8"
    origin_x=$main_x origin_y=$main_y
    pointer_click_control Button8
    step="waiting for slurp's chooser"
    wait_for 30 chooser_shown "$1" || fail "no chooser came up"
}
# picked BACKGROUND TEXTS...: the chooser clicked on the background, and its
# colour in the swatch box and in the texts.
picked() {
    local colour=$1
    shift
    step="clicking in the chooser"
    pointer_click "$pick_x" "$pick_y"
    wait_for 30 chooser_gone "$colour" || fail "the chooser is still up: $screen_pixel"
    read_window colour "$@"
    step="checking the swatch box"
    local x y
    read -r x y <<<"$(control_point Memo1)"
    wait_for 30 screen_pixel_is $((main_x + x)) $((main_y + y)) "$colour" \
        || fail "the swatch box shows $screen_pixel, not $colour"
    echo "ok: the swatch box shows $colour"
}

pick "$sea_green"
echo "ok: Button8 brought up slurp's chooser"
picked "$sea_green" "${sea_green_texts[@]}"
echo "ok: the first pick through the portal"
# The screen as it is before any message box, to see one drawn.
take_wayland_screenshot picked
before_box=$wayland_shot

pick "$sea_green"
step="ending xdg-desktop-portal during a pick"
stop_process portal
message=$(read_window message "屏幕取色服务已退出，取色已取消。")
echo "ok: with the portal gone the window says so"
# The backend's chooser outlives the portal; a click ends it, and its answer
# goes nowhere.
step="ending the orphaned chooser"
pointer_click "$pick_x" "$pick_y"
wait_for 30 chooser_gone "$sea_green" || fail "the chooser is still up: $screen_pixel"
step="clicking OK in the message box"
read -r ok_x ok_y <<<"$message"
dialog_shown() {
    read_sway_window "$pid" dialog && [ "$sway_windows" -ge 2 ]
}
wait_for 30 dialog_shown || fail "the message box is not on sway"
box="$origin_x $origin_y $client_width $client_height"
# shellcheck disable=SC2086 # the box's rectangle is four numbers
box_drawn() {
    take_wayland_screenshot box
    [ "$(region_sum_of "$wayland_shot" $box)" != "$(region_sum_of "$before_box" $box)" ]
}
wait_for 30 box_drawn || fail "sway does not show the message box at $box"
pointer_click $((origin_x + ok_x)) $((origin_y + ok_y))
read_window no-message
echo "ok: OK closed the message box"

start_portal
step="changing the background"
swaymsg output HEADLESS-1 bg '#4169E1' solid_color >/dev/null
wait_for 30 screen_pixel_is "$pick_x" "$pick_y" "$royal_blue" || fail "the background is $screen_pixel"
pick "$royal_blue"
picked "$royal_blue" "${royal_blue_texts[@]}"
echo "ok: with the portal back, Button8 picks again"

# tinctavo --pick as a keyboard shortcut runs it: the same chooser, then a
# small window that copies the colour when clicked (a Wayland compositor
# takes the clipboard only from a program the user just clicked or typed
# in); the program returns while a process of its own serves the clipboard
# until another program takes it.
start_pick_command "$app" --pick=web "${sway_variables[@]}" QT_QPA_PLATFORM=wayland \
    QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$desktop_root/tests/lsan.supp}"
wait_for 30 chooser_shown "$royal_blue" || fail "no chooser came up for tinctavo --pick"
step="clicking in the chooser for tinctavo --pick"
pointer_click "$pick_x" "$pick_y"
wait_for 30 chooser_gone "$royal_blue" || fail "the chooser is still up: $screen_pixel"
# The picked colour waits in a small window for the click that lets it onto
# the clipboard; the process showing it is the one that stays behind.
notice_shown() {
    [ -n "$pick_child" ] && read_sway_window "$pick_child" \
        && ! screen_pixel_is $((origin_x + client_width / 2)) $((origin_y + client_height / 2)) "$royal_blue"
}
step="waiting for the window that copies"
wait_for 30 notice_shown || fail "no window offers to copy the picked colour"
process_running pick || fail "tinctavo --pick returned before anything was copied"
step="clicking the window that copies"
pointer_click $((origin_x + client_width / 2)) $((origin_y + client_height / 2))
pick_ends 0 "$(printf '$E16941\t#4169E1\t65,105,225\tclWebRoyalBlue\t0.00')"
pick_left_clipboard wayland_clipboard_is '#4169E1'
echo "ok: tinctavo --pick=web printed clWebRoyalBlue, returned 0 and left #4169E1 on the clipboard"
pick_server_ends_when_taken wayland_clipboard_is set_wayland_clipboard wl-copy

step="closing"
app_running
process_running wlr-backend || fail "xdg-desktop-portal-wlr died during the run"
process_running sway || fail "sway died during the run"
echo "ok: all portal checks passed"
