#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Hints in the real program under a real window manager: in the FAQ window,
whose controls all show the window's hint, the hint appears when the pointer
rests on a label; when the pointer moves on to another label, or to the
window's own surface, it shows again just below the pointer after the short
pause, and stays.

usage: test_hints.py [--screenshots DIR] PROGRAM
"""

import os
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import MainWindow, check, main  # noqa: E402
from xsession import wait_until  # noqa: E402

# Where the pointer rests, in the FAQ window's client area: on Label2, on
# Label3, on the window between its labels, on Label5; each beside the hint
# before it (the pointer moved onto a hint keeps it).
RESTS = [("Label2", (30, 65)), ("Label3", (20, 89)), ("the window", (250, 65)),
         ("Label5", (60, 137))]
OUTLAST = 0.6  # s; Qt takes a tip away 0.3 s after the pointer left a widget


def tip_below(xs, pid, pointer):
    """The program's tooltip window when it sits just below the pointer
    (starting at it or, near the screen's right edge, ending at it)."""
    px, py = pointer
    for w in xs.popups(pid):
        x, y, width, _ = w.geometry()
        if py < y <= py + 32 and (abs(x - px) <= 8 or abs(x + width - 1 - px) <= 8):
            return w
    return None


def run(xs, program):
    ui = MainWindow(xs, program)
    xs.wait_painted(ui.win)
    faq = ui.open_by_menu("FAQ", "Возможные ошибки")
    xs.wait_focus(faq)
    xs.wait_painted(faq)
    fx, fy, _, _ = faq.geometry()
    pid = ui.app.pid

    for i, (where, (x, y)) in enumerate(RESTS):
        pointer = (fx + x, fy + y)
        xs.move_pointer(*pointer)
        started = time.monotonic()
        tip = wait_until(lambda: tip_below(xs, pid, pointer), 3.0,
                         f"the hint below the pointer on {where}")
        xs.say(f"hint on {where} after {time.monotonic() - started:.3f} s at {tip.geometry()}")
        if i == 0 and xs.artifacts:
            xs.save_png(xs.artifact("faq-hint.png"), tip)
        time.sleep(OUTLAST)
        check(tip_below(xs, pid, pointer) is not None,
              f"the hint on {where} went away within {OUTLAST} s")

    xs.close_window(faq)
    xs.wait_gone(faq)
    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
