#!/usr/bin/env bash
# Runs window tests that need Qt's accessibility switched on, as it is when
# a screen reader listens: on an Xvfb of their own, with a private session
# bus and accessibility bus, so that no desktop's bus is touched.
#
#   run-on-accessibility-bus.sh TEST-PROGRAM GTEST-FILTER [FOLDER-FOR-LOGS]
set -euo pipefail

program=${1:?usage: run-on-accessibility-bus.sh TEST-PROGRAM GTEST-FILTER [FOLDER-FOR-LOGS]}
filter=${2:?usage: run-on-accessibility-bus.sh TEST-PROGRAM GTEST-FILTER [FOLDER-FOR-LOGS]}
out=${3:-$PWD}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source-path=SCRIPTDIR source=../system/lib/desktop.sh
source "$here/../system/lib/desktop.sh"
require_tools dbus-run-session dbus-send Xvfb /usr/libexec/at-spi-bus-launcher
require_program "$program"

on_private_session_bus "${BASH_SOURCE[0]}" "$program" "$filter" "$out"

desktop_init accessible-events "$out"
start_xvfb 1280x1024
start_accessibility_bus

step="running $filter"
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" --gtest_filter="$filter"
step="done"
