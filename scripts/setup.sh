# shellcheck shell=bash disable=SC2034 # its lists are for the scripts that source it
# Shared set-up for run-app.sh and run-tests.sh; source it, do not run it.
# Installs the Debian packages the project needs when any is missing, as
# root or through sudo, then configures and builds one CMake preset.

set -euo pipefail

TINCTAVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# One list per stage, each package in one place. TINCTAVO_PACKAGES is all of
# them: the test command installs everything.

# The style check: a few seconds, before anything is built.
TINCTAVO_STYLE_PACKAGES=(clang-format shellcheck)

# Building and running the window and tinctavo-convert, and nothing more:
# the compiler, Qt (Svg renders the icon at build time, the platform plugins
# open the window on X11 and Wayland), a font for the Chinese labels, Qt's
# own texts in Chinese (built into the program), and XCB, which the screen
# picker asks where the pointer is.
TINCTAVO_APP_PACKAGES=(
    g++ make cmake pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins qt6-wayland
    fonts-wqy-microhei
    qt6-translations-l10n
    libxcb1-dev
)

# The tests and benchmarks.
TINCTAVO_TEST_PACKAGES=(
    libgtest-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils
)
# The libFuzzer smoke run: clang with its sanitizer and fuzzer runtimes, and
# the Unicode data files the escaping's reference reads its classes from.
TINCTAVO_TEST_PACKAGES+=(clang libclang-rt-14-dev unicode-data)
# Packaging and the validators of the installed desktop files.
TINCTAVO_TEST_PACKAGES+=(dpkg-dev file desktop-file-utils appstream groff-base)
# The end-to-end run on an X server with a window manager.
TINCTAVO_TEST_PACKAGES+=(twm xclip)
# tinctavo --pick's notification, received by a real notification service on
# a screen of one colour (xsetroot).
TINCTAVO_TEST_PACKAGES+=(dunst x11-xserver-utils)
# Picking from the screen: the portal tests' private session bus.
TINCTAVO_TEST_PACKAGES+=(dbus-daemon)
# The package check (lintian) and the window on Wayland: a headless weston.
TINCTAVO_TEST_PACKAGES+=(lintian weston)
# The Windows build: the mingw-w64 cross compiler (GoogleTest's sources for it
# come with libgtest-dev), Wine to run the programs (with its Tahoma), icoutils
# to read the resources back, zip for the portable archive (unzip to unpack
# the source archive), NSIS for the installer, the locale data to show it a
# Chinese Windows.
TINCTAVO_TEST_PACKAGES+=(g++-mingw-w64-x86-64-posix wine wine64 fonts-wine icoutils zip unzip nsis locales)
# Reading the window through AT-SPI as a screen reader does: a session bus to
# start the accessibility bus on, the bus and its registry, the Python client.
TINCTAVO_TEST_PACKAGES+=(dbus at-spi2-core python3-pyatspi)
# Listening to the window with the real screen reader: Orca, and a speech
# server whose dummy output module plays nothing (Orca's log is what it said).
TINCTAVO_TEST_PACKAGES+=(orca speech-dispatcher)
# What tinctavo-convert writes from a palette, read by each format's own
# reader: the Free Pascal compiler compiles the unit, tinycss2 parses the
# style sheet, GIMP's console program loads the palette.
TINCTAVO_TEST_PACKAGES+=(fp-compiler python3-tinycss2 gimp)
# Picking through the real desktop portal on Wayland: a headless sway with its
# background client, the portal with its wlroots backend (which picks with
# slurp and grim and will not start without PipeWire) and the GTK backend
# (without an access dialog this portal offers no screenshots), the test's
# own virtual pointer (wayland-scanner and the client library), and the
# user the run switches to when started as root; wl-clipboard reads and takes
# the clipboard `tinctavo --pick` leaves there.
TINCTAVO_TEST_PACKAGES+=(sway swaybg grim slurp pipewire-bin xdg-desktop-portal xdg-desktop-portal-wlr
    xdg-desktop-portal-gtk libwayland-bin libwayland-dev passwd util-linux wl-clipboard)
# The colour notations' outside references, colorjs.io and culori, come from
# npm and run under Node.js; a machine with a Node.js of its own (and its
# npm) keeps that one.
if ! command -v npm >/dev/null 2>&1; then
    TINCTAVO_TEST_PACKAGES+=(nodejs npm)
fi

# Everything the build, the tests, the benchmarks and the app need.
TINCTAVO_PACKAGES=("${TINCTAVO_STYLE_PACKAGES[@]}" "${TINCTAVO_APP_PACKAGES[@]}" "${TINCTAVO_TEST_PACKAGES[@]}")

missing_packages() {
    local package status
    for package in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        [ "$status" = "install ok installed" ] || printf '%s\n' "$package"
    done
}

install_packages() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ "${#missing[@]}" -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local run_as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "These packages are missing and sudo is not available; install them as root:" >&2
            echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
            exit 1
        fi
        run_as_root=(sudo)
    fi
    # Another apt run (an unattended upgrade, a second checkout's set-up) may
    # hold the lock for a while; wait for it rather than fail.
    local apt_options=(-o DPkg::Lock::Timeout=900)
    "${run_as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" update
    "${run_as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" install -y --no-install-recommends "${missing[@]}"
}

# build_preset PRESET [TARGET...]: configures the preset and builds it
# (only the targets named, when any are).
build_preset() {
    local preset=$1
    shift
    cmake -S "$TINCTAVO_ROOT" --preset "$preset"
    build_targets "$preset" "$@"
}

build_targets() {
    local preset=$1
    shift
    local targets=()
    [ "$#" -eq 0 ] || targets=(--target "$@")
    cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
}
