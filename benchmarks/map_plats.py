#!/usr/bin/env python3
"""Writes N made-up plat files into DIRECTORY for `veldorin plot`, as F6 saves them: lots of four
to twelve sides, every fifth with one side an arc traced by eight courses and its .ARC beside it;
the same plats on every run.
    map_plats.py DIRECTORY N"""
import math
import os
import random
import sys


def text(azimuth, length, mark=""):
    """A course in minutes mode from an azimuth in degrees."""
    azimuth %= 360
    if azimuth < 90:
        ns, ew, angle = "N", "E", azimuth
    elif azimuth < 180:
        ns, ew, angle = "S", "E", 180 - azimuth
    elif azimuth < 270:
        ns, ew, angle = "S", "W", azimuth - 180
    else:
        ns, ew, angle = "N", "W", 360 - azimuth
    degrees = int(angle)
    minutes = round((angle - degrees) * 60)
    if minutes == 60:
        degrees, minutes = degrees + 1, 0
    return "%s%02d%02d%s%.3f%s" % (ns, degrees, minutes, ew, length, mark)


def main():
    directory, count = sys.argv[1], int(sys.argv[2])
    os.makedirs(directory, exist_ok=True)
    rng = random.Random(20261221)
    for i in range(count):
        sides = rng.randrange(4, 13)
        radius = rng.uniform(80, 300)
        turn = rng.uniform(0, 360)
        corners = [(radius * math.sin(math.radians(turn + 360 * k / sides)),
                    radius * math.cos(math.radians(turn + 360 * k / sides)))
                   for k in range(sides)]
        lines, arc_area = [], 0.0
        for k in range(sides):
            (e0, n0), (e1, n1) = corners[k], corners[(k + 1) % sides]
            chord = math.hypot(e1 - e0, n1 - n0)
            azimuth = math.degrees(math.atan2(e1 - e0, n1 - n0))
            if i % 5 == 0 and k == 0:
                # Bulging out of the clockwise lot, to the left of its chord, by 40 degrees.
                theta, points = 40.0, 8
                r = chord / (2 * math.sin(math.radians(theta / 2)))
                step = 2 * r * math.sin(math.radians(theta / (2 * points)))
                first = azimuth - (points - 1) * theta / (2 * points)
                lines += [text(first + j * theta / points, step, "A") for j in range(points)]
                lines.append(text(azimuth, chord, "C"))
                t = math.radians(theta)
                arc_area = (t - math.sin(t)) * r * r / 2
            else:
                lines.append(text(azimuth, chord))
        name = os.path.join(directory, "L%06d" % i)
        with open(name + ".PLT", "w", newline="") as f:
            f.write("".join(line + "\r\n" for line in lines))
        if arc_area:
            with open(name + ".ARC", "w", newline="") as f:
                f.write("%.6f\r\n" % arc_area)


if __name__ == "__main__":
    main()
