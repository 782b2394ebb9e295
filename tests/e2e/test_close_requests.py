#!/usr/bin/python3
"""Closing the main window ends the program at once with exit code 0 however
the close arrives, also while the main window is disabled behind the error
window or a failure box (the window manager still delivers the request).
Each case runs a fresh program in the same X session.

usage: test_close_requests.py [--screenshots DIR] PROGRAM
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import ERROR_WINDOW_TITLE, TITLE, MainWindow, check, main  # noqa: E402


def nothing_open(ui):
    return None


def error_window_open(ui):
    ui.type_into("Edit3", "0")
    ui.click("Button6")  # "Ctg" of 0 is undefined
    return ui.wait_other(ERROR_WINDOW_TITLE)


def failure_box_open(ui):
    ui.type_into("Edit3", "abc")
    ui.click("Button3")  # "Sin" of a malformed number
    return ui.wait_other(TITLE)


def by_close_request(ui):
    ui.xs.close_window(ui.win)


def by_alt_f4(ui):
    ui.xs.key(ui.win, "alt+F4")  # openbox's binding: the same close request


CASES = [
    ("close request, nothing else open", nothing_open, by_close_request),
    ("Alt+F4, nothing else open", nothing_open, by_alt_f4),
    ("close request behind the error window", error_window_open, by_close_request),
    ("close request behind a failure box", failure_box_open, by_close_request),
]


def run(xs, program):
    failures = []
    for number, (name, prepare, close) in enumerate(CASES, 1):
        xs.say(f"case {number}: {name}")
        try:
            ui = None
            ui = MainWindow(xs, program)
            xs.wait_painted(ui.win)
            blocker = prepare(ui)
            if blocker is not None:
                check(not ui.node().enabled(),
                      f"the main window is enabled while {blocker.name()!r} is open")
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
