#!/usr/bin/env python3
"""Turns the results of one benchmark run (a directory of JSON files written by scripts/bench)
into one markdown table: every row a figure a user waits for, and where there is one, the plain
way it is set beside and the ratio between the two, both measured in this run."""
import json
import os
import sys

PENDING = "pending"


def load(directory, name):
    path = os.path.join(directory, name)
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return json.load(f)


def benchmarks(document):
    """Google Benchmark's results by name; errors and skips left out."""
    found = {}
    for b in (document or {}).get("benchmarks", []):
        if b.get("error_occurred") or b.get("skipped"):
            continue
        found[b["name"].split("/")[0]] = b
    return found


def repetitions(document, name):
    """Every repetition Google Benchmark ran of one benchmark, its aggregates left out."""
    return [b for b in (document or {}).get("benchmarks", [])
            if b["name"].split("/")[0] == name and b.get("run_type", "iteration") == "iteration"
            and not b.get("error_occurred") and not b.get("skipped")]


def median(values):
    values = sorted(values)
    middle = len(values) // 2
    return values[middle] if len(values) % 2 else (values[middle - 1] + values[middle]) / 2


def seconds(b):
    """The processor time of one iteration, as the rates are reckoned: on a shared machine it
    varies far less than the time on the clock."""
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
    return b["cpu_time"] * scale


def same(a, b):
    return abs(a - b) <= 1e-9 * max(abs(a), abs(b), 1.0)


def number(x, decimals=0):
    return f"{x:,.{decimals}f}"


def rate(x):
    """A rate with three significant figures and its thousands separators."""
    if x >= 1e6:
        return f"{x / 1e6:,.2f} million"
    if x >= 100:
        return number(x)
    return f"{x:.3g}"


def duration(s):
    if s >= 1:
        return f"{s:.2f} s"
    if s >= 1e-3:
        return f"{s * 1e3:.2f} ms"
    return f"{s * 1e6:.1f} µs"


def ratio(x):
    return f"{x:,.1f}×" if x < 100 else f"{x:,.0f}×"


def agreed(agrees, text):
    return text if agrees else "the two disagree on closure or area"


def same_lines(same, text):
    return text if same else "not the same lines as one plain run"


def county_rows(row, county):
    """One plain run at county scale beside the same command under GNU parallel and in the Dask
    recipe, all on the clock."""
    if not county:
        row("`veldorin batch --compact` under GNU parallel, 8 jobs, 1,000,000 plats", PENDING,
            "one plain run", PENDING)
        row("8 plain `veldorin batch --compact` at once, each on its part of the same plats",
            PENDING,
            "one plain run", PENDING)
        row("The Dask recipe, 8 worker processes on a running cluster, the same plats", PENDING,
            "one plain run", PENDING)
        row("… the cluster's start included", PENDING, "one plain run", PENDING)
        return
    plats, command = county["plats"], county["command"]
    one = plats / county["one_seconds"]
    beside = f"one plain `{command}`: {rate(one)} plats/s ({county['one_seconds']:.2f} s)"

    def timed_row(what, seconds, same, how="", plain=None):
        """`plain`: the seconds of the plain runs taken in turn with these, when there are."""
        said = beside if plain is None else (
            f"one plain `{command}` taking turns with it: {rate(plats / plain)} plats/s "
            f"({plain:.2f} s)")
        if seconds is None:
            row(what, "failed", said, "")
            return
        figure = f"{rate(plats / seconds)} plats/s ({seconds:.2f} s{how})"
        one_seconds = county["one_seconds"] if plain is None else plain
        row(what, figure, said, same_lines(same, ratio(one_seconds / seconds)))

    timed_row(f"`{command}` under GNU parallel, {county['jobs']} jobs, {plats:,} plats "
              f"(the {plats // county['copies']:,} above, {county['copies']} times over)", county["parallel_seconds"],
              county["parallel_same"])
    if "eighths_seconds" in county:
        timed_row(f"{county['jobs']} plain `{command}` at once, each on its part of the same plats "
                  f"cut beforehand at line ends: what the machine allows {county['jobs']} "
                  f"programs, with nothing around them", county["eighths_seconds"],
                  county["eighths_same"])
    dask = county.get("dask")
    workers = dask["workers"] if dask else county["jobs"]
    timed_row(f"The Dask recipe, {workers} worker processes on a running cluster, the same "
              f"plats, `{command}`", dask and dask["median"], dask and dask["same"],
              dask and f", {dask['partitions']} partitions", dask and dask.get("plain_median"))
    timed_row(f"… the cluster's start included (`--workers {workers}`)",
              county["dask_cold_seconds"], county["dask_cold_same"])


