"""A private X session for driving the real program: its own Xvfb, optionally
openbox, the program under test, and the few operations a user performs.

Everything started here is killed when the session ends, also when the test
fails, times out or is killed itself (children get SIGKILL when this process
dies, through PR_SET_PDEATHSIG).

Typical use:

    with XSession(artifacts="build/x/screenshots") as xs:
        app = xs.launch(["./orvadel"])
        main = xs.wait_window("Orvadel", pid=app.pid)
        xs.click_client(main, 100, 50)
        xs.type_text(main, "abc")
        xs.close_window(main)
        assert app.wait(5) == 0

Input goes through XTEST (xdotool) as real input does: to type into a field,
click it first and type without --window (synthetic events sent to a window
can overtake real ones).
"""

import ctypes
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display as xdisplay, error as xerror
from Xlib.protocol import event as protocol_event
from Xlib.ext import xfixes

DEFAULT_TIMEOUT = float(os.environ.get("ORVADEL_E2E_TIMEOUT", "20"))
POLL = 0.01

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def _die_with_parent():
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


class HarnessError(AssertionError):
    pass


def wait_until(predicate, timeout, what, interval=POLL):
    """Polls predicate until it returns something truthy; returns that."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise HarnessError(f"timed out after {timeout:.1f} s waiting for {what}")
        time.sleep(interval)


class Window:
    """A top-level client window as the user sees it."""

    def __init__(self, session, wid):
        self.session = session
        self.id = wid

    def __repr__(self):
        return f"Window(0x{self.id:x}, {self.name()!r})"

    def _xwin(self):
        return self.session.dpy.create_resource_object("window", self.id)

    def name(self):
        return self.session._window_name(self._xwin())

    def pid(self):
        return self.session._window_pid(self._xwin())

    def exists(self):
        try:
            self._xwin().get_attributes()
            return True
        except xerror.XError:
            return False

    def viewable(self):
        try:
            return self._xwin().get_attributes().map_state == X.IsViewable
        except xerror.XError:
            return False

    def geometry(self):
        """(x, y, width, height) of the client area in root coordinates."""
        w = self._xwin()
        g = w.get_geometry()
        t = self.session.root.translate_coords(w, 0, 0)
        return (t.x, t.y, g.width, g.height)

    def frame_extents(self):
        """(left, right, top, bottom) the window manager adds, 0s without one."""
        prop = self._xwin().get_full_property(
            self.session.atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL)
        if prop is None or len(prop.value) != 4:
            return (0, 0, 0, 0)
        return tuple(int(v) for v in prop.value)

    def frame_geometry(self):
        x, y, w, h = self.geometry()
        left, right, top, bottom = self.frame_extents()
        return (x - left, y - top, w + left + right, h + top + bottom)

    def transient_for(self):
        prop = self._xwin().get_full_property(Xatom.WM_TRANSIENT_FOR, Xatom.WINDOW)
        return int(prop.value[0]) if prop is not None and len(prop.value) else None

    def size_limits(self):
        """((min_w, min_h), (max_w, max_h)) from WM_NORMAL_HINTS, None for a
        limit the program does not give."""
        hints = self._xwin().get_wm_normal_hints()
        if hints is None:
            return (None, None)
        p_min, p_max = 16, 32  # PMinSize, PMaxSize
        low = (hints.min_width, hints.min_height) if hints.flags & p_min else None
        high = (hints.max_width, hints.max_height) if hints.flags & p_max else None
        return (low, high)

    def allowed_actions(self):
        """The window manager's _NET_WM_ALLOWED_ACTIONS, as atom names."""
        prop = self._xwin().get_full_property(
            self.session.atom("_NET_WM_ALLOWED_ACTIONS"), Xatom.ATOM)
        if prop is None:
            return set()
        return {self.session.dpy.get_atom_name(a) for a in prop.value}

    def icons(self):
        """The window's _NET_WM_ICON: {(width, height): [ARGB pixel, ...]}."""
        prop = self._xwin().get_full_property(self.session.atom("_NET_WM_ICON"), Xatom.CARDINAL)
        icons, data = {}, list(prop.value) if prop is not None else []
        while len(data) >= 2:
            w, h = int(data[0]), int(data[1])
            icons[(w, h)] = [int(v) & 0xFFFFFFFF for v in data[2:2 + w * h]]
            data = data[2 + w * h:]
        return icons

    def iconic(self):
        """Whether the window manager has minimised the window (WM_STATE)."""
        state = self.session.atom("WM_STATE")
        try:
            prop = self._xwin().get_full_property(state, state)
        except xerror.XError:
            return False
        return prop is not None and len(prop.value) > 0 and int(prop.value[0]) == 3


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


