#!/bin/sh
# Renders the program icon's bitmaps from its one drawing, MAINICON.svg, into
# icons/MAINICON-<size>.png: the window-list and title-bar sizes up to a task
# switcher's 128 pixels. The program carries these rather than the drawing,
# so that Qt shows its icon without the SVG library and its plugins; every
# window hands all of them to the window manager (twice, as Qt does), so a
# 256-pixel one would cost each start-up more than all the others together.
# The installed theme icons are rendered separately (cmake/Install.cmake).
# Run this again after changing the drawing, and commit the bitmaps with it.
#
# usage: sh resources/make_icon_bitmaps.sh     (needs rsvg-convert, librsvg2-bin)
set -eu
here=$(dirname "$0")
for size in 16 22 24 32 48 64 128; do
  rsvg-convert -w "$size" -h "$size" -o "$here/icons/MAINICON-$size.png" "$here/MAINICON.svg"
done
