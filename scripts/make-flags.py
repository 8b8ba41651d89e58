#!/usr/bin/env python3
"""Writes the language flags of the settings screen as small RGB PNG files.

Every flag is drawn from a few rectangles and lines, so a run always writes the same bytes:
    scripts/make-flags.py              # into Src/Resources/Sprites/I18n
    scripts/make-flags.py --out DIR    # under DIR/Sprites/I18n
"""

import argparse
import os
import struct
import zlib

WIDTH, HEIGHT = 60, 40

BLUE = (0, 36, 125)
WHITE = (255, 255, 255)
RED = (207, 20, 43)
FRENCH_BLUE = (0, 85, 164)
FRENCH_RED = (239, 65, 53)


def union_flag(x, y):
    """Blue field, white diagonals, then the white-edged red cross."""
    u, v = x / WIDTH, y / HEIGHT
    on_diagonal = abs(u - v) < 0.08 or abs(u - (1 - v)) < 0.08
    if abs(u - 0.5) < 0.06 or abs(v - 0.5) < 0.09:
        return RED
    if abs(u - 0.5) < 0.1 or abs(v - 0.5) < 0.15 or on_diagonal:
        return WHITE
    return BLUE


def tricolour(x, _y):
    """Three vertical bands."""
    band = 3 * x // WIDTH
    return (FRENCH_BLUE, WHITE, FRENCH_RED)[band]


FLAGS = {"EN": union_flag, "FR": tricolour}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(pixel):
    rows = b"".join(
        b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(WIDTH)) for y in range(HEIGHT))
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)  # 8-bit RGB
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
            chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Src", "Resources")
    parser.add_argument("--out", default=root, help="resource folder to write under")
    args = parser.parse_args()
    folder = os.path.join(args.out, "Sprites", "I18n")
    os.makedirs(folder, exist_ok=True)
    for code, pixel in FLAGS.items():
        with open(os.path.join(folder, code + ".png"), "wb") as out:
            out.write(png(pixel))


if __name__ == "__main__":
    main()
