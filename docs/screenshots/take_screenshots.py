#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Takes the pictures of every window that the AppStream metainfo and the
README show, each with the frame openbox draws around it, from the real
program in the end-to-end tests' X session: the main window with a result
of each kind, the failure box, the error window, and the About, author and
FAQ windows. The Russian locale gives the decimal comma a user sees.

usage: /usr/bin/python3 docs/screenshots/take_screenshots.py PROGRAM [FOLDER]
       (FOLDER defaults to docs/screenshots; needs what the e2e tests need)
"""

import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
from orvadel_ui import ERROR_WINDOW_TITLE, TITLE, MainWindow, check  # noqa: E402
from xsession import XSession, wait_until  # noqa: E402

LIMIT = (1000, 700)  # software centres show pictures up to this size
INFORMATION_WINDOWS = [
    ("О программе", "О программе ", "about-window.png"),
    ("Об авторе", "Про автора", "author-window.png"),
    ("FAQ", "Возможные ошибки", "faq-window.png"),
]


def save_framed(xs, win, path, moving=False):
    """The window with its frame, cut out of the screen, without the PNG
    time chunks, so that the same screen gives the same file. A window whose
    picture moves (the About window's line) is taken a second after it
    opened."""
    if moving:
        time.sleep(1)
    else:
        xs.wait_painted(win)
    x, y, w, h = win.frame_geometry()
    check(w <= LIMIT[0] and h <= LIMIT[1], f"{path}: {w}x{h} is larger than {LIMIT}")
    data, sw, sh = xs.grab()
    subprocess.run(["convert", "-size", f"{sw}x{sh}", "-depth", "8", "bgra:-", "-alpha", "off",
                    "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-strip",
                    "-define", "png:exclude-chunks=date,time", path],
                   input=data, check=True, timeout=xs.timeout)
    print(f"{path}: {w}x{h}")


def run(xs, program, folder):
    ui = MainWindow(xs, program, env={"LC_ALL": "ru_RU.UTF-8", "LANG": "ru_RU.UTF-8"})
    xs.wait_painted(ui.win)
    # every input first: a change to an input empties the outputs
    for control, text in (("SpinEdit1", "20"), ("Edit3", "0,5"), ("Edit5", "1"), ("Edit6", "-3"),
                          ("Edit9", "2"), ("Edit10", "1")):
        ui.type_into(control, text)
    for button in ("Button1", "Button3", "Button9"):
        ui.click(button)
    wait_until(lambda: ui.text_of("Edit8") != "", xs.timeout, "the roots")
    save_framed(xs, ui.win, os.path.join(folder, "main-window.png"))

    ui.type_into("Edit3", "abc")
    ui.click("Button3")
    box = ui.wait_other(TITLE)
    xs.wait_focus(box)
    save_framed(xs, box, os.path.join(folder, "failure-box.png"))
    ui.dismiss(box, "Return", "the failure box")

    ui.type_into("Edit3", "0")
    ui.click("Button6")
    error = ui.wait_other(ERROR_WINDOW_TITLE)
    xs.wait_focus(error)
    save_framed(xs, error, os.path.join(folder, "error-window.png"))
    ui.dismiss(error, "Escape", "the error window")

    for entry, caption, name in INFORMATION_WINDOWS:
        win = ui.open_by_menu(entry, caption)
        xs.wait_focus(win)
        save_framed(xs, win, os.path.join(folder, name), moving=name == "about-window.png")
        xs.close_window(win)
        xs.wait_gone(win)
    ui.close_and_expect_exit()


if __name__ == "__main__":
    program = os.path.abspath(sys.argv[1])
    folder = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else HERE)
    with XSession(accessibility=True) as xs:
        run(xs, program, folder)
