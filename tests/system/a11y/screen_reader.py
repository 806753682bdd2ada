"""Uses Tinctavo as a screen reader's user does: first through AT-SPI alone,
then with the keyboard alone (real X key events from xdotool) while listening
to what the screen reader hears.

    screen_reader.py APPLICATION-NAME PID

Run by run-screen-reader.sh on a private session bus once the program has
started. Shows the colour table through the button's action, reads the
table, selects the clSkyBlue row through the table's selection and reads what
the window shows for it; then moves through the window with Tab, the arrow
keys, the menu key and Space. Prints a line per step; exits 1 at the first
thing that is not as it should be.
"""

import os
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from atspi_window import (  # noqa: E402  (the kit's folder is found above)
    CODE_LABEL,
    RGB_LABEL,
    WEB_LABEL,
    application,
    fail,
    main_window,
    pump_events,
    text_of,
    wait_for,
    walk,
)

# Texts of the window, as a user hears them.
SHOW_TABLE = "显示颜色表"
PREVIEW = "颜色预览"
# The clSkyBlue row as a screen reader reads it: each value after the name
# led by its column's header, the swatch as the RGB text of its colour.
SKY_BLUE = ["clSkyBlue", "$F0CAA6", "#A6CAF0"]
SKY_BLUE_READ = ["clSkyBlue", "D颜色编码 $F0CAA6", "16进制编码 #A6CAF0", "颜色示例 RGB 166,202,240"]
LOOKUP_TEXT = "要查询的颜色名称或颜色编码"
LOOKUP = "查询颜色"
SHOW_RGB = "显示 RGB 值的颜色"
SWATCH = "色标："


def step(message):
    print(f"ok: {message}", flush=True)


def find(root, role, name=None):
    for node in walk(root):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


def keys(*names):
    """Real key presses and releases, sent to the X server as a keyboard would."""
    subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def clipboard():
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True)
    return result.stdout if result.returncode == 0 else None


def focused(window):
    for node in walk(window):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


class Heard:
    """What the screen reader heard: the name of each object that took the
    focus, in order. Cells are named by their text; a menu item's name is
    marked as one."""

    def __init__(self):
        self.names = []
        self.sources = []

    def on_focus(self, event):
        prefix = "menu item: " if event.source.getRole() == pyatspi.ROLE_MENU_ITEM else ""
        self.names.append(prefix + event.source.name)
        self.sources.append(event.source)

    def last(self):
        return self.names[-1] if self.names else None


def tab_to(heard, name, pid):
    """Presses Tab until the control named `name` has the focus, as a user
    listening to each announcement would; at most once round the window.
    A Tab into the table is heard twice: the table, then its current cell."""
    since = max(0, len(heard.names) - 1)
    for _ in range(25):
        for i in range(since, len(heard.names)):
            if heard.names[i] == name:
                return heard.sources[i]
        since = len(heard.names)
        keys("Tab")
        wait_for("the focus to move on Tab", 10, lambda: len(heard.names) > since, pid)
        pump_events(0.05)  # the table's current cell follows the table at once
    fail(f"Tab never reached {name!r}; heard {heard.names[-25:]}")


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for i, action_name in enumerate(names):
        if action_name.lower() in ("press", "click"):
            action.doAction(i)
            return
    fail(f"{button.name!r} offers no press action, only {names}")


