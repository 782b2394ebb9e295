#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""CPU and wake-ups of the real program's About window marquee, beside an
idle 10 ms QTimer program (idle_timer.cpp, built here), in the same run.

The program runs under its own Xvfb and openbox (tests/e2e/xsession.py, xcb
platform). Phases of --seconds each: the About window open (opened through
the menu, as a user does) with its line running, then the About window
closed. The baseline runs its timer in a shown window for as long. CPU is
the time of all the process's threads from /proc/PID/task/*/schedstat,
wake-ups are their voluntary and involuntary context switches from
/proc/PID/task/*/status; both are divided by the wall time of the phase.
Phases alternate between the programs for --rounds rounds; medians are
reported, with the ratios to the baseline.

usage: marquee_cpu.py [--seconds S] [--rounds N] [--build DIR] PROGRAM [MORE PROGRAMS]
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source tree clean
E2E = os.path.join(HERE, "..", "..", "tests", "e2e")
sys.path.insert(0, E2E)
sys.path.insert(0, os.path.join(HERE, "..", "startup"))
from orvadel_ui import MainWindow  # noqa: E402
from test_information_windows import wait_painted_still, ABOVE_MARQUEE  # noqa: E402
from startup import build_qt_program, tasks_cpu_and_switches as cpu_and_switches  # noqa: E402
from xsession import XSession  # noqa: E402

ABOUT_CAPTION = "О программе "
ABOUT_CLOSE = (128, 184, 83, 25)
SETTLE = 1.0  # seconds after a change before a phase is measured


def build_idle_timer(build_dir):
    return build_qt_program(os.path.join(HERE, "idle_timer.cpp"),
                            os.path.join(build_dir, "idle_timer"), "the baseline")


def measure(pid, seconds):
    """(CPU % of one core, wake-ups per second) over `seconds`."""
    cpu0, sw0 = cpu_and_switches(pid)
    t0 = time.monotonic()
    time.sleep(seconds)
    cpu1, sw1 = cpu_and_switches(pid)
    wall = time.monotonic() - t0
    return 100.0 * (cpu1 - cpu0) / 1e9 / wall, (sw1 - sw0) / wall


def orvadel_phases(xs, program, seconds):
    ui = MainWindow(xs, program)
    xs.wait_painted(ui.win)
    win = ui.open_by_menu("О программе", ABOUT_CAPTION)
    wait_painted_still(xs, win, ABOVE_MARQUEE)
    time.sleep(SETTLE)
    visible = measure(ui.app.pid, seconds)
    xs.click_rect(win, ABOUT_CLOSE)
    xs.wait_gone(win)
    time.sleep(SETTLE)
    hidden = measure(ui.app.pid, seconds)
    ui.close_and_expect_exit()
    return {"visible": visible, "hidden": hidden}


def baseline_phase(xs, program, seconds):
    app = xs.launch([program])
    xs.wait_window("idle timer", pid=app.pid, app=app)
    time.sleep(SETTLE)
    result = measure(app.pid, seconds)
    app.popen.terminate()
    app.wait(5)
    return {"idle 10 ms timer": result}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--seconds", type=float, default=10.0)
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--build", default=os.path.join(HERE, "..", "..", "build", "bench-marquee"),
                    help="folder for the baseline's binary")
    ap.add_argument("programs", nargs="+", help="orvadel binaries (the first is the one under test)")
    args = ap.parse_args()

    baseline = build_idle_timer(os.path.abspath(args.build))
    samples = {}
    with XSession(accessibility=True) as xs:
        for rnd in range(args.rounds):
            runs = [("baseline", lambda: baseline_phase(xs, baseline, args.seconds))]
            for i, program in enumerate(args.programs):
                path = os.path.abspath(program)
                runs.append((f"program {i + 1}", lambda path=path: orvadel_phases(xs, path, args.seconds)))
            if rnd % 2:
                runs.reverse()
            for name, run in runs:
                for phase, (cpu, wakeups) in run().items():
                    key = (name, phase)
                    samples.setdefault(key, []).append((cpu, wakeups))
                    print(f"round {rnd + 1} {name:10s} {phase:17s} cpu {cpu:6.3f} %  wake-ups {wakeups:7.1f}/s",
                          flush=True)

    print()
    print(f"{args.rounds} rounds of {args.seconds:.0f} s phases, Xvfb + openbox, xcb")
    for i, program in enumerate(args.programs):
        print(f"program {i + 1}: {program}")
    base_cpu = statistics.median(c for c, _ in samples[("baseline", "idle 10 ms timer")])
    base_wake = statistics.median(w for _, w in samples[("baseline", "idle 10 ms timer")])
    print(f"{'':10s} {'phase':17s} {'CPU %':>8s} {'wake-ups/s':>11s} {'CPU/base':>9s} {'wake/base':>10s}")
    for (name, phase), values in samples.items():
        cpu = statistics.median(c for c, _ in values)
        wake = statistics.median(w for _, w in values)
        print(f"{name:10s} {phase:17s} {cpu:8.3f} {wake:11.1f} {cpu / base_cpu:9.2f} {wake / base_wake:10.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
