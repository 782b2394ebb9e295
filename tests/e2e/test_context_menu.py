#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The texts Qt draws itself are Russian in the real program, whatever the
locale it starts under (here "C"): the context menu of an edit field answers
the Russian accelerator of its copy entry ("&Копировать"), which its English
menu ("&Copy") does not have.

usage: test_context_menu.py [--screenshots DIR] PROGRAM
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import CONTROLS, MainWindow, check, main  # noqa: E402
from Xlib import XK  # noqa: E402
from xsession import HarnessError, wait_until  # noqa: E402


def give_keysym_a_key(xs, name):
    """Puts the keysym on a spare keycode before the program starts. Left to
    xdotool, the key is remapped just for the key press, and a program that
    reads the new mapping after the press sees some other key."""
    keysym = XK.string_to_keysym(name)
    if xs.dpy.keysym_to_keycode(keysym):
        return
    first = xs.dpy.display.info.min_keycode
    count = xs.dpy.display.info.max_keycode - first + 1
    mapping = xs.dpy.get_keyboard_mapping(first, count)
    spare = next(first + i for i, syms in enumerate(mapping) if not any(syms))
    xs.dpy.change_keyboard_mapping(spare, [(keysym,) * len(mapping[0])])
    xs.dpy.sync()


def run(xs, program):
    give_keysym_a_key(xs, "Cyrillic_ka")
    ui = MainWindow(xs, program)
    xs.wait_painted(ui.win)
    typed = "abc"
    ui.type_into("Edit3", typed)
    xs.key(ui.win, "ctrl+a")

    xs.click_rect(ui.win, CONTROLS["Edit3"], button=3, dy=ui.menu_bar)
    menu = wait_until(lambda: xs.popups(ui.app.pid), xs.timeout, "the field's context menu")[0]
    xs.say(f"context menu {menu.geometry()}")
    xs.wait_painted(menu)  # shown and drawn by Qt, so it takes the key
    if xs.artifacts:
        xs.save_png(xs.artifact("edit-context-menu.png"), menu)

    # Under a heavy load the first key press now and then goes nowhere while
    # the menu takes the keyboard; an English menu ignores every press, so
    # pressing again while the menu stays open cannot hide a fault.
    copied = None
    for attempt in range(3):
        try:
            copied = xs.fresh_selection(lambda: xs.key(ui.win, "Cyrillic_ka"), "CLIPBOARD",
                                        "the accelerator К of the context menu", timeout=1.5)
            break
        except HarnessError:
            if attempt == 2 or not xs.popups(ui.app.pid):
                raise
            xs.say("the menu is still open: pressing К again")
    check(copied == typed, f"the context menu's К copied {copied!r}, expected {typed!r}")
    wait_until(lambda: not xs.popups(ui.app.pid), xs.timeout, "the context menu to close")

    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
