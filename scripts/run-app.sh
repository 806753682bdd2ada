#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts Tinctavo.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

install_packages "${TINCTAVO_PACKAGES[@]}"
build_preset release
exec "$TINCTAVO_ROOT/build/release/src/tinctavo"
