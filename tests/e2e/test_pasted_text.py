#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""A paste reads as it looks, through the real X clipboard: another program
(clipboard_owner.py) serves a text with what does not show (line breaks,
tabs, no-break and other Unicode spaces, the minus sign U+2212), and Ctrl+V,
the context menu's entry and the middle button (the primary selection) put
into the trigonometric field only the first line that holds anything, without
the white space around it, with U+2212 as "-". A paste of nothing but white
space leaves the field as it was. What is typed stays as typed: a no-break
space typed after a number is refused as before.

usage: test_pasted_text.py [--screenshots DIR] PROGRAM
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from orvadel_ui import CONTROLS, TITLE, MainWindow, check, main  # noqa: E402
from test_context_menu import give_keysym_a_key  # noqa: E402
from xsession import wait_until  # noqa: E402

BEFORE = "12345"

# what the clipboard holds, what the field holds after the paste
CASES = [
    ("0.5\n", "0.5"),                                  # a spreadsheet cell
    ("0.5\r\n", "0.5"),
    ("\t0.5 ", "0.5"),
    ("0.5\u00a0", "0.5"),                              # no-break space
    ("\u2003\u202f0.5\u2009\u3000", "0.5"),            # em, narrow no-break, thin, ideographic
    ("\u200b0.5\ufeff", "0.5"),                        # zero-width space, byte order mark
    ("\u22120.5", "-0.5"),                             # the minus sign of a web page
    ("1E\u22123", "1E-3"),
    ("\n \n\t0.25\u2028\n7\n", "0.25"),                # the first line with anything in it
    ("0.5\u20297", "0.5"),                             # paragraph separator
    ("0, 5", "0, 5"),                                  # white space inside stays
    (" \n\t\u00a0\n", BEFORE),                         # nothing but white space: nothing pasted
]


def owner(xs, text, selection="CLIPBOARD"):
    argv = [sys.executable, os.path.join(HERE, "clipboard_owner.py"), xs.display_name, "answer", text]
    env = dict(xs.env(), CLIPBOARD_OWNER_SELECTION=selection)
    p = xs._spawn("clipboard owner", argv, env=env, stdout=subprocess.PIPE)
    line = p.stdout.readline().decode().strip()
    check(line == "owned", f"the clipboard owner says {line!r}")
    return p


def stop(p):
    p.kill()
    p.wait()


def fresh_field(xs, ui):
    ui.type_into("Edit3", BEFORE)
    wait_until(lambda: ui.text_of("Edit3") == BEFORE, xs.timeout, "the field to hold its text")
    xs.key(ui.win, "ctrl+a")


def after(xs, ui, want, what):
    wait_until(lambda: ui.text_of("Edit3") == want, xs.timeout,
               f"{what}: the field to hold {want!r} (it holds {ui.text_of('Edit3')!r})")


def box_text(xs, ui):
    box = ui.wait_other(TITLE)
    xs.wait_focus(box)
    a11y = xs.accessibility()
    boxes = [w for w in a11y.windows(ui.app.pid) if w.role() in ("alert message", "dialog")]
    check(len(boxes) == 1, f"expected one box on the accessibility bus, got {boxes}")
    labels = [t for t in a11y.names(boxes[0], "label") if t]
    ui.dismiss(box, "Return", "the failure box")
    return labels


def run(xs, program):
    give_keysym_a_key(xs, "Cyrillic_es")  # the accelerator of Qt's "В&ставить"
    give_keysym_a_key(xs, "nobreakspace")
    ui = MainWindow(xs, program)
    xs.wait_painted(ui.win)

    for pasted, want in CASES:
        p = owner(xs, pasted)
        fresh_field(xs, ui)
        xs.key(ui.win, "ctrl+v")
        after(xs, ui, want, f"Ctrl+V of {pasted!r}")
        stop(p)
    xs.say(f"Ctrl+V: {len(CASES)} pastes read as they look")

    # The context menu's entry and the middle button paste the same way.
    p = owner(xs, "\u22120.5\r\n")
    fresh_field(xs, ui)
    xs.click_rect(ui.win, CONTROLS["Edit3"], button=3, dy=ui.menu_bar)
    menu = wait_until(lambda: xs.popups(ui.app.pid), xs.timeout, "the field's context menu")[0]
    xs.wait_painted(menu)
    xs.key(ui.win, "Cyrillic_es")
    after(xs, ui, "-0.5", "the context menu's paste")
    stop(p)
    # the number computes: sin(-0.5)
    ui.click("Button3")
    wait_until(lambda: ui.text_of("Edit4") == "-0.479425538604203", xs.timeout,
               "Sin of the pasted -0.5")

    # (the field's own selection is the primary one until the owner takes it)
    ui.click("Edit3")
    xs.key(ui.win, "ctrl+a", "BackSpace")
    wait_until(lambda: ui.text_of("Edit3") == "", xs.timeout, "the field emptied")
    p = owner(xs, "\t0.75\u00a0\n", selection="PRIMARY")
    xs.click_rect(ui.win, CONTROLS["Edit3"], button=2, dy=ui.menu_bar)
    after(xs, ui, "0.75", "the middle button's paste")
    stop(p)
    xs.say("the context menu and the middle button: read as they look; -0.5 computes")

    # Typed, a no-break space is the user's own character, refused as before.
    ui.type_into("Edit3", "0.5")
    xs.key(ui.win, "nobreakspace")
    after(xs, ui, "0.5\u00a0", "typing 0.5 and a no-break space")
    ui.click("Button3")
    labels = box_text(xs, ui)
    want = "'0.5\u00a0' is not a valid floating point value."
    check(labels == [want], f"the typed no-break space: the box reads {labels!r}, not {want!r}")
    xs.say("typed text is read as typed")
    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
