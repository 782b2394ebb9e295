#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The desktop's colour scheme and contrast changed while the program runs,
through the desktop portal (a stand-in on the session bus, portal_standin.py,
telling of it with SettingChanged) and through GNOME's settings (gsettings
on a keyfile store, which the program watches). With the About window open
over the main window, each setting is changed from its start value to
another and back; each time both windows must come to look exactly as
they do when the program is started under that value (the About window
above its scrolling line, which moves). Without GLib's event loop
(QT_NO_GLIB) the program still starts and follows the portal. Saves
changes-<row>-<window>.png of what the windows showed when they did not
follow.

usage: test_appearance_changes.py [--screenshots DIR] PROGRAM
"""

import os
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import MainWindow, check, main  # noqa: E402
from xsession import HarnessError, wait_until  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ABOUT = ("О программе", "О программе ")
LINE_TOP = 144  # the About window's scrolling line starts here


class Portal:
    """The portal stand-in; a row's values are unsigned numbers."""
    what = "the portal"

    def __init__(self, xs):
        self.xs = xs
        p = xs._spawn("portal", [sys.executable, os.path.join(HERE, "portal_standin.py"),
                                 "color-scheme=0", "contrast=0"], stdout=subprocess.PIPE)
        line = p.stdout.readline().decode().strip()
        check(line == "ready", f"the portal stand-in did not start ({line!r})")
        # GNOME's settings say nothing here
        self.env = {"GSETTINGS_BACKEND": "memory"}

    def set(self, key, value):
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.portal.Desktop",
                        "/org/freedesktop/portal/desktop", "org.orvadel.test.PortalStandin.Change",
                        f"string:{key}", f"uint32:{value}"],
                       env=self.xs.env(), check=True, capture_output=True, timeout=20)

    def reset(self, key):
        self.set(key, 0)


class Gsettings:
    """GNOME's settings on a keyfile store of the test's own."""
    what = "gsettings"

    def __init__(self, xs, folder):
        self.env = {"GSETTINGS_BACKEND": "keyfile", "XDG_CONFIG_HOME": folder}

    def set(self, key, value):
        schema, key = key.rsplit(" ", 1)
        self._gsettings("set", schema, key, value)

    def reset(self, key):
        self._gsettings("reset", *key.rsplit(" ", 1))

    def _gsettings(self, *args):
        subprocess.run(["gsettings", *args], env={**os.environ, **self.env}, check=True, timeout=20)


# source, key, the value at start, the value changed to
ROWS = [
    (Portal, "color-scheme", 0, 1),
    (Portal, "contrast", 0, 1),
    (Portal, "color-scheme", 1, 0),  # from dark to the light scheme Qt has by itself
    (Gsettings, "org.gnome.desktop.interface color-scheme", "default", "prefer-dark"),
    (Gsettings, "org.gnome.desktop.a11y.interface high-contrast", "false", "true"),
]


def pictures(xs, ui, about):
    """The main window's picture and the still part of the About window's."""
    data, width, _ = xs.grab(about)
    return xs.grab(ui.win), (data[:4 * width * LINE_TOP], width, LINE_TOP)


def open_about(xs, program, env):
    ui = MainWindow(xs, program, env=env)
    xs.wait_painted(ui.win)
    about = ui.open_by_menu(*ABOUT)
    xs.wait_focus(about)
    # painted, and settled: the still part stays the same
    def settled():
        a = pictures(xs, ui, about)
        time.sleep(0.1)
        return a == pictures(xs, ui, about)
    wait_until(settled, xs.timeout, "the windows to be painted")
    return ui, about


def close(xs, ui, about):
    xs.close_window(about)
    xs.wait_gone(about)
    ui.close_and_expect_exit()


def wait_looks(xs, ui, about, want, row, what):
    """Waits until both windows show `want`; saves what they show if not."""
    try:
        wait_until(lambda: pictures(xs, ui, about) == want, xs.timeout, f"{row}: the windows to look {what}")
    except HarnessError:
        if xs.artifacts:
            for name, frame in zip(("main-window", "about-window"), pictures(xs, ui, about)):
                xs.save_raw_png(xs.artifact(f"changes-{row}-{name}.png"), frame)
        raise


def without_glib_loop(xs, program, portal, gsettings):
    """Under QT_NO_GLIB nothing runs GLib's main context, so GSettings'
    changes are not delivered: the program must go on as before, and still
    follow the portal."""
    env = {**gsettings.env, "QT_NO_GLIB": "1"}
    portal.set("color-scheme", 1)
    ui, about = open_about(xs, program, env)
    dark = pictures(xs, ui, about)
    close(xs, ui, about)
    portal.reset("color-scheme")
    ui, about = open_about(xs, program, env)
    gsettings.set("org.gnome.desktop.interface color-scheme", "prefer-dark")
    portal.set("color-scheme", 1)
    wait_looks(xs, ui, about, dark, "no-glib", "dark, from the portal")
    close(xs, ui, about)
    gsettings.reset("org.gnome.desktop.interface color-scheme")
    portal.reset("color-scheme")
    xs.say("without GLib's event loop: started, and followed the portal")


def run(xs, program):
    store = tempfile.mkdtemp(prefix="orvadel-gsettings-")
    sources = {Portal: Portal(xs), Gsettings: Gsettings(xs, store)}
    for kind, key, first, changed in ROWS:
        source = sources[kind]
        row = f"{source.what} {key} {first}->{changed}"
        # how the windows look when the program starts under each value
        source.set(key, changed)
        ui, about = open_about(xs, program, source.env)
        looks_changed = pictures(xs, ui, about)
        close(xs, ui, about)
        source.set(key, first)
        ui, about = open_about(xs, program, source.env)
        looks_first = pictures(xs, ui, about)
        check(looks_first != looks_changed, f"{row}: the windows look the same under both values")
        # the same program, with the setting changed under it, and back
        source.set(key, changed)
        wait_looks(xs, ui, about, looks_changed, row, f"as started under {changed}")
        source.set(key, first)
        wait_looks(xs, ui, about, looks_first, row, f"as started under {first} again")
        close(xs, ui, about)
        source.reset(key)  # the next row starts from nothing set
        xs.say(f"{row}: followed there and back")
    without_glib_loop(xs, program, sources[Portal], sources[Gsettings])


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
