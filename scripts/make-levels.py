#!/usr/bin/env python3
"""Writes the level templates Maps/Map0 .. Maps/Map9 as JSON content files.

Each level runs toward the stadium's goal (+z) over the same stretch of pitch: about 40 seconds at
the player's running speed. Later levels are harder: more and closer opponents, more big opponents
and obstacles, fewer allies to pass to. Positions come from a random generator seeded per level, so a
run always writes the same files:
    scripts/make-levels.py              # into Src/Resources/Maps
    scripts/make-levels.py --out DIR    # under DIR/Maps
"""

import argparse
import json
import random
from pathlib import Path

LEVELS = 10
COLOR_MAPS = ["Green", "Blue", "Yellow", "Pink", "Orange"]

GOAL_Z = 340.0  # the goal line of the stadium (the player starts near z = 0)
SHOOT_ZONE_Z = GOAL_Z - 14.0  # the shooting zone lies just before the goal
LAST_PROP_Z = GOAL_Z - 22.0  # nothing stands in the shooting zone
PROP_HALF_WIDTH = 4.0  # props stay inside the player's steering range
CROWD_X = 13.0  # crowd members stand beside the pitch
CROWD_PER_SIDE = 6


FIRST_PROP_Z = 30.0  # the player has a few seconds to find the ball first


def prop_counts(index):
    """How many of each placeholder category a level holds: more opposition and fewer allies later on."""
    return {
        "Opponent": 4 + index // 2,
        "BigOpponent": 1 + index // 4,
        "Ally": 4 - index // 3,
        "Obstacle": 1 + index // 3,
    }


def rounded(values):
    return [round(value, 2) for value in values]


def placeholder(category, number, position):
    return {
        "template": "Prefabs/PlaceHolder",
        "name": f"{category}{number}",
        "position": rounded(position),
        "components": [{"type": "PlaceHolder", "category": category}],
    }


def placeholders(index, rng, first_z):
    """Every placeholder of the level, shuffled and spread evenly along the run."""
    categories = [category for category, count in prop_counts(index).items() for _ in range(count)]
    rng.shuffle(categories)
    spacing = (LAST_PROP_Z - first_z) / len(categories)
    numbers = {}
    props = []
    for slot, category in enumerate(categories):
        numbers[category] = numbers.get(category, 0) + 1
        z = first_z + spacing * (slot + rng.uniform(0.2, 0.8))
        x = rng.uniform(-PROP_HALF_WIDTH, PROP_HALF_WIDTH)
        props.append(placeholder(category, numbers[category], (x, 0.0, z)))
    return props


def gems(index, rng, first_z):
    count = 4 + index // 2
    spacing = (LAST_PROP_Z - first_z) / count
    return [
        {
            "template": "Prefabs/Gem",
            "name": f"Gem{number}",
            "position": rounded((rng.uniform(-PROP_HALF_WIDTH, PROP_HALF_WIDTH), 1.0, first_z + spacing * (number + 0.5))),
        }
        for number in range(count)
    ]


def crowd(first_z):
    spacing = (GOAL_Z - first_z) / CROWD_PER_SIDE
    members = []
    for side, x, turn in (("Left", -CROWD_X, 90.0), ("Right", CROWD_X, -90.0)):
        for number in range(CROWD_PER_SIDE):
            members.append(
                {
                    "template": "Prefabs/Public",
                    "name": f"Public{side}{number}",
                    "position": rounded((x, 0.0, first_z + spacing * (number + 0.5))),
                    "rotation": [0.0, turn, 0.0],
                }
            )
    return members


def level(index):
    rng = random.Random(1000 + index)
    first_z = FIRST_PROP_Z
    children = [
        {"name": "Props", "children": placeholders(index, rng, first_z)},
        {"name": "Gems", "children": gems(index, rng, first_z)},
        {"name": "Crowd", "children": crowd(first_z)},
        {"template": "Prefabs/CanShoot", "position": [0.0, 0.0, SHOOT_ZONE_Z]},
    ]
    if index >= 5:
        children.append({"template": "Prefabs/Mortar", "position": [-CROWD_X + 3.0, 0.0, SHOOT_ZONE_Z]})
    return {
        "name": f"Map{index}",
        "components": [{"type": "Map", "colorMap": COLOR_MAPS[index % len(COLOR_MAPS)]}],
        "children": children,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=Path(__file__).resolve().parent.parent / "Src" / "Resources")
    folder = parser.parse_args().out / "Maps"
    folder.mkdir(parents=True, exist_ok=True)
    for index in range(LEVELS):
        text = json.dumps(level(index), indent=1) + "\n"
        (folder / f"Map{index}.json").write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
