# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""What every part of the X session shares: the time a wait may take, and
the failure of the harness itself (never of the program under test)."""

import ctypes
import os
import signal
import time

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
