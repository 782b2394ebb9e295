#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The real program in a real X server with a real window manager: the main
window comes up alone, centred with its frame, at its one size; a malformed
argument typed into the trigonometric field ends in one failure box while the
main window is disabled, leaving the result field as it was; after OK the
program goes on and computes; the window manager's close request ends it with
exit code 0.

usage: test_main_window.py [--screenshots DIR] PROGRAM
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import (CLIENT_H, CLIENT_W, CONTROLS, TITLE, MainWindow, check,  # noqa: E402
                        check_centred, check_program_icon, main)



def mapped(pid, *parts):
    """The files mapped into a process whose paths contain one of parts."""
    with open(f"/proc/{pid}/maps") as maps:
        return {line.split()[-1] for line in maps if any(part in line for part in parts)}


def run(xs, program):
    ui = MainWindow(xs, program)
    main_win = ui.win

    # -- the main window as it first appears ---------------------------------
    # Read once the window manager has put it where the program asked: until
    # then the window's place and its controls' places may disagree.
    check_centred(xs, main_win, "the main window")
    x, y, w, h = main_win.geometry()
    xs.say(f"client {w}x{h} at {x},{y}; menu bar {ui.menu_bar} px; "
           f"frame {main_win.frame_geometry()}")
    check(w == CLIENT_W, f"main window is {w} wide, expected {CLIENT_W}")
    check(15 <= ui.menu_bar <= 40,
          f"main window is {h} tall: {ui.menu_bar} px above the {CLIENT_H}-px form "
          f"is no plausible menu bar")

    bars = [n for n in ui.node().walk() if n.role() == "menu bar"]
    check(len(bars) == 1, f"expected one menu bar, found {len(bars)}")
    check(bars[0].extents() == (x, y, w, ui.menu_bar),
          f"the menu bar sits at {bars[0].extents()}, not across the top "
          f"{ui.menu_bar} px of the window at {(x, y, w)}")
    # every input control where the form puts it, below the menu bar
    placed = {n.extents() for n in ui.node().walk()}
    misplaced = [name for name, (cx, cy, cw, ch) in CONTROLS.items()
                 if (x + cx, y + ui.menu_bar + cy, cw, ch) not in placed]
    check(not misplaced, f"not at their places below the menu bar: {misplaced}")

    check_program_icon(main_win, "the main window")
    check(main_win.size_limits() == ((w, h), (w, h)),
          f"the main window's size limits are {main_win.size_limits()}, not fixed at {w}x{h}")

    xs.wait_painted(main_win)
    check(not ui.other_windows(), f"besides the main window these opened: {ui.other_windows()}")
    shot = xs.artifact("main-window.png")
    if shot:
        xs.save_png(shot, main_win)

    # -- a valid argument computes ---------------------------------------------
    ui.type_into("Edit3", "0.5")
    ui.click("Button3")  # "Sin"
    sine = "0.479425538604203"
    result = ui.field("Edit4")
    check(result == sine, f"Sin of 0.5 gave {result!r}")
    check(not ui.other_windows(), "a window opened on a valid argument")

    # -- a malformed argument ends in one failure box --------------------------
    typed = "abc"
    ui.type_into("Edit3", typed)
    got = xs.copy_from_focus(ui.win, keys=("ctrl+a", "ctrl+c"))
    check(got == typed, f"the trigonometric field holds {got!r} after typing {typed!r}")

    ui.click("Button3")  # "Sin"
    box = ui.wait_other(TITLE)
    xs.wait_focus(box)
    xs.wait_painted(box)
    if xs.artifacts:
        xs.save_png(xs.artifact("failure-box.png"), box)

    # what a screen reader finds in it
    a11y = xs.accessibility()
    boxes = [w for w in a11y.windows(ui.app.pid) if w.role() in ("alert message", "dialog")]
    check(len(boxes) == 1, f"expected one message box on the accessibility bus, got {boxes}")
    labels = [t for t in a11y.names(boxes[0], "label") if t]
    buttons = a11y.names(boxes[0], "push button")
    xs.say(f"failure box {boxes[0].label()!r}: labels {labels}, buttons {buttons}")
    expected = f"'{typed}' is not a valid floating point value."
    check(boxes[0].label() == TITLE, f"failure box caption is {boxes[0].label()!r}")
    check(labels == [expected], f"failure box says {labels}, expected {expected!r}")
    check([b.replace("&", "") for b in buttons] == ["OK"],
          f"failure box buttons are {buttons}, expected one OK")
    check(len(ui.other_windows()) == 1,
          f"more than one window opened on the failure: {ui.other_windows()}")

    main_node = ui.node()
    sin = main_node.find("push button", "Sin")
    check(sin is not None, 'no button "Sin" on the accessibility bus')
    check(not main_node.enabled() and not sin.enabled(),
          "the main window stays enabled while the failure box is open")

    xs.key(box, "Return")
    xs.wait_gone(box)
    check(ui.app.running(), "the program ended when the failure box was dismissed")
    check(main_node.enabled() and sin.enabled(),
          "the main window is not enabled again after the failure box")

    # The answer to the earlier argument does not stay under the new one.
    check(ui.text_of("Edit4") == "",
          f"the result field holds {ui.text_of('Edit4')!r} after the failure; it is emptied")

    # -- the program goes on ----------------------------------------------------
    ui.type_into("Edit3", "0")
    ui.click("Button4")  # "Cos"
    result = ui.field("Edit4")
    check(result == "1", f"Cos of 0 gave {result!r}")
    check(not ui.other_windows(), "a window opened on a valid argument")

    # -- the window manager's close request ends the program -------------------
    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
