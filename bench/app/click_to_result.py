#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Click to painted result on the real program, for the two calculations with
the largest results: 65535! (the largest factorial the spin field lets
through) and C(2147431216, 60158) (the largest number of combinations
computed, 300,000 digits). Each run starts the program afresh, types the
inputs, rests the pointer on the button and clicks through XTest; the time
runs until the pixels of the result field differ from what they were before
the click, read from the X server without pause. Xvfb with openbox, as in
the end-to-end tests.

usage: click_to_result.py [--runs N] PROGRAM
"""

import argparse
import os
import statistics
import sys
import time

from Xlib import X
from Xlib.ext import xtest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
from orvadel_ui import CONTROLS, MainWindow  # noqa: E402
from xsession import XSession  # noqa: E402

DEADLINE = 30.0
CASES = [  # (what, inputs, button, result field)
    ("65535!", [("SpinEdit1", "65535")], "Button1", "Edit2"),
    ("C(2147431216, 60158)", [("Edit5", "2147431216"), ("Edit6", "60158")], "Button11", "Edit12"),
]


def field_pixels(ui, field):
    x, y, w, h = CONTROLS[field]
    return ui.win._xwin().get_image(x, ui.menu_bar + y, w, h, X.ZPixmap, 0xFFFFFFFF).data


def click_to_painted(ui, inputs, button, field):
    for control, text in inputs:
        ui.type_into(control, text)
    wx, wy, _, _ = ui.win.geometry()
    x, y, w, h = CONTROLS[button]
    ui.xs.move_pointer(wx + x + w // 2, wy + ui.menu_bar + y + h // 2)
    time.sleep(0.3)  # the pointer rests on the button, so the click is one event
    before = field_pixels(ui, field)
    start = time.monotonic()
    xtest.fake_input(ui.xs.dpy, X.ButtonPress, 1)
    xtest.fake_input(ui.xs.dpy, X.ButtonRelease, 1)
    ui.xs.dpy.sync()
    while field_pixels(ui, field) == before:
        if time.monotonic() - start > DEADLINE:
            raise SystemExit(f"no result painted within {DEADLINE} s")
    return (time.monotonic() - start) * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("program")
    args = parser.parse_args()
    times = {what: [] for what, _, _, _ in CASES}
    with XSession() as xs:
        for run in range(args.runs):
            for what, inputs, button, field in CASES:
                ui = MainWindow(xs, os.path.abspath(args.program))
                xs.wait_painted(ui.win)
                times[what].append(click_to_painted(ui, inputs, button, field))
                print(f"run {run + 1}: {what} {times[what][-1]:.1f} ms", flush=True)
                ui.app.popen.kill()
                ui.app.popen.wait()
    for what, values in times.items():
        print(f"{what}: median of {args.runs} {statistics.median(values):.1f} ms, "
              f"least {min(values):.1f} ms, most {max(values):.1f} ms")


if __name__ == "__main__":
    main()
