#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The real program under the Russian locale shows exact results: "n !" with
65535 writes 65535! rounded once to 15 digits with a comma, read back from
the field; a tangent line too wide for the window is cut off on screen and
is read in full by a screen reader, with its description kept. Prints the
time from the click on "n !" to the result painted in the field.

usage: test_exact_results.py [--screenshots DIR] PROGRAM
"""

import os
import sys
import time

from Xlib import X
from Xlib.ext import xtest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import CONTROLS, MainWindow, check, main  # noqa: E402
from xsession import wait_until  # noqa: E402

FACTORIAL_65535 = "7,87803424544908E287188"  # Python's math.factorial, rounded by its decimal module
WIDE_LINE = "y=-9903520309671356180765605888-9223372032559808512x"  # K = 2a x0 + b, M = c - a x0^2


def region(frame, rect):
    """The pixels of a rectangle of a grabbed window, row by row."""
    data, width, _ = frame
    x, y, w, h = rect
    return b"".join(data[4 * ((y + row) * width + x):4 * ((y + row) * width + x + w)] for row in range(h))


def time_to_paint(xs, ui, button, field):
    """Seconds from the click on `button` (the button released, sent straight
    through XTest so no helper process is counted) until the picture of
    `field` changes and then holds still for 50 ms."""
    wx, wy, _, _ = ui.win.geometry()
    bx, by, bw, bh = CONTROLS[button]
    xs.move_pointer(wx + bx + bw // 2, wy + ui.menu_bar + by + bh // 2)
    x, y, w, h = CONTROLS[field]
    rect = (x, y + ui.menu_bar, w, h)
    before = region(xs.grab(ui.win), rect)
    xtest.fake_input(xs.dpy, X.ButtonPress, 1)
    xs.dpy.sync()
    xtest.fake_input(xs.dpy, X.ButtonRelease, 1)
    xs.dpy.sync()
    start = time.monotonic()
    changed = []

    def painted():
        now = region(xs.grab(ui.win), rect)
        if now == before:
            return False
        if not changed or changed[-1][1] != now:
            changed.append((time.monotonic(), now))
            return False
        return time.monotonic() - changed[-1][0] >= 0.05

    wait_until(painted, 20, f"{field} to be painted", interval=0.002)
    return changed[-1][0] - start


def run(xs, program):
    ui = MainWindow(xs, program, env={"LC_ALL": "ru_RU.UTF-8", "LANG": "ru_RU.UTF-8"})
    xs.wait_painted(ui.win)

    # -- 65535! ------------------------------------------------------------------
    ui.type_into("SpinEdit1", "65535")
    seconds = time_to_paint(xs, ui, "Button1", "Edit2")
    xs.say(f'click on "n !" with 65535 to the field painted: {seconds * 1000:.1f} ms')
    shown = ui.text_of("Edit2")
    check(shown == FACTORIAL_65535, f"65535! shows {shown!r}, expected {FACTORIAL_65535!r}")
    copied = ui.field("Edit2")
    check(copied == FACTORIAL_65535, f"65535! copied out of the field is {copied!r}")
    check(not ui.other_windows(), "a window opened on 65535!")

    # -- a tangent line wider than the window ------------------------------------
    for control, text in (("Edit5", "2147483647"), ("Edit6", "0"), ("Edit9", "0"), ("Edit10", "-2147483648")):
        ui.type_into(control, text)
    ui.click("Button9")

    def line_node():
        nodes = [n for n in ui.node().walk() if n.description() == "Уравнение касательной"]
        return nodes[0] if len(nodes) == 1 and nodes[0].label() else None

    wait_until(line_node, 10, "the tangent line on the accessibility bus")
    node = line_node()
    check(node.label() == WIDE_LINE, f"the tangent line reads {node.label()!r}, expected {WIDE_LINE!r}")
    wx, _, ww, _ = ui.win.geometry()
    lx, _, lw, _ = node.extents()
    check(lx + lw > wx + ww, f"the line at {node.extents()} fits the window at {ui.win.geometry()}; "
                             "the test no longer shows a cut-off line")
    for control in ("Edit7", "Edit8"):
        check(ui.text_of(control) == "0", f"{control} shows {ui.text_of(control)!r} for 2147483647x*x = 0")
    xs.save_painted("wide-tangent-line.png", ui.win)

    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
