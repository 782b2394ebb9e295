# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""What the end-to-end tests know of the program's main window: its title,
where its controls sit, and the steps every test repeats (start it, type into
a field, press a button, read a field), on top of xsession.XSession."""

import argparse
import os
import subprocess
import sys
from xml.etree import ElementTree

from xsession import XSession, wait_until

TITLE = "Orvadel"
ERROR_WINDOW_TITLE = "Ошибка!"
MENU = "Информация"

SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
# The main window's form, the one the program is built from, beside the main
# window's code: ctest passes its folder, a run by hand finds it in the
# source tree.
FORMS = os.environ.get("ORVADEL_FORMS_DIR", os.path.join(SOURCE_DIR, "app"))
# The kinds of control a user types into or presses.
INPUT_CLASSES = ("QPushButton", "QLineEdit", "orvadel::platform::TSpinEdit")


def _stored_form(path):
    """The form's client size and, by name, the (x, y, w, h) of each input
    control in the form's area below the menu bar."""
    form = ElementTree.parse(path).getroot().find("widget")

    def number(widget, name):
        return int(widget.find(f"property[@name='{name}']/number").text)

    def rect(widget):
        r = widget.find("property[@name='geometry']/rect")
        return tuple(int(r.find(k).text) for k in ("x", "y", "width", "height"))

    client = form.find("widget[@class='QWidget']")
    controls = {w.get("name"): rect(w) for w in client.findall("widget")
                if w.get("class") in INPUT_CLASSES}
    return number(form, "clientWidth"), number(form, "clientHeight"), controls


CLIENT_W, CLIENT_H, CONTROLS = _stored_form(os.path.join(FORMS, "Orvadel.ui"))


class Failed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failed(message)


CENTRE_SLACK = 1  # pixels; a window of odd size sits half a pixel off


def check_centred(xs, win, what):
    """The window, with the frame the window manager put around it, sits at
    the centre of the screen."""
    sw, sh = xs.screen_size()

    def off():
        x, y, w, h = win.frame_geometry()
        return (x + w / 2) - sw / 2, (y + h / 2) - sh / 2

    # The window manager moves the window a moment after the program asks.
    try:
        wait_until(lambda: all(abs(d) <= CENTRE_SLACK for d in off()), 2.0, "centring")
    except AssertionError:
        raise Failed(f"{what} with its frame {win.frame_geometry()} is off the centre "
                     f"of the {sw}x{sh} screen by {off()}")


ICONS = os.path.join(SOURCE_DIR, "resources", "icons")
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128)


