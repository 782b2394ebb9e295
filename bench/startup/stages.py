#!/usr/bin/python3
"""Where the start-up time goes: the real program and the bare window,
interleaved as in startup.py, each with stage_marks.c preloaded, which stamps
the stages every Qt Widgets program passes through. Prints, for each
program, the median time of each stage from the spawn, and the median length
of each step between stages, side by side.

Stages: libraries-loaded (the dynamic loader is done), qapplication-begin/
-end (the platform plugin, the X connection, the input context),
translation-begin/-end (a QTranslator load), application-icon
(QGuiApplication::setWindowIcon), main-window-begin (the QMainWindow
constructor), show-begin/-end (QWidget::show of the main window: the native
window with its icon, the first layout), event-loop (exec), mapped (MapNotify, seen by the X client).

usage: stages.py [--runs N] [--build DIR] PROGRAM
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
import startup  # noqa: E402

ORDER = ["libraries-loaded", "qapplication-begin", "qapplication-end", "translation-begin",
         "translation-end", "application-icon", "main-window-begin", "show-begin", "show-end",
         "event-loop", "mapped"]


def build_shim(build_dir):
    src = os.path.join(HERE, "stage_marks.c")
    out = os.path.join(build_dir, "stage_marks.so")
    if not os.path.exists(out) or os.path.getmtime(out) < os.path.getmtime(src):
        os.makedirs(build_dir, exist_ok=True)
        subprocess.run(["gcc", "-O2", "-Wall", "-shared", "-fPIC", src, "-o", out, "-ldl"], check=True)
    return out


def run_marked(runner, program, shim):
    with tempfile.NamedTemporaryFile("r", suffix=".marks") as f:
        r = runner.run_once(program, {"LD_PRELOAD": shim, "STAGE_MARKS": f.name,
                                      "STAGE_MARKS_EXE": os.path.realpath(program)})
        stages = {}
        for line in f.read().splitlines():
            stamp, stage = line.split()
            stages.setdefault(stage, float(stamp) - r["spawn_ms"])  # first occurrence
    stages["mapped"] = r["map_ms"]
    return stages


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=20)
    ap.add_argument("--build", default=os.path.join(HERE, "..", "..", "build", "bench-startup"))
    ap.add_argument("program")
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    shim = build_shim(build)
    programs = {"orvadel": os.path.abspath(args.program), "bare": startup.build_bare(build)}
    prefix, netnote = startup.netns_prefix()
    results = {name: [] for name in programs}
    with startup.XSession(wm=False) as xs:
        runner = startup.Runner(xs, prefix, idle=0.0)
        startup.SETTLE = 0.05
        for path in programs.values():
            run_marked(runner, path, shim)
        order = list(programs)
        for i in range(args.runs):
            for name in (order if i % 2 == 0 else order[::-1]):
                results[name].append(run_marked(runner, programs[name], shim))

    print(f"{args.runs} interleaved runs each, Xvfb without window manager, {netnote}")
    print("median ms from the spawn, and median length of the step ending at the stage")
    print(f"{'stage':20s} {'orvadel':>9s} {'bare':>9s}   {'step orv':>9s} {'step bare':>9s} {'extra':>7s}")
    for i, stage in enumerate(ORDER):
        row = []
        for name in programs:
            at = [r[stage] for r in results[name] if stage in r]
            row.append(statistics.median(at) if at else None)
        steps = []
        for name in programs:
            prev = next((s for s in reversed(ORDER[:i]) if all(s in r for r in results[name])), None)
            d = [r[stage] - (r[prev] if prev else 0.0) for r in results[name] if stage in r]
            steps.append(statistics.median(d) if d else None)
        fmt = lambda v: f"{v:9.2f}" if v is not None else f"{'-':>9s}"  # noqa: E731
        extra = (steps[0] or 0.0) - (steps[1] or 0.0)
        print(f"{stage:20s} {fmt(row[0])} {fmt(row[1])}   {fmt(steps[0])} {fmt(steps[1])} {extra:7.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
