#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""A stand-in for another program that owns the X clipboard, for pasting
into the program under test. It takes the CLIPBOARD selection, says "owned"
on its output, and then, by MODE:
  answer TEXT   serves TEXT as UTF8_STRING (and its TARGETS), as a good owner
                (a TEXT "#N" is N digits);
  hang          never answers a request, as a program that hangs;
  die [TEXT N]  ends at the first request without answering it, as a
                program that crashes in the middle of a paste; or serves
                TEXT for N requests first.

It owns the selection named by CLIPBOARD_OWNER_SELECTION instead (PRIMARY:
what the middle button pastes) when that is set.

usage: clipboard_owner.py DISPLAY MODE [TEXT [N]]
"""

import os
import sys

from Xlib import X, Xatom, display as xdisplay
from Xlib.protocol import event

CHUNK = 1 << 16


def main():
    name, mode = sys.argv[1], sys.argv[2]
    text = sys.argv[3].encode() if len(sys.argv) > 3 else b""
    if text.startswith(b"#"):
        text = (b"1234567890" * (int(text[1:]) // 10 + 1))[:int(text[1:])]
    answers = int(sys.argv[4]) if len(sys.argv) > 4 else (0 if mode == "die" else -1)
    d = xdisplay.Display(name)
    owner = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    clipboard = d.intern_atom(os.environ.get("CLIPBOARD_OWNER_SELECTION", "CLIPBOARD"))
    targets = d.intern_atom("TARGETS")
    utf8 = d.intern_atom("UTF8_STRING")
    owner.set_selection_owner(clipboard, X.CurrentTime)
    d.sync()
    if d.get_selection_owner(clipboard) != owner:
        sys.exit("could not take the clipboard")
    print("owned", flush=True)
    while True:
        request = d.next_event()
        if request.type != X.SelectionRequest:
            continue
        if mode == "die" and answers == 0:
            os._exit(0)
        answers -= 1
        if mode == "hang":
            continue
        prop = request.property or request.target
        if request.target == targets:
            request.requestor.change_property(prop, Xatom.ATOM, 32, [targets, utf8])
        elif request.target == utf8:
            # in pieces, each well within the X server's request size
            request.requestor.change_property(prop, utf8, 8, text[:CHUNK])
            for at in range(CHUNK, len(text), CHUNK):
                request.requestor.change_property(prop, utf8, 8, text[at:at + CHUNK], X.PropModeAppend)
        else:
            prop = X.NONE
        request.requestor.send_event(event.SelectionNotify(
            time=request.time, requestor=request.requestor, selection=request.selection,
            target=request.target, property=prop))
        d.flush()


if __name__ == "__main__":
    main()
