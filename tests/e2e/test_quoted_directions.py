#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The failure box reads left to right whatever the quoted text holds. For
each text of the table (directional marks, embeddings, overrides, isolates
opened and never closed or closed and never opened, Arabic and Hebrew
letters) put into the argument field, Sin opens the box; its sentence must
start with the opening quote at the left and end with the period of
"... floating point value." at the right. Control
characters are drawn the same way in the integer message (the power's a)
and in the floating-point one, each as a glyph the box's font has (no empty
box: two different control characters look different, and neither like a
missing glyph). A picture of every box is kept.

usage: test_quoted_directions.py [--screenshots DIR] PROGRAM
"""

import os
import sys
import time

import dbus

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import TITLE, MainWindow, check, main  # noqa: E402
from xsession import wait_until  # noqa: E402

# name, the argument
DIRECTIONS = [
    ("the pasted text of the report", "\u202e12345\u202c,5\u2067678\u2069\u200f"),
    ("right-to-left mark", "12\u200f"),
    ("right-to-left mark first", "\u200f12"),
    ("arabic letter mark", "\u061c12"),
    ("right-to-left embedding", "\u202b12"),
    ("right-to-left override", "\u202e12"),
    ("pop directional formatting alone", "\u202c12\u202c"),
    ("right-to-left isolate never closed", "\u206712"),
    ("first strong isolate never closed", "\u2068\u05d0"),
    ("pop directional isolate alone", "\u2069\u200f"),
    ("hebrew letters", "\u05e9\u05dc\u05d5\u05dd"),
    ("arabic letters", "\u0633\u0644\u0627\u0645"),
    ("arabic digits and letters", "\u0661\u0662\u0628"),
]

# Control characters, by field: (control, button), each with its message.
FIELDS = [("float", "Edit3", "Button3"), ("integer", "Edit5", "Button10")]
CONTROLS = ["1\x012", "1\x022", "1\t2"]


def fill(ui, control, text):
    """Puts the text into a field as a screen reader's user can."""
    node = ui.control_node(control)
    node._obj.SetTextContents(dbus.String(text), dbus_interface="org.a11y.atspi.EditableText")
    wait_until(lambda: node.text() == text, ui.xs.timeout, f"{control} to hold the text")


def open_box(xs, ui, control, button, argument):
    """The failure box for the argument in the field; returns the box and the
    columns of its sentence's ink (each a tuple of the rows it inks)."""
    fill(ui, control, argument)
    ui.click(button)
    box = ui.wait_other(TITLE)
    xs.wait_focus(box)
    a11y = xs.accessibility()
    boxes = [w for w in a11y.windows(ui.app.pid) if w.role() in ("alert message", "dialog")]
    check(len(boxes) == 1, f"expected one box on the accessibility bus, got {boxes}")
    labels = [n for n in boxes[0].walk() if n.role() == "label" and n.label()]
    check(len(labels) == 1, f"expected one sentence in the box, got {labels}")
    lx, ly, lw, lh = labels[0].extents()
    bx, by, _, _ = box.geometry()

    def ink():
        data, width, _ = picture = xs.grab(box)
        columns = []
        for x in range(lx - bx, lx - bx + lw):
            rows = []
            for y in range(ly - by, ly - by + lh):
                i = 4 * (y * width + x)
                b, g, r = data[i], data[i + 1], data[i + 2]
                if (r * 299 + g * 587 + b * 114) // 1000 < 128:
                    rows.append(y - (ly - by))
            columns.append(tuple(rows))
        while columns and not columns[0]:
            columns.pop(0)
        while columns and not columns[-1]:
            columns.pop()
        return columns, picture

    def painted():
        """The sentence, once drawn and the same in two pictures."""
        columns, picture = ink()
        time.sleep(0.05)
        return (columns, picture) if columns and ink()[0] == columns else None
    columns, picture = wait_until(painted, xs.timeout, "the box's sentence to be drawn")
    return box, columns, picture


def reads_left_to_right(columns):
    """Whether the ink begins with the opening quote (high up, where an
    apostrophe sits) and ends with the period (on the baseline), as the
    left-to-right sentence "'...' is not a valid floating point value." does;
    right to left the period comes first and the quote last."""
    rows = [y for column in columns for y in column]
    middle = (min(rows) + max(rows)) / 2
    first = [y for column in columns[:2] for y in column]
    last = [y for column in columns[-2:] for y in column]
    return max(first) < middle, min(last) > middle


def keep(xs, name, picture):
    if xs.artifacts:
        file = "failure-box-direction-" + "".join(c if c.isalnum() else "-" for c in name) + ".png"
        xs.save_raw_png(xs.artifact(file), picture)


def run(xs, program):
    ui = MainWindow(xs, program)
    xs.wait_painted(ui.win)
    box, reference, _ = open_box(xs, ui, "Edit3", "Button3", "x")
    ui.dismiss(box, "Return", "the box")
    check(reads_left_to_right(reference) == (True, True), "the sentence for 'x' is not read as expected")
    wrong = []
    for name, argument in DIRECTIONS:
        box, columns, picture = open_box(xs, ui, "Edit3", "Button3", argument)
        keep(xs, name, picture)
        ui.dismiss(box, "Return", "the box")
        starts, ends = reads_left_to_right(columns)
        xs.say(f"{name}: opening quote at the left {starts}, period at the right {ends}")
        if not (starts and ends):
            wrong.append(name)
    check(not wrong, f"the sentence does not read left to right for: {wrong}")

    drawn = {}
    for kind, control, button in FIELDS:
        for argument in CONTROLS:
            box, columns, picture = open_box(xs, ui, control, button, argument)
            keep(xs, f"{kind} {argument!r}", picture)
            ui.dismiss(box, "Return", "the box")
            drawn[(kind, argument)] = columns
    for argument in CONTROLS:
        float_cols, integer_cols = drawn[("float", argument)], drawn[("integer", argument)]
        # The sentences differ after the quote; the quote and the text in it
        # are the same ink from the left.
        same = 0
        while same < min(len(float_cols), len(integer_cols)) and float_cols[same] == integer_cols[same]:
            same += 1
        check(same >= 40, f"{argument!r} is drawn differently in the two messages "
                          f"(the same for {same} columns only)")
    a, b = drawn[("float", "1\x012")], drawn[("float", "1\x022")]
    check(a[:80] != b[:80], "two different control characters look the same: empty boxes?")
    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