def _premultiplied(argb):
    a = argb >> 24
    return (a,) + tuple(((argb >> s) & 0xFF) * a // 255 for s in (16, 8, 0))


def _bitmap(size):
    """The committed bitmap of that size, decoded by ImageMagick, as ARGB."""
    raw = subprocess.run(["convert", os.path.join(ICONS, f"MAINICON-{size}.png"), "-depth", "8", "RGBA:-"],
                         check=True, capture_output=True).stdout
    return [raw[i + 3] << 24 | raw[i] << 16 | raw[i + 1] << 8 | raw[i + 2] for i in range(0, len(raw), 4)]


def check_program_icon(win, what):
    """The window hands the window manager the program icon in each of its
    sizes, every one its own bitmap (not one scaled to the others), pixel for
    pixel the committed picture (up to the rounding of premultiplied
    alpha)."""
    icons = win.icons()
    check(sorted(icons) == [(n, n) for n in ICON_SIZES],
          f"{what} offers the icon sizes {sorted(icons)}, not {list(ICON_SIZES)}")
    for size in ICON_SIZES:
        got, want = icons[(size, size)], _bitmap(size)
        off = [i for i, (g, w) in enumerate(zip(got, want))
               if max(abs(x - y) for x, y in zip(_premultiplied(g), _premultiplied(w))) > 1]
        check(not off, f"{what}: the {size}-pixel icon differs from MAINICON-{size}.png "
                       f"in {len(off)} pixels, first at {divmod(off[0], size)[::-1] if off else None}")


class MainWindow:
    """The running program and its main window."""

    def __init__(self, xs, program, env=None, **launch):
        self.xs = xs
        # "C.UTF-8" gives "." as the decimal separator whatever the machine's
        # locale (the plain "C" chooses nothing, and gives the comma)
        self.app = xs.launch([program], env={"LC_ALL": "C.UTF-8", "LANG": "C.UTF-8", **(env or {})}, **launch)
        self.win = xs.wait_window(TITLE, pid=self.app.pid, app=self.app)
        self.menu_bar = self.win.geometry()[3] - CLIENT_H

    def other_windows(self, title=None):
        """The program's windows besides the main one."""
        return [w for w in self.xs.client_windows()
                if w.id != self.win.id and w.pid() == self.app.pid
                and (title is None or w.name() == title)]

    def wait_other(self, title):
        return self.xs.wait_window(title, pid=self.app.pid, exclude=[self.win], app=self.app)

    def menu_node(self, role, name):
        """A node of the main window's menu, found again each time (the
        popup's entries are published while it is open)."""
        def look():
            for n in self.node().walk():
                if n.role() == role and n.label().replace("&", "") == name:
                    x, y, w, h = n.extents()
                    if w > 0 and h > 0:
                        return n
            return None
        return wait_until(look, self.xs.timeout, f"the menu {role} {name!r} on the screen")

    def open_by_menu(self, entry, caption):
        """Opens an information window by mouse: "Информация", then the entry."""
        self.xs.click_node(self.menu_node("menu item", MENU))
        self.xs.click_node(self.menu_node("menu item", entry))
        return self.wait_other(caption)

    def click(self, control):
        self.xs.click_rect(self.win, CONTROLS[control], dy=self.menu_bar)

    def type_into(self, control, text):
        """Clicks into a field, selects what it holds and types over it."""
        self.click(control)
        self.xs.key(self.win, "ctrl+a")
        self.xs.type_text(self.win, text)

    def field(self, control):
        """A field's text, copied out of it as a user would (so not empty)."""
        return self.xs.field_text(self.win, CONTROLS[control], dy=self.menu_bar)

    def node(self):
        """The main window as the accessibility bus shows it."""
        frames = [w for w in self.xs.accessibility().windows(self.app.pid, TITLE)
                  if w.role() == "frame"]
        check(len(frames) == 1, f"expected one main window on the accessibility bus, got {frames}")
        return frames[0]

    def control_node(self, control):
        """A control as the accessibility bus shows it, told apart from its
        siblings by where it sits (Qt 6.4 publishes no object names)."""
        wx, wy, _, _ = self.win.geometry()
        x, y, w, h = CONTROLS[control]
        want = (wx + x, wy + self.menu_bar + y, w, h)
        found = [n for n in self.node().walk() if n.extents() == want]
        check(len(found) == 1, f"{control}: {len(found)} accessible nodes at {want}")
        return found[0]

    def text_of(self, control):
        """A field's text read without touching it (empty texts too)."""
        return self.control_node(control).text()

    def dismiss(self, win, key, what):
        """Closes a window in front of the main window with a key, and waits
        until it is gone and the main window is enabled again."""
        self.xs.key(win, key)
        self.xs.wait_gone(win)
        wait_until(self.node().enabled, self.xs.timeout, f"the main window enabled after {what}")

    def close_and_expect_exit(self, timeout=10):
        self.xs.close_window(self.win)
        code = self.app.wait(timeout)
        check(code == 0, f"the program ended with exit code {code} after the close request")
        self.xs.say("exit code 0")


def main(run, doc, accessibility=True):
    """Command line of every end-to-end test: [--screenshots DIR] PROGRAM.
    run(xs, program) does the test; a failure saves a picture of the screen.
    Without accessibility the session has no D-Bus session bus either."""
    parser = argparse.ArgumentParser(description=doc)
    parser.add_argument("--screenshots", help="folder for the screenshots")
    parser.add_argument("program")
    args = parser.parse_args()
    name = os.path.splitext(os.path.basename(sys.argv[0]))[0]
    with XSession(artifacts=args.screenshots, accessibility=accessibility) as xs:
        try:
            run(xs, os.path.abspath(args.program))
        except Exception as e:
            shot = xs.artifact(f"{name}-failure.png")
            if shot:
                try:
                    xs.save_png(shot)
                except Exception:
                    pass
            print(f"FAIL: {type(e).__name__}: {e}", file=sys.stderr)
            return 1
    print("PASS")
    return 0
