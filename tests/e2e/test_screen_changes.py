#!/usr/bin/python3
"""When the screen shrinks (1280x1024 to 640x480, as a monitor switched to a
lower resolution), the program's windows come back onto it: the main window
and the error window open over it are moved so that each lies wholly on the
screen, frame included, and a window shown afterwards is centred on the new
screen.

usage: test_screen_changes.py [--screenshots DIR] PROGRAM
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import ERROR_WINDOW_TITLE, MainWindow, check, check_centred, main  # noqa: E402
from xsession import wait_until  # noqa: E402

SMALL = (640, 480)


def on_screen(xs, win):
    x, y, w, h = win.frame_geometry()
    sw, sh = xs.screen_size()
    return x >= 0 and y >= 0 and x + w <= sw and y + h <= sh


def run(xs, program):
    ui = MainWindow(xs, program)
    xs.wait_painted(ui.win)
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
    check(not on_screen_after(xs, ui.win, SMALL), "the main window lies on the small screen already")

    xs.resize_screen(*SMALL)
    for win, what in ((ui.win, "the main window"), (error, "the error window")):
        try:
            wait_until(lambda: on_screen(xs, win), xs.timeout, f"{what} back on the screen")
        except AssertionError:
            raise AssertionError(f"{what} at {win.frame_geometry()} is off the "
                                 f"{xs.screen_size()} screen") from None
        xs.say(f"{what} back on the screen at {win.frame_geometry()}")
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


def on_screen_after(xs, win, size):
    x, y, w, h = win.frame_geometry()
    return x >= 0 and y >= 0 and x + w <= size[0] and y + h <= size[1]


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
