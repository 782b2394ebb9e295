#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Memory stays bounded under repeated long pastes: 40 pastes of a 1 MB text
(cut by the field to 32,767 characters) over the whole text of the
trigonometric field. Each paste of that size used to leave about 1 MB in
the field's undo history for good; between the 10th and the 40th paste the
program's resident memory may now grow by no more than a few MB. Prints the
resident memory after 1, 10 and 40 pastes.

usage: test_repeated_pastes.py [--screenshots DIR] PROGRAM
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from orvadel_ui import MainWindow, check, main  # noqa: E402
from test_failed_paste import owner  # noqa: E402
from xsession import wait_until  # noqa: E402

PASTES = 40
TEXT_BYTES = 1 << 20
KEPT = 32767  # the field's maximum length
GROWTH_LIMIT_KIB = 8 << 10  # the undo history grew by about 30 MB over these 30 pastes


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError("no VmRSS")


def run(xs, program):
    # A sanitizer build holds freed memory back in its quarantine, which
    # would look like growth; here it hands it back at once.
    asan = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "quarantine_size_mb=0"]))
    ui = MainWindow(xs, program, env={"ASAN_OPTIONS": asan})
    xs.wait_painted(ui.win)
    p = owner(xs, "answer", f"#{TEXT_BYTES}")
    ui.click("Edit3")
    kept = "1234567890" * (KEPT // 10) + "1234567"
    resident = {}
    for number in range(1, PASTES + 1):
        xs.key(ui.win, "ctrl+a", "ctrl+v")
        if number in (1, 10, PASTES):
            wait_until(lambda: ui.text_of("Edit3") == kept, xs.timeout, f"paste {number} in the field")
            resident[number] = resident_kib(ui.app.pid)
            xs.say(f"after {number} pastes: resident {resident[number] / 1024:.1f} MB")
    p.kill()
    p.wait()
    growth = resident[PASTES] - resident[10]
    check(growth <= GROWTH_LIMIT_KIB,
          f"resident memory grew by {growth / 1024:.1f} MB from paste 10 to paste {PASTES}")
    # The last paste is still the field's text, and the field takes typing.
    xs.key(ui.win, "ctrl+a")
    xs.type_text(ui.win, "0.5")
    check(ui.text_of("Edit3") == "0.5", f"typing over the pasted text left {ui.text_of('Edit3')[:20]!r}")
    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
