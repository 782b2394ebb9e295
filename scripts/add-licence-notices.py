#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later
"""Gives every file of the tree that has none a licence notice: the two SPDX
lines in a comment at its top, in the comment syntax of its kind.

usage: add-licence-notices.py [--dry-run]

Run by hand when files were added, not by the build. A file that already
names its licence in its first lines is left as it is, so a second run
changes nothing. Files listed in REUSE.toml are not touched: those are the
ones whose exact bytes matter or whose format has no comment (pictures,
test data, fuzz seeds, JSON); their licence is stated there. A file of a
kind this script does not know is reported and makes it fail: give it a
comment style here or add it to REUSE.toml.
"""

import fnmatch
import os
import re
import subprocess
import sys
import tomllib

HOLDER = "2026 The Orvadel developers"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Files that state their own licence in full.
OWN_LICENCE = {"LICENSE", "debian/copyright"}
# The AppStream metadata is under the permissive licence catalogues need.
LICENCE_OF = {"resources/org.example.orvadel.metainfo.xml": "FSFAP"}


def lines_for(licence):
    return [f"SPDX-FileCopyrightText: {HOLDER}", f"SPDX-License-Identifier: {licence}"]


def hash_comment(spdx, prefix="#"):
    return "".join(f"{prefix} {line}\n" for line in spdx)


def style_of(path, text):
    """(where, header) for the file: where is 'top', 'after-first-line', or
    'after-shebang'; None when the kind is unknown."""
    name = os.path.basename(path)
    ext = os.path.splitext(name)[1]
    licence = LICENCE_OF.get(path, "GPL-2.0-or-later")
    spdx = lines_for(licence)
    if ext in (".cpp", ".h", ".c", ".cc", ".hpp"):
        return "top", "".join(f"// {line}\n" for line in spdx) + "\n"
    if ext == ".xpm":
        # the first line must stay "/* XPM */"
        return "after-first-line", "".join(f"/* {line} */\n" for line in spdx)
    if ext in (".ui", ".svg", ".xml"):
        comment = "".join(f"<!-- {line} -->\n" for line in spdx)
        return ("after-first-line" if text.startswith("<?xml") else "top"), comment
    if ext == ".md":
        return "top", "<!--\n" + "".join(f"{line}\n" for line in spdx) + "-->\n\n"
    if re.fullmatch(r"\.[1-9]", ext):
        return "top", "".join(f'.\\" {line}\n' for line in spdx)
    if name.endswith(".conf.in"):
        return "top", hash_comment(spdx, ";")
    # deb822 files: a blank line would end a paragraph
    if path in ("debian/control", "debian/tests/control"):
        return "top", hash_comment(spdx)
    # the first line of a watch file is its version, of a YAML document its
    # start
    if path == "debian/watch" or (path == "debian/upstream/metadata" and text.startswith("---\n")):
        return "after-first-line", hash_comment(spdx)
    if text.startswith("#!"):
        return "after-shebang", hash_comment(spdx) + "\n"
    if (ext in (".py", ".sh", ".cmake", ".supp", ".toml", ".yml", ".yaml", ".desktop", ".mk")
            or name in ("CMakeLists.txt", ".clang-format", ".gitignore", ".gitattributes")
            or path == "debian/upstream/metadata"):
        return "top", hash_comment(spdx) + "\n"
    return None


def has_notice(text):
    head = "\n".join(text.splitlines()[:15])
    return "SPDX-License-Identifier" in head


def reuse_patterns():
    with open(os.path.join(ROOT, "REUSE.toml"), "rb") as f:
        data = tomllib.load(f)
    patterns = []
    for annotation in data.get("annotations", []):
        paths = annotation["path"]
        patterns += [paths] if isinstance(paths, str) else paths
    return patterns


def covered(path, patterns):
    # REUSE globs: "*" stays within one folder, "**" crosses folders
    for pattern in patterns:
        regex = re.escape(pattern).replace(r"\*\*", "\0").replace(r"\*", "[^/]*").replace("\0", ".*")
        if re.fullmatch(regex, path):
            return True
    return False


def tracked_files():
    out = subprocess.run(["git", "-C", ROOT, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                         check=True, capture_output=True).stdout
    return sorted(p for p in out.decode().split("\0") if p and os.path.isfile(os.path.join(ROOT, p)))


def main():
    dry = "--dry-run" in sys.argv[1:]
    patterns = reuse_patterns()
    unknown, changed = [], []
    for path in tracked_files():
        if path in OWN_LICENCE or covered(path, patterns):
            continue
        full = os.path.join(ROOT, path)
        with open(full, "rb") as f:
            raw = f.read()
        try:
            text = raw.decode("utf-8")
        except UnicodeDecodeError:
            unknown.append(path + " (not UTF-8 text)")
            continue
        if has_notice(text):
            continue
        style = style_of(path, text)
        if style is None:
            unknown.append(path)
            continue
        where, header = style
        if where == "top":
            new = header + text
        else:
            if where == "after-shebang" and not text.startswith("#!"):
                new = header + text
            else:
                first, _, rest = text.partition("\n")
                new = first + "\n" + header + rest
        changed.append(path)
        if not dry:
            mode = os.stat(full).st_mode
            with open(full, "w", encoding="utf-8", newline="") as f:
                f.write(new)
            os.chmod(full, mode)
    for path in changed:
        print(("would add " if dry else "added ") + path)
    for path in unknown:
        print(f"no comment style for {path}: give it one here or list it in REUSE.toml", file=sys.stderr)
    return 1 if unknown else 0


if __name__ == "__main__":
    sys.exit(main())
