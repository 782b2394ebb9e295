#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Hints the keyboard reaches, in the real program under a real window
manager: Tab onto "n !" shows its hint just below the button after the
pause the pointer waits too (none shows for the focus the window gives it
as it opens); the hint stays past the 2.5 s a hint used to last, Escape
takes it away (and nothing else), and so does Tab onward. A tangent line
too long for the window is reached by Tab from "Решить" and its hint shows
the whole line, wider than what the window shows of it. A hint the pointer
brought stays while the pointer moves onto it, and goes when the pointer
leaves both. Saves keyboard-hint.png and tangent-hint.png.

usage: test_keyboard_hints.py [--screenshots DIR] PROGRAM
"""

import os
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import CONTROLS, MainWindow, check, main  # noqa: E402
from xsession import wait_until  # noqa: E402

PAUSE = 0.5      # s, before a hint shows
OUTLAST = 3.0    # s, longer than the 2.5 s a hint used to stay
ABSENT = 1.0     # s a hint that should not come is waited for
# a x*x - 1 = 0 with the largest a has two real roots; its tangent line at
# the largest X has coefficients of 19 and 28 digits
A_TANGENT = "2147483647"
X_TANGENT = "2147483647"
LABEL15 = (160, 328)                          # the tangent line's place


def only_tip(xs, pid):
    tips = xs.popups(pid)
    return tips[0] if len(tips) == 1 else None


def check_no_tip(xs, pid, what):
    time.sleep(ABSENT)
    check(not xs.popups(pid), f"a hint shows {what}")


def check_tip_below(ui, tip, rect, what):
    """The tip starts at the control's bottom left corner."""
    wx, wy, _, _ = ui.win.geometry()
    x, y, w, h = rect
    tx, ty, _, _ = tip.geometry()
    want = (wx + x, wy + ui.menu_bar + y + h)
    check(abs(tx - want[0]) <= 2 and abs(ty - want[1]) <= 2,
          f"the hint of {what} is at {tx},{ty}, not just below it at {want}")


def run(xs, program):
    ui = MainWindow(xs, program)
    xs.wait_painted(ui.win)
    xs.wait_focus(ui.win)
    pid = ui.app.pid
    check_no_tip(xs, pid, "for the focus the main window gave its first button as it opened")

    # -- "n !" reached by the keyboard ---------------------------------------
    xs.key(ui.win, "shift+Tab")  # to the spin field, the last in the order
    xs.key(ui.win, "Tab")        # back to "n !"
    pressed = time.monotonic()
    tip = wait_until(lambda: only_tip(xs, pid), 3.0, "the hint of the focused \"n !\"")
    after = time.monotonic() - pressed
    xs.say(f"hint of \"n !\" after {after:.3f} s at {tip.geometry()}")
    check(after >= PAUSE - 0.05, f"the hint came {after:.3f} s after Tab, before the {PAUSE} s pause")
    check_tip_below(ui, tip, CONTROLS["Button1"], '"n !"')
    if xs.artifacts:
        xs.save_png(xs.artifact("keyboard-hint.png"))
    time.sleep(OUTLAST)
    check(only_tip(xs, pid) is not None, f"the hint went within {OUTLAST} s while \"n !\" kept the focus")

    xs.key(ui.win, "Escape")
    wait_until(lambda: not xs.popups(pid), 2.0, "the hint to go on Escape")
    check(ui.app.running() and ui.win.viewable(), "Escape did more than take the hint away")
    check_no_tip(xs, pid, "again after Escape while the focus stayed")

    # Tab on: the hint goes with the focus (the next field has none)
    xs.key(ui.win, "shift+Tab", "Tab")
    wait_until(lambda: only_tip(xs, pid), 3.0, "the hint of \"n !\" again")
    xs.key(ui.win, "Tab")
    wait_until(lambda: not xs.popups(pid), 2.0, "the hint to go with the focus")
    check_no_tip(xs, pid, "on the result field, which has no hint")

    # -- the long tangent line -----------------------------------------------
    for field, text in (("Edit5", A_TANGENT), ("Edit6", "0"), ("Edit9", "-1"), ("Edit10", X_TANGENT)):
        ui.type_into(field, text)
    ui.click("Button9")  # "Решить"; the focus stays on it
    xs.key(ui.win, "Tab")
    tip = wait_until(lambda: only_tip(xs, pid), 3.0, "the hint of the tangent line reached by Tab")
    _, _, tw, _ = tip.geometry()
    shown = ui.win.geometry()[2] - LABEL15[0]
    xs.say(f"tangent line hint at {tip.geometry()}, the window shows {shown} px of the line")
    check(tw > shown, f"the hint is {tw} px wide, no wider than the {shown} px the window shows")
    lines = [n.label() for n in ui.node().walk() if n.role() == "label" and n.label().startswith("y=")]
    check(len(lines) == 1 and len(lines[0]) > 45, f"the tangent line is not whole: {lines}")
    if xs.artifacts:
        xs.save_png(xs.artifact("tangent-hint.png"))
    xs.key(ui.win, "Escape")
    wait_until(lambda: not xs.popups(pid), 2.0, "the tangent line's hint to go on Escape")

    # -- the pointer onto a hint -----------------------------------------------
    bx, by, bw, bh = CONTROLS["Button1"]
    wx, wy, _, _ = ui.win.geometry()
    xs.move_pointer(wx + bx + 10, wy + ui.menu_bar + by + 10)
    tip = wait_until(lambda: only_tip(xs, pid), 3.0, "the hint of \"n !\" under the pointer")
    tx, ty, tw, th = tip.geometry()
    xs.move_pointer(tx + tw // 2, ty + th // 2)
    time.sleep(0.6)  # longer than Qt's 300 ms of a leaving pointer
    check(only_tip(xs, pid) is not None, "the hint went when the pointer moved onto it")
    xs.move_pointer(wx + 280, wy + ui.menu_bar + 120)  # the bevel line, no hint
    wait_until(lambda: not xs.popups(pid), 2.0, "the hint to go when the pointer left it")

    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
