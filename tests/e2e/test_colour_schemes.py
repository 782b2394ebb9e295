#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Every window and box of the real program under the light scheme (no
setting), a dark one and a high-contrast one, as the desktop portal's
org.freedesktop.appearance color-scheme and contrast ask (given by a portal
stand-in on the session bus, portal_standin.py). Each window is
photographed, and each text in it, found on the accessibility bus, is
measured from the picture's pixels: its background is the area's commonest
colour along its border, its ink the colour that at least a few of its
pixels reach, farthest from that, and the contrast of the two (WCAG's ratio of relative luminances)
must be at least 4.5:1, under high contrast 7:1. Under the dark scheme the
windows must be dark (the About window's title, fixed black ink on the
light scheme, follows). Saves <scheme>-<window>.png.

usage: test_colour_schemes.py [--screenshots DIR] PROGRAM
"""

import os
import subprocess
import sys
import time
from collections import Counter

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import TITLE, ERROR_WINDOW_TITLE, MainWindow, check, main  # noqa: E402
from xsession import HarnessError, XSession, wait_until  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# scheme, portal settings, least contrast, whether the windows are dark
SCHEMES = [
    ("light", None, 4.5, False),
    ("dark", {"color-scheme": 1}, 4.5, True),
    ("high-contrast", {"contrast": 1}, 7.0, False),
    ("high-contrast-dark", {"color-scheme": 1, "contrast": 1}, 7.0, True),
]

TEXT_ROLES = {"label", "push button", "text", "spin box", "menu item"}
MARQUEE = (8, 144, 313, 25)  # in the About window's client area
INK_PIXELS = 3  # the ink is a colour at least this many pixels of a text reach


def luminance(bgr):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    b, g, r = bgr
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def pixels(frame, rect):
    data, width, height = frame
    x0, y0, w, h = rect
    for y in range(max(y0, 0), min(y0 + h, height)):
        row = 4 * y * width
        for x in range(max(x0, 0), min(x0 + w, width)):
            i = row + 4 * x
            yield tuple(data[i:i + 3])


def edge(rect):
    """The points along the rectangle's border."""
    x0, y0, w, h = rect
    for x in range(x0, x0 + w):
        yield x, y0
        yield x, y0 + h - 1
    for y in range(y0 + 1, y0 + h - 1):
        yield x0, y
        yield x0 + w - 1, y


def measure(frame, rect):
    """(ink, background, contrast) of the text in rect, or None where
    nothing stands out from the background (no text drawn there). The
    background is the commonest colour along the area's border; the ink the
    colour that at least INK_PIXELS pixels reach in contrast against it
    (antialiased small text has few pixels of its full colour)."""
    data, width, height = frame

    def at(x, y):
        i = 4 * (y * width + x)
        return tuple(data[i:i + 3])

    border = Counter(at(x, y) for x, y in edge(rect) if 0 <= x < width and 0 <= y < height)
    if not border:
        return None
    background = border.most_common(1)[0][0]
    ranked = sorted(((contrast(c, background), c) for c in pixels(frame, rect)), reverse=True)
    if len(ranked) < INK_PIXELS or ranked[INK_PIXELS - 1][1] == background:
        return None
    ratio, ink = ranked[INK_PIXELS - 1]
    return ink, background, ratio


def hex_colour(bgr):
    b, g, r = bgr
    return f"#{r:02x}{g:02x}{b:02x}"


def text_areas(xs, win, node):
    """(what, rect in the window's picture) of each text the window shows,
    inside the frames of fields and buttons, beside scroll bars."""
    wx, wy, ww, wh = win.geometry()
    areas = []
    for n in node.walk():
        role = n.role()
        if role not in TEXT_ROLES:
            continue
        # a field shows its text, not its accessible name
        name = n.text() if role in ("text", "spin box") else n.label()
        if not name.strip():
            continue
        x, y, w, h = n.extents()
        if w <= 0 or h <= 0 or not (wx <= x and wy <= y and x + w <= wx + ww and y + h <= wy + wh):
            continue  # not shown: the entries of a closed menu
        inset = 0 if role in ("label", "menu item") else 4
        right = 0
        for child in n.children():
            if child.role() == "scroll bar":
                right = child.extents()[2]
        areas.append((f"{role} {name.strip()[:40]!r}",
                      (x - wx + inset, y - wy + inset, w - 2 * inset - right, h - 2 * inset)))
    return areas


def wait_painted(xs, win, still):
    """Waits until what lies in `still` of the window is painted and stays
    the same (the About window's line moves below it)."""
    def stable():
        a = list(pixels(xs.grab(win), still))
        if len(set(a[::97])) < 3:
            return None
        time.sleep(0.05)
        return a == list(pixels(xs.grab(win), still))
    wait_until(stable, xs.timeout, f"window 0x{win.id:x} to be painted")


def check_window(xs, scheme, least, dark, win, node, what, shot, results, moving=None):
    _, _, w, h = win.geometry()
    wait_painted(xs, win, (0, 0, w, moving[1] if moving else h))
    if moving:
        # the line shows some of its text
        wait_until(lambda: measure(xs.grab(win), moving), xs.timeout, f"the line of {what} to show")
    frame = xs.grab(win)
    if xs.artifacts:
        xs.save_raw_png(xs.artifact(f"{scheme}-{shot}.png"), frame)
    window_bg = Counter(pixels(frame, (0, 0, frame[1], frame[2]))).most_common(1)[0][0]
    check((luminance(window_bg) < 0.2) == dark,
          f"{scheme}: {what} is {'light' if dark else 'dark'} ({hex_colour(window_bg)})")
    areas = text_areas(xs, win, node)
    check(areas, f"{scheme}: no text found in {what}")
    for label, rect in areas:
        got = measure(frame, rect)
        if got is None:
            raise HarnessError(f"{scheme}: {what}: {label} at {rect} shows no text")
        ink, bg, ratio = got
        xs.say(f"{scheme}: {what}: {label}: {hex_colour(ink)} on {hex_colour(bg)} {ratio:.2f}:1")
        results.append((scheme, what, label, ratio))
        check(ratio >= least, f"{scheme}: {what}: {label} has a contrast of {ratio:.2f}:1, "
                              f"under the {least}:1 it needs ({hex_colour(ink)} on {hex_colour(bg)})")


def start_portal(xs, settings):
    portal = xs._spawn("portal", [sys.executable, os.path.join(HERE, "portal_standin.py")]
                       + [f"{k}={v}" for k, v in settings.items()], stdout=subprocess.PIPE)
    line = portal.stdout.readline().decode().strip()
    check(line == "ready", f"the portal stand-in did not start ({line!r})")


def run_scheme(xs, program, scheme, settings, least, dark, results):
    if settings:
        start_portal(xs, settings)
    ui = MainWindow(xs, program)
    app = xs.accessibility()

    def node_of(title):
        found = [w for w in app.windows(ui.app.pid, title) if w.extents()[2] > 0]
        return found[-1]

    def measured(win, title, what, shot, moving=None):
        check_window(xs, scheme, least, dark, win, node_of(title), what, shot, results, moving)

    measured(ui.win, TITLE, "the main window", "main-window")
    for entry, caption, shot, moving in (("О программе", "О программе ", "about-window", MARQUEE),
                                         ("Об авторе", "Про автора", "author-window", None),
                                         ("FAQ", "Возможные ошибки", "faq-window", None)):
        win = ui.open_by_menu(entry, caption)
        xs.wait_focus(win)
        measured(win, caption, f"the window {caption.strip()!r}", shot, moving)
        xs.close_window(win)
        xs.wait_gone(win)
        wait_until(ui.node().enabled, xs.timeout, f"the main window enabled after {caption!r}")

    ui.type_into("Edit3", "0")
    ui.click("Button6")  # Ctg of 0 is undefined
    error = ui.wait_other(ERROR_WINDOW_TITLE)
    xs.wait_focus(error)
    measured(error, ERROR_WINDOW_TITLE, "the error window", "error-window")
    ui.dismiss(error, "Escape", "the error window")

    ui.type_into("Edit3", "abc")
    ui.click("Button3")  # Sin of no number: the failure box
    box = ui.wait_other(TITLE)
    xs.wait_focus(box)
    boxes = [w for w in app.windows(ui.app.pid) if w.role().startswith("alert")]
    check(boxes, "the failure box is not on the accessibility bus")
    check_window(xs, scheme, least, dark, box, boxes[-1], "the failure box", "failure-box", results)
    ui.dismiss(box, "Return", "the failure box")
    ui.close_and_expect_exit()


def run(xs, program):
    # The first scheme in the session this test was given; each other one
    # in a session of its own, with its own bus and portal.
    results = []
    for i, (scheme, settings, least, dark) in enumerate(SCHEMES):
        if i == 0:
            run_scheme(xs, program, scheme, settings, least, dark, results)
            continue
        with XSession(artifacts=xs.artifacts, accessibility=True) as session:
            run_scheme(session, program, scheme, settings, least, dark, results)
    for scheme, *_ in SCHEMES:
        ratios = [r for s, _, _, r in results if s == scheme]
        xs.say(f"{scheme}: {len(ratios)} texts, the least contrast {min(ratios):.2f}:1")


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
