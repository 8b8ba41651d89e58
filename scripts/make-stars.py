#!/usr/bin/env python3
"""Writes the rate popup's filled and empty star as small RGB PNG files.

The stars are drawn from one five-pointed polygon, so a run always writes the same bytes:
    scripts/make-stars.py              # into Src/Resources/Sprites/RatePopup
    scripts/make-stars.py --out DIR    # under DIR/Sprites/RatePopup
"""

import argparse
import importlib.util
import math
import os

SIZE = 64
WINDOW = (43, 58, 103)  # the popup window's colour, around the star
COLOURS = {"Star": (255, 196, 0), "StarEmpty": (120, 130, 160)}


def load_png_writer():
    """The PNG writer of the flag script, set to the stars' size."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-flags.py")
    spec = importlib.util.spec_from_file_location("make_flags", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    module.WIDTH = module.HEIGHT = SIZE
    return module.png


def star_points():
    centre, outer, inner = SIZE / 2, SIZE * 0.48, SIZE * 0.2
    points = []
    for i in range(10):
        radius = outer if i % 2 == 0 else inner
        angle = -math.pi / 2 + i * math.pi / 5
        points.append((centre + radius * math.cos(angle), centre + radius * math.sin(angle)))
    return points


def inside(points, x, y):
    """Even-odd rule on the pixel's centre."""
    px, py, result = x + 0.5, y + 0.5, False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
            result = not result
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Src", "Resources")
    parser.add_argument("--out", default=root, help="resource folder to write under")
    args = parser.parse_args()
    folder = os.path.join(args.out, "Sprites", "RatePopup")
    os.makedirs(folder, exist_ok=True)
    png, points = load_png_writer(), star_points()
    for name, colour in COLOURS.items():
        with open(os.path.join(folder, name + ".png"), "wb") as out:
            out.write(png(lambda x, y, c=colour: c if inside(points, x, y) else WINDOW))


if __name__ == "__main__":
    main()
