#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Every key an Orca user reads or moves with in a field, pressed in every
field of the main window with the caret at the start, in the middle and at
the end of its text, under real Orca: the program never stops answering the
accessibility bus for as long as half a second. (Orca asks the field for the
character, word or line at the caret after each of these keys; a field that
loops answering it freezes the whole program.)

The texts hold what the fields hold in use: signs, decimal commas, the
power's leading blank and its exponent letter.

usage: test_reading_keys.py [--screenshots DIR] PROGRAM
"""

import os
import shutil
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from a11y import Watchdog  # noqa: E402
from orvadel_ui import MainWindow, check, main  # noqa: E402
from screen_reader import ScreenReader  # noqa: E402
from xsession import wait_until  # noqa: E402

SILENCE = 0.5  # seconds without an answer that count as a freeze

# The inputs first: typing into one may empty the results.
FIELDS = [
    ("SpinEdit1", "65535"),
    ("Edit3", "-0,5"),
    ("Edit5", "-12"),
    ("Edit6", "3"),
    ("Edit9", "1,5"),
    ("Edit10", "0"),
    ("Edit2", "120"),
    ("Edit4", "-0,479425538604203"),
    ("Edit7", "0,5"),
    ("Edit8", "-1"),
    ("Edit11", " 1.02400000000000E+0003"),
    ("Edit12", "7,87803424544908E287188"),
]

# Orca's desktop layout: KP_Up (keypad 8) says the line, KP_Begin (keypad 5)
# the word.
KEYS = ["Left", "Right", "ctrl+Left", "ctrl+Right", "ctrl+shift+Left", "ctrl+shift+Right",
        "Home", "End", "KP_Up", "KP_Begin"]


def caret_keys(text, where):
    if where == "start":
        return ["Home"]
    if where == "end":
        return ["End"]
    return ["Home"] + ["Right"] * (len(text) // 2)


def run(xs, program):
    if shutil.which("orca") is None:
        print("SKIP: orca is not installed")
        sys.exit(77)
    reader = ScreenReader(xs).start()
    suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_key_copies.supp")
    lsan = ":".join(filter(None, [os.environ.get("LSAN_OPTIONS"), f"suppressions={suppressions}"]))
    ui = MainWindow(xs, program, env={"LSAN_OPTIONS": lsan, "LC_ALL": "ru_RU.UTF-8", "LANG": "ru_RU.UTF-8"})
    reader.wait_said(lambda u: u.text.startswith("Orvadel"), xs.timeout, "Orca to read the main window")
    reader.quiet()
    for control, text in FIELDS:
        ui.type_into(control, text)
        wait_until(lambda: ui.text_of(control) == text, xs.timeout, f"{control} to read {text!r}")

    a11y = xs.accessibility()
    watchdog = Watchdog(a11y, a11y.application(ui.app.pid))
    try:
        for control, text in FIELDS:
            begun = time.monotonic()
            ui.click(control)
            for where in ("start", "middle", "end"):
                for key in KEYS:
                    xs.key(ui.win, *caret_keys(text, where))
                    pressed = time.monotonic()
                    xs.key(ui.win, key)
                    # Orca asks the field after the key: an answer to a
                    # call made once it has had the time to shows that the
                    # program is still there.
                    check(watchdog.answered_since(pressed + 0.2, 0.2 + SILENCE + 0.5),
                          f"{control} {text!r}, caret at the {where}, {key}: the program stopped "
                          f"answering the accessibility bus; Orca said {reader.since()[-3:]}")
            silence = watchdog.longest_silence(begun, time.monotonic())
            xs.say(f"{control} {text!r}: longest wait for an answer {1000 * silence:.0f} ms")
            check(silence < SILENCE, f"{control} {text!r}: the program did not answer the accessibility "
                                     f"bus for {silence:.2f} s")
        check(ui.text_of("Edit12") == FIELDS[-1][1], "the keys changed a field's text")
    finally:
        watchdog.stop()
    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
