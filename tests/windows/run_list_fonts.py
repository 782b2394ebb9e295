#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Runs a program with fontconfig limited to the fonts that the run list of
scripts/setup.sh installs on this machine, with everything they pull in: what
a machine set up by the README has, although the test list installs more
fonts here. The run list is read from the set-up script itself, run as a
user without sudo in front of a package database that holds nothing, which
makes it name every package it would install.

usage: run_list_fonts.py SOURCE_DIR PROGRAM [ARGS...]
"""

import os
import re
import subprocess
import sys
import tempfile


def run_list(source, tmp):
    stubs = os.path.join(tmp, "bin")
    os.makedirs(stubs)
    for name, body in (("id", "echo 1000"), ("dpkg-query", "exit 0")):
        path = os.path.join(stubs, name)
        with open(path, "w") as f:
            f.write(f"#!/bin/sh\n{body}\n")
        os.chmod(path, 0o755)
    r = subprocess.run(["/bin/bash", os.path.join(source, "scripts", "setup.sh"), "run"],
                       env={"PATH": stubs}, capture_output=True, text=True)
    found = re.search(r"--no-install-recommends (.*?)(?: && |$)", r.stderr, re.M)
    if not found:
        sys.exit(f"no package list in the set-up script's answer: {r.stderr!r}")
    return found.group(1).split()


def installed(package):
    r = subprocess.run(["dpkg-query", "-W", "-f", "${Status}", package], capture_output=True, text=True)
    return r.returncode == 0 and r.stdout.endswith("installed") and "not-installed" not in r.stdout


def dependencies(package, wanted):
    """What the package pulls in; of alternatives, as apt chooses: one that
    is being installed anyway, else the first (here: the first installed)."""
    r = subprocess.run(["dpkg-query", "-W", "-f", "${Pre-Depends}, ${Depends}", package],
                       capture_output=True, text=True)
    for group in r.stdout.split(","):
        names = [re.sub(r"[ (:].*", "", alt.strip()) for alt in group.split("|")]
        names = [n for n in names if n]
        chosen = next((n for n in names if n in wanted), None) or next((n for n in names if installed(n)), None)
        if chosen:
            yield chosen


def closure(packages):
    wanted = {p for p in packages if installed(p)}
    seen, todo = set(), sorted(wanted)
    while todo:
        p = todo.pop()
        if p in seen:
            continue
        seen.add(p)
        wanted.add(p)
        todo.extend(d for d in dependencies(p, wanted) if d not in seen)
    return seen


def font_dirs(packages):
    owners = subprocess.run(["dpkg-query", "-S", "/usr/share/fonts/*"], capture_output=True, text=True).stdout
    holders = {name.strip() for line in owners.splitlines() for name in line.split(":")[0].split(",")}
    dirs = set()
    for package in sorted(holders & packages):
        files = subprocess.run(["dpkg-query", "-L", package], capture_output=True, text=True).stdout.split()
        dirs |= {os.path.dirname(f) for f in files if re.search(r"\.(ttf|otf|pfb|ttc)$", f)}
    return sorted(dirs)


def main():
    source, argv = sys.argv[1], sys.argv[2:]
    with tempfile.TemporaryDirectory(prefix="orvadel-fonts-") as tmp:
        dirs = font_dirs(closure(run_list(source, tmp)))
        if not dirs:
            sys.exit("the run list installs no fonts")
        conf = os.path.join(tmp, "fonts.conf")
        with open(conf, "w") as f:
            f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>\n')
            f.writelines(f"  <dir>{d}</dir>\n" for d in dirs)
            # the system's rules (aliases, preferred families), not its folders
            f.write(f"  <cachedir>{tmp}/cache</cachedir>\n"
                    '  <include ignore_missing="yes">/etc/fonts/conf.d</include>\n</fontconfig>\n')
        env = dict(os.environ, FONTCONFIG_FILE=conf, HOME=tmp, XDG_DATA_HOME=os.path.join(tmp, "data"))
        sans = subprocess.run(["fc-match", "sans-serif"], env=env, capture_output=True, text=True).stdout.strip()
        print(f"the run list's fonts are in {', '.join(dirs)}; sans-serif is {sans}", flush=True)
        return subprocess.run(argv, env=env).returncode


if __name__ == "__main__":
    sys.exit(main())
