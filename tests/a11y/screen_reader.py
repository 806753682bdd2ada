"""Uses Tinctavo as a screen reader does, through AT-SPI only.

    screen_reader.py APPLICATION-NAME PID

Run by run-screen-reader.sh on a private session bus once the program has
started. Shows the colour table through the button's action, reads the
table, selects the clSkyBlue row through the table's selection and reads what
the window shows for it. Prints a line per step; exits 1 at the first thing
that is not as it should be.
"""

import os
import sys
import time

import pyatspi
from gi.repository import GLib

# Texts of the window, as a user hears them.
SHOW_TABLE = "显示颜色表"
CODE_LABEL = "颜色代码："
RGB_LABEL = "RGB值"
WEB_LABEL = "16进制颜色代码："
PREVIEW = "颜色预览"
SKY_BLUE = ["clSkyBlue", "$F0CAA6", "#A6CAF0"]


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def step(message):
    print(f"ok: {message}", flush=True)


def wait_for(what, seconds, probe, pid):
    """Retries probe until it gives something true; the bound only stops a stuck run."""
    deadline = time.monotonic() + seconds
    last_error = None
    while True:
        try:
            result = probe()
            if result:
                return result
        except GLib.Error as error:  # an object that went away or is not there yet
            last_error = error
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            fail(f"the program quit while waiting for {what}")
        if time.monotonic() > deadline:
            fail(f"no {what} after {seconds} s" + (f" (last error: {last_error})" if last_error else ""))
        pump_events(0.1)


def pump_events(seconds):
    """Lets libatspi deliver the events that have arrived."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.01)


def find_application(name, pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name and app.get_process_id() == pid:
            return app
    return None


def walk(node):
    """Every object below node, but not the cells of a table: a table manages
    its descendants, and a screen reader asks it for cells instead."""
    for child in node:
        if child is None:
            continue
        yield child
        if child.getRole() != pyatspi.ROLE_TABLE:
            yield from walk(child)


def find(root, role, name=None):
    for node in walk(root):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


def main_window(app):
    for node in app:
        if node is not None and node.name == "Tinctavo" and node.getState().contains(pyatspi.STATE_SHOWING):
            return node
    return None


def text_of(node):
    return node.queryText().getText(0, -1)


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

    def on_selected(event):
        if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_TABLE_CELL:
            selected_rows.append(event.source.getIndexInParent())

    pyatspi.Registry.registerEventListener(on_selected, "object:state-changed:selected")

    app = wait_for("application on the accessibility bus", 60, lambda: find_application(app_name, pid), pid)
    window = wait_for("window named Tinctavo", 30, lambda: main_window(app), pid)
    step(f"found the window {window.name!r}")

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
    wait_for("table of 163 rows", 10, lambda: table.nRows == 163, pid)
    if table.nColumns != 5:
        fail(f"the table has {table.nColumns} columns, not 5")
    step(f"table {table_object.name!r}: {table.nRows} rows, {table.nColumns} columns")

    headers = [table.getColumnHeader(col).name for col in range(1, 5)]
    if headers != ["Delphi颜色", "D颜色编码", "16进制编码", "颜色示例"]:
        fail(f"column headers are {headers}")
    step(f"column headers {headers}")

    sky_row = next((row for row in range(1, 163) if table.getAccessibleAt(row, 1).name == SKY_BLUE[0]), None)
    if sky_row is None:
        fail("no clSkyBlue row")
    cells = [table.getAccessibleAt(sky_row, col).name for col in range(1, 4)]
    if cells != SKY_BLUE:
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

    print("All screen-reader checks passed.")


if __name__ == "__main__":
    main()
