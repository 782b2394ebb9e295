#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later
"""Every file of the source names its licence: licensecheck -r over the tree
finds no file of unknown licence, leaving out only the files REUSE.toml
speaks for (they cannot hold a notice), and every pattern of REUSE.toml
still names a file, so that it cannot cover what is no longer there.

usage: licence_notices_test.py SOURCE_DIR

A file added without its SPDX lines fails here;
scripts/add-licence-notices.py gives it them.
"""

import os
import re
import subprocess
import sys
import tomllib

# licensecheck's own default ignores (backup and version-control files), which
# --ignore replaces, plus the build trees and the byte code Python leaves
# beside a module a test imported
IGNORED = (r"~$|(?:^|/)\.#|(?:^|/)\..*\.swp$|(?:^|/),,.*(?:$|/.*$)|"
           r"(?:^|/)(?:DEADJOE|\.cvsignore|\.arch-inventory|\.bzrignore|\.gitignore)$|"
           r"(?:^|/)(?:CVS|RCS|\.pc|\.deps|\{arch\}|\.arch-ids|\.svn|\.hg|_darcs|\.git|"
           r"\.shelf|_MTN|\.bzr(?:\.backup|tags)?)(?:$|/.*$)|"
           r"(?:^|/)__pycache__/|"
           r"^\./(?:build|obj-[^/]*)(?:$|/)")


def glob_regex(pattern):
    # REUSE globs: "*" stays within one folder, "**" crosses folders
    return re.escape(pattern).replace(r"\*\*", "\0").replace(r"\*", "[^/]*").replace("\0", ".*")


def main():
    source = sys.argv[1]
    with open(os.path.join(source, "REUSE.toml"), "rb") as f:
        reuse = tomllib.load(f)
    patterns = []
    for annotation in reuse.get("annotations", []):
        paths = annotation["path"]
        patterns += [paths] if isinstance(paths, str) else paths
    regexes = [glob_regex(p) for p in patterns]
    failed = False

    files = []
    for folder, dirs, names in os.walk(source):
        dirs[:] = [d for d in dirs if d not in (".git", "__pycache__") and not (folder == source and (d == "build" or d.startswith("obj-")))]
        files += [os.path.relpath(os.path.join(folder, n), source) for n in names]
    for pattern, regex in zip(patterns, regexes):
        if not any(re.fullmatch(regex, f) for f in files):
            print(f"REUSE.toml names {pattern}, which matches no file")
            failed = True

    ignore = IGNORED + "|" + "|".join(rf"^\./(?:{r})$" for r in regexes)
    # with one path licensecheck examines every non-empty file, whatever its
    # name; it reads a file's first 60 lines and last 5000 bytes
    result = subprocess.run(["licensecheck", "-r", "--machine", f"--ignore={ignore}", "."],
                            cwd=source, capture_output=True, text=True)
    if result.returncode != 0 or result.stderr.strip():
        print(result.stderr, end="")
        print(f"licensecheck exited with {result.returncode}")
        return 1
    examined = result.stdout.splitlines()
    unknown = [line.split("\t")[0] for line in examined if line.endswith("\tUNKNOWN")]
    for path in unknown:
        print(f"{path}: no licence notice (scripts/add-licence-notices.py adds one)")
    print(f"{len(examined)} files examined, {len(unknown)} of unknown licence")
    return 1 if failed or unknown or not examined else 0


if __name__ == "__main__":
    sys.exit(main())
