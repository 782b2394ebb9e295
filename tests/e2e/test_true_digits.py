#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The real program under the Russian locale shows the true value of what is
typed: the trigonometric functions far out and next to their zeros and
poles, the power at 0 and at the ends of the range, and the roots; every
output of a button holds the answer to the inputs now in the fields or is
empty after an error window or a failure box, and the tangent of a parabola
without real roots is still drawn. A long result opens at its first digit.
The expected texts come from mpmath at 60 digits and Python's fractions
(tests/core/data/make_expected_exact.py writes the same values for the core).

usage: test_true_digits.py [--screenshots DIR] PROGRAM
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import ERROR_WINDOW_TITLE, TITLE, MainWindow, check, main  # noqa: E402
from xsession import wait_until  # noqa: E402

SENTENCES = {"ctg": "Котангенс от этого аргумента не определён",
             "dlz": "Действительных корней нет!"}

# (what, typed fields, button, fields after the click, window that opens).
# The window is None, ("error", code) for the error window or ("box",
# message) for a failure box. Rows run in order on one window, so each one
# starts from the fields the row before left.
CASES = [
    ("sin 1E19", {"Edit3": "1E19"}, "Button3", {"Edit4": "-0,92706316604865"}, None),
    ("cos 1E19", {}, "Button4", {"Edit4": "-0,374905169550718"}, None),
    ("sin 1,5E300", {"Edit3": "1,5E300"}, "Button3", {"Edit4": "0,507146880775923"}, None),
    ("cos 1E4000", {"Edit3": "1E4000"}, "Button4", {"Edit4": "-0,873442056208779"}, None),
    ("cos next to pi/2", {"Edit3": "1,5707963267949"}, "Button4", {"Edit4": "-3,38076867830836E-15"}, None),
    ("sc next to pi/2", {}, "Button7", {"Edit4": "-295790719553274"}, None),
    ("tg next to pi/2", {}, "Button5", {"Edit4": "-295790719553274"}, None),
    ("tg next to -pi/2", {"Edit3": "-1,5707963267949"}, "Button5", {"Edit4": "295790719553274"}, None),
    ("sin next to pi", {"Edit3": "3,14159"}, "Button3", {"Edit4": "2,65358979323535E-6"}, None),
    ("ctg next to pi", {}, "Button6", {"Edit4": "-376847,997586411"}, None),
    ("csc next to pi", {}, "Button8", {"Edit4": "376847,997587738"}, None),
    ("sin 1", {"Edit3": "1"}, "Button3", {"Edit4": "0,841470984807897"}, None),
    ("then ctg 0 empties the result", {"Edit3": "0"}, "Button6", {"Edit4": ""}, ("error", "ctg")),
    ("sin 1E-4999 underflows", {"Edit3": "1E-4999"}, "Button3", {"Edit4": ""}, ("box", "Floating point underflow.")),
    ("0 to the power 5", {"Edit5": "0", "Edit6": "5"}, "Button10", {"Edit11": " 0.00000000000000E+0000"}, None),
    ("-1 to the power -2147483648", {"Edit5": "-1", "Edit6": "-2147483648"}, "Button10",
     {"Edit11": " 1.00000000000000E+0000"}, None),
    ("2 to the power -100000", {"Edit5": "2", "Edit6": "-100000"}, "Button10", {"Edit11": ""},
     ("box", "Floating point underflow.")),
    ("10 to the power -5000", {"Edit5": "10", "Edit6": "-5000"}, "Button10", {"Edit11": ""},
     ("box", "Floating point underflow.")),
    ("10 to the power 5000", {"Edit6": "5000"}, "Button10", {"Edit11": ""}, ("box", "Floating point overflow.")),
    ("2x*x+3x-2 at X = 2", {"Edit5": "2", "Edit6": "3", "Edit9": "-2", "Edit10": "2"}, "Button9",
     {"Edit7": "0,5", "Edit8": "-2", "Label15": "y=-10+11x"}, None),
    ("x*x+1 at X = 2: no roots, its tangent", {"Edit5": "1", "Edit6": "0", "Edit9": "1"}, "Button9",
     {"Edit7": "", "Edit8": "", "Label15": "y=-3+4x"}, ("error", "dlz")),
    ("a root rounded once", {"Edit5": "1162261467", "Edit6": "-1000000541", "Edit9": "0"}, "Button9",
     {"Edit7": "0,860392062709586", "Edit8": "0"}, None),
    ("a bad X empties the line", {"Edit5": "1", "Edit6": "-3", "Edit9": "2", "Edit10": "x"}, "Button9",
     {"Edit7": "2", "Edit8": "1", "Label15": ""}, ("box", "'x' is not a valid integer value.")),
]

