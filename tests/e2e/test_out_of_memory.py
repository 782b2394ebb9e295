#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Running out of memory in a calculation is a failure box, and the program
goes on. Once the inputs are typed, the real program gets an address-space
limit 4 MiB above the size it has then (prlimit --as), so the calculation
finds hardly more memory than the program already holds: 3249!, 65535!
(the largest the spin field lets through) and C(2147431216, 60158) each show
the box "Out of memory." and leave their result field as it was. Then, with
the limit lifted, 3248! (the largest factorial shown in full) computes to its
right digits, and the window closes with exit code 0.

usage: test_out_of_memory.py [--screenshots DIR] PROGRAM
"""

import math
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import TITLE, MainWindow, check, main  # noqa: E402
from xsession import wait_until  # noqa: E402

OUT_OF_MEMORY = "Out of memory."
SPARE = 4 << 20
sys.set_int_max_str_digits(0)
FACTORIAL_3248 = str(math.factorial(3248))  # 9,997 digits, all shown
CASES = [  # (what, inputs typed, button, result field)
    ("3249!", [("SpinEdit1", "3249")], "Button1", "Edit2"),
    ("65535!", [("SpinEdit1", "65535")], "Button1", "Edit2"),
    ("C(2147431216, 60158)", [("Edit5", "2147431216"), ("Edit6", "60158")], "Button11", "Edit12"),
]


def address_space(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmSize:"):
                return int(line.split()[1]) * 1024
    raise AssertionError("no VmSize")


def failure_box_text(ui):
    box = ui.wait_other(TITLE)
    ui.xs.wait_focus(box)
    boxes = [w for w in ui.xs.accessibility().windows(ui.app.pid) if w.role() in ("alert message", "dialog")]
    check(len(boxes) == 1, f"expected one message box on the accessibility bus, got {boxes}")
    labels = [t for t in ui.xs.accessibility().names(boxes[0], "label") if t]
    return box, labels


def run(xs, program):
    ui = MainWindow(xs, program)
    xs.wait_painted(ui.win)

    def limit():
        """Address space for painting the click and the failure box, far
        less than the room a calculation asks for besides its own peak
        (16 MiB, core/RoomCheck.h). With none to spare at all, Qt itself
        fails to paint (and crashes) before any calculation; with 1 MiB an
        i386 build does, where memory comes in other pieces; typing needs
        some too, so the limit comes after it."""
        size = address_space(ui.app.pid) + SPARE
        subprocess.run(["prlimit", f"--pid={ui.app.pid}", f"--as={size}:"], check=True)
        xs.say(f"address space limited to {size // 1024} KiB, {SPARE // 1024} KiB above the program's size")

    def unlimit():
        subprocess.run(["prlimit", f"--pid={ui.app.pid}", "--as=unlimited:"], check=True)

    for what, inputs, button, field in CASES:
        for control, text in inputs:
            ui.type_into(control, text)
        ui.click(inputs[0][0])  # the pointer rests on the field, so the click is one event
        limit()
        ui.click(button)
        box, labels = failure_box_text(ui)
        xs.say(f"{what}: the box says {labels}")
        check(labels == [OUT_OF_MEMORY], f"{what}: the failure box says {labels}, expected {OUT_OF_MEMORY!r}")
        xs.key(box, "Return")
        xs.wait_gone(box)
        check(ui.app.running(), f"the program ended after the box for {what}")
        check(ui.node().enabled(), f"the main window is not enabled again after the box for {what}")
        # A failure leaves no result of earlier inputs, and none half-written.
        check(ui.text_of(field) == "",
              f"{what}: the result field holds {ui.text_of(field)!r} after running out of memory")
        unlimit()

    # With the memory back, the same calculation computes: nothing of the
    # failure is left behind, neither in the program nor as a kept outcome.
    ui.type_into("SpinEdit1", "3248")
    ui.click("Button1")
    result = ui.field("Edit2")
    check(result == FACTORIAL_3248, f"3248! with the memory back gave {result[:40]!r}...")
    check(not ui.other_windows(), "a window opened on 3248!")
    ui.close_and_expect_exit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
