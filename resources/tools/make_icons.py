#!/usr/bin/env python3
"""Draws Glossmill's icons and writes them as .ico files.

usage: make_icons.py OUTPUT_FOLDER

Every picture is drawn from shapes on a 24 x 24 design grid, rendered with 4 x 4
subsamples per pixel and written as uncompressed 24-bit colour images with a 1-bit AND
mask: a pixel is opaque when at least half of it is covered, and takes the mean colour of
its covered subsamples, so edges between shapes are smoothed while the outline against
the background stays crisp, as a 1-bit mask requires.

Only the standard library is used, so the build needs nothing but Python 3.
"""

import math
import os
import struct
import sys

SUBSAMPLES = 4
GRID = 24.0

# Colours (r, g, b).
INK = (28, 28, 36)
WHITE = (255, 255, 255)
BLUE = (40, 110, 210)
DARK_BLUE = (22, 58, 140)
NAVY = (24, 54, 128)
SKY = (120, 170, 235)
YELLOW = (252, 206, 64)
AMBER = (232, 160, 36)
BROWN = (128, 82, 16)
GREEN = (44, 164, 64)
DARK_GREEN = (22, 96, 34)
PINK = (240, 112, 136)
DARK_PINK = (150, 48, 70)
PALE = (230, 236, 246)
GREY = (150, 150, 160)
RED = (196, 44, 44)


class Canvas:
    """A square of subsamples, each None (transparent) or a colour."""

    def __init__(self, size):
        self.size = size
        self.n = size * SUBSAMPLES
        self.scale = self.n / GRID  # subsamples per design unit
        self.cells = [None] * (self.n * self.n)

    def paint(self, inside, box, colour):
        """Sets every subsample whose centre is inside(x, y) (design units) within box."""
        x0, y0, x1, y1 = box
        i0 = max(0, int(math.floor(x0 * self.scale)))
        i1 = min(self.n, int(math.ceil(x1 * self.scale)) + 1)
        j0 = max(0, int(math.floor(y0 * self.scale)))
        j1 = min(self.n, int(math.ceil(y1 * self.scale)) + 1)
        for j in range(j0, j1):
            y = (j + 0.5) / self.scale
            row = j * self.n
            for i in range(i0, i1):
                if inside((i + 0.5) / self.scale, y):
                    self.cells[row + i] = colour

    def pixels(self):
        """Rows of (colour or None), top row first."""
        s = SUBSAMPLES
        half = s * s / 2
        rows = []
        for py in range(self.size):
            row = []
            for px in range(self.size):
                covered = []
                for j in range(py * s, py * s + s):
                    for i in range(px * s, px * s + s):
                        c = self.cells[j * self.n + i]
                        if c is not None:
                            covered.append(c)
                if len(covered) >= half:
                    k = len(covered)
                    row.append(tuple(round(sum(c[ch] for c in covered) / k) for ch in range(3)))
                else:
                    row.append(None)
            rows.append(row)
        return rows


# Shapes, in design units.

def bounds(points, pad=0.0):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return (min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)


def polygon(canvas, points, colour):
    def inside(x, y):
        hit = False
        n = len(points)
        for k in range(n):
            (xa, ya), (xb, yb) = points[k], points[(k + 1) % n]
            if (ya > y) != (yb > y) and x < xa + (y - ya) * (xb - xa) / (yb - ya):
                hit = not hit
        return hit
    canvas.paint(inside, bounds(points), colour)


def segment(canvas, a, b, width, colour):
    """A stroke with round ends."""
    r2 = (width / 2) ** 2
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        ex, ey = ax + t * dx - x, ay + t * dy - y
        return ex * ex + ey * ey <= r2
    canvas.paint(inside, bounds([a, b], width / 2), colour)


def stroke(canvas, points, width, colour, closed=False):
    pairs = list(zip(points, points[1:]))
    if closed:
        pairs.append((points[-1], points[0]))
    for a, b in pairs:
        segment(canvas, a, b, width, colour)


def bar(canvas, a, b, width, colour):
    """A stroke with square ends flush with a and b."""
    (ax, ay), (bx, by) = a, b
    length = math.hypot(bx - ax, by - ay)
    nx, ny = -(by - ay) / length * width / 2, (bx - ax) / length * width / 2
    polygon(canvas, [(ax + nx, ay + ny), (bx + nx, by + ny), (bx - nx, by - ny), (ax - nx, ay - ny)], colour)


def disc(canvas, centre, radius, colour):
    cx, cy = centre
    canvas.paint(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius,
                 (cx - radius, cy - radius, cx + radius, cy + radius), colour)


