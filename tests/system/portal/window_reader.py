"""Reads Tinctavo's window through AT-SPI, as a screen reader does, for the
portal test, which has no X server to read texts from.

    window_reader.py PID colour CODE WEB RGB NEAREST
        waits until the code text, the web colour text and the RGB text read
        CODE, WEB and RGB and the swatch's readout names NEAREST at ΔE 0.00
    window_reader.py PID message TEXT
        waits until a message box showing TEXT is up, and prints the centre of
        its OK button, in pixels from the box's corner
    window_reader.py PID no-message
        waits until no message box is up

Exits 1 with what it saw when the wait runs out.
"""

import os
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
    showing,
    text_of,
    wait_for,
    walk,
)

READOUT = "色标最接近："


def message_boxes(app):
    return [node for node in app if node is not None and node.getRole() == pyatspi.ROLE_ALERT and showing(node)]


def colour_texts(window):
    texts = {}
    for node in walk(window):
        role = node.getRole()
        if role == pyatspi.ROLE_TEXT and node.name in (CODE_LABEL, WEB_LABEL, RGB_LABEL):
            texts[node.name] = text_of(node)
        elif role == pyatspi.ROLE_LABEL and node.name.startswith(READOUT):
            texts[READOUT] = node.name
    return texts


def message_text(box):
    return "\n".join(node.name for node in walk(box) if node.getRole() == pyatspi.ROLE_LABEL and node.name)


def ok_button(box):
    for node in walk(box):
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name.replace("&", "") == "OK":
            return node
    return None


def main():
    pid, command, args = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
    app = wait_for("program on the accessibility bus", 60, lambda: application(pid), pid)
    if command == "colour":
        code, web, rgb, nearest = args
        expected = {CODE_LABEL: code, WEB_LABEL: web, RGB_LABEL: rgb, READOUT: f"{READOUT}{nearest}  ΔE 0.00"}
        window = wait_for("main window", 30, lambda: main_window(app), pid)
        seen = {}

        def matches():
            seen.update(colour_texts(window))
            return seen == expected

        wait_for(f"texts {expected}", 30, matches, pid, lambda: seen)
        for name, text in seen.items():
            print(f"ok: {name!r} reads {text!r}")
    elif command == "message":
        (text,) = args
        seen = []

        def shown():
            seen[:] = [message_text(box) for box in message_boxes(app)]
            return next((box for box in message_boxes(app) if message_text(box) == text), None)

        box = wait_for(f"message box {text!r}", 30, shown, pid, lambda: seen)
        button = ok_button(box)
        if button is None:
            fail(f"the message box {text!r} has no OK button")
        x, y, width, height = button.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        print(x + width // 2, y + height // 2)
    elif command == "no-message":
        wait_for("message box to close", 30, lambda: not message_boxes(app), pid,
                 lambda: [message_text(box) for box in message_boxes(app)])
    else:
        fail(f"unknown command {command!r}")


if __name__ == "__main__":
    main()
