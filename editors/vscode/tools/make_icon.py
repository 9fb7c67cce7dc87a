#!/usr/bin/env python3
"""Draws the extension's icon: the program's logo (resources/tools/make_icons.py) as a
128 x 128 PNG with soft edges.

usage: make_icon.py OUTPUT.png

The window's icons keep a 1-bit mask; a PNG has an alpha channel, so here each pixel is
as opaque as the share of its subsamples the logo covers. Only the standard library.
"""

import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "resources", "tools"))
import make_icons  # noqa: E402

SIZE = 128


def rgba_rows(canvas):
    s = make_icons.SUBSAMPLES
    rows = []
    for py in range(canvas.size):
        row = bytearray()
        for px in range(canvas.size):
            covered = [canvas.cells[j * canvas.n + i]
                       for j in range(py * s, py * s + s)
                       for i in range(px * s, px * s + s)]
            covered = [c for c in covered if c is not None]
            if not covered:
                row += b"\0\0\0\0"
                continue
            k = len(covered)
            row += bytes(round(sum(c[ch] for c in covered) / k) for ch in range(3))
            row.append(round(255 * k / (s * s)))
        rows.append(bytes(row))
    return rows


def png(rows, size):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    pixels = b"".join(b"\0" + row for row in rows)  # filter type 0 on every row
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_icon.py OUTPUT.png\n")
        return 2
    canvas = make_icons.Canvas(SIZE)
    make_icons.draw_logo(canvas)
    with open(argv[1] + ".tmp", "wb") as f:
        f.write(png(rgba_rows(canvas), SIZE))
    os.replace(argv[1] + ".tmp", argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
