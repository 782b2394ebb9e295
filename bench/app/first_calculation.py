#!/usr/bin/python3
"""What the first calculation costs now that GMP and MPFR are loaded at it:
in a freshly started program, the time from the click on the factorial
button (the pointer resting on it) to the result in its field, for the first calculation (20!) and for
the next one (21!, a new input, so computed too). The click goes in through
XTest; the result is read over the accessibility bus, polled without pause,
so both times carry the same reading delay and their difference is what
loading the libraries adds. Xvfb with openbox, as in the end-to-end tests.

usage: first_calculation.py [--runs N] PROGRAM
"""

import argparse
import math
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

DEADLINE = 10.0


def timed_factorial(ui, n):
    ui.type_into("SpinEdit1", str(n))
    expected = str(math.factorial(n))
    field = ui.control_node("Edit2")  # found once: a search of the tree takes long
    wx, wy, _, _ = ui.win.geometry()
    x, y, w, h = CONTROLS["Button1"]
    ui.xs.move_pointer(wx + x + w // 2, wy + ui.menu_bar + y + h // 2)
    time.sleep(0.3)  # the pointer rests on the button, so the click is one event
    start = time.monotonic()
    xtest.fake_input(ui.xs.dpy, X.ButtonPress, 1)
    xtest.fake_input(ui.xs.dpy, X.ButtonRelease, 1)
    ui.xs.dpy.sync()
    while field.text() != expected:
        if time.monotonic() - start > DEADLINE:
            raise SystemExit(f"{n}! did not appear within {DEADLINE} s")
    return (time.monotonic() - start) * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("program")
    args = parser.parse_args()
    first, second = [], []
    with XSession(accessibility=True) as xs:
        for run in range(args.runs):
            ui = MainWindow(xs, os.path.abspath(args.program))
            xs.wait_painted(ui.win)
            first.append(timed_factorial(ui, 20))
            second.append(timed_factorial(ui, 21))
            print(f"run {run + 1}: first {first[-1]:.1f} ms, next {second[-1]:.1f} ms", flush=True)
            ui.app.popen.kill()
            ui.app.popen.wait()
    differences = [a - b for a, b in zip(first, second)]
    print(f"median of {args.runs}: first calculation {statistics.median(first):.1f} ms, "
          f"the next {statistics.median(second):.1f} ms, "
          f"difference {statistics.median(differences):.1f} ms")


if __name__ == "__main__":
    main()
