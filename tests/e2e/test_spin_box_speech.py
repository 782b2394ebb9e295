#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The n spin box speaks its value on every change, under real Orca with
speech-dispatcher, the distribution's configuration and espeak-ng: after
each Up and Down the new value reaches the synthesizer.

usage: test_spin_box_speech.py [--screenshots DIR] PROGRAM
"""

import os
import re
import shutil
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import MainWindow, check, main  # noqa: E402
from screen_reader import ScreenReader  # noqa: E402
from xsession import wait_until  # noqa: E402

START = "41"
# Key, then the value the field holds after it (worked by hand from 41,
# the step being one). Values unlike the start so that no echo of the
# typed text can pass for them.
STEPS = [("Up", "42"), ("Up", "43"), ("Down", "42"), ("Down", "41"), ("Down", "40")]


def said_alone(value):
    """Whether a text handed the synthesizer holds the value as a number of
    its own, not as part of a longer one."""
    pattern = re.compile(rf"(?<![\d,.]){value}(?![\d,.]\d|\d)")
    return lambda u: pattern.search(u.text) is not None


def run(xs, program):
    if shutil.which("orca") is None or shutil.which("espeak-ng") is None:
        print("SKIP: orca or espeak-ng is not installed")
        sys.exit(77)
    reader = ScreenReader(xs, voice="espeak-ng").start()
    suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_key_copies.supp")
    lsan = ":".join(filter(None, [os.environ.get("LSAN_OPTIONS"), f"suppressions={suppressions}"]))
    ui = MainWindow(xs, program, env={"LSAN_OPTIONS": lsan, "LC_ALL": "ru_RU.UTF-8", "LANG": "ru_RU.UTF-8"})
    reader.wait_said(lambda u: u.text.startswith("Orvadel"), xs.timeout, "Orca to read the main window")
    reader.quiet()
    ui.type_into("SpinEdit1", START)
    wait_until(lambda: ui.text_of("SpinEdit1") == START, xs.timeout, f"SpinEdit1 to read {START!r}")
    reader.quiet(1.0)
    for key, value in STEPS:
        reader.mark()
        xs.key(ui.win, key)
        wait_until(lambda: ui.text_of("SpinEdit1") == value, xs.timeout, f"SpinEdit1 to read {value!r}")
        heard = reader.wait_synthesized(said_alone(value), 5.0, f"{value} at the synthesizer after {key}")
        xs.say(f"{key}: {heard.text!r}")
        reader.quiet(0.5)
    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
