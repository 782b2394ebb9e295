#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Draws the picture of the About window: a parabola crossing the x axis at
its two roots, on a sheet of squared school paper. 32 x 32 pixels in the 16
colours of the classic palette, written as an XPM that is also C++ source
(windows/AboutPicture.cpp includes it).

The same drawing is made for screens of higher pixel density: at SCALE the
sheet is round(32 * SCALE) device pixels, every line, arrow and mark of the
sheet covers the device pixels of the 1x pixels it is made of, and the
parabola is traced at the device's own resolution, as thick as a 1x pixel.
Nothing is resampled, so every pixel is one of the palette's colours.

usage: make_prabout_image.py [SCALE] > prabout_image[_SCALE*100].xpm
       (all the files: make_prabout_image.py --all, in resources/)
"""

import math
import sys

SIZE = 32
# The scales a file is made for: the desktops' usual scale factors.
SCALES = (1, 1.25, 1.5, 1.75, 2, 2.5, 3)

# The 16-colour palette, one XPM character per entry.
PALETTE = [
    ("0", "#000000"), ("1", "#800000"), ("2", "#008000"), ("3", "#808000"),
    ("4", "#000080"), ("5", "#800080"), ("6", "#008080"), ("7", "#C0C0C0"),
    ("8", "#808080"), ("9", "#FF0000"), ("a", "#00FF00"), ("b", "#FFFF00"),
    ("c", "#0000FF"), ("d", "#FF00FF"), ("e", "#00FFFF"), ("f", "#FFFFFF"),
]
BLACK, MAROON, NAVY, TEAL, SILVER, GRAY, RED, BLUE, WHITE = "0", "1", "4", "6", "7", "8", "9", "c", "f"

AXIS_Y = 23          # the x axis
AXIS_X = 6           # the y axis
VERTEX = (18, 27)    # below the axis, so there are two real roots
STEEPNESS = 0.25


def edge(i, scale):
    """The device column (or row) where 1x pixel i starts."""
    return math.floor(i * scale + 0.5)


def draw(scale=1):
    n = edge(SIZE, scale)
    px = [[WHITE] * n for _ in range(n)]

    def dot(x, y, c):
        if 0 <= x < n and 0 <= y < n:
            px[y][x] = c

    def put(x, y, c):
        """The device pixels of 1x pixel (x, y)."""
        for dy in range(edge(y, scale), edge(y + 1, scale)):
            for dx in range(edge(x, scale), edge(x + 1, scale)):
                dot(dx, dy, c)

    def line(x0, y0, x1, y1, c, plot=put):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            plot(x0, y0, c)
            if (x0, y0) == (x1, y1):
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    # squared paper: a cell every 4 pixels
    for i in range(2, SIZE - 1, 4):
        for j in range(1, SIZE - 1):
            put(i, j, SILVER)
            put(j, i, SILVER)
    # the sheet's edge
    for i in range(SIZE):
        put(i, 0, GRAY)
        put(0, i, GRAY)
        put(i, SIZE - 1, BLACK)
        put(SIZE - 1, i, BLACK)

    # the axes with their arrows
    line(2, AXIS_Y, SIZE - 3, AXIS_Y, BLACK)
    line(AXIS_X, SIZE - 3, AXIS_X, 2, BLACK)
    for d in (1, 2):
        put(SIZE - 3 - d, AXIS_Y - d, BLACK)
        put(SIZE - 3 - d, AXIS_Y + d, BLACK)
        put(AXIS_X - d, 2 + d, BLACK)
        put(AXIS_X + d, 2 + d, BLACK)

    # the parabola, drawn as joined segments
    vx, vy = VERTEX

    def curve(x):
        return round(vy - STEEPNESS * (x - vx) ** 2)

    if scale == 1:
        for x in range(8, 28):
            line(x, curve(x), x + 1, curve(x + 1), BLUE)
    else:
        # Through the centres of the curve's 1x pixels, at device resolution,
        # with a pen one 1x pixel wide.
        pen = max(1, edge(1, scale))

        def stamp(x, y, c):
            for dy in range(pen):
                for dx in range(pen):
                    dot(x - pen // 2 + dx, y - pen // 2 + dy, c)

        def centre(i):
            return math.floor((i + 0.5) * scale)

        steps = 4
        points = []
        for k in range(8 * steps, 28 * steps + 1):
            x = k / steps
            y = vy - STEEPNESS * (x - vx) ** 2
            points.append((centre(x), centre(y)))
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            line(x0, y0, x1, y1, BLUE, plot=stamp)

    # its roots on the axis
    root = (vy - AXIS_Y) / STEEPNESS
    for r in (vx - root ** 0.5, vx + root ** 0.5):
        x = round(r)
        for dx, dy in ((0, 0), (-1, 0), (1, 0), (0, -1), (0, 1)):
            put(x + dx, AXIS_Y + dy, RED)
    return px


def suffix(scale):
    return "" if scale == 1 else f"_{round(scale * 100)}"


def xpm(scale):
    px = draw(scale)
    n = len(px)
    out = ["/* XPM */",
           "/* SPDX-FileCopyrightText: 2026 The Orvadel developers */",
           "/* SPDX-License-Identifier: GPL-2.0-or-later */"]
    if scale == 1:
        out.append("/* The About window's picture, drawn by make_prabout_image.py. */")
    else:
        out.append(f"/* The About window's picture at {scale}x, drawn by make_prabout_image.py {scale}. */")
    out.append(f"static const char* const prabout_image{suffix(scale)}_xpm[] = {{")
    out.append(f'"{n} {n} {len(PALETTE)} 1",')
    for ch, rgb in PALETTE:
        out.append(f'"{ch} c {rgb}",')
    rows = ["".join(r) for r in px]
    for i, r in enumerate(rows):
        out.append(f'"{r}"' + ("," if i < len(rows) - 1 else ""))
    out.append("};")
    return "\n".join(out) + "\n"


def main():
    if sys.argv[1:] == ["--all"]:
        for scale in SCALES:
            with open(f"prabout_image{suffix(scale)}.xpm", "w") as f:
                f.write(xpm(scale))
        return
    scale = float(sys.argv[1]) if len(sys.argv) > 1 else 1
    sys.stdout.write(xpm(int(scale) if scale == int(scale) else scale))


if __name__ == "__main__":
    main()
