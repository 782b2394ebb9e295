#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The first opening of the About window, timed on the real program: from
the mouse click on the menu entry "О программе" to the window mapped and to
its picture on the screen (the window painted). Each run starts the program
afresh, so every opening is a first one, with the window, its picture and
its scrolling line all made at that moment.

The click is sent through XTEST by this X client itself, on the entry of the
open menu, after the pointer has rested on it; the time runs from just
before the button goes down. The map is the MapNotify seen on the root
window; painted is the first moment the picture's corner pixels read back
from the X server as the picture's own (its grey top-left and black
bottom-right corner), polled without pause.

usage: about_open.py [--runs N] PROGRAM
"""

import argparse
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
from xsession import XSession, wait_until  # noqa: E402
from Xlib import X, display as xdisplay  # noqa: E402
from Xlib.ext import xtest  # noqa: E402

CLIENT_H = 350          # the main window's form, below its menu bar
PICTURE = (8, 8)        # the About window's picture, 32 x 32
ABOUT_TITLE = "О программе "


def now():
    return time.clock_gettime(time.CLOCK_MONOTONIC)


def pixel(win, x, y):
    data = win.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
    return data[2], data[1], data[0]  # BGRX


def one_opening(xs, d, program):
    app = xs.launch([program], env={"LC_ALL": "C", "LANG": "C"})
    try:
        main = xs.wait_window("Orvadel", pid=app.pid, app=app)
        xs.wait_painted(main)
        mx, my, _, mh = main.geometry()
        menu_bar = mh - CLIENT_H
        xs.click(mx + 30, my + menu_bar // 2)
        popup = wait_until(lambda: xs.popups(app.pid), xs.timeout, "the menu to open")[0]
        xs.wait_painted(popup)
        px, py, _, _ = popup.geometry()
        xs.move_pointer(px + 40, py + 12)  # the first entry, "О программе"
        time.sleep(0.2)  # the entry is highlighted; nothing else is pending

        root = d.screen().root
        while d.pending_events():
            d.next_event()
        t0 = now()
        xtest.fake_input(d, X.ButtonPress, 1)
        xtest.fake_input(d, X.ButtonRelease, 1)
        d.flush()
        about = None
        while about is None:
            ev = d.next_event()
            if ev.type == X.MapNotify and ev.event.id == root.id and not ev.override:
                if xs._window_pid(ev.window) == app.pid:
                    about = ev.window
        mapped = now()
        wait_until(lambda: pixel(about, *PICTURE) == (0x80, 0x80, 0x80)
                   and pixel(about, PICTURE[0] + 31, PICTURE[1] + 31) == (0, 0, 0),
                   xs.timeout, "the About window's picture", interval=0)
        painted = now()
        name = xs._window_name(about)
        if name != ABOUT_TITLE:
            raise RuntimeError(f"the window that opened is {name!r}, not the About window")
        return (mapped - t0) * 1e3, (painted - t0) * 1e3
    finally:
        app.popen.kill()
        app.popen.wait()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=15)
    ap.add_argument("program")
    args = ap.parse_args()
    program = os.path.abspath(args.program)
    maps, paints = [], []
    with XSession(wm=False, log=open(os.devnull, "w")) as xs:
        d = xdisplay.Display(xs.display_name)
        d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        d.sync()
        one_opening(xs, d, program)  # warm-up: caches, fontconfig
        for i in range(args.runs):
            m, p = one_opening(xs, d, program)
            maps.append(m)
            paints.append(p)
            print(f"run {i + 1:2d}  mapped {m:6.1f} ms  painted {p:6.1f} ms", flush=True)
    print()
    print(f"{args.runs} first openings of the About window, Xvfb without window manager")
    for label, values in (("click to mapped", maps), ("click to painted", paints)):
        print(f"{label:18s} median {statistics.median(values):6.1f} ms  "
              f"min {min(values):6.1f}  max {max(values):6.1f}")
    verdict = "within" if statistics.median(paints) < 50 else "OVER"
    print(f"first opening, click to painted: {verdict} the 50 ms goal")
    return 0


if __name__ == "__main__":
    sys.exit(main())
