#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""How soon a result is heard: the real program under real Orca with its
default settings (key echo on, punctuation "most"), speech-dispatcher with
the distribution's own configuration and espeak-ng playing into ALSA's null
device, in ru_RU.UTF-8, under Xvfb with openbox as in the end-to-end tests.
For each case of the table one key (Space on the focused button) is
pressed; the delay runs from the key as Orca's log records it to the first
digit of the result: the first sound of the text carrying it, from
speech-dispatcher's log, plus the time espeak-ng takes to say the words in
front of the digit (synthesized alone, at espeak-ng's default rate, which
speech-dispatcher's default rate gives). Prints each case and the median
of --rounds rounds.

Orca runs once per user: run it under flock /tmp/orvadel-orca.lock.

usage: heard_in_time.py [--rounds N] PROGRAM
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
from orvadel_ui import MainWindow  # noqa: E402
from screen_reader import ScreenReader  # noqa: E402
from xsession import XSession, wait_until  # noqa: E402

# (what, fields, button, a word the result's text holds)
CASES = [
    ("5!", {"SpinEdit1": "5"}, "Button1", "факториал"),
    ("sin 0,5", {"Edit3": "0,5"}, "Button3", "синус"),
    ("cos 1E19", {"Edit3": "1E19"}, "Button4", "косинус"),
    ("65535!", {"SpinEdit1": "65535"}, "Button1", "факториал"),
    ("roots of x^2-3x+2", {"Edit5": "1", "Edit6": "-3", "Edit9": "2", "Edit10": "0"}, "Button9", "Корни"),
    ("2^10", {"Edit5": "2", "Edit6": "10"}, "Button10", "бэ"),
    ("C(6, 3)", {"Edit5": "6", "Edit6": "3"}, "Button11", "комбинаций"),
]


def spoken_seconds(text):
    """How long espeak-ng takes to say a text: its samples (22050 a second,
    16 bits) after the 44-byte header of its WAV output."""
    if not text.strip():
        return 0.0
    wav = subprocess.run(["espeak-ng", "-v", "ru", "--stdout", text], check=True, capture_output=True).stdout
    return (len(wav) - 44) / 2 / 22050


def measure(xs, ui, reader, what, fields, button, word):
    for control, text in fields.items():
        ui.type_into(control, text)
        wait_until(lambda: ui.text_of(control) == text, xs.timeout, f"{control} to read {text!r}")
    node = ui.control_node(button)
    node._obj.GrabFocus(dbus_interface="org.a11y.atspi.Component")
    wait_until(node.focused, xs.timeout, f"the focus on {button}")
    reader.quiet(0.5)
    reader.mark()
    sent = time.time()
    xs.key(ui.win, "space")
    got = reader.wait_synthesized(lambda u: word in u.text and re.search(r"\d", u.text), 20.0, what)
    sound = next(t for t in reader.sound_starts() if t >= got.when)
    pressed = next(when for when, name in reader.key_presses() if name == "space" and when >= sent)
    before_digit = got.text[:re.search(r"\d", got.text).start()]
    first_digit = sound - pressed + spoken_seconds(before_digit)
    reader.quiet()
    return got.text, sound - pressed, first_digit


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("program")
    args = parser.parse_args()
    with XSession(accessibility=True) as xs:
        reader = ScreenReader(xs, voice="espeak-ng").start()
        ui = MainWindow(xs, os.path.abspath(args.program), env={"LC_ALL": "ru_RU.UTF-8", "LANG": "ru_RU.UTF-8"})
        reader.wait_said(lambda u: u.text.startswith("Orvadel"), xs.timeout, "Orca to read the main window")
        reader.quiet()
        delays = []
        for round_ in range(args.rounds):
            for what, fields, button, word in CASES:
                text, sound, digit = measure(xs, ui, reader, what, fields, button, word)
                delays.append(digit)
                print(f"{what:20} sound {1000 * sound:5.0f} ms, first digit {1000 * digit:5.0f} ms: {text[:70]!r}",
                      flush=True)
        print(f"key to first digit over {len(delays)} presses: median {1000 * statistics.median(delays):.0f} ms, "
              f"max {1000 * max(delays):.0f} ms")
        ui.close_and_expect_exit()


if __name__ == "__main__":
    main()
