#!/usr/bin/env python3
"""Whether the plain Python filter found what `veldorin batch` found: the same ids, closures
and areas (to 1e-9 of each figure) on the first LINES lines of their outputs. Prints true or
false, for the benchmark table.
    same_closure.py PYTHON_OUTPUT VELDORIN_OUTPUT LINES"""
import itertools
import json
import sys


def same(a, b):
    return abs(a - b) <= 1e-9 * max(abs(a), abs(b), 1.0)


def agree(mine, theirs):
    if mine["id"] != theirs["id"] or "error" in mine or "error" in theirs:
        return "error" in mine and "error" in theirs and mine["id"] == theirs["id"]
    return all(same(mine[group][k], theirs[group][k])
               for group in ("closure", "area") for k in mine[group])


def main():
    lines = int(sys.argv[3])
    with open(sys.argv[1]) as python, open(sys.argv[2]) as veldorin:
        pairs = list(itertools.islice(zip(python, veldorin), lines))
    ok = bool(pairs) and all(agree(json.loads(a), json.loads(b)) for a, b in pairs)
    print("true" if ok else "false")


if __name__ == "__main__":
    main()
