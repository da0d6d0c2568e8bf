#!/usr/bin/env python3
"""Writes N made-up plats for `veldorin batch`, one JSON line each: four to twelve courses (or
from FEWEST to MOST) in minutes mode and feet, the same plats on every run.
    batch_plats.py N [FEWEST MOST]"""
import json
import random
import sys


def course(rng):
    return "%s%02d%02d%s%d.%02d" % (rng.choice("NS"), rng.randrange(90), rng.randrange(60),
                                    rng.choice("EW"), rng.randrange(1, 1000), rng.randrange(100))


def main():
    count = int(sys.argv[1])
    fewest, most = (int(sys.argv[2]), int(sys.argv[3])) if len(sys.argv) > 3 else (4, 12)
    rng = random.Random(20261220)
    out = sys.stdout
    for i in range(count):
        courses = [course(rng) for _ in range(rng.randrange(fewest, most + 1))]
        out.write(json.dumps({"id": "plat %d" % (i + 1), "angles": "minutes", "units": "feet",
                              "courses": courses, "arc_area": 0}) + "\n")


if __name__ == "__main__":
    main()