def arc_points(centre, radius, start, end, step=4.0):
    """Points on a circle from angle start to end, in degrees; angles turn clockwise on
    screen (y grows downwards), 0 pointing right."""
    cx, cy = centre
    count = max(2, int(abs(end - start) / step) + 1)
    return [(cx + radius * math.cos(math.radians(start + (end - start) * k / (count - 1))),
             cy + radius * math.sin(math.radians(start + (end - start) * k / (count - 1))))
            for k in range(count)]


def outlined_polygon(canvas, points, fill, edge, width=1.0):
    polygon(canvas, points, fill)
    stroke(canvas, points, width, edge, closed=True)


def rounded_square(canvas, x0, y0, x1, y1, radius, colour):
    def inside(x, y):
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    canvas.paint(inside, (x0, y0, x1, y1), colour)


def rotate(points, centre, degrees):
    cx, cy = centre
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return [(cx + x * c - y * s, cy + x * s + y * c) for x, y in points]


# Letters, drawn as strokes.

def letter_a(canvas, left, top, right, bottom, width, colour):
    mid = (left + right) / 2
    stroke(canvas, [(left, bottom), (mid, top), (right, bottom)], width, colour)
    rise = (bottom - top) * 0.38
    t = rise / (bottom - top)
    bar(canvas, (left + (mid - left) * t + width * 0.3, bottom - rise),
        (right - (right - mid) * t - width * 0.3, bottom - rise), width * 0.85, colour)


# The pictures.

def draw_logo(c):
    """The program's logo: the sails of a mill on a blue tile."""
    rounded_square(c, 0.5, 0.5, 23.5, 23.5, 4.0, DARK_BLUE)
    rounded_square(c, 1.7, 1.7, 22.3, 22.3, 3.0, BLUE)
    centre = (12.0, 12.0)
    sail = [(1.6, -1.0), (10.2, -3.0), (10.2, 3.0), (1.6, 1.0)]
    for angle in (45, 135, 225, 315):
        outlined_polygon(c, rotate(sail, centre, angle), YELLOW, BROWN, 1.1)
    disc(c, centre, 2.6, BROWN)
    disc(c, centre, 1.4, AMBER)


def draw_open(c):
    """An open folder."""
    back = [(1.5, 4.5), (8.5, 4.5), (10.5, 7.0), (20.0, 7.0), (20.0, 20.5), (1.5, 20.5)]
    outlined_polygon(c, back, AMBER, BROWN, 1.2)
    front = [(5.5, 10.5), (23.2, 10.5), (19.5, 20.5), (1.5, 20.5)]
    outlined_polygon(c, front, YELLOW, BROWN, 1.2)


def draw_clear(c):
    """An eraser rubbing out a line."""
    bar(c, (1.5, 21.8), (22.5, 21.8), 1.4, GREY)
    centre = (13.0, 11.0)
    body = [(-9.0, -4.2), (9.0, -4.2), (9.0, 4.2), (-9.0, 4.2)]
    tip = [(-9.0, -4.2), (-2.5, -4.2), (-2.5, 4.2), (-9.0, 4.2)]
    angle = -40
    outlined_polygon(c, rotate(body, centre, angle), PALE, DARK_BLUE, 1.2)
    outlined_polygon(c, rotate(tip, centre, angle), PINK, DARK_PINK, 1.2)
    stroke(c, rotate(body, centre, angle), 1.2, INK, closed=True)


def draw_reload(c):
    """A round arrow turning clockwise."""
    centre, radius = (12.0, 12.5), 7.2
    start, end = -20.0, 265.0
    points = arc_points(centre, radius, start, end)
    stroke(c, points, 4.2, DARK_GREEN)
    stroke(c, points, 2.4, GREEN)
    a = math.radians(end)
    px, py = centre[0] + radius * math.cos(a), centre[1] + radius * math.sin(a)
    dx, dy = -math.sin(a), math.cos(a)  # direction of travel
    nx, ny = math.cos(a), math.sin(a)   # outwards
    head = [(px + dx * 5.0, py + dy * 5.0),
            (px - dx * 0.8 + nx * 4.4, py - dy * 0.8 + ny * 4.4),
            (px - dx * 0.8 - nx * 4.4, py - dy * 0.8 - ny * 4.4)]
    outlined_polygon(c, head, GREEN, DARK_GREEN, 1.0)


def draw_font(c):
    """A bold capital F."""
    bar(c, (7.5, 2.5), (7.5, 21.5), 3.6, INK)
    bar(c, (5.7, 3.8), (19.5, 3.8), 2.6, INK)
    bar(c, (5.7, 11.8), (16.0, 11.8), 2.4, INK)
    bar(c, (3.5, 21.0), (12.0, 21.0), 1.6, INK)
    bar(c, (18.7, 2.5), (18.7, 7.0), 1.6, INK)