def main():
    app_name, pid = sys.argv[1], int(sys.argv[2])

    selected_rows = []
    heard = Heard()

    def on_selected(event):
        if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_TABLE_CELL:
            selected_rows.append(event.source.getIndexInParent())

    pyatspi.Registry.registerEventListener(on_selected, "object:state-changed:selected")
    app = wait_for("application on the accessibility bus", 60, lambda: application(pid, app_name), pid)
    # Only once the program is on the bus: one still joining it can miss a
    # listener registered meanwhile and then sends no focus events at all.
    # A new listener makes it ask again for all of them.
    pyatspi.Registry.registerEventListener(heard.on_focus, "focus:")
    window = wait_for("window named Tinctavo", 30, lambda: main_window(app), pid)
    if window.getRole() not in (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW):
        fail(f"the main window calls itself a {window.getRoleName()!r}, not a frame or window")
    step(f"found the {window.getRoleName()} {window.name!r}")

    focusable = [
        node
        for node in walk(window)
        if node.getState().contains(pyatspi.STATE_FOCUSABLE) and node.getState().contains(pyatspi.STATE_SHOWING)
    ]
    unnamed = [f"{node.getRoleName()} in {node.parent.name!r}" for node in focusable if not node.name.strip()]
    if unnamed:
        fail("focusable controls without a name: " + "; ".join(unnamed))
    step(f"every focusable control that shows has a name: {[node.name for node in focusable]}")

    button = wait_for(f"button {SHOW_TABLE!r}", 10, lambda: find(window, pyatspi.ROLE_PUSH_BUTTON, SHOW_TABLE), pid)
    press(button)
    step(f"pressed {SHOW_TABLE!r} through its action")

    table_object = wait_for("table", 10, lambda: find(window, pyatspi.ROLE_TABLE), pid)
    table = table_object.queryTable()
    # The data alone: the header row and the empty fixed column are no row or
    # column of it.
    wait_for("table of 162 rows", 10, lambda: table.nRows == 162, pid)
    if table.nColumns != 4:
        fail(f"the table has {table.nColumns} columns, not 4")
    step(f"table {table_object.name!r}: {table.nRows} rows, {table.nColumns} columns")

    headers = [table.getColumnHeader(col).name for col in range(4)]
    if headers != ["Delphi颜色", "D颜色编码", "16进制编码", "颜色示例"]:
        fail(f"column headers are {headers}")
    step(f"column headers {headers}")

    sky_row = next((row for row in range(162) if table.getAccessibleAt(row, 0).name == SKY_BLUE[0]), None)
    if sky_row is None:
        fail("no clSkyBlue row")
    cells = [table.getAccessibleAt(sky_row, col).name for col in range(4)]
    if cells != SKY_BLUE_READ:
        fail(f"row {sky_row} reads {cells}")
    step(f"row {sky_row} reads {cells}")

    if not table.addRowSelection(sky_row):
        fail(f"the table refused to select row {sky_row}")
    if table.getSelectedRows() != [sky_row] or not table.isRowSelected(sky_row):
        fail(f"selected rows are {table.getSelectedRows()}, not [{sky_row}]")
    first_cell = sky_row * table.nColumns
    wait_for(
        f"selection event for row {sky_row}",
        10,
        lambda: any(first_cell <= index < first_cell + table.nColumns for index in selected_rows),
        pid,
    )
    step(f"selected row {sky_row} through the table and heard it announced")

    expected = {CODE_LABEL: "clSkyBlue $F0CAA6", RGB_LABEL: "166,202,240", WEB_LABEL: "#A6CAF0"}
    for label, value in expected.items():
        edit = find(window, pyatspi.ROLE_TEXT, label)
        if edit is None:
            fail(f"no text field named {label!r}")
        if text_of(edit) != value:
            fail(f"{label!r} holds {text_of(edit)!r}, not {value!r}")
        step(f"{label!r} reads {value!r}")

    preview = find(window, pyatspi.ROLE_TEXT, PREVIEW)
    if preview is None:
        fail(f"no box named {PREVIEW!r}")
    description = preview.description
    if "背景颜色：颜色代码 $F0CAA6，RGB值 166,202,240" not in description:
        fail(f"{PREVIEW!r} is described as {description!r}")
    step(f"{PREVIEW!r} is described as {description.splitlines()[0]!r}")

    keyboard_alone(pid, window, table, heard)

    print("All screen-reader checks passed.")


