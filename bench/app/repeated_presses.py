#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""How long the real program's window answers nothing after 200 quick clicks
on one calculation button with the same inputs: C(2147431216, 60158) and
65535! (the largest factorial the spin field lets through). The clicks go
in through XTest as fast as the X server takes them; the window has answered
again when a question to it over the accessibility bus (the text of the
result field) comes back, and the time is from the first click to that
answer. Xvfb with openbox, as in the end-to-end tests.

usage: repeated_presses.py [--clicks N] PROGRAM
"""

import argparse
import os
import sys
import time

from Xlib import X
from Xlib.ext import xtest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
from orvadel_ui import CONTROLS, MainWindow  # noqa: E402
from xsession import XSession, wait_until  # noqa: E402

CASES = [  # (what, inputs, button, result field)
    ("C(2147431216, 60158)", [("Edit5", "2147431216"), ("Edit6", "60158")], "Button11", "Edit12"),
    ("65535!", [("SpinEdit1", "65535")], "Button1", "Edit2"),
]


def stall(xs, ui, button, field, clicks):
    wx, wy, _, _ = ui.win.geometry()
    x, y, w, h = CONTROLS[button]
    xs.move_pointer(wx + x + w // 2, wy + ui.menu_bar + y + h // 2)
    start = time.monotonic()
    for _ in range(clicks):
        xtest.fake_input(xs.dpy, X.ButtonPress, 1)
        xtest.fake_input(xs.dpy, X.ButtonRelease, 1)
    xs.dpy.sync()
    sent = time.monotonic()
    ui.text_of(field)
    return sent - start, time.monotonic() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--clicks", type=int, default=200)
    parser.add_argument("program")
    args = parser.parse_args()
    with XSession(accessibility=True) as xs:
        for what, inputs, button, field in CASES:
            ui = MainWindow(xs, os.path.abspath(args.program))
            xs.wait_painted(ui.win)
            for control, text in inputs:
                ui.type_into(control, text)
            ui.click(button)  # the first result, computed once
            wait_until(lambda: ui.text_of(field), 30, "the first result")
            sent, answered = stall(xs, ui, button, field, args.clicks)
            print(f"{what}: {args.clicks} clicks sent in {sent * 1000:.0f} ms, "
                  f"the window answers {answered * 1000:.0f} ms after the first", flush=True)
            ui.app.popen.kill()
            ui.app.popen.wait()


if __name__ == "__main__":
    main()
