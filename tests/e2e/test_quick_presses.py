#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The newest result wins: Space on "Sin", Tab to "Cos" and Space on it
within a few tens of milliseconds, under real Orca with speech-dispatcher,
the distribution's configuration and espeak-ng. The cosine's result reaches
the synthesizer promptly and whole, and after it nothing of the sine's is
spoken: what was still waiting of the older result is dropped.

usage: test_quick_presses.py [--screenshots DIR] PROGRAM
"""

import os
import shutil
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import MainWindow, check, main  # noqa: E402
from screen_reader import ScreenReader  # noqa: E402
from xsession import wait_until  # noqa: E402

# sin 0.5 = 0.4794255386042030002..., cos 0.5 = 0.8775825618903727161...
# (mpmath), rounded to 15 digits.
SINE = "0 запятая 4 7 9 4 2 5 5 3 8 6 0 4 2 0 3, синус"
COSINE = "0 запятая 8 7 7 5 8 2 5 6 1 8 9 0 3 7 3, косинус"
PROMPT = 2.0  # seconds from the last key to the newest result at the synthesizer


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
    ui.type_into("Edit3", "0,5")
    wait_until(lambda: ui.text_of("Edit3") == "0,5", xs.timeout, "Edit3 to read '0,5'")
    for round_ in range(3):
        node = ui.control_node("Button3")
        node._obj.GrabFocus(dbus_interface="org.a11y.atspi.Component")
        wait_until(node.focused, xs.timeout, "the focus on Sin")
        reader.quiet(0.5)
        reader.mark()
        xs.key(ui.win, "space", "Tab", "space")
        last_key = time.time()
        newest = reader.wait_synthesized(lambda u: COSINE in u.text, 10.0, "the cosine at the synthesizer")
        xs.say(f"round {round_}: the cosine at the synthesizer {1000 * (newest.when - last_key):.0f} ms "
               f"after the last key")
        check(newest.when - last_key < PROMPT,
              f"the cosine reached the synthesizer {newest.when - last_key:.1f} s after the key")
        reader.quiet(1.0)
        later = [u for u in reader.synthesized_since() if u.when > newest.when and SINE in u.text]
        check(not later, f"the older sine was spoken after the cosine: {later}")
    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
