#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The program's windows come back onto the screens there are. When the
second of two monitors goes, the main window on it moves onto the first.
When the screen shrinks (1280x1024 to 640x480, as a monitor switched to a
lower resolution), the main window and the error window open over it are
moved so that each lies wholly on the screen, frame included, and a window
shown afterwards is centred on the new screen.

usage: test_screen_changes.py [--screenshots DIR] PROGRAM
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import ERROR_WINDOW_TITLE, MainWindow, check, check_centred, main  # noqa: E402
from xsession import wait_until  # noqa: E402

SMALL = (640, 480)


def within(rect, area):
    x, y, w, h = rect
    ax, ay, aw, ah = area
    return ax <= x and ay <= y and x + w <= ax + aw and y + h <= ay + ah


def wait_within(xs, win, area, what):
    try:
        wait_until(lambda: within(win.frame_geometry(), area), xs.timeout, f"{what} within {area}")
    except AssertionError:
        raise AssertionError(f"{what} at {win.frame_geometry()} is not within {area}") from None
    xs.say(f"{what} within {area} at {win.frame_geometry()}")


def check_monitor_going(xs, ui):
    sw, sh = xs.screen_size()
    left, right = (0, 0, sw // 2, sh), (sw // 2, 0, sw - sw // 2, sh)
    xs.set_monitor("ORVADEL-LEFT", left, primary=True)
    xs.set_monitor("ORVADEL-RIGHT", right)
    # (the main window, centred across both, lands on one of them)
    wait_until(lambda: within(ui.win.frame_geometry(), left) or within(ui.win.frame_geometry(), right),
               xs.timeout, "the main window on one monitor")
    xs.move(ui.win, right[0] + 40, 60)
    check(within(ui.win.frame_geometry(), right), "the main window is not on the right monitor")
    xs.remove_monitor("ORVADEL-RIGHT")
    wait_within(xs, ui.win, left, "the main window, its monitor gone,")
    xs.remove_monitor("ORVADEL-LEFT")


def run(xs, program):
    ui = MainWindow(xs, program)
    xs.wait_painted(ui.win)
    check_monitor_going(xs, ui)

    # The About window shown once and closed: it is hidden, not gone.
    about = ui.open_by_menu("О программе", "О программе ")
    xs.close_window(about)
    xs.wait_gone(about)
    wait_until(ui.node().enabled, xs.timeout, "the main window enabled after the About window")

    # The main window in the bottom right corner, the error window over it.
    sw, sh = xs.screen_size()
    _, _, w, h = ui.win.frame_geometry()
    xs.move(ui.win, sw - w - 10, sh - h - 10)
    ui.type_into("Edit3", "0")
    ui.click("Button6")  # "Ctg" of 0 is undefined
    error = ui.wait_other(ERROR_WINDOW_TITLE)
    xs.wait_focus(error)
    check(not within(ui.win.frame_geometry(), (0, 0, *SMALL)),
          "the main window lies on the small screen already")

    xs.resize_screen(*SMALL)
    for win, what in ((ui.win, "the main window"), (error, "the error window")):
        wait_within(xs, win, (0, 0, *SMALL), what)
    if xs.artifacts:
        xs.save_png(xs.artifact("small-screen.png"))

    xs.key(error, "Escape")
    xs.wait_gone(error)
    wait_until(ui.node().enabled, xs.timeout, "the main window enabled after the error window")
    again = ui.open_by_menu("О программе", "О программе ")
    check_centred(xs, again, "the About window shown on the small screen")
    xs.close_window(again)
    xs.wait_gone(again)
    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
