"""What the system tests' AT-SPI clients share: finding Tinctavo on the
accessibility bus, walking its objects as a screen reader does, and waiting
for what it shows. Imported by the scripts beside the kit (a11y/, portal/)."""

import os
import sys
import time

import pyatspi
from gi.repository import GLib

# The labels of the window's three colour texts, as a user hears them.
CODE_LABEL = "颜色代码："
RGB_LABEL = "RGB值"
WEB_LABEL = "16进制颜色代码："


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def pump_events(seconds):
    """Lets libatspi deliver the events that have arrived."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.01)


def wait_for(what, seconds, probe, pid, seen=None):
    """Retries probe until it gives something true, and gives that; the bound
    only stops a stuck run. seen, if given, tells what was there instead."""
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
            fail(f"no {what} after {seconds} s"
                 + (f"; seen: {seen()}" if seen else "")
                 + (f" (last error: {last_error})" if last_error else ""))
        pump_events(0.1)


def application(pid, name=None):
    """The program with this process id (and name, if given) on the bus."""
    desktop = pyatspi.Registry.getDesktop(0)
    desktop.clear_cache()  # programs that joined since the last look
    for app in desktop:
        if app is not None and app.get_process_id() == pid and (name is None or app.name == name):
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


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def main_window(app):
    """The window named Tinctavo, while it shows."""
    for node in app:
        if node is not None and node.name == "Tinctavo" and showing(node):
            return node
    return None


def text_of(node):
    return node.queryText().getText(0, -1)