def keyboard_alone(pid, window, table, heard):
    window_id = subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "^Tinctavo$"], capture_output=True, text=True
    ).stdout.split()
    if not window_id:
        fail("no X window named Tinctavo")
    # twm gives the keyboard to the window under the pointer: rest the
    # pointer on the status bar, where it touches nothing, and focus the
    # window as a desktop does a new one.
    subprocess.run(["xdotool", "mousemove", "--window", window_id[0], "650", "724"], check=True)
    subprocess.run(["xdotool", "windowfocus", window_id[0]], check=True)
    # The window may have had the focus from the start, before anyone listened.
    first = wait_for("keyboard focus in the window", 10, lambda: heard.last() or getattr(focused(window), "name", None), pid)
    step(f"the window has the keyboard focus, on {first!r}")

    tab_to(heard, "颜色表", pid)
    wait_for("the current cell announced", 10, lambda: "clSkyBlue" in heard.names, pid)
    step("Tab to the table: the screen reader lands on the current cell 'clSkyBlue'")

    next_name = table.getAccessibleAt(20, 0).name
    keys("Down")
    wait_for(f"{next_name!r} announced", 10, lambda: heard.last() == next_name, pid)
    keys("Up")
    wait_for("'clSkyBlue' announced again", 10, lambda: heard.last() == "clSkyBlue", pid)
    if table.getSelectedRows() != [19]:
        fail(f"after Down and Up the selected rows are {table.getSelectedRows()}")
    step(f"Down and Up move the selection through {next_name!r} and back, each cell announced")

    # The menu is a popup: a screen reader knows it only from the focus
    # moving onto its items.
    keys("Menu")
    copy_code = "menu item: 复制颜色代码\t" + SKY_BLUE[1]
    for _ in range(8):
        pump_events(0.3)
        if heard.last() == copy_code:
            break
        keys("Down")
    else:
        fail(f"the menu key gave no menu item {copy_code!r}; heard {heard.names[-5:]}")
    keys("Return")
    wait_for("the code text on the clipboard", 10, lambda: clipboard() == SKY_BLUE[1], pid)
    step(f"the menu key opens the row's menu; on {copy_code[11:]!r} Return copies {SKY_BLUE[1]!r}")

    # Text colour instead of background: the arrow keys pick the radio
    # button, and moving off the row and back applies the row's colour anew.
    tab_to(heard, "背景颜色", pid)
    keys("Down")
    text_colour = find(window, pyatspi.ROLE_RADIO_BUTTON, "字体颜色")
    wait_for("'字体颜色' checked", 10, lambda: text_colour.getState().contains(pyatspi.STATE_CHECKED), pid)
    tab_to(heard, "颜色表", pid)
    keys("Down", "Up")
    preview = find(window, pyatspi.ROLE_TEXT, PREVIEW)
    wait_for("the preview's text colour", 10, lambda: "字体颜色：颜色代码 $F0CAA6" in preview.description, pid)
    step("Down on '背景颜色' checks '字体颜色'; Down, Up in the table makes clSkyBlue the text colour")

    edit = tab_to(heard, RGB_LABEL, pid)
    keys("ctrl+a")
    type_text("0,128,255")
    wait_for("the typed RGB text", 10, lambda: text_of(edit) == "0,128,255", pid)
    button = tab_to(heard, SHOW_RGB, pid)
    keys("space")
    web = find(window, pyatspi.ROLE_TEXT, WEB_LABEL)
    wait_for("the web colour text of the typed colour", 10, lambda: text_of(web) == "#0080FF", pid)
    swatch = find(window, pyatspi.ROLE_TEXT, SWATCH)
    if not swatch.description.startswith("颜色代码 $FF8000，RGB值 0,128,255，最接近："):
        fail(f"{SWATCH!r} is described as {swatch.description!r}")
    step(f"typed an RGB text, Tab to {button.name!r}, Space: {WEB_LABEL!r} reads '#0080FF'")

    lookup_text = tab_to(heard, LOOKUP_TEXT, pid)
    keys("ctrl+a")
    type_text("clSkyBlue")
    wait_for("the typed name", 10, lambda: text_of(lookup_text) == "clSkyBlue", pid)
    keys("shift+Tab")
    wait_for(f"{LOOKUP!r} focused", 10, lambda: heard.last() == LOOKUP, pid)
    keys("space")
    code = find(window, pyatspi.ROLE_TEXT, CODE_LABEL)
    wait_for("the looked-up code", 10, lambda: text_of(code) == SKY_BLUE[1], pid)
    step(f"typed 'clSkyBlue', Shift+Tab to {LOOKUP!r}, Space: {CODE_LABEL!r} reads {SKY_BLUE[1]!r}")


if __name__ == "__main__":
    main()
