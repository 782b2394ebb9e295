#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The About window's line of the real program can be stopped, and stands
still when the desktop asks for less motion.

- No setting: the line moves; the pointer resting on it stops it, leaving
  lets it move again.
- Reduced motion through the desktop portal (org.freedesktop.appearance
  reduced-motion 1, from a portal stand-in on the session bus,
  portal_standin.py): the line opens still, the start of its text at its left
  edge. Tab brings the focus to it; Space starts it, Space stops it. On
  the accessibility bus the line is described as stopped while it is.
  The portal's setting then changes while the program runs: its end leaves
  a line Space stopped still; its return stops a running line at its start,
  and its end again lets it move.
- Reduced motion through GNOME's settings (enable-animations false, on
  gsettings' keyfile store): the line opens still the same way, pixel for
  pixel. A click starts it, also under the pointer; a click stops it, and
  it stays stopped when the pointer leaves.

"Still" is two pictures STILL_GAP apart alike in the line; "moves" is two
pictures apart differing there. Saves still-line-<case>.png.

usage: test_still_line.py [--screenshots DIR] PROGRAM
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import MainWindow, check, main  # noqa: E402
from test_information_windows import ABOVE_MARQUEE, MARQUEE, area, has_ink, wait_painted_still  # noqa: E402
from xsession import XSession, wait_until  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ABOUT = ("О программе", "О программе ")
STILL_GAP = 0.5  # seconds: fifty steps of the running line
SETTLING = 5  # seconds the program is given to follow what the test did
LINE = "Удачи в изучении школьной математики!"
STOPPED = "прокрутка остановлена"  # what a screen reader learns of a still line
START = (MARQUEE[0], MARQUEE[1], 12, MARQUEE[3])  # the line's first columns


def line_of(xs, win):
    return area(xs.grab(win), MARQUEE)


def moving(xs, win):
    (_, first), (_, second) = xs.frames(win, 2, STILL_GAP)
    return area(first, MARQUEE) != area(second, MARQUEE)


def expect(xs, win, moves, what):
    # The program hears of the pointer, a key or a setting a moment after the
    # test gives it, longer on a busy machine: a line that is to stand still
    # may still take a step or two after the first picture.
    deadline = time.monotonic() + SETTLING
    while moving(xs, win) != moves:
        check(time.monotonic() < deadline, f"the line {'stands still' if moves else 'moves'} {what}")
    xs.say(f"the line {'moves' if moves else 'stands still'} {what}")


def pointer_on_line(xs, win):
    wx, wy, _, _ = win.geometry()
    x, y, w, h = MARQUEE
    xs.move_pointer(wx + x + w // 2, wy + y + h // 2)


def pointer_away(xs):
    xs.move_pointer(0, 0)


def open_about(xs, program, env, shot):
    """The About window, opened by the menu with the pointer away from it."""
    pointer_away(xs)
    ui = MainWindow(xs, program, env=env)
    xs.wait_painted(ui.win)
    win = ui.open_by_menu(*ABOUT)
    xs.wait_focus(win)
    pointer_away(xs)
    wait_painted_still(xs, win, ABOVE_MARQUEE)
    if xs.artifacts:
        xs.save_png(xs.artifact(f"still-line-{shot}.png"), win)
    return ui, win


def line_node(xs, ui):
    window = xs.accessibility().windows(ui.app.pid, ABOUT[1])[-1]
    node = window.find("label", LINE)
    check(node is not None, "the About window's line is not on the accessibility bus")
    return node


def close(xs, ui, win):
    xs.close_window(win)
    xs.wait_gone(win)
    ui.close_and_expect_exit()


def opens_at_the_start(xs, win, how):
    expect(xs, win, False, f"on opening under reduced motion from {how}")
    check(has_ink(area(xs.grab(win), START)), f"reduced motion from {how}: the line's start is not at its left edge")
    return line_of(xs, win)


def without_setting(xs, program):
    ui, win = open_about(xs, program, {}, "moving")
    expect(xs, win, True, "without a setting")
    pointer_on_line(xs, win)
    expect(xs, win, False, "with the pointer resting on it")
    pointer_away(xs)
    expect(xs, win, True, "once the pointer left")
    close(xs, ui, win)


def change_portal(xs, key, value):
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.portal.Desktop",
                    "/org/freedesktop/portal/desktop", "org.orvadel.test.PortalStandin.Change",
                    f"string:{key}", f"uint32:{value}"],
                   env=xs.env(), check=True, capture_output=True, timeout=20)


def portal_reduced(xs, program):
    portal = xs._spawn("portal", [sys.executable, os.path.join(HERE, "portal_standin.py"), "reduced-motion=1"],
                       stdout=subprocess.PIPE)
    line = portal.stdout.readline().decode().strip()
    check(line == "ready", f"the portal stand-in did not start ({line!r})")
    ui, win = open_about(xs, program, {}, "portal")
    start = opens_at_the_start(xs, win, "the portal")
    line = line_node(xs, ui)
    check(line.description() == STOPPED, f"the still line's description is {line.description()!r}")
    xs.key(win, "Tab")  # from the button "Закрыть" to the line
    xs.key(win, "space")
    expect(xs, win, True, "after Space")
    check(line.description() == "", f"the running line's description is {line.description()!r}")
    xs.key(win, "space")
    expect(xs, win, False, "after Space again")
    check(line.description() == STOPPED, f"the stopped line's description is {line.description()!r}")

    # the wish changed while the program runs
    change_portal(xs, "reduced-motion", 0)
    expect(xs, win, False, "when reduced motion ends, as Space stopped it")
    xs.key(win, "space")
    expect(xs, win, True, "after Space, without reduced motion")
    change_portal(xs, "reduced-motion", 1)
    xs.key(win, "shift+Tab")  # the focus back on the button, without the line's focus frame
    wait_until(lambda: line_of(xs, win) == start, xs.timeout,
               "the line to show its start when motion is reduced")
    expect(xs, win, False, "once motion is reduced while it ran")
    change_portal(xs, "reduced-motion", 0)
    expect(xs, win, True, "when reduced motion ends again")
    close(xs, ui, win)
    return start


def gsettings_reduced(xs, program, store):
    env = {"GSETTINGS_BACKEND": "keyfile", "XDG_CONFIG_HOME": store}
    subprocess.run(["gsettings", "set", "org.gnome.desktop.interface", "enable-animations", "false"],
                   env={**os.environ, **env}, check=True, timeout=20)
    ui, win = open_about(xs, program, env, "gsettings")
    start = opens_at_the_start(xs, win, "gsettings")
    xs.click_rect(win, MARQUEE)
    expect(xs, win, True, "after a click, under the pointer")
    xs.click_rect(win, MARQUEE)
    expect(xs, win, False, "after a second click")
    pointer_away(xs)
    expect(xs, win, False, "once the pointer left a line stopped by a click")
    close(xs, ui, win)
    return start


def run(xs, program):
    without_setting(xs, program)
    with XSession(artifacts=xs.artifacts, accessibility=True) as session:
        by_portal = portal_reduced(session, program)
    store = tempfile.mkdtemp(prefix="orvadel-gsettings-")
    try:
        with XSession(artifacts=xs.artifacts, accessibility=True) as session:
            by_gsettings = gsettings_reduced(session, program, store)
    finally:
        shutil.rmtree(store, ignore_errors=True)
    check(by_portal == by_gsettings, "the still line differs between the portal's setting and GNOME's")


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
