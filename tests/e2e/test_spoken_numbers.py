#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Every kind of result as it reaches the synthesizer: the real program
under real Orca, in ru_RU.UTF-8, with speech-dispatcher running the
distribution's own configuration and espeak-ng (into the null sound
device). What speech-dispatcher hands espeak-ng, after its punctuation and
symbol tables, words the decimal comma, the minus sign, the power of ten and
the tangent line, holds every digit of the field in order, and holds no
Latin letter; espeak-ng's own phonemes for it (espeak-ng -v ru -x) switch to
no other language. The fields still show the digits. The time from the key
to the first sound of the result is printed for every case.

usage: test_spoken_numbers.py [--screenshots DIR] PROGRAM
"""

import os
import re
import shutil
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import ERROR_WINDOW_TITLE, MainWindow, check, main  # noqa: E402
from screen_reader import ScreenReader  # noqa: E402
from xsession import wait_until  # noqa: E402

# Worked out with Python's exact integers and mpmath: sin 0.5 =
# 0.4794255386042030002..., sin(-1E19) = 0.9270631660486...,
# 65535! = 7.87803424544908|01...E287188, 2^10 = 1024, 4x^2 - 1 = 0 at
# x = 1/2 and -1/2 with the tangent at 0 being y = -1 + 0x, and x^2 + 1 with
# no real roots whose tangent at 2 is y = -3 + 4x.
#
# (what, fields to fill, button, the fields it writes and what they show,
#  words the synthesizer must get, window it opens)
CASES = [
    ("sine", {"Edit3": "0,5"}, "Button3", {"Edit4": "0,479425538604203"},
     "0 запятая 4 7 9 4 2 5 5 3 8 6 0 4 2 0 3, синус", None),
    ("negative sine", {"Edit3": "1E19"}, "Button3", {"Edit4": "-0,92706316604865"},
     "минус 0 запятая 9 2 7 0 6 3 1 6 6 0 4 8 6 5, синус", None),
    ("rounded factorial", {"SpinEdit1": "65535"}, "Button1", {"Edit2": "7,87803424544908E287188"},
     "7 запятая 8 7 8 0 3 4 2 4 5 4 4 9 0 8 умножить на десять в степени 287188, факториал", None),
    ("power", {"Edit5": "2", "Edit6": "10"}, "Button10", {"Edit11": " 1.02400000000000E+0003"},
     "1 точка 0 2 4 0 0 0 0 0 0 0 0 0 0 0 умножить на десять в степени 3, а в степени бэ", None),
    ("roots", {"Edit5": "4", "Edit6": "0", "Edit9": "-1", "Edit10": "0"}, "Button9",
     {"Edit7": "0,5", "Edit8": "-0,5"},
     "Корни 0 запятая 5 и минус 0 запятая 5. Касательная игрек равно минус 1", None),
    ("no real roots", {"Edit5": "1", "Edit6": "0", "Edit9": "1", "Edit10": "2"}, "Button9", {},
     "Касательная игрек равно минус 3 плюс 4 икс", ERROR_WINDOW_TITLE),
]


def digits(text):
    """The digits a reader must hear: the exponent's leading zeros, which
    say nothing ("E+0003" is "в степени 3"), left out."""
    return re.sub(r"\D", "", re.sub(r"E([+-]?)0*(\d)", r"E\1\2", text))


def words_of(text):
    """The text as words, the blanks and pauses speech-dispatcher puts in
    taken out."""
    return " ".join(re.sub(r"[,.]", " ", text).split())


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
    delays = []
    for what, fields, button, shows, said, opens in CASES:
        for control, text in fields.items():
            ui.type_into(control, text)
            wait_until(lambda: ui.text_of(control) == text, xs.timeout, f"{control} to read {text!r}")
        node = ui.control_node(button)
        node._obj.GrabFocus(dbus_interface="org.a11y.atspi.Component")
        wait_until(node.focused, xs.timeout, f"the focus on {button}")
        reader.quiet(0.3)
        reader.mark()
        sent = time.time()
        xs.key(ui.win, "space")
        want = words_of(said)
        got = reader.wait_synthesized(lambda u: want in words_of(u.text), 20.0,
                                      f"the synthesizer to get {said!r} ({what})")
        for control, text in shows.items():
            check(ui.text_of(control) == text, f"{what}: {control} shows {ui.text_of(control)!r}, not {text!r}")
        # Every digit the fields show, in order, and nothing Latin.
        check(digits("".join(shows.values())) in digits(got.text),
              f"{what}: the synthesizer got {got.text!r}, not every digit of {list(shows.values())}")
        check(not re.search(r"[A-Za-z]", got.text), f"{what}: Latin letters in {got.text!r}")
        phonemes = subprocess.run(["espeak-ng", "-q", "-v", "ru", "-x", got.text], check=True,
                                  capture_output=True, text=True).stdout
        check("(en)" not in phonemes, f"{what}: espeak-ng reads part of {got.text!r} in English: {phonemes}")
        sounds = [t for t in reader.sound_starts() if t >= got.when]
        pressed = [when for when, name in reader.key_presses() if name == "space" and when >= sent]
        if sounds and pressed:
            delays.append(sounds[0] - pressed[0])
            xs.say(f"{what}: {got.text!r} sounding {1000 * (sounds[0] - pressed[0]):.0f} ms after the key")
        if opens is not None:
            # The window's sentence is heard too, once.
            win = ui.wait_other(opens)
            reader.quiet()
            sentence = "Действительных корней нет"
            heard = [u.text for u in reader.synthesized_since()]
            count = sum(sentence in words_of(t) for t in heard)
            check(count == 1, f"{what}: {sentence!r} reached the synthesizer {count} times: {heard}")
            check(sum(want in words_of(t) for t in heard) == 1, f"{what}: {said!r} not heard once: {heard}")
            ui.dismiss(win, "Escape", what)
        reader.quiet()
    if delays:
        xs.say(f"key to sound over {len(delays)} cases: median {1000 * statistics.median(delays):.0f} ms")
    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
