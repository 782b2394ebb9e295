#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Closing the main window ends the program at once with exit code 0 however
the close arrives, also right after the error window or a failure box that
blocked it was closed (while they are open the request is refused, which
test_blocked_windows.py checks). Each case runs a fresh program in the same X
session.

usage: test_close_requests.py [--screenshots DIR] PROGRAM
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import ERROR_WINDOW_TITLE, TITLE, MainWindow, check, main  # noqa: E402
from xsession import wait_until  # noqa: E402


def nothing_open(ui):
    return None


def error_window_closed(ui):
    ui.type_into("Edit3", "0")
    ui.click("Button6")  # "Ctg" of 0 is undefined
    return dismissed(ui, ui.wait_other(ERROR_WINDOW_TITLE))


def failure_box_closed(ui):
    ui.type_into("Edit3", "abc")
    ui.click("Button3")  # "Sin" of a malformed number
    return dismissed(ui, ui.wait_other(TITLE))


def dismissed(ui, blocker):
    ui.xs.key(blocker, "Escape")
    ui.xs.wait_gone(blocker)
    wait_until(ui.node().enabled, ui.xs.timeout, f"the main window enabled after {blocker}")
    return None


def by_close_request(ui):
    ui.xs.close_window(ui.win)


def by_alt_f4(ui):
    ui.xs.key(ui.win, "alt+F4")  # openbox's binding: the same close request


CASES = [
    ("close request, nothing else open", nothing_open, by_close_request),
    ("Alt+F4, nothing else open", nothing_open, by_alt_f4),
    ("close request after the error window", error_window_closed, by_close_request),
    ("Alt+F4 after a failure box", failure_box_closed, by_alt_f4),
]


def run(xs, program):
    failures = []
    for number, (name, prepare, close) in enumerate(CASES, 1):
        xs.say(f"case {number}: {name}")
        try:
            ui = None
            ui = MainWindow(xs, program)
            xs.wait_painted(ui.win)
            prepare(ui)
            close(ui)
            code = ui.app.wait(5)
            check(code == 0, f"exit code {code}")
        except Exception as e:
            failures.append(f"{name}: {e}")
            xs.say(f"FAILED {name}: {e}")
            shot = xs.artifact(f"close-request-case{number}-failure.png")
            if shot:
                xs.save_png(shot)
            if ui is not None and ui.app.running():
                ui.app.popen.kill()
                ui.app.popen.wait()
    check(not failures, "; ".join(failures))


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
