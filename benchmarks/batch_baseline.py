#!/usr/bin/env python3
"""`veldorin batch` written plainly in Python 3 (standard library only), for the benchmark table:
the filter a user could script instead. Reads the same JSON lines (one plat a line: "id",
"angles", "units", "courses", "arc_area"), walks the courses as the program does (every text split
into its fixed columns, arc-tracing courses passed over, a chord read without its marker, chains
turned into feet) and writes one JSON line a plat: its id, closure and area.
"""
import json
import math
import sys

from walk_baseline import DEGREES_PER_RADIAN, read_real  # the walk's own number rule


def check(plat):
    courses = plat["courses"]
    seconds = plat.get("angles", "seconds" if courses and courses[0][7:8] in ("E", "W")
                       else "minutes") == "seconds"
    feet = 66.0 if plat.get("units") == "chains" else 1.0
    northing = easting = area = length = 0.0
    for text in courses:
        if "A" in text:
            continue
        angle = read_real(text[3:5]) / 60 + read_real(text[1:3])
        if seconds:
            angle += read_real(text[5:7]) / 3600
            east_west, distance = text[7:8], text[8:18]
        else:
            east_west, distance = text[5:6], text[6:16]
        bearing = angle / DEGREES_PER_RADIAN
        distance = read_real(distance.replace("A", "", 1).replace("C", "", 1)) * feet
        latitude, departure = math.cos(bearing) * distance, math.sin(bearing) * distance
        north_south = text[0:1]
        if north_south not in ("N", "S") or east_west not in ("E", "W"):
            length += distance
            continue
        if north_south == "S":
            northing -= latitude
        term = departure * (latitude / 2 + northing)
        if north_south == "N":
            northing += latitude
        easting += departure if east_west == "E" else -departure
        area += term if east_west == "E" else -term
        length += distance
    gap = math.hypot(easting, northing)
    length = length or 1.0  # as the program counts a traverse of no length, to divide by it
    square_feet = area + plat.get("arc_area", 0)
    return {"id": plat.get("id"),
            "closure": {"easting_error": easting, "northing_error": northing, "gap": gap,
                        "traverse_length": length,
                        "precision_per_10000": gap / length * 10000},
            "area": {"square_feet": square_feet, "acres": square_feet / 43560}}


def main():
    out = sys.stdout
    for line in sys.stdin:
        try:
            result = check(json.loads(line))
        except (ValueError, KeyError, TypeError, AttributeError) as e:
            result = {"id": None, "error": str(e)}
        out.write(json.dumps(result) + "\n")


if __name__ == "__main__":
    main()
