# shellcheck shell=bash disable=SC2034 # its variables are for the scripts that source it
# The desktop kit of the system tests and the start-up benchmark; source it,
# do not run it. It starts what a run needs (an X server, the window manager,
# a private session bus, a headless compositor, the program) and stops all of
# it again on every way out, waits with a bound and says what it waited for,
# finds the window, reads pixels from the X server's framebuffer and knows
# where the controls are from the form description, src/Unit1.ui.
#
#   source "$(dirname "${BASH_SOURCE[0]}")/../lib/desktop.sh"
#   desktop_init NAME [FOLDER-FOR-SCREENSHOTS-AND-LOGS]
#
# NAME prefixes what a failed run leaves in the folder (NAME-app.log,
# NAME-table.xwd, ...). The variable `step` says what the run is doing; a
# failure names it.

set -euo pipefail

desktop_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
desktop_root=$(cd "$desktop_lib/../../.." && pwd)
desktop_name=
desktop_out=
desktop_work=
# What to undo at the end, last first: one shell command a line.
desktop_cleanups=()
step="starting"

# The kit's parts, one concern a file (shellcheck, run from the checkout's
# top as scripts/check-style.sh runs it, follows them there).
# shellcheck source=tests/system/lib/desktop/processes.sh
source "$desktop_lib/desktop/processes.sh"
# shellcheck source=tests/system/lib/desktop/display.sh
source "$desktop_lib/desktop/display.sh"
# shellcheck source=tests/system/lib/desktop/accessibility.sh
source "$desktop_lib/desktop/accessibility.sh"
# shellcheck source=tests/system/lib/desktop/user.sh
source "$desktop_lib/desktop/user.sh"
# shellcheck source=tests/system/lib/desktop/sway.sh
source "$desktop_lib/desktop/sway.sh"
# shellcheck source=tests/system/lib/desktop/window.sh
source "$desktop_lib/desktop/window.sh"
# shellcheck source=tests/system/lib/desktop/pick.sh
source "$desktop_lib/desktop/pick.sh"
# shellcheck source=tests/system/lib/desktop/controls.sh
source "$desktop_lib/desktop/controls.sh"
# shellcheck source=tests/system/lib/desktop/clipboard.sh
source "$desktop_lib/desktop/clipboard.sh"

read_form
