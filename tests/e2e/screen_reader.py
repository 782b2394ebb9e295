# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The Orca screen reader inside an XSession, speaking into a log instead of
a loudspeaker, and what it said.

Orca talks to speech-dispatcher, which it starts on demand; ours runs its
dummy output module and plays into ALSA's null device, so no audio device is
needed. Orca gets a home, XDG folders and a settings store of its own
(GSETTINGS_BACKEND=memory), so it neither reads nor changes the user's, and
an empty preferences folder, so it starts without its set-up questions. Its
debug file, where every utterance appears as a line "SPEECH OUTPUT: '...'"
with the time it was said, is made line-buffered by a customization file:
otherwise the last utterances sit in Python's buffer until Orca ends.

With voice="espeak-ng" speech-dispatcher runs instead with the
distribution's own configuration (its punctuation and symbol tables) and
Debian's espeak-ng, playing into ALSA's null device, and logs what it hands
the synthesizer (synthesized()) and when sound starts (sound_starts()).

Orca refuses to run twice for the same user, so tests using it run one at
a time (ctest's RESOURCE_LOCK).
"""

import datetime
import gettext
import os
import re
import time

from xsession import HarnessError, wait_until

# The text, then the voice when it is not the default one, then the voice's
# settings as a dict.
SPEECH_LINE = re.compile(r"^(\d\d):(\d\d):(\d\d)\.(\d{6}) - SPEECH OUTPUT: '(.*)'( voice=\S+)? ?(\{.*\})?$")
READY = "Screen reader on."

SPEECHD_CONF = """\
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "alsa"
"""
ASOUNDRC = "pcm.!default { type null }\nctl.!default { type null }\n"
CUSTOMIZATIONS = """\
from orca import debug
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
"""


SYSTEM_SPEECHD_CONF = "/etc/speech-dispatcher/speechd.conf"
# "[Thu Dec 31 20:49:03 2026 : 857210] speechd: ..." in speech-dispatcher's log
SPEECHD_TIME = re.compile(r"^\[\w+ (\w+ +\d+ \d\d:\d\d:\d\d \d{4}) : (\d+)\] ")
SENT_TO_MODULE = "Command sent to output module: |"
SOUND = re.compile(r"Sending \d+ samples to audio")


def espeak_conf(log_dir):
    """The distribution's speech-dispatcher configuration with espeak-ng as
    the voice, the null sound device, and everything logged into log_dir."""
    with open(SYSTEM_SPEECHD_CONF) as f:
        lines = [line for line in f.read().splitlines()
                 if not re.match(r"\s*(LogLevel|LogDir|AudioOutputMethod|DefaultModule)\b", line)]
    return "\n".join(lines + [f'LogLevel 5', f'LogDir "{log_dir}"', 'AudioOutputMethod "alsa"',
                              "DefaultModule espeak-ng", ""])


def _speechd_time(line):
    m = SPEECHD_TIME.match(line)
    if not m:
        return None
    when = datetime.datetime.strptime(m.group(1), "%b %d %H:%M:%S %Y")
    return when.timestamp() + int(m.group(2)) / 1e6


class Utterance:
    def __init__(self, when, text):
        self.when, self.text = when, text

    def __repr__(self):
        return f"{self.when:.3f} {self.text!r}"


class ScreenReader:
    """Orca running on the session's display and accessibility bus."""

    def __init__(self, xs, voice=None):
        self.xs = xs
        self.voice = voice
        self.root = os.path.join(xs._tmp, "orca")
        self.log_path = os.path.join(self.root, "orca-debug.out")
        self.speechd_log = os.path.join(self.root, "speechd-log", "speech-dispatcher.log")
        self._read = 0
        self._read_synth = 0

    def env(self):
        """The private home and XDG folders Orca and speech-dispatcher run in."""
        dirs = {name: os.path.join(self.root, name)
                for name in ("home", "config", "data", "cache", "runtime", "prefs")}
        for d in dirs.values():
            os.makedirs(d, mode=0o700, exist_ok=True)
        return dirs, {
            "HOME": dirs["home"],
            "XDG_CONFIG_HOME": dirs["config"],
            "XDG_DATA_HOME": dirs["data"],
            "XDG_CACHE_HOME": dirs["cache"],
            "XDG_RUNTIME_DIR": dirs["runtime"],
            "GSETTINGS_BACKEND": "memory",
            # With the distribution's voice Orca speaks as a Russian user's
            # does, its own words (role names) in Russian too.
            "LANG": "ru_RU.UTF-8" if self.voice else "C.UTF-8",
            "LC_ALL": "ru_RU.UTF-8" if self.voice else "C.UTF-8",
        }

    def start(self):
        dirs, env = self.env()
        os.makedirs(os.path.join(dirs["config"], "speech-dispatcher"), exist_ok=True)
        with open(os.path.join(dirs["config"], "speech-dispatcher", "speechd.conf"), "w") as f:
            if self.voice == "espeak-ng":
                os.makedirs(os.path.dirname(self.speechd_log), exist_ok=True)
                f.write(espeak_conf(os.path.dirname(self.speechd_log)))
            else:
                f.write(SPEECHD_CONF)
        with open(os.path.join(dirs["home"], ".asoundrc"), "w") as f:
            f.write(ASOUNDRC)
        with open(os.path.join(dirs["prefs"], "orca-customizations.py"), "w") as f:
            f.write(CUSTOMIZATIONS)
        self._out = open(os.path.join(self.root, "orca.log"), "wb")
        self.proc = self.xs._spawn("orca", ["orca", "--user-prefs", dirs["prefs"],
                                            "--debug-file", self.log_path],
                                   env=self.xs.env(**env), stdout=self._out,
                                   stderr=self._out)
        try:
            ready = {READY, gettext.translation("orca", languages=["ru"], fallback=True).gettext(READY)}
            self.wait_said(lambda u: u.text in ready, 20.0, f"Orca to say {READY!r}")
        except HarnessError:
            raise HarnessError(f"Orca did not start: {self.tail()}")
        self.xs.say("Orca is on")
        return self

    def tail(self, lines=30):
        """The end of Orca's output and of its debug file."""
        out = []
        for path in (os.path.join(self.root, "orca.log"), self.log_path):
            if os.path.exists(path):
                with open(path, "rb") as f:
                    out += f.read().decode(errors="replace").splitlines()[-lines:]
        return "\n".join(out)

    def utterances(self):
        """Everything Orca said, with its wall-clock time (seconds since the
        epoch, to compare with time.time())."""
        if not os.path.exists(self.log_path):
            return []
        today = datetime.date.today()
        said = []
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = SPEECH_LINE.match(line)
                if m:
                    h, mi, s, us, text = m.groups()[:5]
                    when = datetime.datetime(today.year, today.month, today.day,
                                             int(h), int(mi), int(s), int(us)).timestamp()
                    said.append(Utterance(when, text))
        return said

    def key_presses(self):
        """The keys Orca saw pressed, each with the wall-clock time Orca
        received it, as (time, key name). Orca 43 gives that time as
        "time=", Orca 48 as a "timestamp=" with a fraction (Orca 43's
        "timestamp=" is the X server's, in milliseconds)."""
        if not os.path.exists(self.log_path):
            return []
        presses, block = [], None
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            for line in f:
                line = line.strip()
                if line.startswith("KEYBOARD_EVENT:"):
                    block = {} if "ATSPI_KEY_PRESSED_EVENT" in line else None
                elif block is not None and "=" in line:
                    key, _, value = line.partition("=")
                    block[key] = value.strip("'()")
                    if key == "time" or (key == "timestamp" and "." in value):
                        block["when"] = float(value)
                elif block is not None:
                    if "when" in block and "keyval_name" in block:
                        presses.append((block["when"], block["keyval_name"]))
                    block = None
        return presses

    def _speechd_lines(self):
        if not os.path.exists(self.speechd_log):
            return []
        with open(self.speechd_log, encoding="utf-8", errors="replace") as f:
            return f.read().splitlines()

    def synthesized(self):
        """Every text speech-dispatcher handed the synthesizer, after its
        own punctuation and symbol tables, with its time (seconds since the
        epoch), markup taken out."""
        out = []
        for line in self._speechd_lines():
            at = line.find(SENT_TO_MODULE)
            if at >= 0:
                text = line[at + len(SENT_TO_MODULE):].rsplit("|", 1)[0]
                out.append(Utterance(_speechd_time(line), re.sub(r"<[^>]*>", "", text)))
        return out

    def sound_starts(self):
        """When the synthesizer's sound of each text began: the first
        samples sent to the sound device after the text went out."""
        starts, waiting = [], False
        for line in self._speechd_lines():
            if SENT_TO_MODULE in line:
                waiting = True
            elif waiting and SOUND.search(line):
                starts.append(_speechd_time(line))
                waiting = False
        return starts

    def synthesized_since(self):
        return self.synthesized()[self._read_synth:]

    def wait_synthesized(self, predicate, timeout, what):
        """The first text handed the synthesizer since mark() for which
        predicate holds."""
        def look():
            return next((u for u in self.synthesized_since() if predicate(u)), None)
        try:
            return wait_until(look, timeout, what, interval=0.05)
        except HarnessError as e:
            raise HarnessError(f"{e}; the synthesizer got {self.synthesized_since()}") from None

    def mark(self):
        """Forgets what was said so far: since() then starts here."""
        self._read = len(self.utterances())
        if self.voice:
            self._read_synth = len(self.synthesized())

    def since(self):
        return self.utterances()[self._read:]

    def wait_said(self, predicate, timeout, what):
        """The first new utterance for which predicate holds."""
        def look():
            return next((u for u in self.since() if predicate(u)), None)
        try:
            return wait_until(look, timeout, what, interval=0.02)
        except HarnessError as e:
            raise HarnessError(f"{e}; Orca said {self.since()}") from None

    def quiet(self, seconds=0.5):
        """Waits until Orca has said nothing new for a while; returns what it
        said meanwhile."""
        last, count = time.monotonic(), len(self.since())
        while time.monotonic() - last < seconds:
            time.sleep(0.05)
            n = len(self.since())
            if n != count:
                last, count = time.monotonic(), n
        return self.since()
