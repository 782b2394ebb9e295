#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Libraries planted in the folder the program is started from are never
loaded. Every shared library and Qt plugin the program loads in a normal run
is planted there under its own name (and in the loader's glibc-hwcaps
subfolders, and in Qt's plugin subfolders), as a library whose constructor
writes a marker and ends the process with 42. Started from that folder, the
program must show its main window, compute, load nothing from the folder, write no marker and end with 0 when closed.

usage: test_planted_libraries.py [--screenshots DIR] PROGRAM
"""

import math
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvadel_ui import MainWindow, check, main  # noqa: E402

PLANTED_SOURCE = r"""
#include <fcntl.h>
#include <unistd.h>
__attribute__((constructor)) static void planted() {
  int fd = open(MARKER, O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (fd >= 0) { write(fd, "loaded\n", 7); close(fd); }
  _exit(42);
}
"""
# By the program's ELF machine: Debian's cross compiler for it, where it is
# not this machine's own (a library of another machine the loader passes
# over, so the test would prove nothing), and the loader's glibc-hwcaps
# subfolders.
BUILD_FOR_MACHINE = {
    0x3E: ("x86_64-linux-gnu-g++", ("x86-64-v2", "x86-64-v3", "x86-64-v4")),
    0x03: ("i686-linux-gnu-g++", ()),
    0xB7: ("aarch64-linux-gnu-g++", ()),
}


def elf_machine(path):
    with open(path, "rb") as f:
        header = f.read(20)
    return int.from_bytes(header[18:20], "little")


def loaded_objects(pid):
    """The shared objects mapped into a process, by path."""
    with open(f"/proc/{pid}/maps") as maps:
        return sorted({line.split(None, 5)[5].strip() for line in maps
                       if len(line.split(None, 5)) == 6 and ".so" in line})


def soname(path):
    out = subprocess.run(["readelf", "-d", path], capture_output=True, text=True).stdout
    for line in out.splitlines():
        if "(SONAME)" in line:
            return line.split("[", 1)[1].rstrip("]")
    return os.path.basename(path)


def plant(folder, objects, marker, program):
    """Builds the planted library for the program's machine and puts a copy
    under every name the loader or Qt could look for in the folder."""
    machine = elf_machine(program)
    compiler, hwcaps = BUILD_FOR_MACHINE[machine]
    if machine == elf_machine(sys.executable):
        compiler = "g++"
    source = os.path.join(folder, "planted.cpp")
    with open(source, "w") as f:
        f.write(PLANTED_SOURCE)
    library = os.path.join(folder, "planted.so")
    subprocess.run([compiler, "-shared", "-fPIC", f'-DMARKER="{marker}"', source, "-o", library], check=True)
    names = []
    for path in objects:
        if "/ld-linux" in path:
            continue  # the interpreter is named by its absolute path
        if "/plugins/" in path:
            names.append(os.path.join(os.path.basename(os.path.dirname(path)), os.path.basename(path)))
        else:
            name = soname(path)
            names.append(name)
            names.extend(os.path.join("glibc-hwcaps", level, name) for level in hwcaps)
    for name in names:
        target = os.path.join(folder, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(library, target)
    return names


def calculate(ui):
    """25! from the factorial button, checked against Python's."""
    ui.type_into("SpinEdit1", "25")
    ui.click("Button1")
    result = ui.field("Edit2")
    check(result == str(math.factorial(25)), f"25! gave {result!r}")


def run(xs, program):
    # A normal run, with a calculation, tells which libraries and plugins to plant.
    ui = MainWindow(xs, program)
    xs.wait_painted(ui.win)
    calculate(ui)
    objects = loaded_objects(ui.app.pid)
    ui.close_and_expect_exit()
    for library in ("libgmp.so", "libmpfr.so"):
        check(any(library in o for o in objects), f"{library} is not among the loaded objects {objects}")

    folder = tempfile.mkdtemp(prefix="orvadel-planted-")
    try:
        marker = os.path.join(folder, "marker")
        names = plant(folder, objects, marker, program)
        xs.say(f"planted {len(names)} libraries in {folder}")
        ui = MainWindow(xs, program, cwd=folder)
        xs.wait_painted(ui.win)
        calculate(ui)
        from_folder = [o for o in loaded_objects(ui.app.pid) if o.startswith(folder)]
        check(not from_folder, f"loaded from the working folder: {from_folder}")
        check(not os.path.exists(marker), "a planted library's constructor ran")
        ui.close_and_expect_exit()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(run, __doc__))
