#!/usr/bin/env python3
"""Draws the page's app icons: a blue line with a dot at each end, turning once, on the
game's dark background, as PNG files of the given sides (no image library needed).
Usage: make_icons.py OUTPUT_DIR SIDE..."""
import math
import struct
import sys
import zlib

BACKGROUND = (16, 24, 32)
LINE = (79, 195, 247)
# The line in units of the icon's side (0..1, y down): across, then down.
PATH = [(0.28, 0.32), (0.72, 0.32), (0.72, 0.68)]
HALF_WIDTH = 0.07
DOT_RADIUS = 0.11


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def coverage(x, y, pixel):
    d = min(segment_distance(x, y, *PATH[i], *PATH[i + 1]) for i in range(len(PATH) - 1)) - HALF_WIDTH
    for end in (PATH[0], PATH[-1]):
        d = min(d, math.hypot(x - end[0], y - end[1]) - DOT_RADIUS)
    return max(0.0, min(1.0, 0.5 - d / pixel))


def png(side):
    pixel = 1.0 / side
    rows = []
    for j in range(side):
        row = bytearray([0])  # filter: none
        y = (j + 0.5) * pixel
        for i in range(side):
            a = coverage((i + 0.5) * pixel, y, pixel)
            row += bytes(round(b + (l - b) * a) for b, l in zip(BACKGROUND, LINE))
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)  # 8-bit RGB
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
            + chunk(b"IEND", b""))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    for side in map(int, sys.argv[2:]):
        with open(f"{sys.argv[1]}/icon-{side}.png", "wb") as out:
            out.write(png(side))


if __name__ == "__main__":
    main()
