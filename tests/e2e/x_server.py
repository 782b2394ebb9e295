# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The X server and the session around it: Xvfb, openbox, the session bus,
the programs started in it and their environment, and the screen's size and
monitors (RandR). Everything started here is killed when the session ends."""

import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display as xdisplay

from x_harness import DEFAULT_TIMEOUT, HarnessError, _die_with_parent, wait_until


class App:
    """A program started inside the session."""

    def __init__(self, popen, argv):
        self.popen = popen
        self.argv = argv
        self.pid = popen.pid

    def running(self):
        return self.popen.poll() is None

    def wait(self, timeout=DEFAULT_TIMEOUT):
        try:
            return self.popen.wait(timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError(f"{self.argv[0]} did not exit within {timeout:.1f} s")


class XServer:
    """The session's own part of XSession (see xsession.py)."""

    def __init__(self, screen="1280x1024x24", wm=True, artifacts=None,
                 timeout=DEFAULT_TIMEOUT, log=None, accessibility=False):
        self.screen = screen
        self.use_wm = wm
        self.use_a11y = accessibility
        self.bus_address = None
        self._a11y = None
        self.timeout = timeout
        self.artifacts = artifacts
        self.log = log if log is not None else sys.stderr
        self._procs = []  # (name, Popen), killed in reverse order
        self._tmp = tempfile.mkdtemp(prefix="orvadel-x-")
        self.dpy = None
        self.display_name = None

    def __enter__(self):
        self._old_term = signal.signal(signal.SIGTERM, self._on_signal)
        try:
            self._start_x()
            if self.use_wm:
                self._start_wm()
            if self.use_a11y:
                self._start_bus()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    @staticmethod
    def _on_signal(signum, frame):
        raise SystemExit(128 + signum)

    def _spawn(self, name, argv, env=None, **kw):
        p = subprocess.Popen(argv, env=env if env is not None else self.env(),
                             preexec_fn=_die_with_parent, start_new_session=True,
                             stdin=subprocess.DEVNULL, **kw)
        self._procs.append((name, p))
        return p

    def _start_x(self):
        r, w = os.pipe()
        argv = ["Xvfb", "-displayfd", str(w), "-screen", "0", self.screen,
                "-nolisten", "tcp", "-noreset"]
        self._xvfb_log = open(os.path.join(self._tmp, "xvfb.log"), "wb")
        self._spawn("Xvfb", argv, env=dict(os.environ), pass_fds=(w,),
                    stdout=self._xvfb_log, stderr=subprocess.STDOUT)
        os.close(w)
        deadline = time.monotonic() + self.timeout
        buf = b""
        while not buf.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([r], [], [], left)[0]:
                os.close(r)
                raise HarnessError("Xvfb did not report a display number")
            chunk = os.read(r, 64)
            if not chunk:
                os.close(r)
                raise HarnessError("Xvfb exited before it was ready: "
                                   + open(self._xvfb_log.name, "rb").read().decode(errors="replace"))
            buf += chunk
        os.close(r)
        self.display_name = ":" + buf.decode().strip()
        self.dpy = xdisplay.Display(self.display_name)
        self.root = self.dpy.screen().root
        self._atoms = {}

    def _start_wm(self):
        cfg = os.path.join(self._tmp, "config")
        os.makedirs(cfg, exist_ok=True)
        env = self.env()
        env["XDG_CONFIG_HOME"] = cfg
        self._wm_log = open(os.path.join(self._tmp, "openbox.log"), "wb")
        self._spawn("openbox", ["openbox", "--sm-disable"], env=env,
                    stdout=self._wm_log, stderr=subprocess.STDOUT)
        check = self.atom("_NET_SUPPORTING_WM_CHECK")

        def ready():
            prop = self.root.get_full_property(check, Xatom.WINDOW)
            return prop is not None and len(prop.value) > 0

        wait_until(ready, self.timeout, "openbox to manage the screen")
        self._settle_keyboard()

    def _settle_keyboard(self):
        """The first synthetic key of a session comes from the XTest device,
        and the switch to it tells every client that the keyboard changed:
        openbox then drops and takes again its key bindings, and a key sent
        meanwhile (Alt+F4) slips past it. Make that switch now, long before
        a test sends its first key."""
        self._run(["xdotool", "key", "shift"])

    def _start_bus(self):
        r, w = os.pipe()
        self._bus_log = open(os.path.join(self._tmp, "dbus.log"), "wb")
        self._spawn("dbus-daemon", ["dbus-daemon", "--session", "--nofork",
                                    f"--print-address={w}"],
                    pass_fds=(w,), stdout=self._bus_log, stderr=subprocess.STDOUT)
        os.close(w)
        with os.fdopen(r, "rb") as f:
            if not select.select([f], [], [], self.timeout)[0]:
                raise HarnessError("dbus-daemon did not report its address")
            self.bus_address = f.readline().decode().strip()
        if not self.bus_address:
            raise HarnessError("dbus-daemon exited before it was ready")

    def close(self):
        for name, p in reversed(self._procs):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    p.wait(2)
                except subprocess.TimeoutExpired:
                    try:
                        os.killpg(p.pid, signal.SIGKILL)
                    except ProcessLookupError:
                        pass
                    p.wait()
        self._procs.clear()
        if self.dpy is not None:
            try:
                self.dpy.close()
            except Exception:
                pass
            self.dpy = None
        shutil.rmtree(self._tmp, ignore_errors=True)
        if getattr(self, "_old_term", None) is not None:
            signal.signal(signal.SIGTERM, self._old_term)
            self._old_term = None

    def env(self, **extra):
        env = dict(os.environ)
        env["DISPLAY"] = self.display_name or ""
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        if self.bus_address:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        if "XDG_RUNTIME_DIR" not in os.environ:
            runtime = os.path.join(self._tmp, "runtime")
            os.makedirs(runtime, mode=0o700, exist_ok=True)
            env["XDG_RUNTIME_DIR"] = runtime
        env.update(extra)
        return env

    def launch(self, argv, env=None, **kw):
        """Starts a program under test; its output goes to ours."""
        full = self.env(**(env or {}))
        self.say("launch " + " ".join(argv))
        p = self._spawn(os.path.basename(argv[0]), argv, env=full, **kw)
        return App(p, argv)

    def say(self, text):
        print(f"[e2e {time.strftime('%H:%M:%S')}] {text}", file=self.log, flush=True)

    def atom(self, name):
        if name not in self._atoms:
            self._atoms[name] = self.dpy.intern_atom(name)
        return self._atoms[name]

    def resize_screen(self, width, height):
        """Changes the screen's size through RandR, as a monitor switched to
        another resolution (Xvfb allows sizes up to the one it started
        with)."""
        from Xlib.ext import randr
        self.say(f"screen resized to {width}x{height}")
        res = self.root.xrandr_get_screen_resources()
        output, crtc = res.outputs[0], res.crtcs[0]
        mode = next((m.id for m in res.modes if (m.width, m.height) == (width, height)), None)
        if mode is None:
            name = f"{width}x{height}"
            info = dict(id=0, width=width, height=height, dot_clock=0, h_sync_start=0, h_sync_end=0,
                        h_total=0, h_skew=0, v_sync_start=0, v_sync_end=0, v_total=0,
                        name_length=len(name), flags=0)
            mode = self.root.xrandr_create_mode(info, name).mode
            self.dpy.xrandr_add_output_mode(output, mode)
        old_w, old_h = self.screen_size()
        growing = width > old_w or height > old_h
        # millimetres at 96 dots an inch
        mm = (round(width * 25.4 / 96), round(height * 25.4 / 96))
        if growing:
            self.root.xrandr_set_screen_size(width, height, *mm)
        self.dpy.xrandr_set_crtc_config(crtc, X.CurrentTime, 0, 0, mode, randr.Rotate_0,
                                        [output], res.config_timestamp)
        if not growing:
            self.root.xrandr_set_screen_size(width, height, *mm)
        self.dpy.sync()
        wait_until(lambda: self.screen_size() == (width, height), self.timeout,
                   f"the screen to be {width}x{height}")

    def set_monitor(self, name, rect, primary=False):
        """Declares a monitor over part of the screen (RandR 1.5), as a second
        monitor plugged in; the first one declared shows the screen's
        output. python-xlib's own SetMonitor cannot pack its request."""
        from Xlib.protocol import rq

        class SetMonitor(rq.Request):
            _request = rq.Struct(
                rq.Card8("opcode"), rq.Opcode(43), rq.RequestLength(), rq.Window("window"),
                rq.Card32("name"), rq.Bool("primary"), rq.Bool("automatic"), rq.LengthOf("outputs", 2),
                rq.Int16("x"), rq.Int16("y"), rq.Card16("width"), rq.Card16("height"),
                rq.Card32("mm_width"), rq.Card32("mm_height"), rq.List("outputs", rq.Card32Obj))

        x, y, w, h = rect
        shown = any(m.crtcs for m in self.root.xrandr_get_monitors().monitors if not m.automatic)
        outputs = [] if shown else list(self.root.xrandr_get_screen_resources().outputs[:1])
        self.say(f"monitor {name} at {rect}")
        SetMonitor(display=self.dpy.display, opcode=self.dpy.display.get_extension_major("RANDR"),
                   window=self.root, name=self.atom(name), primary=primary, automatic=False,
                   x=x, y=y, width=w, height=h, mm_width=round(w * 25.4 / 96),
                   mm_height=round(h * 25.4 / 96), outputs=outputs)
        self.dpy.sync()

    def remove_monitor(self, name):
        """Takes a monitor declared by set_monitor away, as one unplugged."""
        self.say(f"monitor {name} removed")
        self.root.xrandr_delete_monitor(self.atom(name))
        self.dpy.sync()

    def screen_size(self):
        """The root window's size, which follows RandR's changes (the
        connection's screen data does not)."""
        g = self.root.get_geometry()
        return (g.width, g.height)

    def _run(self, argv):
        r = subprocess.run(argv, env=self.env(), capture_output=True, timeout=self.timeout)
        if r.returncode != 0:
            raise HarnessError(f"{' '.join(argv)} failed ({r.returncode}): "
                               f"{r.stderr.decode(errors='replace').strip()}")
        return r.stdout.decode(errors="replace")
