#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The menu by keyboard: F10 opens "Информация" with its entries, as in the
desktop's other programs, and so do Alt and then Down; Return on the FAQ
entry opens the FAQ window, whose text field a screen reader reads by its
name, "Ответы".

usage: test_menu_key.py [--screenshots DIR] PROGRAM
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import MainWindow, check, main  # noqa: E402
from xsession import wait_until  # noqa: E402

ENTRIES = ["О программе", "Об авторе", "FAQ"]


def open_menu(xs, ui, *keys):
    xs.key(ui.win, *keys)
    menu = wait_until(lambda: xs.popups(ui.app.pid), xs.timeout,
                      f"the menu to open on {' then '.join(keys)}")[0]
    xs.wait_painted(menu)
    for entry in ENTRIES:
        ui.menu_node("menu item", entry)  # on the screen
    return menu


def run(xs, program):
    ui = MainWindow(xs, program)
    xs.wait_painted(ui.win)
    ui.click("Edit3")

    menu = open_menu(xs, ui, "F10")
    xs.key(ui.win, "Escape")
    xs.wait_gone(menu)
    xs.key(ui.win, "Escape")  # and off the menu bar
    xs.say("F10 opens the menu")

    menu = open_menu(xs, ui, "alt", "Down")
    xs.key(ui.win, "Escape")
    xs.wait_gone(menu)
    xs.key(ui.win, "Escape")
    xs.say("Alt, then Down, opens it too")

    open_menu(xs, ui, "F10")
    xs.key(ui.win, "Up", "Return")  # the last entry: FAQ
    faq = ui.wait_other("Возможные ошибки")
    xs.wait_focus(faq)
    frame = next(w for w in xs.accessibility().windows(ui.app.pid, "Возможные ошибки"))
    fields = [n.label() for n in frame.walk() if n.role() == "text"]
    check(fields == ["Ответы"], f"the FAQ window's text fields are named {fields!r}")
    xs.say("the FAQ's text field is named \"Ответы\"")
    xs.close_window(faq)
    xs.wait_gone(faq)
    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
