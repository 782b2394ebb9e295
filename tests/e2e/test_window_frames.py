#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Every window the program opens, as the window manager sees it: the failure
box is transient for the window it blocks and stays above it, active, when the
blocked window is clicked, it cannot be minimised, which would leave a disabled
window alone on the screen, and minimising that window takes the box along; the error window and the information
windows are transient for the main window; none of them can be resized, so
the window manager offers no maximising; each is centred with its frame at
every showing, also after the user moved it away.

usage: test_window_frames.py [--screenshots DIR] PROGRAM
"""

import os
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import (ERROR_WINDOW_TITLE, TITLE, MainWindow, check,  # noqa: E402
                        check_centred, main)
from xsession import wait_until  # noqa: E402

MAXIMISE = {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}


def open_error_window(ui):
    ui.type_into("Edit3", "0")
    ui.click("Button6")  # "Ctg" of 0 is undefined
    return ui.wait_other(ERROR_WINDOW_TITLE)


def by_menu(entry, caption):
    return lambda ui: ui.open_by_menu(entry, caption)


# what the window is, how it opens
SECONDARY = [
    ("the error window", open_error_window),
    ("the About window", by_menu("О программе", "О программе ")),
    ("the author window", by_menu("Об авторе", "Про автора")),
    ("the FAQ window", by_menu("FAQ", "Возможные ошибки")),
]


def check_one_size(win, what):
    _, _, w, h = win.geometry()
    check(win.size_limits() == ((w, h), (w, h)),
          f"{what} can be resized: its size limits are {win.size_limits()}, it is {w}x{h}")
    offered = win.allowed_actions() & MAXIMISE
    check(not offered, f"the window manager offers to maximise {what}: {offered}")


def inside(point, rect):
    x, y = point
    rx, ry, rw, rh = rect
    return rx <= x < rx + rw and ry <= y < ry + rh


def check_failure_box(xs, ui):
    ui.type_into("Edit3", "abc")
    ui.click("Button3")  # "Sin"
    box = ui.wait_other(TITLE)
    xs.wait_focus(box)
    check(box.transient_for() == ui.win.id,
          f"the failure box is transient for {box.transient_for()!r}, "
          f"not for the main window 0x{ui.win.id:x}")
    check_one_size(box, "the failure box")

    # A click on the blocked main window, away from the box: the box stays
    # in front of it, and keeps the keyboard focus.
    x, y, _, _ = ui.win.geometry()
    spin = (x + 16 + 90, y + ui.menu_bar + 11)  # the spin field's middle
    check(not inside(spin, box.frame_geometry()), "the box covers the spin field")
    ui.click("SpinEdit1")
    xs.wait_focus(box)
    order = xs.stacking()
    check(order.index(box.id) > order.index(ui.win.id),
          f"the click on the main window raised it above the failure box: "
          f"stacking {[hex(w) for w in order]}")
    check(box.viewable(), "the failure box went away when the main window was clicked")

    # The box cannot be minimised, which would leave the disabled window
    # alone; minimised, the window it blocks takes the box along, and both
    # come back together.
    placed = (box.geometry(), ui.win.geometry())
    xs.minimise(box)
    time.sleep(0.5)
    check(box.viewable() and not box.iconic() and not ui.win.iconic(),
          "a request to minimise the failure box minimised a window")
    xs.minimise(ui.win)
    wait_until(ui.win.iconic, xs.timeout, "the main window to be minimised")
    wait_until(box.iconic, xs.timeout, "the failure box to be minimised with the main window")
    xs.activate(ui.win)
    # (openbox animates the restoring: both are back once in their places)
    wait_until(lambda: box.viewable() and (box.geometry(), ui.win.geometry()) == placed
               and xs.active_window() == box.id, xs.timeout,
               "the failure box and the main window back in their places, the box active")
    order = xs.stacking()
    check(order.index(box.id) > order.index(ui.win.id),
          f"the failure box came back below the main window: {[hex(w) for w in order]}")

    xs.activate(box)
    ui.dismiss(box, "Return", "the failure box")


def run(xs, program):
    ui = MainWindow(xs, program)
    xs.wait_painted(ui.win)

    check_failure_box(xs, ui)

    for what, open_window in SECONDARY:
        win = open_window(ui)
        xs.wait_focus(win)
        check(win.transient_for() == ui.win.id,
              f"{what} is transient for {win.transient_for()!r}, not for the main window")
        check_one_size(win, what)
        check_centred(xs, win, f"{what} at its first showing")

        # moved away by the user, closed, and shown again: centred again
        xs.move(win, 20, 30)
        xs.close_window(win)
        xs.wait_gone(win)
        wait_until(ui.node().enabled, xs.timeout, f"the main window enabled after {what}")

        # (Qt makes a new X window for a window shown again after a close)
        again = open_window(ui)
        xs.wait_focus(again)
        check(again.transient_for() == ui.win.id, f"{what} shown again is not transient")
        check_centred(xs, again, f"{what} at its second showing")
        xs.close_window(again)
        xs.wait_gone(again)
        wait_until(ui.node().enabled, xs.timeout, f"the main window enabled after {what}")
        xs.say(f"{what}: transient, one size, centred at both showings")

    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
