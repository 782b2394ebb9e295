#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The user's text quoted in a failure box, through the real program: a
right-to-left override in it leaves the program's sentence in its order (the
box for "\u202e12x" looks exactly like the box for "x21"), a text too long for
the box is shortened in its middle so that the box fits the screen and the
text's end is seen (300 ones then "x" and 300 ones then "y" give two different
boxes), and a screen reader reads the whole sentence from the box.

usage: test_failure_texts.py [--screenshots DIR] PROGRAM
"""

import os
import sys

import dbus

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import TITLE, MainWindow, check, main  # noqa: E402
from xsession import wait_until  # noqa: E402

REST = "' is not a valid floating point value."

# name, the argument put into the field, a picture of the box to keep
CASES = [
    ("right-to-left override", "\u202e123", "failure-box-override.png"),
    ("right-to-left override before 12x", "\u202e12x", None),
    ("x21", "x21", None),
    ("300 ones, then x", "1" * 300 + "x", "failure-box-long-text.png"),
    ("300 ones, then y", "1" * 300 + "y", None),
]


def fill(ui, control, text):
    """Puts the text into a field as a screen reader's user can."""
    node = ui.control_node(control)
    node._obj.SetTextContents(dbus.String(text), dbus_interface="org.a11y.atspi.EditableText")
    wait_until(lambda: node.text() == text, ui.xs.timeout, f"{control} to hold the text")


def inside(rect, outer):
    x, y, w, h = rect
    ox, oy, ow, oh = outer
    return ox <= x and oy <= y and x + w <= ox + ow and y + h <= oy + oh


def open_box(xs, ui, name, argument):
    """The failure box for Sin of the argument, checked to fit the screen and
    to read the whole sentence; returns it and its picture."""
    fill(ui, "Edit3", argument)
    ui.click("Button3")  # "Sin"
    box = ui.wait_other(TITLE)
    xs.wait_focus(box)
    xs.wait_painted(box)
    screen = (0, 0, *xs.screen_size())
    check(inside(box.frame_geometry(), screen),
          f"{name}: the box {box.frame_geometry()} does not fit the screen {screen}")

    a11y = xs.accessibility()
    boxes = [w for w in a11y.windows(ui.app.pid) if w.role() in ("alert message", "dialog")]
    check(len(boxes) == 1, f"{name}: expected one box on the accessibility bus, got {boxes}")
    labels = [t for t in a11y.names(boxes[0], "label") if t]
    expected = f"'{argument}{REST}"
    check(labels == [expected], f"{name}: the box reads {labels!r}, expected {expected!r}")
    xs.say(f"{name}: the box {box.frame_geometry()[2:]} reads the whole sentence")
    return box, xs.grab(box)


def close_box(xs, ui, box):
    ui.dismiss(box, "Return", "the box")


def run(xs, program):
    ui = MainWindow(xs, program)
    xs.wait_painted(ui.win)
    pictures = {}
    for name, argument, picture in CASES:
        box, pictures[name] = open_box(xs, ui, name, argument)
        if xs.artifacts and picture:
            xs.save_raw_png(xs.artifact(picture), pictures[name])
        close_box(xs, ui, box)
    check(pictures["right-to-left override before 12x"] == pictures["x21"],
          "the box for '\\u202e12x' does not look like the box for 'x21'")
    check(pictures["300 ones, then x"] != pictures["300 ones, then y"],
          "the boxes for 300 ones then x and then y look the same: the text's end is not seen")
    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
