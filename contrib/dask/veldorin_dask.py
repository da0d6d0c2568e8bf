#!/usr/bin/env python3
"""`veldorin batch` on a Dask cluster: the plats of JSON-lines files read as a Dask bag, each
partition piped through one `veldorin batch` on a worker, and its result lines written to one
numbered file per partition. Joined in the order of their numbers (`cat OUT/*.jsonl`), the files
hold exactly the lines one `veldorin batch` writes for the input files read one after the other.

    python3 veldorin_dask.py [--scheduler ADDRESS | --workers N] [--blocksize 1MiB]
                             [--veldorin PROGRAM] INPUT... OUT

From Python, with a client connected: `batch_files(["plats/*.jsonl"], "results")`.

The workers read the inputs and write the results themselves, so on a cluster of several machines
both must lie on a file system that all of them share.
"""
import argparse
import glob
import logging
import os
import subprocess
import sys

import cloudpickle
import dask
import dask.bag
import distributed

SUFFIX = ".jsonl"

# The workers get this module's functions with the tasks, so they need nothing but Dask.
if __name__ != "__main__":
    cloudpickle.register_pickle_by_value(sys.modules[__name__])


def count_lines(path):
    count = 0
    with open(path, "rb") as f:
        while chunk := f.read(1 << 20):
            count += chunk.count(b"\n")
    return count


def batch_partition(lines, index, out_dir, width, veldorin):
    """Pipes one partition's lines through `veldorin batch` into file number `index` of out_dir,
    written whole under a temporary name first. Fails unless every line got its answer."""
    text = "".join(line if line.endswith("\n") else line + "\n" for line in lines)
    name = os.path.join(out_dir, f"{index:0{width}d}{SUFFIX}")
    part = name + ".part"
    with open(part, "wb") as out:
        done = subprocess.run([veldorin, "batch"], input=text.encode("utf-8", "surrogateescape"),
                              stdout=out, stderr=subprocess.PIPE, check=False)
    answered = count_lines(part)
    if done.returncode != 0 or answered != len(lines):
        os.unlink(part)
        why = done.stderr.decode("utf-8", "replace").strip()
        raise RuntimeError(f"partition {index}: {veldorin} batch ended with status "
                           f"{done.returncode} after answering {answered} of {len(lines)} lines"
                           + (f": {why}" if why else ""))
    os.replace(part, name)
    return answered


def batch_files(inputs, out_dir, blocksize="1MiB", veldorin="veldorin"):
    """Checks every plat of the input files (paths or glob patterns, each pattern's files in
    sorted order) on the cluster of the current Dask client; returns the number of result files
    written."""
    client = distributed.default_client()
    paths = []
    for pattern in inputs:
        found = sorted(glob.glob(pattern)) if glob.has_magic(pattern) else [pattern]
        if not found:
            raise FileNotFoundError(f"{pattern}: no such file")
        paths += found
    for path in paths:
        if not os.path.isfile(path):
            raise FileNotFoundError(f"{path}: not a file")
    os.makedirs(out_dir, exist_ok=True)
    if any(name.endswith(SUFFIX) or name.endswith(SUFFIX + ".part")
           for name in os.listdir(out_dir)):
        raise FileExistsError(f"{out_dir}: already holds result files; give an empty directory")
    # Split at line ends only, and every byte kept as it was: veldorin reads the lines as bytes.
    bag = dask.bag.read_text(paths, blocksize=blocksize, linedelimiter="\n",
                             errors="surrogateescape")
    partitions = bag.to_delayed()
    width = max(6, len(str(len(partitions) - 1)))
    tasks = [dask.delayed(batch_partition)(p, i, os.path.abspath(out_dir), width, veldorin)
             for i, p in enumerate(partitions)]
    # Every partition done, written or failed, before anything is said: no file is still being
    # written when the run has ended.
    futures = client.compute(tasks)
    distributed.wait(futures)
    failed = [f for f in futures if f.status != "finished"]
    if failed:
        raise RuntimeError(f"{failed[0].exception()}; {len(failed)} of {len(futures)} partitions "
                           f"failed, so the result files in {out_dir} are incomplete")
    return len(tasks)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("inputs", nargs="+", metavar="INPUT", help="JSON-lines files of plats")
    parser.add_argument("out", metavar="OUT", help="directory for the numbered result files")
    where = parser.add_mutually_exclusive_group()
    where.add_argument("--scheduler", help="address of a running Dask scheduler")
    where.add_argument("--workers", type=int, default=os.cpu_count(),
                       help="worker processes of a cluster on this machine (default: one a core)")
    parser.add_argument("--blocksize", default="1MiB", help="input bytes a partition (1MiB)")
    parser.add_argument("--veldorin", default="veldorin", help="the program (veldorin)")
    args = parser.parse_args()

    try:
        if args.scheduler:
            with distributed.Client(args.scheduler):
                written = batch_files(args.inputs, args.out, args.blocksize, args.veldorin)
        else:
            # A failed partition is said once, here, not also in the workers' logs.
            with distributed.LocalCluster(n_workers=args.workers, threads_per_worker=1,
                                          processes=True, host="127.0.0.1",
                                          dashboard_address=None,
                                          silence_logs=logging.ERROR) as cluster, \
                    distributed.Client(cluster):
                written = batch_files(args.inputs, args.out, args.blocksize, args.veldorin)
    except (OSError, RuntimeError, ValueError) as e:
        print(f"veldorin_dask: {e}", file=sys.stderr)
        return 1
    print(f"veldorin_dask: {written} result files in {args.out}", file=sys.stderr)
    return 0

if __name__ == "__main__":
    sys.exit(main())
