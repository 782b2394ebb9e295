#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""A window blocked behind another stays blocked, with a real window manager:
while the failure box, the error window or an information window is open,
a click on the main window, a double-click on the button that opened the
window and the window manager's activation (a click on the taskbar entry)
all leave the keyboard focus in the blocking window, so Return and Escape
act there; a close request to the blocked main window, through the window
manager or as WM_DELETE_WINDOW straight to it, is refused: the program runs
on and the blocking window stays. Once the blocking window is closed, the
main window closes as before.

usage: test_blocked_windows.py [--screenshots DIR] PROGRAM
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import CONTROLS, ERROR_WINDOW_TITLE, TITLE, MainWindow, check, main  # noqa: E402

# How long a refused close request is given to end the program anyway.
REFUSAL_WAIT = 1.0


def by_double_click(field, text, button, title):
    """Opens the window by a double-click on its button: the second click
    lands on the main window the first one blocked."""
    def open_window(ui):
        ui.type_into(field, text)
        ui.xs.double_click(*centre_of(ui, CONTROLS[button]))
        return ui.wait_other(title)
    return open_window


def by_menu(entry, title):
    return lambda ui: ui.open_by_menu(entry, title)


# what blocks the main window, how it opens, the key that closes it
BLOCKERS = [
    ("the failure box", by_double_click("Edit3", "abc", "Button3", TITLE), "Return"),  # "Sin"
    ("the error window", by_double_click("Edit3", "0", "Button6", ERROR_WINDOW_TITLE), "Escape"),  # "Ctg"
    ("the About window", by_menu("О программе", "О программе "), "Return"),
    ("the author window", by_menu("Об авторе", "Про автора"), "Escape"),
    ("the FAQ window", by_menu("FAQ", "Возможные ошибки"), "Escape"),
]


def centre_of(ui, rect):
    wx, wy, _, _ = ui.win.geometry()
    x, y, w, h = rect
    return wx + x + w // 2, wy + ui.menu_bar + y + h // 2


def uncovered_point(ui, blocker):
    """A point of the main window's client area that the blocking window,
    frame included, does not cover."""
    bx, by, bw, bh = blocker.frame_geometry()
    x, y, w, h = ui.win.geometry()
    for px, py in ((x + 4, y + h - 4), (x + w - 4, y + h - 4), (x + 4, y + ui.menu_bar + 4),
                   (x + w - 4, y + ui.menu_bar + 4)):
        if not (bx <= px < bx + bw and by <= py < by + bh):
            return px, py
    raise AssertionError(f"{blocker} covers every corner of the main window")


def check_in_front(xs, ui, blocker, what, after):
    xs.wait_focus(blocker)
    order = xs.stacking()
    check(order.index(blocker.id) > order.index(ui.win.id),
          f"{what} is below the main window after {after}: {[hex(w) for w in order]}")
    check(not ui.node().enabled(), f"the main window is enabled behind {what} after {after}")
    xs.say(f"{what} keeps the keyboard focus after {after}")


def check_close_refused(xs, ui, blocker, what, close, how):
    close(ui.win)
    try:
        code = ui.app.popen.wait(REFUSAL_WAIT)
    except subprocess.TimeoutExpired:
        code = None
    check(code is None, f"the program ended with {code} on {how} to the main window behind {what}")
    check(blocker.viewable(), f"{what} went away on {how} to the main window")
    check(ui.win.viewable(), f"the main window went away on {how}")
    check_in_front(xs, ui, blocker, what, how)


def run(xs, program):
    ui = MainWindow(xs, program)
    xs.wait_painted(ui.win)
    for what, open_window, close_key in BLOCKERS:
        blocker = open_window(ui)
        check_in_front(xs, ui, blocker, what, "opening it")

        xs.click(*uncovered_point(ui, blocker))
        check_in_front(xs, ui, blocker, what, "a click on the main window")

        xs.activate(ui.win)
        check_in_front(xs, ui, blocker, what, "the window manager's activation of the main window")

        check_close_refused(xs, ui, blocker, what, xs.close_window, "the window manager's close request")
        check_close_refused(xs, ui, blocker, what, xs.delete_window, "WM_DELETE_WINDOW")

        others = ui.other_windows()
        check([w.id for w in others] == [blocker.id],
              f"windows open besides the main window behind {what}: {others}")
        ui.dismiss(blocker, close_key, what)
        xs.say(f"{what}: blocked means blocked, and {close_key} closed it")

    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