def main():
    directory = sys.argv[1]
    core = benchmarks(load(directory, "core.json"))
    terminal = benchmarks(load(directory, "terminal.json"))
    python = load(directory, "python.json")
    batch = load(directory, "batch.json")
    context = (load(directory, "core.json") or {}).get("context", {})
    rows = []

    def row(what, figure, beside="", against=""):
        rows.append((what, figure, beside, against))

    # The walks of the longest plat. The program's walk and the plain Python walk are each timed
    # in repetitions of a few tens of milliseconds of processor time, and set side by side by the
    # same statistic: the best repetition of each, and beside it the median of each.
    runs = repetitions(load(directory, "core.json"), "closureAndArea")
    closure = min(runs, key=seconds) if runs else None
    if closure:
        walk = seconds(closure)
        courses = closure["courses"]
        per_second = courses / walk
        median_per_second = courses / median([seconds(b) for b in runs])
        figure = (f"{rate(per_second)} courses/s ({duration(walk)} a walk), best of {len(runs)}; "
                  f"median {rate(median_per_second)}")
        if python:
            python_median = python.get("median_courses_per_second")
            row("Closure and area, 32,767-course plat re-read from its texts", figure,
                f"the same walk in plain Python 3: {rate(python['courses_per_second'])} "
                f"courses/s, best of {python.get('repeats', 5)}" +
                (f"; median {rate(python_median)}" if python_median else ""),
                "VELDORIN " + ratio(per_second / python["courses_per_second"]) + " faster" +
                (f" (medians: {ratio(median_per_second / python_median)})"
                 if python_median else ""))
        else:
            row("Closure and area, 32,767-course plat re-read from its texts", figure,
                "plain Python 3 walk: not run", "")
        if python and not same(closure["area"], python["area"]):
            rows[-1] = rows[-1][:3] + ("the two walks disagree: area " +
                                       f"{closure['area']} against {python['area']}",)
        scan = core.get("scanTextsOnly")
        if scan:
            row("… beside a pass that only scans the texts (the floor)",
                f"{rate(per_second)} courses/s ({duration(walk)} a walk)",
                f"scan only: {rate(scan['items_per_second'])} courses/s",
                f"walk at 1/{scan['items_per_second'] / per_second:,.0f} of the floor's speed")
    else:
        row("Closure and area, 32,767-course plat re-read from its texts", PENDING,
            "plain Python 3 walk", PENDING)
    for name, what in (("closureAndAreaSeconds",
                        "Closure and area, 32,767-course plat in seconds mode"),
                       ("lineToCloseWalk", "Line to close (F7), 32,767-course plat"),
                       ("extentsWalk", "Extents and turning (before a sketch), 32,767-course plat")):
        b = core.get(name)
        row(what, f"{rate(b['items_per_second'])} courses/s ({duration(seconds(b))} a walk)"
            if b else PENDING)

    adjustment = core.get("leastSquaresLongTraverse")
    if adjustment:
        row(f"Least squares with every corner's error ellipse, "
            f"{number(adjustment['courses'])}-course traverse",
            duration(seconds(adjustment)) +
            ("" if adjustment.get("converged") else " (did not converge)"))
    else:
        row("Least squares with every corner's error ellipse, 10,000-course traverse", PENDING)

    # The command line.
    if batch:
        plats = batch["plats"]
        one = plats / batch["one_core_cpu"]
        python_rate = plats / batch["python_cpu"]
        row(f"`veldorin batch`, {plats:,} generated plats of 4 to 12 courses, one core",
            f"{rate(one)} plats/s ({batch['one_core_cpu']:.1f} s)",
            f"the plain Python filter: {rate(python_rate)} plats/s",
            agreed(batch["python_agrees"], f"{ratio(one / python_rate)} the filter's rate"))
        if "compact_cpu" in batch:
            compact = plats / batch["compact_cpu"]
            row(f"`veldorin batch --compact`, the same {plats:,} plats, one core",
                f"{rate(compact)} plats/s ({batch['compact_cpu']:.1f} s)",
                f"the plain Python filter: {rate(python_rate)} plats/s",
                agreed(batch["compact_agrees"], f"{ratio(compact / python_rate)} the filter's rate"))
        courses = batch["long_plats"] * batch["long_courses"]
        long_rate = courses / batch["long_cpu"]
        long_python = courses / batch["long_python_cpu"]
        row(f"`veldorin batch`, {batch['long_plats']} plats of {batch['long_courses']:,} courses",
            f"{rate(long_rate)} courses/s ({batch['long_cpu']:.1f} s)",
            f"the plain Python filter: {rate(long_python)} courses/s",
            agreed(batch["long_python_agrees"],
                   f"{ratio(long_rate / long_python)} the filter's rate"))
        if "long_compact_cpu" in batch:
            long_compact = courses / batch["long_compact_cpu"]
            row(f"`veldorin batch --compact`, the same {batch['long_plats']} plats",
                f"{rate(long_compact)} courses/s ({batch['long_compact_cpu']:.2f} s)",
                f"the plain Python filter: {rate(long_python)} courses/s",
                agreed(batch["long_compact_agrees"],
                       f"{ratio(long_compact / long_python)} the filter's rate"))
    else:
        row("`veldorin batch`, 200,000 generated plats of 4 to 12 courses, one core", PENDING,
            "the plain Python filter", PENDING)
        row("`veldorin batch`, plats of 32,767 courses", PENDING, "the plain Python filter",
            PENDING)

    county_rows(row, (batch or {}).get("county"))

    # The start of the program, which every run of batch pays before its first plat.
    start = load(directory, "start.json")
    if start:
        figure = f"{start['cpu_ms']:.1f} ms of CPU, mean of {start['runs']} starts"
        if start.get("instructions"):
            figure += f" ({start['instructions'] / 1e6:.1f} million instructions)"
        row("Start of `veldorin batch` with no input", figure,
            f"the plain Python filter with no input: {start['python_cpu_ms']:.1f} ms of CPU",
            f"{ratio(start['python_cpu_ms'] / start['cpu_ms'])} less")
    else:
        row("Start of `veldorin batch` with no input", PENDING,
            "the plain Python filter with no input", PENDING)

    # Maps of folders of plats.
    maps = load(directory, "maps.json")
    if maps:
        row(f"`veldorin plot` of {maps['many']:,} plat files into one GeoPackage, three layers",
            f"{rate(maps['many'] / maps['many_cpu'])} plats/s ({maps['many_cpu']:.1f} s), "
            f"{maps['many_kb'] / 1024:.0f} MB at most",
            f"{maps['few']:,} plat files: {maps['few_kb'] / 1024:.0f} MB at most",
            f"{ratio(maps['many_kb'] / maps['few_kb'])} the memory for "
            f"{ratio(maps['many'] / maps['few'])} the plats")
    else:
        row("`veldorin plot` of 20,000 plat files into one GeoPackage", PENDING,
            "2,000 plat files", PENDING)

    # The complete printer sketch.
    sketch = core.get("completeSketch")
    tree = core.get("completeSketchUnbalancedTree")
    if sketch:
        dots = sketch["dots"]
        figure = (f"{rate(sketch['items_per_second'])} dots/s, {sketch['bytes_per_dot']:.1f} "
                  f"bytes a dot ({number(dots)} dots, {duration(seconds(sketch))})")
        if tree and "sameSketchBothWays" not in core:
            row("Complete printer sketch of the tallest accepted figure", figure,
                "unbalanced tree: drew another sketch, not compared", "")
        elif tree:
            row("Complete printer sketch of the tallest accepted figure", figure,
                f"plotted into an unbalanced tree: {rate(tree['items_per_second'])} dots/s, "
                f"{tree['bytes_per_dot']:.1f} bytes a dot",
                "VELDORIN " + ratio(sketch["items_per_second"] / tree["items_per_second"]) +
                " faster, " + ratio(tree["bytes_per_dot"] / sketch["bytes_per_dot"]) +
                " less memory")
        else:
            row("Complete printer sketch of the tallest accepted figure", figure)
    else:
        row("Complete printer sketch of the tallest accepted figure", PENDING,
            "unbalanced tree", PENDING)

    search = core.get("arcAndChordSearch")
    if search:
        took = seconds(search)
        row("Arc-and-chord search for a near-full circle (arc 628, chord 0.5)",
            f"{duration(took)} a search", "the screen's warning: up to a minute",
            ratio(60 / took) + " sooner")
    else:
        row("Arc-and-chord search for a near-full circle", PENDING)

    pages = core.get("printoutPages")
    row("Printer-stream renderer, long corners sketch",
        f"{rate(pages['items_per_second'])} pages/s ({number(pages['pages'])} pages)"
        if pages else PENDING)
    dense = core.get("denseBitImagePages")
    if dense:
        row(f"Printer-stream renderer, {number(dense['pages'])} pages of dense bit images "
            f"({number(dense['stream_bytes'] / 1e3)} KB)",
            f"{rate(dense['items_per_second'])} pages/s, marks held: "
            f"{dense['peak_bytes'] / 1e6:.1f} MB at most",
            f"every page's marks held at once: {dense['all_pages_bytes'] / 1e6:.1f} MB",
            ratio(dense["all_pages_bytes"] / dense["peak_bytes"]) + " less memory")
    else:
        row("Printer-stream renderer, pages of dense bit images", PENDING,
            "every page's marks held at once", PENDING)

    # The drawings for other software.
    svg = core.get("svgOfLongPlat")
    if svg:
        took = seconds(svg)
        megabytes = svg["bytes"] / 1e6
        row(f"SVG drawing of the {number(svg['courses'])}-course plat, from the plat to the bytes",
            f"{duration(took)}, {megabytes:.2f} MB (heap at most {svg['peak_bytes'] / 1e6:.0f} MB)",
            "the limit: 2 s and 20 MB",
            f"{ratio(2 / took)} under the time, {ratio(20 / megabytes)} under the size")
    else:
        row("SVG drawing of the 32,767-course plat", PENDING, "the limit: 2 s and 20 MB", PENDING)
    pdf = core.get("pdfOfLongPlat")
    row("PDF drawing of the 32,767-course plat, every call listed",
        f"{duration(seconds(pdf))}, {pdf['bytes'] / 1e6:.2f} MB, {number(pdf['pages'])} pages"
        if pdf else PENDING)

    # The terminal face.
    face = terminal.get("terminalFace")
    if face:
        row("Terminal: one character typed in a cell", f"{face['typed_character_bytes']:.0f} bytes")
        row("Terminal: a course appended to the list", f"{face['course_appended_bytes']:.0f} bytes")
        row("Terminal: the whole entry screen drawn again", f"{number(face['entry_redraw_bytes'])} bytes")
        row("Terminal: a screen sketch in braille", f"{number(face['braille_sketch_bytes'])} bytes")
        row("Terminal: waiting for a key",
            f"{face['idle_cpu_ms']:.0f} ms of CPU in {face['idle_seconds']:.1f} s, "
            f"{face['idle_bytes']:.0f} bytes sent")
    else:
        for what in ("one character typed in a cell", "a course appended to the list",
                     "the whole entry screen drawn again", "a screen sketch in braille",
                     "waiting for a key"):
            row("Terminal: " + what, PENDING)

    print("| What | Figure | Beside | Ratio |")
    print("|---|---|---|---|")
    for r in rows:
        print("| " + " | ".join(r) + " |")
    cpus = context.get("num_cpus")
    mhz = context.get("mhz_per_cpu")
    load_average = context.get("load_avg")
    if cpus:
        note = f"\n{cpus} CPUs"
        if mhz:
            note += f" at {mhz} MHz"
        if load_average:
            note += ", load average " + " ".join(f"{x:.1f}" for x in load_average)
        print(note + f"; {context.get('date', '')}.")
    if batch:
        print(f"\nLoad average while `veldorin batch` ran: {batch['load_before']} before, "
              f"{batch['load_after']} after.")
    county = (batch or {}).get("county")
    if county:
        dask = county.get("dask") or {}

        def listed(seconds):
            return ", ".join(f"{s:.2f}" for s in seconds) + " s"

        note = (f"\nAt county scale the plain run, GNU parallel, the 8 runs at once and the "
                f"running cluster are each the median of five runs on the clock, each run writing "
                f"its output afresh, the cluster warmed by one run before them; the run with the "
                f"cluster's start is one; {county['cores']} cores, load average "
                f"{county['load_before']} before, {county['load_after']} after")
        if "load_before" in dask:
            note += (f", {dask['load_before']} and {dask['load_after']} around the running "
                     f"cluster's runs ({listed(dask['seconds'])})")
        if "plain_seconds" in dask:
            note += (f", each after one plain run ({listed(dask['plain_seconds'])}), the two "
                     f"taking turns")
        print(note + ".")


if __name__ == "__main__":
    main()
