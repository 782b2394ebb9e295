#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""No Qt plugin and no qt.conf is taken from beside the binary. The program
is copied into a folder holding a Qt plugin of each kind, keyed "planted",
in the subfolder Qt would look in (platformthemes/, platforms/,
platforminputcontexts/, styles/), and a qt.conf and a qt6.conf whose plugin
folder holds them once more; the environment asks Qt for each by that key
(QT_QPA_PLATFORM="planted;xcb" falls back to the X11 plugin). Loading a
planted plugin at all writes a marker. The program must show and paint its
main window, compute, load none of them and end with 0 when closed.

usage: test_planted_plugins.py [--screenshots DIR] PROGRAM --plugins PLUGIN...
"""

import argparse
import math
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import MainWindow, check  # noqa: E402
from xsession import XSession  # noqa: E402

ASKED = {
    "QT_QPA_PLATFORM": "planted;xcb",
    "QT_QPA_PLATFORMTHEME": "planted",
    "QT_IM_MODULE": "planted",
    "QT_STYLE_OVERRIDE": "planted",
}


def loaded_objects(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return sorted({line.split(None, 5)[5].strip() for line in maps
                       if len(line.split(None, 5)) == 6 and ".so" in line})


def plant(folder, plugins):
    """Each plugin in its kind's subfolder of folder."""
    for plugin in plugins:
        kind = os.path.basename(os.path.dirname(plugin))
        os.makedirs(os.path.join(folder, kind), exist_ok=True)
        shutil.copyfile(plugin, os.path.join(folder, kind, os.path.basename(plugin)))


def run(xs, program, plugins, folder):
    binary = os.path.join(folder, "orvadel")
    shutil.copy2(program, binary)
    plant(folder, plugins)
    configured = os.path.join(folder, "configured")
    plant(configured, plugins)
    for name in ("qt.conf", "qt6.conf"):
        with open(os.path.join(folder, name), "w") as f:
            f.write(f"[Paths]\nPlugins={configured}\n")
    marker = os.path.join(folder, "marker")
    ui = MainWindow(xs, binary, env={**ASKED, "ORVADEL_PLANTED_MARKER": marker})
    xs.wait_painted(ui.win)
    ui.type_into("SpinEdit1", "25")
    ui.click("Button1")
    result = ui.field("Edit2")
    check(result == str(math.factorial(25)), f"25! gave {result!r}")
    from_folder = [o for o in loaded_objects(ui.app.pid) if o.startswith(folder + "/")]
    loaded = open(marker).read().split() if os.path.exists(marker) else []
    ui.close_and_expect_exit()
    check(not loaded, f"planted plugins loaded: {loaded}")
    check(not from_folder, f"loaded from beside the binary: {from_folder}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--screenshots", help="folder for the screenshots")
    parser.add_argument("program")
    parser.add_argument("--plugins", nargs="+", required=True)
    args = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="orvadel-beside-")
    try:
        with XSession(artifacts=args.screenshots) as xs:
            try:
                run(xs, os.path.abspath(args.program), args.plugins, folder)
            except Exception as e:
                shot = xs.artifact("planted_plugins-failure.png")
                if shot:
                    try:
                        xs.save_png(shot)
                    except Exception:
                        pass
                print(f"FAIL: {type(e).__name__}: {e}", file=sys.stderr)
                return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
