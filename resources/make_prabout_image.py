#!/usr/bin/python3
"""Draws the picture of the About window: a parabola crossing the x axis at
its two roots, on a sheet of squared school paper. 32 x 32 pixels in the 16
colours of the classic palette, written as an XPM that is also C++ source
(prabout.cpp includes it).

usage: make_prabout_image.py > prabout_image.xpm
"""

SIZE = 32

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


def draw():
    px = [[WHITE] * SIZE for _ in range(SIZE)]

    def put(x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            px[y][x] = c

    def line(x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            put(x0, y0, c)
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

    for x in range(8, 28):
        line(x, curve(x), x + 1, curve(x + 1), BLUE)

    # its roots on the axis
    root = (vy - AXIS_Y) / STEEPNESS
    for r in (vx - root ** 0.5, vx + root ** 0.5):
        x = round(r)
        for dx, dy in ((0, 0), (-1, 0), (1, 0), (0, -1), (0, 1)):
            put(x + dx, AXIS_Y + dy, RED)
    return px


def main():
    px = draw()
    print("/* XPM */")
    print("/* The About window's picture, drawn by make_prabout_image.py. */")
    print("static const char* const prabout_image_xpm[] = {")
    print(f'"{SIZE} {SIZE} {len(PALETTE)} 1",')
    for ch, rgb in PALETTE:
        print(f'"{ch} c {rgb}",')
    rows = ["".join(r) for r in px]
    for i, r in enumerate(rows):
        print(f'"{r}"' + ("," if i < len(rows) - 1 else ""))
    print("};")


if __name__ == "__main__":
    main()