FACTORIAL_100_START = "9332621544"  # Python's math.factorial(100)


def tangent_line(ui):
    """The tangent line label's text as a screen reader reads it ("" when empty)."""
    nodes = [n for n in ui.node().walk() if n.description() == "Уравнение касательной"]
    check(len(nodes) == 1, f"{len(nodes)} tangent line labels on the accessibility bus")
    return nodes[0].label()


def shown(ui, control):
    return tangent_line(ui) if control == "Label15" else ui.text_of(control)


def window_labels(xs, pid, title):
    windows = xs.accessibility().windows(pid, title)
    check(len(windows) == 1, f"expected one window {title!r} on the accessibility bus, got {windows}")
    return [t for t in xs.accessibility().names(windows[0], "label") if t]


def run_case(xs, ui, case):
    what, typed, button, expected, window = case
    for control, text in typed.items():
        ui.type_into(control, text)
    ui.click(button)
    if window:
        kind, detail = window
        win = ui.wait_other(ERROR_WINDOW_TITLE if kind == "error" else TITLE)
        xs.wait_painted(win)
        if kind == "error":
            labels = window_labels(xs, ui.app.pid, ERROR_WINDOW_TITLE)
            check(SENTENCES[detail] in labels, f"{what}: the error window says {labels}, expected {SENTENCES[detail]!r}")
        else:
            boxes = [w for w in xs.accessibility().windows(ui.app.pid, TITLE)
                     if w.role() in ("alert message", "dialog")]
            check(len(boxes) == 1, f"{what}: expected one failure box, got {boxes}")
            texts = [t for t in xs.accessibility().names(boxes[0], "label") if t]
            check(detail in texts, f"{what}: the failure box says {texts}, expected {detail!r}")
        # The outputs are read while the window is still open: they were
        # emptied or written before it came.
        for control, text in expected.items():
            got = shown(ui, control)
            check(got == text, f"{what}: {control} shows {got!r} under the window, expected {text!r}")
        xs.key(win, "Escape")
        xs.wait_gone(win)
        wait_until(ui.node().enabled, xs.timeout, f"{what}: the main window enabled again")
    for control, text in expected.items():
        wait_until(lambda: shown(ui, control) == text, xs.timeout,
                   f"{what}: {control} to show {text!r} (it shows {shown(ui, control)!r})")
    check(not ui.other_windows(), f"{what}: a window stayed open: {ui.other_windows()}")
    xs.say(f"{what}: {', '.join(f'{c}={t!r}' for c, t in expected.items())}")


def run(xs, program):
    ui = MainWindow(xs, program, env={"LC_ALL": "ru_RU.UTF-8", "LANG": "ru_RU.UTF-8"})
    xs.wait_painted(ui.win)
    for case in CASES:
        run_case(xs, ui, case)

    # -- a long result opens at its first digit ---------------------------------
    ui.type_into("SpinEdit1", "100")
    ui.click("Button1")
    wait_until(lambda: ui.text_of("Edit2").startswith(FACTORIAL_100_START), xs.timeout, "100! in its field")
    node = ui.control_node("Edit2")
    check(node.caret() == 0, f"100! opens with the cursor at {node.caret()}, not at its first digit")
    xs.save_painted("factorial-100.png", ui.win)

    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
