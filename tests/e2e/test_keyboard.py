#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The keys a desktop user presses, through the real program: Return and the
keypad's Enter press the focused button in every window ("Sin", "Ctg",
"Подсчитать", "Закрыть"), while Return in a text field presses nothing;
Escape closes the failure box, the error window and the information windows;
and whenever a window that blocked the main window goes away, the keyboard
focus is back on the control that had it.

usage: test_keyboard.py [--screenshots DIR] PROGRAM
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import ERROR_WINDOW_TITLE, TITLE, MainWindow, check, main  # noqa: E402
from xsession import wait_until  # noqa: E402

# entry, caption, keys that close it (Return and Enter press its "Закрыть")
INFORMATION_WINDOWS = [
    ("О программе", "О программе ", ("Escape", "Return")),
    ("Об авторе", "Про автора", ("Escape", "KP_Enter")),
    ("FAQ", "Возможные ошибки", ("Escape",)),
]


def wait_focused(ui, node, what):
    wait_until(node.focused, ui.xs.timeout, f"the keyboard focus on {what}")


def closed_and_focus_back(ui, win, node, what, why):
    ui.xs.wait_gone(win)
    main_node = ui.node()
    wait_until(main_node.enabled, ui.xs.timeout, f"the main window enabled after {why}")
    wait_focused(ui, node, f"{what} again after {why}")
    ui.xs.say(f"focus back on {what} after {why}")


def check_failure_box(ui):
    xs = ui.xs
    sin = ui.node().find("push button", "Sin")
    ui.type_into("Edit3", "abc")
    xs.key(ui.win, "Tab")
    wait_focused(ui, sin, '"Sin"')
    for press, dismiss in (("space", "Return"), ("Return", "Escape"), ("KP_Enter", "Return")):
        xs.key(ui.win, press)
        box = ui.wait_other(TITLE)
        xs.key(box, dismiss)
        closed_and_focus_back(ui, box, sin, '"Sin"', f"{press} on it and {dismiss} on the failure box")


def check_text_field(ui):
    """Return and Enter in a text field press nothing: no result, no window.
    The digit typed after them shows they have been handled."""
    xs = ui.xs
    ui.type_into("Edit3", "0.5")
    xs.key(ui.win, "Return", "KP_Enter")
    xs.type_text(ui.win, "1")
    wait_until(lambda: ui.text_of("Edit3") == "0.51", xs.timeout, 'the field to read "0.51"')
    check(ui.text_of("Edit4") == "", f"Return in a text field computed {ui.text_of('Edit4')!r}")
    check(not ui.other_windows(), f"Return in a text field opened {ui.other_windows()}")


def check_error_window(ui):
    xs = ui.xs
    ctg = ui.node().find("push button", "Ctg")
    ui.type_into("Edit3", "0")
    xs.key(ui.win, "Tab", "Tab", "Tab", "Tab")  # "Sin", "Cos", "Tg", "Ctg"
    wait_focused(ui, ctg, '"Ctg"')
    for press, dismiss in (("Return", "Escape"), ("KP_Enter", "Return"), ("Return", "KP_Enter")):
        xs.key(ui.win, press)  # "Ctg" of 0 is undefined
        win = ui.wait_other(ERROR_WINDOW_TITLE)
        xs.key(win, dismiss)
        closed_and_focus_back(ui, win, ctg, '"Ctg"', f"{press} on it and {dismiss} on the error window")
    return ctg


def check_information_windows(ui, focused, what):
    for entry, caption, keys in INFORMATION_WINDOWS:
        for key in keys:
            win = ui.open_by_menu(entry, caption)
            ui.xs.key(win, key)
            closed_and_focus_back(ui, win, focused, what, f"{key} in {caption!r}")


def check_power_button(ui):
    xs = ui.xs
    ui.type_into("Edit5", "2")
    button = ui.control_node("Button10")
    for exponent, key, power in (("10", "Return", " 1.02400000000000E+0003"),
                                 ("3", "KP_Enter", " 8.00000000000000E+0000")):
        ui.type_into("Edit6", exponent)
        xs.key(ui.win, "Tab", "Tab")  # "Решить", then the power's "Подсчитать"
        wait_focused(ui, button, 'the power\'s "Подсчитать"')
        xs.key(ui.win, key)
        wait_until(lambda: ui.text_of("Edit11") == power, xs.timeout,
                   f"{key} on \"Подсчитать\" to compute 2 to the power {exponent}")


def run(xs, program):
    ui = MainWindow(xs, program)
    xs.wait_painted(ui.win)
    check_failure_box(ui)
    check_text_field(ui)
    ctg = check_error_window(ui)
    check_information_windows(ui, ctg, '"Ctg"')
    check_power_button(ui)
    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
