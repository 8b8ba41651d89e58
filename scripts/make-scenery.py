#!/usr/bin/env python3
"""Writes the stadium's scenery template, Prefabs/Stadium/Scenery, as a JSON content file.

The scenery is only drawn, never touched: the pitch's mown stripes and white lines, the goal's posts,
the advertising boards along the touchlines and the stands with their crowd. Stripes and boards come
every few metres, so that they pass by at the player's running speed. A run always writes the same file:
    scripts/make-scenery.py              # into Src/Resources/Prefabs/Stadium
    scripts/make-scenery.py --out DIR    # under DIR/Prefabs/Stadium
"""

import argparse
import json
from pathlib import Path

PITCH_START_Z, PITCH_END_Z = -20.0, 420.0  # the pitch's collider
HALF_WIDTH = 16.0
GOAL_Z = 340.0
GOAL_HALF_WIDTH, GOAL_HEIGHT = 3.65, 2.5  # the net's collider
STRIPE_LENGTH = 8.0  # every other band of this length is lighter
LINE_WIDTH, LINE_HEIGHT = 0.15, 0.04
BOARD_LENGTH, BOARD_X, BOARD_HEIGHT = 10.0, HALF_WIDTH + 1.0, 1.0
CROWD_LENGTH = 40.0


def box(name, position, size, material):
    return {"name": name, "position": [round(v, 3) for v in position],
            "components": [{"type": "MeshRenderer", "materials": ["Materials/Scenery/" + material],
                            "shape": "Box", "size": [round(v, 3) for v in size]}]}


def group(name, children):
    return {"name": name, "children": children}


def stripes():
    bands, z, index = [], PITCH_START_Z, 0
    while z < PITCH_END_Z:
        if index % 2 == 0:
            bands.append({"name": f"Stripe{index // 2}", "position": [0, 0.02, z + STRIPE_LENGTH / 2],
                          "components": [{"type": "MeshRenderer", "materials": ["Materials/Scenery/Stripe"],
                                          "shape": "Plane", "size": [2 * HALF_WIDTH, 1, STRIPE_LENGTH]}]})
        z += STRIPE_LENGTH
        index += 1
    return group("Stripes", bands)


def line_along(name, x, z0, z1):
    return box(name, (x, LINE_HEIGHT / 2, (z0 + z1) / 2), (LINE_WIDTH, LINE_HEIGHT, z1 - z0), "Line")


def line_across(name, z, x0, x1):
    return box(name, ((x0 + x1) / 2, LINE_HEIGHT / 2, z), (x1 - x0, LINE_HEIGHT, LINE_WIDTH), "Line")


def lines():
    edge = HALF_WIDTH - 0.5
    penalty_z, goal_area_z = GOAL_Z - 16.5, GOAL_Z - 5.5
    return group("Lines", [
        line_along("TouchlineLeft", -edge, PITCH_START_Z + 1, PITCH_END_Z - 1),
        line_along("TouchlineRight", edge, PITCH_START_Z + 1, PITCH_END_Z - 1),
        line_across("Halfway", 0, -edge, edge),
        line_across("GoalLine", GOAL_Z, -edge, edge),
        line_across("PenaltyArea", penalty_z, -10, 10),
        line_along("PenaltyAreaLeft", -10, penalty_z, GOAL_Z),
        line_along("PenaltyAreaRight", 10, penalty_z, GOAL_Z),
        line_across("GoalArea", goal_area_z, -5, 5),
        line_along("GoalAreaLeft", -5, goal_area_z, GOAL_Z),
        line_along("GoalAreaRight", 5, goal_area_z, GOAL_Z),
        box("PenaltySpot", (0, LINE_HEIGHT / 2, GOAL_Z - 11), (0.4, LINE_HEIGHT, 0.4), "Line"),
        box("CentreSpot", (0, LINE_HEIGHT / 2, 0), (0.4, LINE_HEIGHT, 0.4), "Line"),
    ])


def goal():
    post = 0.15
    return group("Goal", [
        box("PostLeft", (-GOAL_HALF_WIDTH - post / 2, GOAL_HEIGHT / 2, GOAL_Z), (post, GOAL_HEIGHT, post), "Post"),
        box("PostRight", (GOAL_HALF_WIDTH + post / 2, GOAL_HEIGHT / 2, GOAL_Z), (post, GOAL_HEIGHT, post), "Post"),
        box("Crossbar", (0, GOAL_HEIGHT + post / 2, GOAL_Z), (2 * GOAL_HALF_WIDTH + 2 * post, post, post), "Post"),
    ])


def boards():
    children, z, index = [], PITCH_START_Z, 0
    while z < PITCH_END_Z:
        material = "BoardA" if index % 2 == 0 else "BoardB"
        for side, x in (("Left", -BOARD_X), ("Right", BOARD_X)):
            children.append(box(f"Board{side}{index}", (x, BOARD_HEIGHT / 2, z + BOARD_LENGTH / 2),
                                (0.2, BOARD_HEIGHT, BOARD_LENGTH), material))
        z += BOARD_LENGTH
        index += 1
    return group("Boards", children)


def stands():
    length, middle = PITCH_END_Z - PITCH_START_Z, (PITCH_START_Z + PITCH_END_Z) / 2
    children = []
    for tier, (offset, height) in enumerate(((2.5, 1.5), (5.5, 3.0), (8.5, 4.5))):
        for side, sign in (("Left", -1), ("Right", 1)):
            x = sign * (HALF_WIDTH + offset)
            children.append(box(f"Tier{tier}{side}", (x, height / 2, middle), (3, height, length), "Concrete"))
            # The crowd on the tier: blocks of supporters in their colours.
            z, index = PITCH_START_Z, 0
            while z < PITCH_END_Z:
                colour = ("CrowdA", "CrowdB", "CrowdC")[(index + tier) % 3]
                children.append(box(f"Crowd{tier}{side}{index}", (x, height + 0.4, z + CROWD_LENGTH / 2),
                                    (2.4, 0.8, CROWD_LENGTH - 1), colour))
                z += CROWD_LENGTH
                index += 1
    children.append(box("EndStand", (0, 4, PITCH_END_Z + 4), (2 * HALF_WIDTH + 22, 8, 6), "Concrete"))
    return group("Stands", children)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = Path(__file__).resolve().parent.parent / "Src" / "Resources"
    parser.add_argument("--out", default=root, type=Path, help="resource folder to write under")
    args = parser.parse_args()
    folder = args.out / "Prefabs" / "Stadium"
    folder.mkdir(parents=True, exist_ok=True)
    scenery = {"name": "Scenery", "children": [stripes(), lines(), goal(), boards(), stands()]}
    (folder / "Scenery.json").write_text(json.dumps(scenery, indent=1) + "\n")


if __name__ == "__main__":
    main()
