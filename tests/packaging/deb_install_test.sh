#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Builds the Debian package from debian/ (scripts/build-deb.sh, without the
# build's own tests, which ctest runs anyway), has lintian check it,
# installs it the way a user would, starts the installed program in a real X
# session, closes it, and removes the package again. An orvadel package that
# was installed before is removed for the test and put back afterwards, as it
# was, so the machine ends as the test found it.
#
# usage: deb_install_test.sh SOURCE_DIR
set -euo pipefail
source=$(cd "$1" && pwd)
export DEBIAN_FRONTEND=noninteractive

if [ "$(id -u)" -ne 0 ]; then
  echo "installing a package needs root; skipped"
  exit 77
fi
installed() { dpkg-query -W -f='${Status}' orvadel 2>/dev/null | grep -q 'install ok installed'; }
if ! installed && [ -e /usr/bin/orvadel ]; then
  echo "/usr/bin/orvadel exists outside any package (cmake --install?); not overwriting it; skipped"
  exit 77
fi

work=$(mktemp -d)
saved=
saved_auto=
cleanup() {
  if installed; then apt-get -o DPkg::Lock::Timeout=1200 remove -y -qq orvadel >/dev/null; fi
  if [ -n "$saved" ]; then
    dpkg -i "$saved" >/dev/null
    if [ -n "$saved_auto" ]; then apt-mark auto orvadel >/dev/null; fi
    echo "put the package that was installed before back: $(dpkg-query -W -f='${Package} ${Version}' orvadel)"
  fi
  rm -rf "$work"
}
trap cleanup EXIT

if installed; then
  if ! command -v dpkg-repack >/dev/null; then
    echo "an orvadel package is installed and dpkg-repack (to put it back afterwards) is missing; skipped"
    exit 77
  fi
  mkdir "$work/saved"
  (cd "$work/saved" && dpkg-repack orvadel >/dev/null)
  saved=$(find "$work/saved" -maxdepth 1 -name 'orvadel_*.deb' | head -n1)
  [ -n "$saved" ] || { echo "dpkg-repack saved no package"; exit 1; }
  saved_auto=$(apt-mark showauto orvadel)
  echo "an orvadel package is installed already ($(dpkg-query -W -f='${Version}' orvadel)); removed for the test"
  apt-get -o DPkg::Lock::Timeout=1200 remove -y -qq orvadel >/dev/null
fi

jobs=$(nproc)
((jobs <= 6)) || jobs=6
DEB_BUILD_OPTIONS="nocheck parallel=$jobs" ORVADEL_DPKG_BUILDPACKAGE_ARGS=-b \
  bash "$source/scripts/build-deb.sh" "$work/deb" > "$work/build.log" 2>&1 ||
  { tail -n 40 "$work/build.log"; echo "dpkg-buildpackage failed"; exit 1; }
deb=$(find "$work/deb" -maxdepth 1 -name 'orvadel_*.deb' | head -n1)
[ -n "$deb" ] || { echo "dpkg-buildpackage made no package"; exit 1; }

echo "== $(basename "$deb")"
dpkg-deb -f "$deb" Package Version Depends

# Debian's own checker, down to its pedantic remarks: any tag fails, and
# the package has no overrides.
echo "== lintian"
lintian_out=$(lintian -L '>=pedantic' --info "$deb" 2>&1 | grep -v '^running with root privileges' || true)
if [ -n "$lintian_out" ]; then
  printf '%s\n' "$lintian_out"
  echo "lintian has remarks on the package"
  exit 1
fi
echo "no tags"

# The linked libraries (Qt, the C library, GMP, MPFR and GIO, found by
# dpkg-shlibdeps), and the packages that hold on this machine what the program
# loads at run time: the window font (its package's name differs between
# Debian releases) and Qt's Russian texts.
depends=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//')
holder() { dpkg-query -S "$1" | sed -n '1s/[:,].*//p'; }
for needed in libqt6widgets6 libc6 \
    "$(holder '*/LiberationSans-Regular.ttf')" "$(holder '*/qt6/translations/qtbase_ru.qm')" \
    "$(holder '*/libgmp.so.10')" "$(holder '*/libmpfr.so.6')" "$(holder '*/libgio-2.0.so.0')"; do
  grep -qx -- "$needed" <<< "$depends" || { echo "the package does not depend on $needed"; exit 1; }
done
dpkg-deb -c "$deb" | awk '{print $6}' | sort > "$work/contents"
files=(/usr/bin/orvadel /usr/share/applications/org.example.orvadel.desktop
       /usr/share/metainfo/org.example.orvadel.metainfo.xml
       /usr/share/icons/hicolor/scalable/apps/org.example.orvadel.svg
       /usr/share/icons/hicolor/16x16/apps/org.example.orvadel.png
       /usr/share/icons/hicolor/256x256/apps/org.example.orvadel.png
       /usr/share/man/man1/orvadel.1.gz
       /usr/share/doc/orvadel/copyright /usr/share/doc/orvadel/changelog.gz)
for path in "${files[@]}"; do
  grep -qx ".$path" "$work/contents" || { echo "the package lacks $path"; exit 1; }
done

apt-get -o DPkg::Lock::Timeout=1200 install -y -qq "$deb" >/dev/null
test -x /usr/bin/orvadel
desktop-file-validate /usr/share/applications/org.example.orvadel.desktop
[ "$(man -w orvadel)" = /usr/share/man/man1/orvadel.1.gz ] || { echo "man does not find the manual page"; exit 1; }

# The installed binary finds its libraries where the system keeps them and
# nowhere else, and carries the hardening every Debian package gets.
echo "== run path and hardening of /usr/bin/orvadel"
if readelf -d /usr/bin/orvadel | grep -E '\((RPATH|RUNPATH)\)'; then
  echo "/usr/bin/orvadel carries a run path"
  exit 1
fi
hardening=$(hardening-check /usr/bin/orvadel || true)
printf '%s\n' "$hardening"
for wanted in "Position Independent Executable: yes" "Stack protected: yes" \
              "Fortify Source functions: yes" "Read-only relocations: yes" "Immediate binding: yes"; do
  grep -qF "$wanted" <<< "$hardening" || { echo "hardening-check does not say \"$wanted\""; exit 1; }
done
# The link marks a binary as protected only when every object in it is,
# the C library's start files included; where those lack the mark (Debian
# 12), the program's own code shows the protection by the endbr64 that
# opens each of its functions (a build without it has a handful, from the
# C library).
if ! grep -qF "Control flow integrity: yes" <<< "$hardening"; then
  crt=$(g++ -print-file-name=Scrt1.o)
  if readelf -n "$crt" | grep -q IBT; then
    echo "the start files are marked, the program is not: built without -fcf-protection"
    exit 1
  fi
  landings=$(objdump -d /usr/bin/orvadel | grep -c endbr64 || true)
  echo "control flow: the start files carry no mark; $landings endbr64 landing pads in the program"
  ((landings >= 500)) || { echo "too few for a build with -fcf-protection"; exit 1; }
fi

# The installed binary, not the build tree's, through the same end-to-end
# check of the main window.
/usr/bin/python3 "$source/tests/e2e/test_main_window.py" --screenshots "$work/screenshots" /usr/bin/orvadel

apt-get -o DPkg::Lock::Timeout=1200 remove -y -qq orvadel >/dev/null
for path in "${files[@]}"; do
  if [ -e "$path" ]; then
    echo "removing the package left $path behind"
    exit 1
  fi
done
echo "checked, installed, started, closed and removed"
