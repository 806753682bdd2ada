# shellcheck shell=bash disable=SC2034,SC2154 # `step` is read by the kit's finish trap; desktop_work is the kit's
# Wine for the Windows system tests; source it after ../lib/desktop.sh and
# desktop_init, do not run it. A prefix of the test's own in the build
# folder, so that neither HOME nor any other prefix is touched, served by one
# wineserver that ends with the run.
#
#   wine_init PREFIX [DLL-OVERRIDES]
#   start_xvfb 1280x1024      (Wine needs an X server for any window)
#   wine_prefix LOG [fresh]
#   build_probe NAME

wine_init() {
    export WINEPREFIX=$1
    export WINEDEBUG=-all
    # No downloads of Wine's .NET and HTML engines; nothing here needs them.
    export WINEDLLOVERRIDES="mscoree,mshtml=${2:+;$2}"
    export WINEARCH=win64
    # Wine wants a home folder of the user it runs as, also as root in CI.
    export HOME=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
    unset WINESERVER
    # Wine reads command lines and file names in the locale's encoding:
    # UTF-8, whatever the caller's locale, so that non-ASCII arguments arrive
    # whole.
    export LC_ALL=C.UTF-8
    require_tools wine wineserver
}

# Ends this prefix's server and the Wine processes it keeps, nothing else.
stop_wineserver() {
    wineserver -k 2>/dev/null || true
}

# wine_prefix LOG [fresh]: the prefix made (anew with `fresh`) and its server
# started, with wineboot's output in LOG; the server ends before the X server.
# Start the X server first, so that Wine's desktop process starts on it.
wine_prefix() {
    local log=$1
    step="creating the Wine prefix"
    local started=$SECONDS
    # One server for every run instead of a new one per program; a server
    # left over from an earlier run of this prefix goes first.
    stop_wineserver
    [ "${2:-}" != fresh ] || rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineserver -p
    on_finish stop_wineserver
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wineboot --init >"$log" 2>&1 || {
            cat "$log" >&2
            fail "wineboot failed"
        }
    fi
    echo "Wine prefix ready in $((SECONDS - started)) s: $WINEPREFIX"
}

# build_probe NAME: compiles probes/NAME.c (beside this file), a small Win32
# program that looks at the programs from outside as Windows sees them, into
# the run's scratch folder as NAME.exe.
wine_probes=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/probes
build_probe() {
    x86_64-w64-mingw32-gcc-posix -municode -O2 -Wall -Wextra -Werror \
        -o "$desktop_work/$1.exe" "$wine_probes/$1.c" || fail "the probe $1.c does not build"
}

# build_version BUILD-DIR: the project version the build was configured with.
build_version() {
    sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$1/CMakeCache.txt"
}

# windows_path FILE: the name a Windows program gives FILE (Wine's Z: drive).
windows_path() {
    local path
    path=$(realpath "$1")
    echo "Z:${path//\//\\}"
}
