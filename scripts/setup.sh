#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Installs the Debian packages the project needs, from the Debian archive only.
#   bash scripts/setup.sh run    what building and running the program needs
#   bash scripts/setup.sh test   that, and what the tests, benchmarks, fuzzing
#                                and the package need, with the test locale
#   bash scripts/setup.sh ci     that, and what CI needs to make a Debian 13 root
# Idempotent: packages already present are left alone, and when nothing is
# missing nothing runs (no apt-get, no sudo).
set -euo pipefail

# The one package whose name differs between the releases this works on;
# everything else has the same name on both. Anything newer than Debian 12
# takes Debian 13's name.
release=$(. "${ORVADEL_OS_RELEASE:-/etc/os-release}" && echo "${VERSION_CODENAME-}")
case $release in
  bookworm)
    liberation_fonts=fonts-liberation2
    ;;
  *)
    liberation_fonts=fonts-liberation  # version 2; fonts-liberation2 is now a dummy
    ;;
esac

# Building the program and running it.
run_packages=(
  g++ cmake ninja-build
  qt6-base-dev libxkbcommon-dev  # Qt's CMake files look for xkbcommon
  libgmp-dev pkg-config  # GMP for exact whole numbers, found through pkg-config
  libmpfr-dev  # correctly rounded real results
  libxcb1-dev  # the desktop's text size, read from the X server
  libglib2.0-dev  # GNOME's settings, through GIO
  # loaded at run time: Qt's own Russian texts, the window fonts (the window
  # icon is PNG, which Qt reads without a plugin)
  qt6-translations-l10n "$liberation_fonts" fontconfig
  # the desktop's sans-serif, which Qt's boxes, menus and hints are drawn in;
  # with the Liberation fonts alone fontconfig gives Liberation Mono for it
  fonts-dejavu-core
)

# Everything else: tests, benchmarks, fuzzing, the package and its checks.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev llvm  # libFuzzer
  locales
  # window tests on X11 and Wayland, and the screen-reader bus
  xvfb openbox xdotool wmctrl x11-utils imagemagick weston qt6-wayland
  python3 python3-xlib python3-dbus dbus-daemon at-spi2-core
  # the desktop's appearance settings: a stand-in portal, GNOME's settings
  python3-gi gsettings-desktop-schemas libglib2.0-bin
  orca speech-dispatcher  # the screen reader itself, speaking into a log
  espeak-ng speech-dispatcher-espeak-ng  # the voice Debian gives it, for what the synthesizer gets
  dbus-x11  # D-Bus's autolaunch: the bus of a session started without one
  # the package: building it, checking and installing it
  build-essential dpkg-dev debhelper file desktop-file-utils appstream lintian dpkg-repack
  devscripts  # hardening-check, on the package's binary
  blhc licensecheck  # the build log's hardening flags, every file's licence
)

# CI: the Debian 13 root that .ci/run proves the test command in.
ci_packages=(debootstrap)

# The core's tests also run under a C library locale whose decimal point is a
# comma.
test_locale=ru_RU.UTF-8

case $#:${1-} in
  1:run) packages=("${run_packages[@]}"); want_locale=no ;;
  1:test) packages=("${run_packages[@]}" "${test_packages[@]}"); want_locale=yes ;;
  1:ci) packages=("${run_packages[@]}" "${test_packages[@]}" "${ci_packages[@]}"); want_locale=yes ;;
  *) echo "usage: $0 run|test|ci" >&2; exit 2 ;;
esac

missing=()
declare -A installed=()
while read -r name status; do
  if [ "$status" = "install ok installed" ]; then installed[$name]=1; fi
done <<< "$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)"
for p in "${packages[@]}"; do
  if [ -z "${installed[$p]-}" ]; then missing+=("$p"); fi
done

need_locale=no
if [ "$want_locale" = yes ]; then
  need_locale=yes
  wanted=${test_locale,,}
  while read -r name; do
    # locale -a spells the codeset "utf8"
    name=${name,,}
    if [ "${name//-/}" = "${wanted//-/}" ]; then need_locale=no; fi
  done <<< "$(locale -a 2>/dev/null || true)"
fi

if ((${#missing[@]} == 0)) && [ "$need_locale" = no ]; then exit 0; fi

install_cmd="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
locale_cmd="(grep -qx '$test_locale UTF-8' /etc/locale.gen 2>/dev/null || echo '$test_locale UTF-8' >> /etc/locale.gen) && locale-gen"

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    steps=()
    if ((${#missing[@]})); then steps+=("$install_cmd"); fi
    if [ "$need_locale" = yes ]; then steps+=("$locale_cmd"); fi
    joined=$(printf ' && %s' "${steps[@]}")
    echo "$0: not root and no sudo; run as root: ${joined# && }" >&2
    exit 1
  fi
  as_root=(sudo)
fi

if ((${#missing[@]})); then
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ "$need_locale" = yes ]; then
  "${as_root[@]}" sh -c "$locale_cmd >/dev/null"
fi
