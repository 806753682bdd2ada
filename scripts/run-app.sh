#!/usr/bin/env bash
# Installs what building and running Tinctavo needs (only that; the test
# command installs the rest), builds the window and tinctavo-convert, and
# starts the window. Run again with nothing changed, it installs nothing,
# builds nothing and starts the window at once.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

install_packages "${TINCTAVO_APP_PACKAGES[@]}"

# The app preset leaves the tests and benchmarks out, in a folder of its own.
# It is configured once; the build reconfigures by itself when a CMakeLists.txt
# changes, and only a change to the presets asks for it again here.
build=$TINCTAVO_ROOT/build/app
if [ ! -f "$build/CMakeCache.txt" ] || [ "$TINCTAVO_ROOT/CMakePresets.json" -nt "$build/CMakeCache.txt" ]; then
    cmake -S "$TINCTAVO_ROOT" --preset app
fi
build_targets app tinctavo tinctavo-convert
echo "tinctavo-convert is $build/src/tinctavo-convert"
exec "$build/src/tinctavo"
