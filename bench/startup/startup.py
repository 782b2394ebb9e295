#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Start-up time, memory and idle CPU of the real program beside a bare Qt
Widgets window with the same controls (bare_window.cpp, built with the
benchmarks: build/<preset>/bench/startup/bare_window).

Time: from just before the program is spawned to the MapNotify of its
top-level window, seen by an X client that selected SubstructureNotify on the
root window before the spawn (Xvfb, no window manager, so the program's own
window is a child of root). Memory: VmRSS after the idle period and VmHWM
(peak) from /proc. CPU until idle: CPU time of all threads from the start to
the idle period. Idle CPU: CPU time of all the program's threads over the
idle period after mapping (from /proc/<pid>/task/*/schedstat, in ns), and
their context switches meanwhile. Runs are interleaved, the order alternating
each round, after one warm-up run of each; the programs run in a network
namespace with only loopback (unshare -n) when that is permitted.

usage: startup.py [--runs N] [--idle SECONDS] [--bare BARE_WINDOW] PROGRAM
"""

import argparse
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
from xsession import XSession  # noqa: E402
from Xlib import X, Xatom, display as xdisplay, error as xerror  # noqa: E402

SETTLE = 0.5  # after mapping, before the idle period starts


def build_qt_program(src, out, what):
    """Builds a one-file Qt Widgets program unless it is up to date."""
    if os.path.exists(out) and os.path.getmtime(out) >= os.path.getmtime(src):
        return out
    os.makedirs(os.path.dirname(out), exist_ok=True)
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "Qt6Widgets"],
                           check=True, capture_output=True, text=True).stdout.split()
    cmd = ["g++", "-std=c++20", "-O2", "-DNDEBUG", "-fPIC", src, "-o", out, *flags]
    print(f"building {what}:", " ".join(cmd), flush=True)
    subprocess.run(cmd, check=True)
    return out


def netns_prefix():
    if shutil.which("unshare"):
        r = subprocess.run(["unshare", "-n", "--", "true"], capture_output=True)
        if r.returncode == 0:
            return ["unshare", "-n", "--"], "network namespace with loopback only (unshare -n)"
    return [], "NOTE: unshare -n not permitted here; programs ran in the host's network namespace"


def tasks_cpu_and_switches(pid):
    ns, switches = 0, 0
    base = f"/proc/{pid}/task"
    for tid in os.listdir(base):
        try:
            with open(f"{base}/{tid}/schedstat") as f:
                ns += int(f.read().split()[0])
            with open(f"{base}/{tid}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        switches += int(line.split()[1])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return ns, switches


def memory_kb(pid):
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                values[key] = int(rest.split()[0])
    return values["VmRSS"], values["VmHWM"]


class Runner:
    def __init__(self, xs, prefix, idle, timeout=30.0):
        self.xs = xs
        self.prefix = prefix
        self.idle = idle
        self.timeout = timeout
        self.d = xdisplay.Display(xs.display_name)
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.d.sync()
        self.pid_atom = self.d.intern_atom("_NET_WM_PID")

    def _drain(self):
        while self.d.pending_events():
            self.d.next_event()

    def _window_pid(self, wid):
        try:
            w = self.d.create_resource_object("window", wid)
            prop = w.get_full_property(self.pid_atom, Xatom.CARDINAL)
            return int(prop.value[0]) if prop is not None and len(prop.value) else None
        except xerror.XError:
            return None

    def run_once(self, program, extra_env=None):
        self._drain()
        env = dict(self.xs.env(), **(extra_env or {}))
        t0 = time.clock_gettime(time.CLOCK_MONOTONIC)
        p = subprocess.Popen(self.prefix + [program], env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             start_new_session=True)
        try:
            mapped = None
            deadline = t0 + self.timeout
            while mapped is None:
                while self.d.pending_events():
                    ev = self.d.next_event()
                    if ev.type == X.MapNotify and ev.event.id == self.root.id \
                            and not ev.override:
                        mapped = time.clock_gettime(time.CLOCK_MONOTONIC)
                        win = ev.window.id
                        break
                if mapped is None:
                    left = deadline - time.clock_gettime(time.CLOCK_MONOTONIC)
                    if left <= 0 or p.poll() is not None:
                        raise RuntimeError(f"{program} mapped no window (exit {p.poll()})")
                    select.select([self.d.fileno()], [], [], left)
            owner = self._window_pid(win)
            if owner != p.pid:
                raise RuntimeError(f"window 0x{win:x} mapped by pid {owner}, not {p.pid}")
            time.sleep(SETTLE)
            cpu0, sw0 = tasks_cpu_and_switches(p.pid)
            time.sleep(self.idle)
            cpu1, sw1 = tasks_cpu_and_switches(p.pid)
            rss, hwm = memory_kb(p.pid)
            return {"map_ms": (mapped - t0) * 1e3, "spawn_ms": t0 * 1e3, "rss_kb": rss, "peak_kb": hwm,
                    "start_cpu_ms": cpu0 / 1e6,
                    "idle_cpu_ms": (cpu1 - cpu0) / 1e6, "idle_switches": sw1 - sw0}
        finally:
            if p.poll() is None:
                os.killpg(p.pid, signal.SIGTERM)
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()


def summary(values):
    values = sorted(values)
    q = statistics.quantiles(values, n=4, method="inclusive") if len(values) >= 2 else [values[0]] * 3
    return statistics.median(values), q[0], q[2], values[0], values[-1]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=20)
    ap.add_argument("--idle", type=float, default=3.0, help="idle seconds measured per run")
    ap.add_argument("--bare", help="the bare window's binary (default: the one built beside PROGRAM)")
    ap.add_argument("program", help="the orvadel binary")
    args = ap.parse_args()

    program = os.path.abspath(args.program)
    bare = args.bare or os.path.join(os.path.dirname(program), "..", "bench", "startup", "bare_window")
    programs = {"orvadel": program, "bare": os.path.abspath(bare)}
    prefix, netnote = netns_prefix()
    results = {name: [] for name in programs}
    with XSession(wm=False) as xs:
        runner = Runner(xs, prefix, args.idle)
        for name, path in programs.items():  # warm-up: caches, fontconfig
            runner.run_once(path)
        order = list(programs)
        for i in range(args.runs):
            for name in (order if i % 2 == 0 else order[::-1]):
                r = runner.run_once(programs[name])
                results[name].append(r)
                print(f"run {i + 1:2d} {name:8s} map {r['map_ms']:7.1f} ms  rss {r['rss_kb'] / 1024:6.1f} MB"
                      f"  peak {r['peak_kb'] / 1024:6.1f} MB  idle cpu {r['idle_cpu_ms']:6.2f} ms"
                      f"  switches {r['idle_switches']}", flush=True)

    print()
    print(f"{args.runs} interleaved runs each, Xvfb without window manager, {netnote}")
    print(f"idle period {args.idle:.1f} s starting {SETTLE:.1f} s after the map")
    metrics = [("map_ms", "start to map (ms)", 1), ("rss_kb", "RSS idle (MB)", 1024),
               ("peak_kb", "peak RSS (MB)", 1024),
               ("start_cpu_ms", "CPU until idle (ms)", 1), ("idle_cpu_ms", "idle CPU (ms)", 1),
               ("idle_switches", "idle ctx switches", 1)]
    print(f"{'':20s} {'program':8s} {'median':>8s} {'q1':>8s} {'q3':>8s} {'min':>8s} {'max':>8s}")
    medians = {}
    for key, label, div in metrics:
        for name in programs:
            med, q1, q3, lo, hi = summary([r[key] / div for r in results[name]])
            medians[(key, name)] = med
            print(f"{label:20s} {name:8s} {med:8.2f} {q1:8.2f} {q3:8.2f} {lo:8.2f} {hi:8.2f}")
    for key, label, goal in [("map_ms", "start-up", 1.10), ("peak_kb", "peak RSS", 1.10)]:
        ratio = medians[(key, "orvadel")] / medians[(key, "bare")]
        verdict = "within" if ratio <= goal else "OVER"
        print(f"{label} ratio orvadel/bare (medians): {ratio:.3f} ({verdict} the {goal:.2f}x goal)")
        # Each round runs both programs back to back, so the ratio within a
        # round is free of the machine's slower drifts (other load).
        paired = statistics.median(o[key] / b[key] for o, b in zip(results["orvadel"], results["bare"]))
        print(f"{label} ratio orvadel/bare (median of the rounds' ratios): {paired:.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
