#!/usr/bin/env bash
# Installs a built tree with `cmake --install` into a temporary prefix and
# checks what landed there: the exact file set, the desktop entry and the
# AppStream metadata through their validators.
#
# Usage: check-install-tree.sh BUILD_DIR [CMAKE]

set -euo pipefail

build_dir=${1:?usage: check-install-tree.sh BUILD_DIR [CMAKE]}
cmake=${2:-cmake}

# shellcheck source-path=SCRIPTDIR source=install-layout.sh
source "$(dirname "${BASH_SOURCE[0]}")/install-layout.sh"
require_tools "$cmake" desktop-file-validate appstreamcli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Laid out as on a system, so that the tree check finds usr/share/...
"$cmake" --install "$build_dir" --prefix "$work/root/usr" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    echo "FAIL: cmake --install failed" >&2
    exit 1
}
pass "cmake --install into a temporary prefix"

check_installed_tree "$work/root"
finish
