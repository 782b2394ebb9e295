#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The real program at twice the pixel density (QT_SCALE_FACTOR=2) under a
real X server: the main window is exactly twice its size, every control sits
at its place of the 1x layout in logical pixels, captions are drawn at the screen's resolution (not a 1x
picture blown up), clicks and typing reach the right fields, and the close
request ends it with exit code 0. Saves main-window-2x.png.

usage: test_hidpi.py [--screenshots DIR] PROGRAM
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import CLIENT_H, CLIENT_W, CONTROLS, MainWindow, check, main  # noqa: E402

SCALE = 2


def split_block_share(frame, rect, face):
    """Among the 2x2 pixel blocks of rect (device pixels in the grabbed
    picture) that hold a pixel other than face, the share whose four pixels
    are not all alike. A 1x picture blown up to 2x has none."""
    data, width, _ = frame
    x0, y0, w, h = rect
    x0 -= x0 % 2
    y0 -= y0 % 2

    def pixel(x, y):
        i = 4 * (y * width + x)
        return data[i:i + 3]

    inked = split = 0
    for y in range(y0, y0 + h - 1, 2):
        for x in range(x0, x0 + w - 1, 2):
            block = [pixel(x, y), pixel(x + 1, y), pixel(x, y + 1), pixel(x + 1, y + 1)]
            if all(p == face for p in block):
                continue
            inked += 1
            split += len(set(block)) > 1
    return split / inked if inked else 0.0, inked


def run(xs, program):
    ui = MainWindow(xs, program, env={"QT_SCALE_FACTOR": str(SCALE)})
    win = ui.win
    x, y, w, h = win.geometry()
    menu = h - SCALE * CLIENT_H
    ui.menu_bar = menu  # device pixels above the form's area
    xs.say(f"client {w}x{h} at {x},{y}; menu bar {menu} px")
    check(w == SCALE * CLIENT_W, f"main window is {w} wide, expected {SCALE * CLIENT_W}")
    check(2 * 15 <= menu <= 2 * 40,
          f"{menu} px above the {SCALE * CLIENT_H}-px form is no plausible menu bar at {SCALE}x")

    # every control at its place in logical pixels: Qt 6.4's accessibility
    # bridge reports logical coordinates, so the frame it shows is the window
    # divided by the scale and the controls sit where the 1x layout has them
    fx, fy, fw, fh = ui.node().extents()
    check((fw, fh) == (w // SCALE, h // SCALE),
          f"the accessible frame is {fw}x{fh}, not the window's {w}x{h} over {SCALE}")
    placed = {n.extents() for n in ui.node().walk()}
    misplaced = [name for name, (cx, cy, cw, ch) in CONTROLS.items()
                 if (fx + cx, fy + menu // SCALE + cy, cw, ch) not in placed]
    check(not misplaced, f"not at their places: {misplaced}")

    xs.wait_painted(win)
    frame = xs.grab(win)
    shot = xs.artifact("main-window-2x.png")
    if shot:
        xs.save_raw_png(shot, frame)
        xs.say(f"screenshot {shot}")

    # captions drawn at device resolution: their edges split 2x2 blocks
    for button in ("Button9", "Button10", "Button3"):
        bx, by, bw, bh = (SCALE * v for v in CONTROLS[button])
        inner = (bx + 6, menu + by + 6, bw - 12, bh - 12)  # inside the button's frame
        data, width, _ = frame
        i = 4 * ((menu + by + bh // 2) * width + bx + 6)
        face = data[i:i + 3]
        share, inked = split_block_share(frame, inner, face)
        xs.say(f"{button}: {share:.0%} of {inked} inked 2x2 blocks split")
        check(inked > 20, f"{button} shows no caption")
        check(share > 0.2, f"{button}'s caption looks blown up from 1x ({share:.0%} split blocks)")

    # input lands where the user clicks
    ui.click = lambda control: xs.click_rect(win, tuple(SCALE * v for v in CONTROLS[control]), dy=menu)
    ui.type_into("Edit3", "0.5")
    ui.click("Button3")  # "Sin"
    result = xs.field_text(win, tuple(SCALE * v for v in CONTROLS["Edit4"]), dy=menu)
    check(result == "0.479425538604203", f"Sin of 0.5 gave {result!r}")
    check(not ui.other_windows(), "a window opened on a valid argument")

    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
