#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Every text a window shows is heard, once, when it opens: the real
program under real Orca, with each window's texts taken from its form (the
.ui file the program is built from) and the failure boxes' from what the
box shows. Short texts too (Orca passes over labels of one or two words):
"Orvadel", the e-mail and home page, "Ответы :", "Integer overflow.".

usage: test_window_texts.py [--screenshots DIR] PROGRAM
"""

import os
import re
import shutil
import sys
from xml.etree import ElementTree

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import ERROR_WINDOW_TITLE, SOURCE_DIR, TITLE, MainWindow, check, main  # noqa: E402
from screen_reader import ScreenReader  # noqa: E402
from xsession import wait_until  # noqa: E402

WINDOWS = os.path.join(SOURCE_DIR, "windows")


def form_texts(form):
    """The texts a window's form shows, in reading order (top to bottom,
    then left to right); buttons left out, since Orca reads the focused one
    by its name anyway."""
    root = ElementTree.parse(os.path.join(WINDOWS, form)).getroot()
    texts = []
    for widget in root.iter("widget"):
        if widget.get("class") in ("QLabel", "orvadel::controls::TDRLabel"):
            string = widget.find("property[@name='text']/string")
            rect = widget.find("property[@name='geometry']/rect")
            if string is not None and string.text and string.text.strip():
                texts.append((int(rect.find("y").text), int(rect.find("x").text), string.text.strip()))
    return [text for _, _, text in sorted(texts)]


def form_names(form):
    """The names of the controls the focus reaches (Orca reads the focused
    one's name besides the window's texts)."""
    root = ElementTree.parse(os.path.join(WINDOWS, form)).getroot()
    return [s.text for s in root.findall(".//widget/property[@name='accessibleName']/string") if s.text]


def words(text):
    """What Orca said or must say, as words, lower case, without the
    punctuation at their ends that Orca adds or reads as a pause."""
    tokens = (t.rstrip(".,:;!?") for t in re.sub(r"[^\w@/.:'-]+", " ", text.lower()).split())
    return " " + " ".join(t for t in tokens if t) + " "


def check_heard(spoken, title, texts, what, names=()):
    """Each text heard once each time Orca presents the window ("alert" and
    its title; Orca 48 may present a window opened from the menu twice, as
    the menu's closing hands the focus back and forth): as often as it stands,
    as a phrase, among the window's texts (one text may hold another:
    "Orvadel" in "Автор: Orvadel")."""
    joined = "|".join(words(u.text) for u in spoken)
    presented = sum(words(u.text).startswith(words("alert " + title)) for u in spoken)
    check(presented >= 1, f"{what}: Orca never presented the window: {[u.text for u in spoken]}")
    for text in texts:
        phrase = words(text)
        want = presented * sum(words(other).count(phrase) for other in texts) + \
            sum(words(name).count(phrase) for name in names)
        count = joined.count(phrase)
        check(count == want, f"{what}: {text!r} heard {count} times, not {want}: {[u.text for u in spoken]}")


def open_and_listen(ui, reader, open_window, title, texts, close_key, what, names=()):
    reader.mark()
    win = open_window()
    if win is None:
        win = ui.wait_other(title)
    spoken = reader.quiet(1.5)
    ui.xs.say(f"{what}: {[u.text for u in spoken]}")
    check_heard(spoken, title, texts, what, names)
    ui.dismiss(win, close_key, what)
    reader.quiet()


def open_by_keys(ui, ups):
    ui.xs.key(ui.win, "F10")
    wait_until(lambda: ui.xs.popups(ui.app.pid), ui.xs.timeout, "the menu to open on F10")
    ui.xs.key(ui.win, *["Up"] * ups, "Return")


def press(ui, reader, button, fields):
    for control, text in fields.items():
        ui.type_into(control, text)
        wait_until(lambda: ui.text_of(control) == text, ui.xs.timeout, f"{control} to read {text!r}")
    node = ui.control_node(button)
    node._obj.GrabFocus(dbus_interface="org.a11y.atspi.Component")
    wait_until(node.focused, ui.xs.timeout, f"the focus on {button}")
    reader.quiet(0.3)
    ui.xs.key(ui.win, "space")


def run(xs, program):
    if shutil.which("orca") is None:
        print("SKIP: orca is not installed")
        sys.exit(77)
    reader = ScreenReader(xs).start()
    suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_key_copies.supp")
    lsan = ":".join(filter(None, [os.environ.get("LSAN_OPTIONS"), f"suppressions={suppressions}"]))
    ui = MainWindow(xs, program, env={"LSAN_OPTIONS": lsan})
    reader.wait_said(lambda u: u.text.startswith("Orvadel"), xs.timeout, "Orca to read the main window")
    reader.quiet()

    # Failure boxes, a short message and a long one, as the box shows them.
    for what, fields, button, message in [
        ("short failure box", {"Edit5": "2000000", "Edit6": "1000000"}, "Button11", "Integer overflow."),
        ("long failure box", {"Edit3": "abc"}, "Button3", "'abc' is not a valid floating point value."),
    ]:
        open_and_listen(ui, reader, lambda: press(ui, reader, button, fields), TITLE, [message], "Return", what)

    sentence = "Котангенс от этого аргумента не определён"
    open_and_listen(ui, reader, lambda: press(ui, reader, "Button6", {"Edit3": "0"}), ERROR_WINDOW_TITLE,
                    [sentence], "Escape", "error window")

    # By keyboard, as a pupil opens them: F10 opens the menu, Up from its
    # top goes round to its last entry.
    for ups, title, form in [(3, "О программе ", "prabout.ui"),
                             (2, "Про автора", "authabout.ui"),
                             (1, "Возможные ошибки", "Faq.ui")]:
        open_and_listen(ui, reader, lambda: open_by_keys(ui, ups), title, form_texts(form),
                        "Escape", title.strip(), form_names(form))
    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
