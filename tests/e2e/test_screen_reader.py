#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""What a pupil with the Orca screen reader hears, through the real program
under real Orca: every calculation says what it computed and its result,
once and whole, while the keyboard focus stays on the button; pressing again
says it again, and the window stays the same to the pixel; the failure box and the error window are read with their
whole text; and Tab to a result field reads its number without losing a
character. The time from each key press to the speech, from Orca's own log,
is printed for every case.

usage: test_screen_reader.py [--screenshots DIR] PROGRAM
"""

import os
import shutil
import statistics
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import ERROR_WINDOW_TITLE, TITLE, MainWindow, check, main  # noqa: E402
from screen_reader import ScreenReader  # noqa: E402
from xsession import wait_until  # noqa: E402

# Worked out by hand or with Python's exact integers and mpmath: 5! = 120,
# sin 0.5 = 0.479425538604203000..., x^2 - 3x + 2 = (x - 2)(x - 1) with the
# tangent at 0 being y = 2 - 3x, 7^2 = 49 (which the power gives in its
# scientific form), C(5, 2) = 10, and 65535! = 7.87803424544908|01...E287188.
#
# (what, fields to fill, button, key, what must be said, window it opens)
CASES = [
    ("factorial", {"SpinEdit1": "5"}, "Button1", "space", "120, факториал", None),
    ("repeated press", {}, "Button1", "space", "120, факториал", None),
    ("sine", {"Edit3": "0.5"}, "Button3", "space", "0 точка 4 7 9 4 2 5 5 3 8 6 0 4 2 0 3, синус", None),
    ("roots and tangent", {"Edit5": "1", "Edit6": "-3", "Edit9": "2", "Edit10": "0"}, "Button9", "space",
     "Корни 2 и 1. Касательная игрек равно 2 минус 3 икс", None),
    ("power", {"Edit5": "7", "Edit6": "2"}, "Button10", "space", "4 точка 9 0 0 0 0 0 0 0 0 0 0 0 0 0 умножить на десять в степени 1, а в степени бэ", None),
    ("combinations", {"Edit5": "5", "Edit6": "2"}, "Button11", "space", "10, количество комбинаций", None),
    ("rounded whole number", {"SpinEdit1": "65535"}, "Button1", "Return", "7 точка 8 7 8 0 3 4 2 4 5 4 4 9 0 8 умножить на десять в степени 287188, факториал", None),
    # Tab from "Csc" to the trigonometric result and from "n !" to the
    # factorial's, which still hold the sine and 65535!; the failure and the
    # error below empty the trigonometric field, so these come first.
    ("Tab to a result field", {}, "Button8", "Tab", "0.479425538604203 selected", None),
    ("Tab to a long result", {}, "Button1", "Tab", "7.87803424544908E287188 selected", None),
    ("failure box", {"Edit3": "abc"}, "Button3", "space", "'abc' is not a valid floating point value.", TITLE),
    ("error window", {"Edit3": "0"}, "Button6", "space", "Котангенс от этого аргумента не определён",
     ERROR_WINDOW_TITLE),
]


# The result field Tab goes to from these buttons, by its name.
TABBED_TO = {"Button8": "Результат тригонометрической функции", "Button1": "Результат факториала"}


def fill(ui, fields):
    """Types into the fields; with Orca listening, Qt hands each key to it
    first, so a key may arrive a moment late: wait for the texts."""
    for control, text in fields.items():
        ui.type_into(control, text)
        wait_until(lambda: ui.text_of(control) == text, ui.xs.timeout, f"{control} to read {text!r}")


def run_case(ui, reader, case, latencies):
    what, fields, button, key, said, opens = case
    xs = ui.xs
    fill(ui, fields)
    node = ui.control_node(button)
    focus(ui, reader, node, button)
    before = xs.grab(ui.win)
    reader.mark()
    sent = time.time()
    xs.key(ui.win, key)
    heard = reader.wait_said(lambda u: said in u.text, 15.0, f"Orca to say {said!r} ({what})")
    # From the moment Orca got the key, both times from its log.
    pressed = [when for when, name in reader.key_presses() if name == key and sent <= when <= heard.when]
    check(pressed, f"{what}: Orca's log shows no press of {key} before it spoke")
    latencies.append((what, heard.when - pressed[-1]))
    xs.say(f"{what}: {heard.text!r} {1000 * (heard.when - pressed[-1]):.0f} ms after the key")

    if opens is not None:
        win = ui.wait_other(opens)
        xs.key(win, "Escape")
        xs.wait_gone(win)
        wait_until(node.focused, xs.timeout, f"the focus back on {button} after {what}")
        reader.quiet()
        return

    if key == "Tab":
        # Orca reads the field once: its name, then the whole number.
        number = said.split()[0]
        spoken = reader.quiet()
        for u in spoken:
            first = u.text.split()[0] if u.text.split() else ""
            if first[:1].isdigit():
                check(first.rstrip(".") == number,
                      f"{what}: Orca read {u.text!r}, not the whole {number!r}: {spoken}")
        reads = [i for i, u in enumerate(spoken) if number in u.text]
        named = [i for i, u in enumerate(spoken) if u.text.startswith(TABBED_TO[button])]
        check(len(reads) == 1, f"{what}: the number read {len(reads)} times: {spoken}")
        check(named and named[0] <= reads[0], f"{what}: the number read before the field's name: {spoken}")
        return

    # Once, and from the button that keeps the focus.
    spoken = reader.quiet()
    count = sum(said in u.text for u in spoken)
    check(count == 1, f"{what}: {said!r} said {count} times: {spoken}")
    check(node.focused(), f"{what}: the focus left {button}")
    if not fields:
        # The same press on the same inputs: what is said changes nothing
        # on the screen.
        check(xs.grab(ui.win) == before, f"{what}: the window changed")


def focus(ui, reader, node, name):
    """Puts the keyboard focus on a control as a screen reader's user may,
    and lets Orca finish reading it."""
    node._obj.GrabFocus(dbus_interface="org.a11y.atspi.Component")
    wait_until(node.focused, ui.xs.timeout, f"the focus on {name}")
    reader.quiet(0.3)


def run(xs, program):
    if shutil.which("orca") is None:
        print("SKIP: orca is not installed")
        sys.exit(77)
    reader = ScreenReader(xs).start()
    # A leak of Qt's own that only a screen reader sets off (see the file).
    suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_key_copies.supp")
    lsan = ":".join(filter(None, [os.environ.get("LSAN_OPTIONS"), f"suppressions={suppressions}"]))
    ui = MainWindow(xs, program, env={"LSAN_OPTIONS": lsan})
    reader.wait_said(lambda u: u.text.startswith("Orvadel"), xs.timeout, "Orca to read the main window")
    reader.quiet()
    latencies = []
    for case in CASES:
        run_case(ui, reader, case, latencies)
    values = sorted(1000 * t for _, t in latencies)
    xs.say("key press to speech, ms: " + ", ".join(f"{w} {1000 * t:.0f}" for w, t in latencies))
    xs.say(f"key press to speech over {len(values)} cases: min {values[0]:.0f} ms, "
           f"median {statistics.median(values):.0f} ms, max {values[-1]:.0f} ms")
    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
