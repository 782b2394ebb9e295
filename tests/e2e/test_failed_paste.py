#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""A paste whose clipboard owner hangs or dies in the middle never erases the
field's text: with the whole text of the trigonometric field selected, a
paste from such an owner (clipboard_owner.py) leaves it as it was, by Ctrl+V
and by the context menu's entry. A good owner's text replaces the selection
as before. Prints how long each paste kept the window from answering; Qt's
X11 clipboard waits up to 5 s for each answer.

usage: test_failed_paste.py [--screenshots DIR] PROGRAM
"""

import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from orvadel_ui import CONTROLS, MainWindow, check, main  # noqa: E402
from test_context_menu import give_keysym_a_key  # noqa: E402
from xsession import wait_until  # noqa: E402

TYPED = "12345"


def owner(xs, mode, *rest):
    argv = [sys.executable, os.path.join(HERE, "clipboard_owner.py"), xs.display_name, mode, *rest]
    p = xs._spawn("clipboard owner", argv, stdout=subprocess.PIPE)
    line = p.stdout.readline().decode().strip()
    check(line == "owned", f"the clipboard owner ({mode}) says {line!r}")
    return p


def select_all(xs, ui):
    ui.click("Edit3")
    xs.key(ui.win, "ctrl+a")


def answered(xs, ui, start):
    """Seconds from start until the window answers again."""
    ui.text_of("Edit3")
    return time.monotonic() - start


def run(xs, program):
    give_keysym_a_key(xs, "Cyrillic_es")
    ui = MainWindow(xs, program)
    xs.wait_painted(ui.win)
    ui.type_into("Edit3", TYPED)

    for mode in ("hang", "die"):
        p = owner(xs, mode)
        select_all(xs, ui)
        start = time.monotonic()
        xs.key(ui.win, "ctrl+v")
        xs.say(f"Ctrl+V from an owner that {mode}s: the window answered after {answered(xs, ui, start):.2f} s")
        check(ui.text_of("Edit3") == TYPED,
              f"Ctrl+V from an owner that {mode}s left {ui.text_of('Edit3')!r}, not {TYPED!r}")
        p.kill()
        p.wait()

    # The context menu asks the owner for its formats and its text to
    # enable its entry; this owner answers those two and dies at the paste.
    p = owner(xs, "die", "0.5", "2")
    select_all(xs, ui)
    xs.click_rect(ui.win, CONTROLS["Edit3"], button=3, dy=ui.menu_bar)
    menu = wait_until(lambda: xs.popups(ui.app.pid), xs.timeout, "the field's context menu")[0]
    xs.wait_painted(menu)  # shown and drawn by Qt, so it takes the key
    xs.key(ui.win, "Cyrillic_es")  # the accelerator of Qt's "В&ставить"
    start = time.monotonic()
    xs.say(f"the menu's paste from an owner that dies: the window answered after {answered(xs, ui, start):.2f} s")
    check(ui.text_of("Edit3") == TYPED,
          f"the menu's paste from an owner that dies left {ui.text_of('Edit3')!r}, not {TYPED!r}")
    p.wait()

    p = owner(xs, "answer", "0.5")
    select_all(xs, ui)
    start = time.monotonic()
    xs.key(ui.win, "ctrl+v")
    xs.say(f"Ctrl+V from a good owner: the window answered after {answered(xs, ui, start):.2f} s")
    check(ui.text_of("Edit3") == "0.5", f"a good paste left {ui.text_of('Edit3')!r}, not '0.5'")
    p.kill()
    p.wait()
    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