def draw_help(c):
    """A question mark on a blue disc."""
    disc(c, (12.0, 12.0), 11.2, DARK_BLUE)
    disc(c, (12.0, 12.0), 10.0, BLUE)
    hook = arc_points((12.0, 8.8), 3.6, 180.0, 405.0)
    hx, hy = hook[-1]
    stroke(c, hook + [(12.0, hy + 2.2), (12.0, 14.6)], 2.8, WHITE)
    disc(c, (12.0, 18.6), 1.7, WHITE)


def draw_unique(c):
    """A single tick mark."""
    tick = [(3.5, 12.5), (9.5, 18.5), (20.5, 5.5)]
    stroke(c, tick, 5.0, DARK_GREEN)
    stroke(c, tick, 3.0, GREEN)


def draw_sort(c):
    """A above Z, with an arrow pointing from A down to Z."""
    letter_a(c, 1.6, 1.5, 10.4, 10.5, 2.2, NAVY)
    stroke(c, [(2.2, 13.6), (10.0, 13.6), (2.2, 21.6), (10.2, 21.6)], 2.2, RED)
    bar(c, (17.5, 2.0), (17.5, 16.0), 2.6, INK)
    polygon(c, [(12.5, 14.5), (22.5, 14.5), (17.5, 22.5)], INK)


def draw_numbers(c):
    """The digits 1 2 3."""
    w = 2.2
    # 1
    stroke(c, [(1.4, 8.2), (4.2, 5.8), (4.2, 18.2)], w, NAVY)
    # 2
    top = arc_points((11.2, 9.0), 3.0, 190.0, 385.0)
    stroke(c, top + [(8.1, 18.2), (14.6, 18.2)], w, NAVY)
    # 3
    stroke(c, arc_points((19.6, 9.0), 2.9, 200.0, 450.0), w, NAVY)
    stroke(c, arc_points((19.6, 15.1), 3.1, 270.0, 520.0), w, NAVY)


def draw_case(c):
    """A capital and a small a."""
    letter_a(c, 1.0, 3.0, 12.6, 21.2, 2.8, NAVY)
    ring = arc_points((17.6, 17.2), 3.3, 0.0, 360.0)
    stroke(c, ring, 2.4, RED)
    bar(c, (21.6, 10.5), (21.6, 21.2), 2.2, RED)
    stroke(c, arc_points((17.8, 12.4), 3.6, 200.0, 340.0), 2.0, RED)


# name: (drawing, image sizes)
ICONS = {
    "logo": (draw_logo, (48, 32, 24, 16)),
    "xopen": (draw_open, (24,)),
    "xclear": (draw_clear, (24,)),
    "xreload": (draw_reload, (24,)),
    "xfont": (draw_font, (24,)),
    "xhelp": (draw_help, (24,)),
    "xunique": (draw_unique, (48, 32, 24, 16)),
    "xsort": (draw_sort, (24,)),
    "xnumbers": (draw_numbers, (24,)),
    "xcase": (draw_case, (24,)),
}


# The .ico format: a directory, then per image a BITMAPINFOHEADER of twice the height,
# the colour rows bottom-up (24 bits, rows padded to 4 bytes) and the AND mask rows
# bottom-up (1 bit, 1 = transparent, padded to 4 bytes).

def icon_image(rows):
    size = len(rows)
    colour_stride = (size * 3 + 3) & ~3
    mask_stride = ((size + 31) // 32) * 4
    colour = bytearray()
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray()
        bits = bytearray(mask_stride)
        for x, px in enumerate(row):
            if px is None:
                line += b"\0\0\0"  # black, so that XOR leaves the screen as it is
                bits[x // 8] |= 0x80 >> (x % 8)
            else:
                r, g, b = px
                line += bytes((b, g, r))
        line += bytes(colour_stride - len(line))
        colour += line
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 24, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    return header + bytes(colour) + bytes(mask)


def ico_file(images):
    """images: list of (size, image bytes)."""
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 24, len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    return bytes(out)


def render(draw, size):
    canvas = Canvas(size)
    draw(canvas)
    return canvas.pixels()


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_icons.py OUTPUT_FOLDER\n")
        return 2
    folder = argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, (draw, sizes) in ICONS.items():
        images = [(size, icon_image(render(draw, size))) for size in sizes]
        path = os.path.join(folder, name + ".ico")
        with open(path + ".tmp", "wb") as f:
            f.write(ico_file(images))
        os.replace(path + ".tmp", path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
