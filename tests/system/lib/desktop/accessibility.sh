# shellcheck shell=bash disable=SC2034,SC2154 # the kit's variables are shared by its parts and the scripts
# A private session bus, and the accessibility bus on it.
# Part of the desktop kit: sourced by desktop.sh, not by the scripts.

# --- A private session bus ----------------------------------------------------------

# on_private_session_bus SCRIPT ARG...: unless already inside one, runs the
# script again on a D-Bus session bus of its own with a runtime folder of its
# own, so that whatever the run starts on the bus (the accessibility bus and
# its registry) is private too and ends with it; exits with its status.
on_private_session_bus() {
    [ -z "${TINCTAVO_PRIVATE_BUS:-}" ] || return 0
    require_tools dbus-run-session
    # A desktop's own accessibility bus must not be found instead.
    unset AT_SPI_BUS_ADDRESS
    local runtime status=0
    runtime=$(mktemp -d)
    XDG_RUNTIME_DIR=$runtime TINCTAVO_PRIVATE_BUS=1 dbus-run-session -- bash "$@" || status=$?
    rm -rf "$runtime"
    exit "$status"
}

# start_accessibility_bus: the accessibility bus and its registry, which
# start on demand; started before anyone joins them, so that the program and
# a screen reader find them ready.
start_accessibility_bus() {
    step="starting the accessibility bus"
    local bus
    bus=$(dbus-send --session --print-reply=literal --reply-timeout=30000 --dest=org.a11y.Bus \
        /org/a11y/bus org.a11y.Bus.GetAddress | tr -d '[:space:]')
    dbus-send --bus="$bus" --print-reply --reply-timeout=30000 --dest=org.a11y.atspi.Registry \
        /org/a11y/atspi/registry org.a11y.atspi.Registry.GetRegisteredEvents >/dev/null
}
