#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Renders the program icon's bitmaps from its one drawing, MAINICON.svg, into
# icons/MAINICON-<size>.png. The sizes up to 128 pixels are the window icon,
# compiled into the program as a Qt resource (app/CMakeLists.txt); all of
# them are installed as the theme icons (cmake/Install.cmake). Run this again
# after changing the drawing, and commit the bitmaps with it.
#
# usage: sh resources/make_icon_bitmaps.sh     (needs rsvg-convert, librsvg2-bin)
set -eu
here=$(dirname "$0")
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" -o "$here/icons/MAINICON-$size.png" "$here/MAINICON.svg"
done
