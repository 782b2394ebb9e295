#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Every output holds the answer to the inputs now in the fields, or nothing:
with every calculation done, an edit of one input (typed, pasted, cut,
undone, a spin step) empties exactly the outputs computed from it and leaves
the others as they were; an edit of an output is the user's own and empties
nothing.

usage: test_outputs_follow_inputs.py [--screenshots DIR] PROGRAM
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from orvadel_ui import MainWindow, check, main  # noqa: E402
from xsession import wait_until  # noqa: E402

# input field and the text it starts each case with
INPUTS = [("SpinEdit1", "5"), ("Edit3", "0.5"), ("Edit5", "1"), ("Edit6", "-3"),
          ("Edit9", "2"), ("Edit10", "0")]
BUTTONS = ["Button1", "Button3", "Button9", "Button10", "Button11"]
# the outputs, "line" being the tangent line's label
OUTPUTS = ["Edit2", "Edit4", "Edit7", "Edit8", "line", "Edit11", "Edit12"]
ROOTS = {"Edit7", "Edit8", "line"}
A_OR_B = ROOTS | {"Edit11", "Edit12"}

# what is edited, how, and which outputs that empties
CASES = [
    ("SpinEdit1", "typed", {"Edit2"}),
    ("SpinEdit1", "spin step", {"Edit2"}),
    ("Edit3", "typed", {"Edit4"}),
    ("Edit3", "pasted", {"Edit4"}),
    ("Edit5", "cut", A_OR_B),
    ("Edit5", "undone", A_OR_B),
    ("Edit6", "typed", A_OR_B),
    ("Edit6", "pasted", A_OR_B),
    ("Edit9", "typed", ROOTS),
    ("Edit9", "undone", ROOTS),
    ("Edit10", "typed", {"line"}),
    ("Edit10", "cut", {"line"}),
    # outputs the user edits
    ("Edit2", "typed", set()),
    ("Edit4", "cut", set()),
    ("Edit11", "pasted", set()),
    ("Edit12", "typed", set()),
]


def owner(xs, text):
    argv = [sys.executable, os.path.join(HERE, "clipboard_owner.py"), xs.display_name, "answer", text]
    p = xs._spawn("clipboard owner", argv, stdout=subprocess.PIPE)
    line = p.stdout.readline().decode().strip()
    check(line == "owned", f"the clipboard owner says {line!r}")
    return p


def outputs(ui):
    """The outputs' texts, the tangent line's label read by its text."""
    texts = {name: ui.text_of(name) for name in OUTPUTS if name != "line"}
    lines = [n.label() for n in ui.node().walk() if n.role() == "label" and n.label().startswith("y=")]
    texts["line"] = lines[0] if lines else ""
    return texts


def prepare(xs, ui, control, how):
    """Every input at its starting text, then every calculation done."""
    for name, text in INPUTS:
        ui.type_into(name, text)
        if name == control and how == "undone":
            # an edit the undo then takes back: the text ends as it started
            xs.key(ui.win, "End", "7", "BackSpace")
    for button in BUTTONS:
        ui.click(button)
    done = wait_until(lambda: (lambda t: t if all(t.values()) else None)(outputs(ui)), xs.timeout,
                      "every calculation's output")
    return done


def edit(xs, ui, control, how):
    ui.click(control)
    if how == "typed":
        xs.key(ui.win, "End", "4")
    elif how == "spin step":
        xs.key(ui.win, "Up")
    elif how == "cut":
        xs.key(ui.win, "ctrl+a", "ctrl+x")
    elif how == "undone":
        xs.key(ui.win, "ctrl+z")
    elif how == "pasted":
        p = owner(xs, "3")
        xs.key(ui.win, "ctrl+a", "ctrl+v")
        wait_until(lambda: ui.text_of(control) == "3", xs.timeout, f"the paste into {control}")
        p.kill()
        p.wait()


def run(xs, program):
    ui = MainWindow(xs, program)
    xs.wait_painted(ui.win)
    for control, how, emptied in CASES:
        before = prepare(xs, ui, control, how)
        edited_before = ui.text_of(control)
        edit(xs, ui, control, how)
        wait_until(lambda: ui.text_of(control) != edited_before, xs.timeout,
                   f"{control} {how}: the edit to change the field")
        want = {name: ("" if name in emptied else before[name]) for name in OUTPUTS}
        if control in want:
            want[control] = ui.text_of(control)  # the user's own text
        wait_until(lambda: outputs(ui) == want, xs.timeout,
                   f"{control} {how}: outputs {want}, not {outputs(ui)}")
        xs.say(f"{control} {how}: emptied {sorted(emptied) or 'nothing'}, the rest kept")
    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
