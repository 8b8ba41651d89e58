#!/usr/bin/env python3
"""Writes the buttons' icons as small RGBA PNG files.

Each icon is a white pictogram drawn from a few shapes (discs, rings, bars, polygons), sampled 4 x 4
times per pixel for smooth edges; the ability and power-up icons sit on a disc in their own colour, the others
on nothing, so that the button's own colour shows round them. A run always writes the same bytes:
    scripts/make-icons.py              # into Src/Resources/Sprites/Game, Sprites/Icons and Sprites/Bonus
    scripts/make-icons.py --out DIR    # under DIR/Sprites/...
"""

import argparse
import math
import os
import struct
import zlib

SIZE = 96
SAMPLES = 4
WHITE = (255, 255, 255)


def png(width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


# Shapes: functions of a point (x, y) in [0, 1]^2, y down, answering whether it is inside.
def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def bar(ax, ay, bx, by, width):
    """A thick segment with round ends."""
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= (width / 2) ** 2
    return inside


def polygon(*points):
    def inside(x, y):
        result = False
        for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                result = not result
        return result
    return inside


def arc(cx, cy, r, width, a0, a1):
    """Part of a ring between two angles in degrees (0 to the right, counter-clockwise on screen)."""
    def inside(x, y):
        angle = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return abs(math.hypot(x - cx, y - cy) - r) <= width / 2 and a0 <= angle <= a1
    return inside


def union(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def minus(shape, *holes):
    return lambda x, y: shape(x, y) and not any(hole(x, y) for hole in holes)


def arrow_head(tipx, tipy, dx, dy, size):
    """A triangle pointing along (dx, dy)."""
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    bx, by = tipx - ux * size, tipy - uy * size
    return polygon((tipx, tipy), (bx - uy * size * 0.7, by + ux * size * 0.7), (bx + uy * size * 0.7, by - ux * size * 0.7))


def star(cx, cy, outer, inner):
    points = []
    for i in range(10):
        radius = outer if i % 2 == 0 else inner
        angle = -math.pi / 2 + i * math.pi / 5
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return polygon(*points)


def gear():
    teeth = [polygon(*[(0.5 + r * math.cos(a), 0.5 + r * math.sin(a)) for r, a in
                       ((0.30, t - 0.22), (0.44, t - 0.13), (0.44, t + 0.13), (0.30, t + 0.22))])
             for t in (i * math.pi / 4 for i in range(8))]
    return minus(union(disc(0.5, 0.5, 0.33), *teeth), disc(0.5, 0.5, 0.13))


def ball(cx=0.5, cy=0.5, r=0.36):
    patch = polygon(*[(cx + r * 0.38 * math.cos(-math.pi / 2 + i * 2 * math.pi / 5),
                       cy + r * 0.38 * math.sin(-math.pi / 2 + i * 2 * math.pi / 5)) for i in range(5)])
    return minus(disc(cx, cy, r), ring(cx, cy, r * 0.88, r * 0.95), patch)


GLYPHS = {
    "Game/AbilityShoot": union(ball(0.62, 0.5, 0.2), bar(0.14, 0.38, 0.36, 0.38, 0.06),
                               bar(0.1, 0.5, 0.36, 0.5, 0.06), bar(0.14, 0.62, 0.36, 0.62, 0.06)),
    "Game/AbilityLob": union(arc(0.5, 0.72, 0.3, 0.08, 20, 180), arrow_head(0.8, 0.72, 0.1, 0.5, 0.16),
                             ball(0.5, 0.3, 0.1)),
    "Game/AbilityDribble": union(bar(0.16, 0.3, 0.38, 0.5, 0.08), bar(0.38, 0.5, 0.6, 0.3, 0.08),
                                 bar(0.6, 0.3, 0.8, 0.5, 0.08), ball(0.5, 0.74, 0.13)),
    "Game/AbilityJuggle": union(ball(0.5, 0.26, 0.13), arc(0.5, 0.5, 0.26, 0.06, 200, 340),
                                rect(0.3, 0.8, 0.7, 0.86)),
    "Game/AbilityJump": union(bar(0.5, 0.72, 0.5, 0.32, 0.12), arrow_head(0.5, 0.14, 0, -1, 0.22),
                              rect(0.2, 0.8, 0.8, 0.86)),
    "Game/AbilityTackle": union(bar(0.18, 0.3, 0.4, 0.52, 0.09), bar(0.4, 0.52, 0.18, 0.74, 0.09),
                                bar(0.46, 0.3, 0.68, 0.52, 0.09), bar(0.68, 0.52, 0.46, 0.74, 0.09),
                                rect(0.72, 0.7, 0.86, 0.76)),
    "Game/AbilityShock": polygon((0.58, 0.1), (0.26, 0.55), (0.47, 0.55), (0.4, 0.9), (0.74, 0.42),
                                 (0.53, 0.42)),
    "Game/AbilityRedCard": polygon((0.34, 0.18), (0.68, 0.24), (0.6, 0.82), (0.26, 0.76)),
    "Game/Pass": union(bar(0.18, 0.62, 0.62, 0.62, 0.1), arrow_head(0.86, 0.62, 1, 0, 0.24),
                       ball(0.3, 0.32, 0.12)),
    "Game/SuperShot": star(0.5, 0.52, 0.4, 0.17),
    "Icons/Settings": gear(),
    "Icons/SkinBalls": ball(),
    "Icons/SkinPlayer": polygon((0.36, 0.16), (0.44, 0.2), (0.56, 0.2), (0.64, 0.16), (0.9, 0.3), (0.8, 0.48),
                                (0.7, 0.42), (0.7, 0.86), (0.3, 0.86), (0.3, 0.42), (0.2, 0.48), (0.1, 0.3)),
    "Icons/Back": union(bar(0.3, 0.5, 0.82, 0.5, 0.14), arrow_head(0.12, 0.5, -1, 0, 0.3)),
    "Icons/Skip": union(polygon((0.12, 0.22), (0.46, 0.5), (0.12, 0.78)), polygon((0.44, 0.22), (0.78, 0.5), (0.44, 0.78)),
                        rect(0.8, 0.22, 0.9, 0.78)),
    "Icons/Lock": union(minus(rect(0.24, 0.44, 0.76, 0.86), disc(0.5, 0.62, 0.06), rect(0.48, 0.62, 0.52, 0.76)),
                        arc(0.5, 0.44, 0.17, 0.08, 0, 180), rect(0.29, 0.36, 0.37, 0.44), rect(0.63, 0.36, 0.71, 0.44)),
    "Icons/Close": union(bar(0.22, 0.22, 0.78, 0.78, 0.14), bar(0.78, 0.22, 0.22, 0.78, 0.14)),
    # The power-ups of the home screen's offer.
    "Bonus/Electric": polygon((0.58, 0.1), (0.26, 0.55), (0.47, 0.55), (0.4, 0.9), (0.74, 0.42), (0.53, 0.42)),
    "Bonus/Giant": union(bar(0.5, 0.82, 0.5, 0.36, 0.16), arrow_head(0.5, 0.1, 0, -1, 0.3)),
    "Bonus/Ice": union(bar(0.5, 0.14, 0.5, 0.86, 0.08), bar(0.19, 0.32, 0.81, 0.68, 0.08),
                       bar(0.19, 0.68, 0.81, 0.32, 0.08)),
    "Bonus/Shield": polygon((0.5, 0.12), (0.82, 0.24), (0.76, 0.6), (0.5, 0.88), (0.24, 0.6), (0.18, 0.24)),
    "Bonus/Fast": union(polygon((0.16, 0.22), (0.46, 0.5), (0.16, 0.78), (0.28, 0.5)),
                        polygon((0.48, 0.22), (0.78, 0.5), (0.48, 0.78), (0.6, 0.5))),
    "Bonus/Love": union(disc(0.36, 0.38, 0.17), disc(0.64, 0.38, 0.17),
                        polygon((0.2, 0.46), (0.8, 0.46), (0.5, 0.84))),
    "Bonus/Doggo": union(disc(0.5, 0.62, 0.2), disc(0.26, 0.38, 0.09), disc(0.42, 0.24, 0.09),
                         disc(0.58, 0.24, 0.09), disc(0.74, 0.38, 0.09)),
    "Bonus/Bear": union(disc(0.5, 0.55, 0.3), disc(0.25, 0.27, 0.12), disc(0.75, 0.27, 0.12)),
    "Bonus/Hotdog": union(bar(0.16, 0.5, 0.84, 0.5, 0.3), bar(0.2, 0.5, 0.8, 0.5, 0.14)),
}

# The ability icons' discs, in the colours their buttons had before they had pictures.
DISCS = {
    "Game/AbilityShoot": (230, 60, 60), "Game/AbilityLob": (240, 160, 40), "Game/AbilityDribble": (60, 200, 90),
    "Game/AbilityJuggle": (190, 200, 50), "Game/AbilityJump": (70, 130, 240), "Game/AbilityTackle": (150, 90, 220),
    "Game/AbilityShock": (235, 175, 30), "Game/AbilityRedCard": (40, 40, 48), "Game/Pass": (40, 170, 230),
    "Game/SuperShot": (255, 90, 30),
    "Bonus/Electric": (235, 175, 30), "Bonus/Giant": (150, 90, 220), "Bonus/Ice": (90, 190, 240),
    "Bonus/Shield": (60, 120, 220), "Bonus/Fast": (240, 120, 40), "Bonus/Love": (235, 90, 160),
    "Bonus/Doggo": (150, 100, 60), "Bonus/Bear": (120, 80, 50), "Bonus/Hotdog": (220, 70, 50),
}
GLYPH_COLOURS = {"Game/AbilityRedCard": (215, 25, 35)}


def coverage(shape, x, y):
    hits = sum(shape((x + (i + 0.5) / SAMPLES) / SIZE, (y + (j + 0.5) / SAMPLES) / SIZE)
               for i in range(SAMPLES) for j in range(SAMPLES))
    return hits / (SAMPLES * SAMPLES)


def icon(name):
    glyph, background = GLYPHS[name], DISCS.get(name)
    colour = GLYPH_COLOURS.get(name, WHITE)
    round_back = disc(0.5, 0.5, 0.5)

    def pixel(x, y):
        g = coverage(glyph, x, y)
        if background is None:
            return (*colour, round(255 * g))
        b = coverage(round_back, x, y)
        mixed = tuple(round(c * g + k * (1 - g)) for c, k in zip(colour, background))
        return (*mixed, round(255 * max(b, g)))
    return png(SIZE, SIZE, pixel)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Src", "Resources")
    parser.add_argument("--out", default=root, help="resource folder to write under")
    args = parser.parse_args()
    for name in GLYPHS:
        path = os.path.join(args.out, "Sprites", name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(icon(name))


if __name__ == "__main__":
    main()
