#!/usr/bin/env python3
"""Draws the program's icon (a quill over a page on a blue tile) as PNG files in the hicolor sizes
and as SVG. Run once when the artwork changes; the results are kept in the repository."""
import math
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)
TILE = (33, 102, 172)
PAGE = (250, 250, 245)
INK = (40, 40, 48)
QUILL = (242, 176, 53)


def rounded_box(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 and left <= x <= right and top <= y <= bottom


def near_segment(x, y, ax, ay, bx, by, width):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    px, py = ax + t * dx, ay + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2


def in_feather(x, y):
    # A leaf shape along the quill's axis from (0.78, 0.14) to (0.36, 0.70), widest near the top.
    ax, ay, bx, by = 0.80, 0.12, 0.34, 0.72
    dx, dy = bx - ax, by - ay
    length = math.hypot(dx, dy)
    t = ((x - ax) * dx + (y - ay) * dy) / (length * length)
    if not 0 <= t <= 1:
        return False
    side = ((x - ax) * dy - (y - ay) * dx) / length
    half = 0.13 * math.sin(math.pi * t ** 0.7)
    return -half * 0.6 <= side <= half


def colour_at(x, y):
    """The colour at a point of the unit square, or None outside the tile."""
    if in_feather(x, y):
        return QUILL
    if near_segment(x, y, 0.36, 0.70, 0.24, 0.86, 0.035):
        return INK
    if rounded_box(x, y, 0.20, 0.18, 0.70, 0.84, 0.04):
        for line in (0.34, 0.46, 0.58):
            if 0.28 <= x <= 0.56 and abs(y - line) <= 0.022:
                return INK
        return PAGE
    if rounded_box(x, y, 0.04, 0.04, 0.96, 0.96, 0.2):
        return TILE
    return None


def render(size):
    samples = 4 if size >= 64 else 6
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            r = g = b = a = 0
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    if c:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            n = samples * samples
            row += bytes((r // a, g // a, b // a, 255 * a // n) if a else (0, 0, 0, 0))
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main(folder):
    for size in SIZES:
        with open(f"{folder}/{size}x{size}.png", "wb") as out:
            out.write(png(size, render(size)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
