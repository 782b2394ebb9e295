#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The desktop's text size on a 1366x768 screen: set as the X resource
Xft.dpi, as GNOME's org.gnome.desktop.interface text-scaling-factor (through
gsettings, on its keyfile store), and as both at once the way GNOME on X11
sets them, at 1.25, 1.5 and 2 every window of the real program is scaled as
a whole by that factor (its client area that many times its 1x size, so
that nothing in it is cut) and lies wholly on the screen. At 2.5 the main
window would not fit: every window is scaled down until it does. An
explicit QT_SCALE_FACTOR wins over the desktop's settings. Saves
text-<way>-<factor>-<window>.png.

usage: test_text_scale.py [--screenshots DIR] PROGRAM
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import CONTROLS, ERROR_WINDOW_TITLE, MENU, MainWindow, check, main  # noqa: E402
from xsession import XSession  # noqa: E402
from Xlib import Xatom  # noqa: E402

SCREEN = "1366x768x24"
FACTORS = (1.25, 1.5, 2)
# client sizes at 1x, menu bar included
WINDOWS = [
    (None, "Orvadel", (551, 369), "main-window"),
    ("О программе", "О программе ", (330, 213), "about-window"),
    ("Об авторе", "Про автора", (401, 174), "author-window"),
    ("FAQ", "Возможные ошибки", (361, 322), "faq-window"),
]
ERROR_WINDOW = (421, 70)
SLACK = 2  # pixels of rounding (the menu bar's height is its font's)


def set_dpi(xs, dpi):
    xs.root.change_property(xs.atom("RESOURCE_MANAGER"), Xatom.STRING, 8,
                            f"Xft.dpi:\t{dpi}\n".encode())
    xs.dpy.sync()


def gsettings_env(folder, factor):
    """The environment of a program that reads GNOME's settings from a
    keyfile store in folder, where the text scaling is factor."""
    env = {"GSETTINGS_BACKEND": "keyfile", "XDG_CONFIG_HOME": folder}
    subprocess.run(["gsettings", "set", "org.gnome.desktop.interface", "text-scaling-factor", str(factor)],
                   env={**os.environ, **env}, check=True, timeout=20)
    return env


def check_fits(xs, win, what):
    sw, sh = xs.screen_size()
    x, y, w, h = win.frame_geometry()
    check(0 <= x and 0 <= y and x + w <= sw and y + h <= sh,
          f"{what} with its frame at {(x, y, w, h)} does not lie on the {sw}x{sh} screen")


def click_scaled(xs, ui, node):
    """Clicks a node of the main window's menu where it shows: the
    accessibility bridge of Qt 6.4 gives logical places, which the window's
    own place and size turn into the screen's."""
    wx, wy, ww, wh = ui.win.geometry()
    fx, fy, fw, fh = ui.node().extents()
    x, y, w, h = node.extents()
    kx, ky = ww / fw, wh / fh
    xs.click(round(wx + (x + w / 2 - fx) * kx), round(wy + (y + h / 2 - fy) * ky))


def open_by_menu(xs, ui, entry, caption):
    click_scaled(xs, ui, ui.menu_node("menu item", MENU))
    click_scaled(xs, ui, ui.menu_node("menu item", entry))
    return ui.wait_other(caption)


def check_windows(xs, program, env, scale, tag):
    """Every window at `scale` times its 1x size, on the screen."""
    ui = MainWindow(xs, program, env=env)

    def check_one(win, caption, size, shot):
        xs.wait_focus(win)
        _, _, w, h = win.geometry()
        want = (round(size[0] * scale), round(size[1] * scale))
        xs.say(f"{tag}: {caption.strip()!r} is {w}x{h}, {size[0]}x{size[1]} x {scale:.4g} is {want[0]}x{want[1]}")
        check(abs(w - want[0]) <= SLACK and abs(h - want[1]) <= SLACK,
              f"{tag}: {caption.strip()!r} is {w}x{h}, not {want[0]}x{want[1]}")
        check_fits(xs, win, f"{tag}: {caption.strip()!r}")
        if xs.artifacts:
            xs.save_png(xs.artifact(f"text-{tag}-{shot}.png"), win)

    for entry, caption, size, shot in WINDOWS:
        if entry is None:
            xs.wait_painted(ui.win)
            check_one(ui.win, caption, size, shot)
            continue
        win = open_by_menu(xs, ui, entry, caption)
        check_one(win, caption, size, shot)
        xs.close_window(win)
        xs.wait_gone(win)
    # the error window, by Ctg of 0; clicks land at the scaled places
    menu_bar = ui.win.geometry()[3] - round(scale * 350)
    ui.click = lambda control: xs.click_rect(ui.win, tuple(round(scale * v) for v in CONTROLS[control]),
                                             dy=menu_bar)
    ui.type_into("Edit3", "0")
    ui.click("Button6")
    error = ui.wait_other(ERROR_WINDOW_TITLE)
    check_one(error, ERROR_WINDOW_TITLE, ERROR_WINDOW, "error-window")
    ui.dismiss(error, "Escape", "the error window")
    ui.close_and_expect_exit()


def run(xs, program):
    store = tempfile.mkdtemp(prefix="orvadel-gsettings-")
    try:
        for factor in FACTORS:
            with XSession(screen=SCREEN, artifacts=xs.artifacts, accessibility=True) as s:
                set_dpi(s, round(96 * factor))
                check_windows(s, program, {}, factor, f"xft-{factor}")
            with XSession(screen=SCREEN, artifacts=xs.artifacts, accessibility=True) as s:
                check_windows(s, program, gsettings_env(store, factor), factor, f"gnome-{factor}")
        # GNOME on X11 puts its text scaling into Xft.dpi too: one request
        with XSession(screen=SCREEN, artifacts=xs.artifacts, accessibility=True) as s:
            set_dpi(s, 144)
            check_windows(s, program, gsettings_env(store, 1.5), 1.5, "both-1.5")
        # too large for the screen: the main window's 369 rows and room for a
        # 30-pixel frame fill the 768 rows at twice its size
        with XSession(screen=SCREEN, artifacts=xs.artifacts, accessibility=True) as s:
            check_windows(s, program, gsettings_env(store, 2.5), 2, "gnome-2.5")
        with XSession(screen=SCREEN, artifacts=xs.artifacts, accessibility=True) as s:
            set_dpi(s, 240)
            check_windows(s, program, {}, 2, "xft-2.5")
        # the user's own factor stands
        with XSession(screen=SCREEN, artifacts=xs.artifacts, accessibility=True) as s:
            env = gsettings_env(store, 2)
            env["QT_SCALE_FACTOR"] = "1"
            check_windows(s, program, env, 1, "chosen-1")
    finally:
        shutil.rmtree(store, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
