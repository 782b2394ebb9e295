# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Pictures of the X session's windows: their pixels, waiting until they
are painted, series of frames, and screenshots kept as PNG files."""

import os
import subprocess
import time

from Xlib import X

from x_harness import HarnessError, wait_until


class Pictures:
    """The pictures part of XSession (see xsession.py)."""

    def grab(self, win=None):
        """Raw pixels (BGRX, 32 bits) and size of a window or the screen."""
        target = win._xwin() if win is not None else self.root
        g = target.get_geometry()
        img = target.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF)
        return img.data, g.width, g.height

    def wait_painted(self, win, timeout=None, settle=0.05):
        """Waits until the window's picture is not blank and stays the same
        over `settle` seconds: the first paint is done."""
        def stable():
            a, w, h = self.grab(win)
            if len(set(a[i:i + 4] for i in range(0, len(a), 4 * 997))) < 3:
                return None
            time.sleep(settle)
            b, _, _ = self.grab(win)
            return a == b
        wait_until(stable, timeout or self.timeout, f"window 0x{win.id:x} to be painted")

    def frames(self, win, count, interval):
        """count pictures of a window taken interval seconds apart (on a fixed
        schedule, so a slow grab does not stretch the spacing), each with the
        monotonic time it was taken."""
        start = time.monotonic()
        shots = []
        for i in range(count):
            delay = start + i * interval - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            t = time.monotonic()
            shots.append((t, self.grab(win)))
        return shots

    def save_raw_png(self, path, frame):
        """Saves one picture from grab() or frames()."""
        data, w, h = frame
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        r = subprocess.run(["convert", "-size", f"{w}x{h}", "-depth", "8",
                            "bgra:-", "-alpha", "off", path],
                           input=data, capture_output=True, timeout=self.timeout)
        if r.returncode != 0:
            raise HarnessError("convert failed: " + r.stderr.decode(errors="replace"))
        return path

    def save_png(self, path, win=None):
        """Saves a screenshot of a window's client area (or the screen)."""
        self.save_raw_png(path, self.grab(win))
        self.say(f"screenshot {path}")
        return path

    def artifact(self, name):
        if self.artifacts is None:
            return None
        os.makedirs(self.artifacts, exist_ok=True)
        return os.path.join(self.artifacts, name)

    def save_painted(self, name, win):
        """Where screenshots are kept, saves one of the window once it has
        painted, under the given file name."""
        shot = self.artifact(name)
        if shot:
            self.wait_painted(win)
            self.save_png(shot, win)