class XSession:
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

    # --- set-up and clean-up ------------------------------------------------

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

    def accessibility(self):
        """The AT-SPI reader (a11y.Accessibility) of this session."""
        if not self.use_a11y:
            raise HarnessError("XSession(accessibility=True) is needed to read widgets")
        if self._a11y is None:
            from a11y import Accessibility
            self._a11y = Accessibility(self.bus_address, self.timeout)
        return self._a11y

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

    # --- programs -------------------------------------------------------------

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

    # --- windows --------------------------------------------------------------

    def atom(self, name):
        if name not in self._atoms:
            self._atoms[name] = self.dpy.intern_atom(name)
        return self._atoms[name]

    def _window_name(self, w):
        try:
            prop = w.get_full_property(self.atom("_NET_WM_NAME"), self.atom("UTF8_STRING"))
            if prop is not None:
                v = prop.value
                return v.decode("utf-8", "replace") if isinstance(v, bytes) else str(v)
            v = w.get_wm_name()
            if isinstance(v, bytes):
                v = v.decode("latin-1")
            return v
        except xerror.XError:
            return None

    def _window_pid(self, w):
        try:
            prop = w.get_full_property(self.atom("_NET_WM_PID"), Xatom.CARDINAL)
            return int(prop.value[0]) if prop is not None and len(prop.value) else None
        except xerror.XError:
            return None

    def client_windows(self):
        """Viewable top-level client windows, found under root and under the
        window manager's frames (a client carries WM_STATE once managed)."""
        wm_state = self.atom("WM_STATE")
        found = []

        def visit(w, depth):
            try:
                children = w.query_tree().children
            except xerror.XError:
                return
            for c in children:
                try:
                    attrs = c.get_attributes()
                except xerror.XError:
                    continue
                if attrs.map_state != X.IsViewable:
                    continue
                try:
                    managed = c.get_full_property(wm_state, wm_state) is not None
                except xerror.XError:
                    continue
                if managed or (depth == 0 and not attrs.override_redirect
                               and self._window_name(c)):
                    found.append(c.id)
                elif depth < 2:
                    visit(c, depth + 1)

        visit(self.root, 0)
        return [Window(self, wid) for wid in found]

    def find_windows(self, title, pid=None, exclude=()):
        excluded = {w.id if isinstance(w, Window) else w for w in exclude}
        return [w for w in self.client_windows()
                if w.id not in excluded and w.name() == title
                and (pid is None or w.pid() == pid)]

    def wait_window(self, title, pid=None, exclude=(), timeout=None, app=None):
        """Waits for one viewable window with exactly this title; fails early
        when the program has exited meanwhile."""
        def look():
            if app is not None and not app.running():
                raise HarnessError(f"{app.argv[0]} exited with {app.popen.returncode} "
                                   f"before a window {title!r} appeared")
            found = self.find_windows(title, pid, exclude)
            return found[0] if found else None
        win = wait_until(look, timeout or self.timeout, f"a window titled {title!r}")
        self.say(f"window {title!r} mapped: 0x{win.id:x} at {win.geometry()}")
        return win

    def wait_gone(self, win, timeout=None):
        wait_until(lambda: not win.viewable(), timeout or self.timeout,
                   f"window 0x{win.id:x} to disappear")

    def popups(self, pid):
        """A program's viewable override-redirect windows: menus, tooltips."""
        found = []
        for c in self.root.query_tree().children:
            try:
                attrs = c.get_attributes()
            except xerror.XError:
                continue
            if attrs.override_redirect and attrs.map_state == X.IsViewable \
                    and self._window_pid(c) == pid:
                found.append(Window(self, c.id))
        return found

    def focus_window(self):
        return self.dpy.get_input_focus().focus

    def active_window(self):
        """The window manager's _NET_ACTIVE_WINDOW (a client window id)."""
        prop = self.root.get_full_property(self.atom("_NET_ACTIVE_WINDOW"), Xatom.WINDOW)
        return int(prop.value[0]) if prop is not None and len(prop.value) else None

    def stacking(self):
        """Managed client window ids, bottom to top (_NET_CLIENT_LIST_STACKING)."""
        prop = self.root.get_full_property(self.atom("_NET_CLIENT_LIST_STACKING"), Xatom.WINDOW)
        return [int(v) for v in prop.value] if prop is not None else []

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

    def has_focus(self, win):
        focus = self.focus_window()
        if isinstance(focus, int):
            return False
        w = focus
        while w is not None and w.id != self.root.id:
            if w.id == win.id:
                return True
            try:
                w = w.query_tree().parent
            except xerror.XError:
                return False
        return False

    def wait_focus(self, win, timeout=None):
        """Waits until keys reach the window: the X input focus is in it and,
        under a window manager, the window manager has taken it as its active
        window too (its own key bindings, Alt+F4 among them, act on that one
        and do nothing before)."""
        def focused():
            if not self.has_focus(win):
                return False
            return not self.use_wm or self.active_window() == win.id
        try:
            wait_until(focused, timeout or self.timeout,
                       f"the keyboard focus in window 0x{win.id:x}")
        except HarnessError as e:
            focus = self.focus_window()
            focus = f"0x{focus.id:x}" if not isinstance(focus, int) else focus
            active = self.active_window()
            raise HarnessError(f"{e} (the input focus is in {focus}, the window manager's "
                               f"active window {active and hex(active)})") from None

    def close_window(self, win):
        """The window manager's close request (openbox then sends
        WM_DELETE_WINDOW), as from the close box of the title bar."""
        self.say(f"close request to 0x{win.id:x}")
        self._run(["wmctrl", "-i", "-c", f"0x{win.id:x}"])

    def delete_window(self, win):
        """WM_DELETE_WINDOW sent to the window straight, as the window
        manager sends it on a close request, without asking the window
        manager."""
        self.say(f"WM_DELETE_WINDOW to 0x{win.id:x}")
        protocols = self.atom("WM_PROTOCOLS")
        event = protocol_event.ClientMessage(
            window=win._xwin(), client_type=protocols,
            data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        win._xwin().send_event(event, event_mask=X.NoEventMask)
        self.dpy.flush()

    def minimise(self, win):
        """The window manager's minimise, as from a title-bar button."""
        self.say(f"minimise 0x{win.id:x}")
        self._run(["xdotool", "windowminimize", str(win.id)])

    def activate(self, win):
        """Asks the window manager to activate the window (restoring it when
        minimised), as a click on its taskbar entry does."""
        self.say(f"activate 0x{win.id:x}")
        self._run(["wmctrl", "-i", "-a", f"0x{win.id:x}"])

    def move(self, win, x, y):
        """Moves the window as a user dragging it would, and waits until the
        window manager has done so."""
        before = win.geometry()
        self.say(f"move 0x{win.id:x} to {x},{y}")
        self._run(["xdotool", "windowmove", str(win.id), str(x), str(y)])
        wait_until(lambda: win.geometry() != before, self.timeout,
                   f"window 0x{win.id:x} to move")

    # --- input ----------------------------------------------------------------

    def _run(self, argv):
        r = subprocess.run(argv, env=self.env(), capture_output=True, timeout=self.timeout)
        if r.returncode != 0:
            raise HarnessError(f"{' '.join(argv)} failed ({r.returncode}): "
                               f"{r.stderr.decode(errors='replace').strip()}")
        return r.stdout.decode(errors="replace")

    def pointer(self):
        p = self.root.query_pointer()
        return (p.root_x, p.root_y)

    def move_pointer(self, x, y):
        # xdotool's --sync waits for a motion event and hangs when the pointer
        # is already there; watch the pointer ourselves instead.
        if self.pointer() != (x, y):
            self._run(["xdotool", "mousemove", str(x), str(y)])
            wait_until(lambda: self.pointer() == (x, y), self.timeout,
                       f"the pointer to reach {x},{y}")

    def click(self, x, y, button=1):
        self.move_pointer(x, y)
        self._run(["xdotool", "click", str(button)])

    def double_click(self, x, y, button=1):
        self.move_pointer(x, y)
        self._run(["xdotool", "click", "--repeat", "2", "--delay", "80", str(button)])

    def click_client(self, win, x, y, button=1):
        """Clicks at (x, y) relative to the window's client area."""
        wx, wy, _, _ = win.geometry()
        self.click(wx + x, wy + y, button)

    def click_rect(self, win, rect, button=1, dy=0):
        """Clicks the middle of (x, y, w, h) in client coordinates, shifted
        down by dy (the menu bar above a form's client area)."""
        x, y, w, h = rect
        self.click_client(win, x + w // 2, y + dy + h // 2, button)

    def type_text(self, win, text, delay_ms=10):
        """Types into the window once it has the keyboard focus."""
        self.wait_focus(win)
        self._run(["xdotool", "type", "--delay", str(delay_ms), "--", text])

    def key(self, win, *keys):
        """Presses keys in the window once it has the keyboard focus."""
        self.wait_focus(win)
        self._run(["xdotool", "key", "--delay", "10", "--", *keys])

    # --- clipboard --------------------------------------------------------------

    def read_clipboard(self, timeout=None, selection="CLIPBOARD"):
        """A selection (CLIPBOARD, or PRIMARY for what is marked with the
        mouse) as text, asked of its owner like a paste."""
        d = xdisplay.Display(self.display_name)
        try:
            root = d.screen().root
            w = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
            clip = d.intern_atom(selection)
            utf8 = d.intern_atom("UTF8_STRING")
            prop = d.intern_atom("ORVADEL_E2E_PASTE")
            if d.get_selection_owner(clip) == X.NONE:
                return None
            w.convert_selection(clip, utf8, prop, X.CurrentTime)
            d.flush()
            deadline = time.monotonic() + (timeout or self.timeout)
            while True:
                while d.pending_events():
                    ev = d.next_event()
                    if ev.type == X.SelectionNotify:
                        if ev.property == X.NONE:
                            return None
                        data = w.get_full_property(prop, X.AnyPropertyType)
                        if data is None:
                            return None
                        v = data.value
                        return v.decode("utf-8", "replace") if isinstance(v, bytes) else str(v)
                left = deadline - time.monotonic()
                if left <= 0:
                    raise HarnessError("the clipboard owner did not answer")
                select.select([d.fileno()], [], [], left)
        finally:
            d.close()

    def copy_from_focus(self, win, keys=("ctrl+c",), timeout=None):
        """Presses the copy keys in the window and returns what the program
        put on the clipboard."""
        return self.fresh_selection(lambda: self.key(win, *keys), "CLIPBOARD",
                                    f"{'+'.join(keys)}", timeout)

    def fresh_selection(self, action, selection, what, timeout=None):
        """Runs action and returns the text the program then took the
        selection for. Waits for the program to take it anew (XFixes reports
        every SetSelectionOwner), so an old text is never mistaken for the
        fresh one."""
        d = xdisplay.Display(self.display_name)
        try:
            if not d.has_extension("XFIXES"):
                raise HarnessError("the X server lacks XFIXES")
            d.xfixes_query_version()
            sel = d.intern_atom(selection)
            d.xfixes_select_selection_input(
                d.screen().root, sel, xfixes.XFixesSetSelectionOwnerNotifyMask)
            d.sync()
            action()
            deadline = time.monotonic() + (timeout or 3.0)
            while True:
                while d.pending_events():
                    ev = d.next_event()
                    # compared by name: python-xlib registers its own copy of the class
                    if type(ev).__name__ == "SetSelectionOwnerNotify":
                        return self.read_clipboard(selection=selection)
                left = deadline - time.monotonic()
                if left <= 0:
                    raise HarnessError(f"{what} put nothing on the {selection} selection")
                select.select([d.fileno()], [], [], left)
        finally:
            d.close()

    def field_text(self, win, rect, dy=0):
        """Reads a line edit as a user would: click, select all, copy."""
        self.click_rect(win, rect, dy=dy)
        return self.copy_from_focus(win, keys=("ctrl+a", "ctrl+c"))

    # --- pictures ---------------------------------------------------------------

    def grab(self, win=None):
        """Raw pixels (BGRX, 32 bits) and size of a window or the screen."""
        target = win._xwin() if win is not None else self.root
        g = target.get_geometry()
        img = target.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF)
        return img.data, g.width, g.height

    def wait_painted(self, win, timeout=None, settle=0.05):
        """Waits until the window's picture is not blank and stays the same
        over `settle` seconds: the first paint is done."""
        def stable():
            a, w, h = self.grab(win)
            if len(set(a[i:i + 4] for i in range(0, len(a), 4 * 997))) < 3:
                return None
            time.sleep(settle)
            b, _, _ = self.grab(win)
            return a == b
        wait_until(stable, timeout or self.timeout, f"window 0x{win.id:x} to be painted")

    def click_node(self, node, button=1):
        """Clicks the middle of a widget found on the accessibility bus."""
        x, y, w, h = node.extents()
        self.click(x + w // 2, y + h // 2, button)

    def frames(self, win, count, interval):
        """count pictures of a window taken interval seconds apart (on a fixed
        schedule, so a slow grab does not stretch the spacing), each with the
        monotonic time it was taken."""
        start = time.monotonic()
        shots = []
        for i in range(count):
            delay = start + i * interval - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            t = time.monotonic()
            shots.append((t, self.grab(win)))
        return shots

    def save_raw_png(self, path, frame):
        """Saves one picture from grab() or frames()."""
        data, w, h = frame
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        r = subprocess.run(["convert", "-size", f"{w}x{h}", "-depth", "8",
                            "bgra:-", "-alpha", "off", path],
                           input=data, capture_output=True, timeout=self.timeout)
        if r.returncode != 0:
            raise HarnessError("convert failed: " + r.stderr.decode(errors="replace"))
        return path

    def save_png(self, path, win=None):
        """Saves a screenshot of a window's client area (or the screen)."""
        self.save_raw_png(path, self.grab(win))
        self.say(f"screenshot {path}")
        return path

    def artifact(self, name):
        if self.artifacts is None:
            return None
        os.makedirs(self.artifacts, exist_ok=True)
        return os.path.join(self.artifacts, name)

    def save_painted(self, name, win):
        """Where screenshots are kept, saves one of the window once it has
        painted, under the given file name."""
        shot = self.artifact(name)
        if shot:
            self.wait_painted(win)
            self.save_png(shot, win)
