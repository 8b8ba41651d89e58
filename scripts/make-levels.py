#!/usr/bin/env python3
"""Writes the level templates Maps/Map0 .. Maps/Map9 as JSON content files.

Each level runs toward the stadium's goal (+z) over the same stretch of pitch: about 40 seconds at
the player's running speed. The opponents wake up as the ball comes within 20 m and run at it, so
what counts is where they stand: beside the ball's lane they cut across it and take the ball, far
out they miss it. Later levels are harder: more opponents, more of them beside the lane, more big
ones and obstacles, fewer allies to pass over them to. Positions come from a random generator seeded
per level, so a run always writes the same files:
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
PROP_HALF_WIDTH = 4.0  # props stay inside the player's steering range (opponents may stand wider)
CROWD_X = 13.0  # crowd members stand beside the pitch
CROWD_PER_SIDE = 6


FIRST_PROP_Z = 30.0  # the player has a few seconds to find the ball first
GATE_Z = 45.0  # the opening opponent stands beyond the look-ahead of the player's start
# Levels that do without some power-ups: a giant or fast player would make light of them.
EXCLUDED_BONUSES = {3: ["Giant", "Fast"], 7: ["Giant", "Doggo"]}
RUN_X = 0.5  # the lane the ball starts in: a player who never steers keeps to it
LANE_HALF_WIDTH = 1.2  # allies stand this close to the lane
CUT_X = (0.8, 2.2)  # an opponent this far beside a lane cuts across it and knocks the ball aside
SIDE_X = (3.4, 4.6)
GATE_GAP = 8.0  # metres between the opening opponent and the ally behind it  # an opponent this far out misses a ball that keeps to the lane


def prop_counts(index):
    """How many of each placeholder category a level holds: more opposition and fewer allies later on."""
    return {
        "Opponent": 3 + index * 2 // 3,
        "BigOpponent": (index + 2) // 3,
        "Ally": max(1, 5 - index // 2),
        "Obstacle": 1 + index // 3,
    }


def in_lane_share(index):
    """The share of opponents standing just beside the ball's starting lane: they wake up as the ball
    comes within 20 m and cut across the lane at it, so only a pass over them, a shot or a dodge gets
    past. (One straight ahead takes the ball too, but sends it back to a player who keeps to it.)"""
    return min(1.0, 0.15 + 0.1 * index)


def prop_x(category, index, rng):
    if category in ("Opponent", "BigOpponent"):
        if rng.random() < in_lane_share(index):
            return RUN_X + rng.choice((-1.0, 1.0)) * rng.uniform(*CUT_X)
        return rng.choice((-1.0, 1.0)) * rng.uniform(*SIDE_X)
    if category == "Obstacle" and rng.random() < in_lane_share(index):
        return RUN_X + rng.uniform(-LANE_HALF_WIDTH, LANE_HALF_WIDTH)
    if category == "Ally":  # a pass puts the player in the ally's place: near the lane
        return RUN_X + rng.uniform(-LANE_HALF_WIDTH, LANE_HALF_WIDTH)
    return rng.uniform(-PROP_HALF_WIDTH, PROP_HALF_WIDTH)


def rounded(values):
    return [round(value, 2) for value in values]


def placeholder(category, number, position):
    return {
        "template": "Prefabs/PlaceHolder",
        "name": f"{category}{number}",
        "position": rounded(position),
        "components": [{"type": "PlaceHolder", "category": category}],
    }


def categories_in_order(index, rng):
    """The placeholders' categories along the run, shuffled. Every level opens with an opponent in
    the ball's lane and an ally behind it: a player who never touches the screen runs into it, one
    who passes gets over it. The last levels, with one ally, put a second opponent there instead."""
    counts = prop_counts(index)
    gate = ["Opponent", "Ally"] if counts["Ally"] > 1 else ["Opponent", "Opponent"]
    for category in gate:
        counts[category] -= 1
    categories = [category for category, count in counts.items() for _ in range(count)]
    rng.shuffle(categories)
    return gate + categories


def placeholders(index, rng, first_z):
    """Every placeholder of the level, spread evenly along the run."""
    categories = categories_in_order(index, rng)
    spacing = (LAST_PROP_Z - first_z) / len(categories)
    numbers = {}
    props = []
    for slot, category in enumerate(categories):
        numbers[category] = numbers.get(category, 0) + 1
        z = first_z + spacing * (slot + rng.uniform(0.2, 0.8))
        if slot < 2:  # the opening gate: the ally stands just behind the opponent
            z = GATE_Z + GATE_GAP * slot
        x = RUN_X if slot == 0 else prop_x(category, index, rng)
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
    components = [{"type": "Map", "colorMap": COLOR_MAPS[index % len(COLOR_MAPS)]}]
    if index in EXCLUDED_BONUSES:
        components.append({"type": "ExcludeBonus", "bonuses": EXCLUDED_BONUSES[index]})
    return {"name": f"Map{index}", "components": components, "children": children}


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
