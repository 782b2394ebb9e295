#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The real program in a real X server with a real window manager: each
information window opens from the menu "Информация" by mouse, above the main
window, which is disabled while it is up; the About window's line moves; the
windows close by their button and by the window manager's close request, and
the main window is enabled again each time.

usage: test_information_windows.py [--screenshots DIR] PROGRAM
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import MainWindow, check, check_program_icon, main  # noqa: E402
from xsession import wait_until  # noqa: E402

# entry, caption, client size, button to close it by (None: title bar only),
# screenshot
WINDOWS = [
    ("О программе", "О программе ", (330, 213), (128, 184, 83, 25), "about-window.png"),
    ("Об авторе", "Про автора", (401, 174), (144, 144, 89, 25), "author-window.png"),
    ("FAQ", "Возможные ошибки", (361, 322), None, "faq-window.png"),
]

MARQUEE = (8, 144, 313, 25)  # in the About window's client area
ABOVE_MARQUEE = (0, 0, 330, 140)
FRAME_GAP = 0.2              # seconds between the two pictures of the line


def area(frame, rect):
    data, w, _ = frame
    x, y, rw, rh = rect
    return b"".join(data[(row * w + x) * 4:(row * w + x + rw) * 4] for row in range(y, y + rh))


def has_ink(pixels):
    """Whether BGRX pixels hold a dark (text) one."""
    return any(sum(pixels[i:i + 3]) < 200 for i in range(0, len(pixels), 4))


def wait_painted_still(xs, win, still):
    """Like XSession.wait_painted, for a window with a moving part: what lies
    in `still` is painted and stays the same."""
    def stable():
        a = area(xs.grab(win), still)
        if len(set(a[i:i + 4] for i in range(0, len(a), 4 * 97))) < 3:
            return None
        time.sleep(0.05)
        return a == area(xs.grab(win), still)
    wait_until(stable, xs.timeout, f"window 0x{win.id:x} to be painted")


def run(xs, program):
    ui = MainWindow(xs, program)
    xs.wait_painted(ui.win)
    main_node = ui.node()

    for entry, caption, size, button, shot in WINDOWS:
        # -- opening through the real menu ----------------------------------
        win = ui.open_by_menu(entry, caption)
        xs.wait_focus(win)
        if shot == "about-window.png":
            wait_painted_still(xs, win, ABOVE_MARQUEE)
        else:
            xs.wait_painted(win)
        _, _, w, h = win.geometry()
        check((w, h) == size, f"{caption!r} is {w}x{h}, expected {size[0]}x{size[1]}")
        check(not main_node.enabled(), f"the main window stays enabled while {caption!r} is up")
        check(len(ui.other_windows()) == 1, f"more than one window opened: {ui.other_windows()}")
        check_program_icon(win, caption)

        if shot == "about-window.png":
            # The picture shows the line once its start has run across to
            # the left edge: dark pixels in the marquee's first columns.
            x, y, _, h = MARQUEE
            wait_until(lambda: has_ink(area(xs.grab(win), (x, y, 12, h))),
                       xs.timeout, "the About window's line to reach the left edge")
        if xs.artifacts:
            xs.save_png(xs.artifact(shot), win)
        if shot == "about-window.png":
            # The line runs: two pictures FRAME_GAP apart differ where it is.
            (t0, first), (t1, second) = xs.frames(win, 2, FRAME_GAP)
            if xs.artifacts:
                xs.save_raw_png(xs.artifact("about-window-later.png"), second)
            check(area(first, MARQUEE) != area(second, MARQUEE),
                  f"the About window's line did not move in {t1 - t0:.3f} s")
            check(area(first, ABOVE_MARQUEE) == area(second, ABOVE_MARQUEE),
                  "the About window changed above its line as well")
            xs.say(f"the line moved in {t1 - t0:.3f} s")

        # -- closing: by the button where there is one, then by the title bar --
        ways = (["button"] if button else []) + ["title bar"]
        for i, way in enumerate(ways):
            if i > 0:
                win = ui.open_by_menu(entry, caption)
                xs.wait_focus(win)
            if way == "button":
                xs.click_rect(win, button)
            else:
                xs.close_window(win)
            xs.wait_gone(win)
            check(ui.app.running(), f"the program ended when {caption!r} was closed by its {way}")
            wait_until(main_node.enabled, xs.timeout,
                       f"the main window enabled again after closing {caption!r} by its {way}")
            xs.say(f"{caption!r} closed by its {way}")

    # -- the program still ends with 0 --------------------------------------
    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
