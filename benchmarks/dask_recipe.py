#!/usr/bin/env python3
"""Times the Dask recipe on a cluster that is already running, as a cluster that serves a county
office is: a LocalCluster of WORKERS worker processes on 127.0.0.1 is started first and waited
for, warmed by one untimed run (each worker's first task loads what the later ones find loaded),
then `batch_files` runs RUNS times on INPUT with the given `veldorin batch` options, each run
into a fresh directory. Before each timed run, one plain `veldorin batch` with the same options
reads INPUT and writes a fresh file, on the clock too: the two sides of the comparison take turns,
so that a load that comes and goes on a shared machine weighs on both alike. Writes one JSON
object: the seconds on the clock of each timed run and of each plain run, their medians, whether
the warming run's joined result files are byte for byte EXPECTED, and the load average before
and after the timed runs.

    dask_recipe.py VELDORIN INPUT EXPECTED WORK WORKERS RUNS BLOCKSIZE [BATCH_OPTION...]

BLOCKSIZE is the recipe's: "auto", or bytes such as 16MiB.
"""
import json
import logging
import os
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "contrib", "dask"))
import veldorin_dask  # noqa: E402


def same_bytes(files, expected):
    """Whether the files joined in order are byte for byte the file `expected`, read in step."""
    size = 1 << 20
    with open(expected, "rb") as want:
        for name in files:
            with open(name, "rb") as got:
                while chunk := got.read(size):
                    if want.read(len(chunk)) != chunk:
                        return False
        return want.read(1) == b""


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def plain_run(veldorin, options, source, out):
    """The seconds on the clock of one plain run, reading `source` and writing `out` afresh."""
    with open(source, "rb") as given, open(out, "wb") as written:
        start = time.perf_counter()
        subprocess.run([veldorin, "batch", *options], stdin=given, stdout=written,
                       stderr=subprocess.DEVNULL, check=True)
        seconds = time.perf_counter() - start
    os.unlink(out)
    return seconds


def main():
    veldorin, source, expected, work, workers, runs, blocksize = sys.argv[1:8]
    options = sys.argv[8:]
    workers, runs = int(workers), int(runs)
    if runs < 1:
        sys.exit("dask_recipe.py: RUNS must be at least 1")
    from distributed import Client, LocalCluster
    with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                      host="127.0.0.1", dashboard_address=None,
                      silence_logs=logging.ERROR) as cluster, Client(cluster) as client:
        client.wait_for_workers(workers)
        seconds = []
        plain = []
        same = None
        for run in range(runs + 1):
            if run == 1:
                load_before = load_average()
            if run:
                plain.append(plain_run(veldorin, options, source,
                                       os.path.join(work, "dask-plain.jsonl")))
            out = os.path.join(work, f"dask-run{run}")
            start = time.perf_counter()
            written = veldorin_dask.batch_files([source], out, blocksize, veldorin,
                                                options)
            if run:
                seconds.append(time.perf_counter() - start)
            else:
                files = [os.path.join(out, f"{i:0{max(6, len(str(written - 1)))}d}.jsonl")
                         for i in range(written)]
                same = same_bytes(files, expected)
            shutil.rmtree(out)
        load_after = load_average()
    json.dump({"seconds": [round(s, 3) for s in seconds], "median": statistics.median(seconds),
               "plain_seconds": [round(s, 3) for s in plain],
               "plain_median": statistics.median(plain), "workers": workers,
               "partitions": written, "same": same,
               "load_before": load_before, "load_after": load_after}, sys.stdout)
    print()


if __name__ == "__main__":
    main()
