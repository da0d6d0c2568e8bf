#!/usr/bin/env python3
"""The closure-and-area walk written plainly in Python 3, for the benchmark table.

Reads course texts (minutes mode, feet), one a line, and walks them as the program does: every
course split into its fixed columns and parsed again, arc-tracing courses passed over, latitude
and departure from the bearing, the running position moved and the trapezoid area summed. Prints
one JSON object: the courses walked, the best and the median processor time of REPEATS walks (15
unless given), each timed alone, and what the walk found (so that the script can check both
programs found the same). The program's walk is timed the same way, in repetitions of about as
long, so that the two rows are set side by side by the same statistic.
    walk_baseline.py TEXTS [REPEATS]
"""
import json
import math
import statistics
import sys
import time

DEGREES_PER_RADIAN = 57.2957795131


def read_real(text):
    """A number, or 0 for a text that is not one. float() alone would also take a trailing blank
    or an underscore, and inf and nan, which the program reads as 0."""
    if not text or text[-1] == " " or "_" in text:
        return 0.0
    try:
        value = float(text)
    except ValueError:
        return 0.0
    return value if math.isfinite(value) else 0.0


def walk(texts):
    northing = easting = area = length = 0.0
    for text in texts:
        if "A" in text:
            continue
        north_south, degrees, minutes, east_west = text[0:1], text[1:3], text[3:5], text[5:6]
        distance_text = text[6:16].replace("A", "", 1).replace("C", "", 1)
        bearing = (read_real(minutes) / 60 + read_real(degrees)) / DEGREES_PER_RADIAN
        distance = read_real(distance_text)
        latitude = math.cos(bearing) * distance
        departure = math.sin(bearing) * distance
        term = None
        quadrant = north_south + east_west
        if quadrant == "NE":
            term = departure * (latitude / 2 + northing)
            northing += latitude
            easting += departure
        elif quadrant == "NW":
            term = departure * (latitude / 2 + northing)
            northing += latitude
            easting -= departure
        elif quadrant == "SE":
            northing -= latitude
            easting += departure
            term = departure * (latitude / 2 + northing)
        elif quadrant == "SW":
            northing -= latitude
            easting -= departure
            term = departure * (latitude / 2 + northing)
        if term is not None:
            area += term if east_west == "E" else -term
        length += distance
    return northing, easting, area, length


def main():
    with open(sys.argv[1]) as f:
        texts = [line.rstrip("\n") for line in f]
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    times = []
    for _ in range(repeats):
        start = time.process_time()
        northing, easting, area, length = walk(texts)
        times.append(time.process_time() - start)
    best, median = min(times), statistics.median(times)
    print(json.dumps({"courses": len(texts), "repeats": repeats, "seconds": best,
                      "courses_per_second": len(texts) / best, "median_seconds": median,
                      "median_courses_per_second": len(texts) / median,
                      "northing": northing, "easting": easting, "area": area, "length": length}))


if __name__ == "__main__":
    main()
