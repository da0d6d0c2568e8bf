#!/usr/bin/env python3
"""`veldorin batch` on a Dask cluster: the JSON-lines files of plats cut into blocks of bytes at
line ends, each block piped through one `veldorin batch` on a worker, whose standard output goes
straight into one numbered result file per block. Joined in the order of their numbers
(`cat OUT/*.jsonl`), the files hold exactly the lines one `veldorin batch` writes for the input
files read one after the other.

    python3 veldorin_dask.py [--scheduler ADDRESS | --workers N] [--blocksize SIZE]
                             [--veldorin PROGRAM] INPUT... OUT [-- BATCH_OPTION...]

Everything after `--` goes to each `veldorin batch` as it stands (`-- --compact`).

From Python, with a client connected: `batch_files(["plats/*.jsonl"], "results")`, or
`batch_files(paths, "results", options=["--compact"])`.

The workers read the inputs and write the results themselves, so on a cluster of several machines
both must lie on a file system that all of them share.
"""
import argparse
import fcntl
import glob
import logging
import os
import subprocess
import sys
import tempfile

import cloudpickle
import dask
import dask.utils
import distributed

SUFFIX = ".jsonl"
# A chunk of input moved to the program, or counted, at a time: the worker holds no more of a block.
CHUNK = 1 << 20
# Without a blocksize, each worker thread gets about this many blocks: enough to even out the
# blocks that run slower, few enough that the start of each `veldorin` stays small beside its work.
BLOCKS_A_THREAD = 2
SMALLEST_BLOCK = 1 << 20
LARGEST_BLOCK = 256 << 20

# The workers get this module's functions with the tasks, so they need nothing but Dask.
if __name__ != "__main__":
    cloudpickle.register_pickle_by_value(sys.modules[__name__])


def count_lines(path):
    """The line ends in a file: `wc -l` counts them ten times faster than Python's bytes.count
    (the results are the most bytes a block handles), and Python only where there is no `wc`."""
    with open(path, "rb") as f:
        try:
            counted = subprocess.run(["wc", "-l"], stdin=f, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, check=True)
            return int(counted.stdout.split()[0])
        except (OSError, subprocess.CalledProcessError, ValueError, IndexError):
            f.seek(0)
        count = 0
        while chunk := f.read(CHUNK):
            count += chunk.count(b"\n")
        return count


def after_line_end(f, position):
    """The position just past the first line end at or after `position` (the file's end if
    there is none): where a block that would start at `position` really starts."""
    f.seek(position)
    while chunk := f.read(1 << 16):
        found = chunk.find(b"\n")
        if found >= 0:
            return position + found + 1
        position += len(chunk)
    return position


def line_block(f, offset, length):
    """The bytes [start, end) of the block planned at [offset, offset + length): each block
    starts past the line end at or after its planned start (the first at the file's start) and
    ends where the next starts, so every line lies in exactly one block, a line longer than a
    block in the block it begins in, and the blocks after it are empty."""
    start = 0 if offset == 0 else after_line_end(f, offset)
    return start, max(start, after_line_end(f, offset + length))


def newlines(buffer, size):
    """The line ends in the first `size` bytes of the buffer: counted by numpy, about six times
    faster than bytes.count, where the worker has it (counting is the worker's one pass over the
    block's bytes), and by bytes.count where it has not."""
    try:
        import numpy
    except ImportError:
        return buffer.count(b"\n", 0, size)
    return int(numpy.count_nonzero(numpy.frombuffer(buffer, numpy.uint8, size) == 10))


def block_lines(f, start, end):
    """The lines in bytes [start, end) of f, an unended last line among them, and whether the
    last is unended. Bytes the file no longer has (it became shorter since the blocks were
    planned) are not counted."""
    f.seek(start)
    buffer = bytearray(CHUNK)
    view = memoryview(buffer)
    lines = 0
    last = 10
    left = end - start
    while left > 0:
        got = f.readinto(view[:min(left, CHUNK)])
        if not got:
            break
        left -= got
        lines += newlines(buffer, got)
        last = buffer[got - 1]
    return lines + (last != 10), last != 10


def send_block(f, start, end, pipe, spliced=True):
    """Writes bytes [start, end) of f to the pipe: moved by the system from the file to the pipe
    where it can (the bytes never pass through the worker), read and written where it cannot.
    Stops early, with no error, when the program stops reading or the file ends; returns whether
    the program is still reading. Unless `spliced`, every byte is read and written."""
    splice = getattr(os, "splice", None) if spliced else None
    fd = f.fileno()
    position = start
    while position < end and splice is not None:
        try:
            moved = splice(fd, pipe, min(end - position, CHUNK), offset_src=position)
        except BrokenPipeError:
            return False
        except OSError:
            splice = None  # a file system that cannot splice: copy from where it stopped
            break
        if not moved:
            return True
        position += moved
    buffer = bytearray(CHUNK)
    view = memoryview(buffer)
    f.seek(position)
    while position < end:
        got = f.readinto(view[:min(end - position, CHUNK)])
        if not got:
            break
        position += got
        try:
            written = 0
            while written < got:
                written += os.write(pipe, view[written:got])
        except BrokenPipeError:
            return False
    return True


def pipe_block(f, start, end, stdin, spliced=True):
    """Writes bytes [start, end) of f to the program's standard input, with a line end after an
    unended last line, and returns the number of lines. When the program stops reading, the rest
    is still counted, not written. The lines are counted after the bytes are sent, while the
    program reads the last of them."""
    pipe = stdin.fileno()
    reading = send_block(f, start, end, pipe, spliced)
    lines, unended = block_lines(f, start, end)
    if unended and reading:
        try:
            os.write(pipe, b"\n")
        except BrokenPipeError:
            pass
    return lines


def widen(pipe):
    """Fewer switches between the worker and the program for each block: a pipe of 1 MiB
    where the system allows it."""
    try:
        fcntl.fcntl(pipe.fileno(), fcntl.F_SETPIPE_SZ, CHUNK)
    except (AttributeError, OSError):
        pass


def batch_block(path, offset, length, index, out_dir, width, veldorin, options=()):
    """Pipes the lines of one block of `path` through `veldorin batch OPTIONS` into file number
    `index` of out_dir, written whole under a temporary name first. Fails, leaving no file of
    that number, unless the program ended with status 0 after answering every line."""
    name = os.path.join(out_dir, f"{index:0{width}d}{SUFFIX}")
    part = name + ".part"
    command = [veldorin, "batch", *options]
    try:
        with open(path, "rb") as f, open(part, "wb") as out, \
                tempfile.TemporaryFile() as said:
            start, end = line_block(f, offset, length)
            if start == end:
                lines, status = 0, 0  # a block inside a longer line: nothing to check
            else:
                # The program's words on standard error go to a file, so that writing its input
                # never waits on reading them.
                run = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=out, stderr=said)
                widen(run.stdin)
                try:
                    lines = pipe_block(f, start, end, run.stdin)
                finally:
                    try:
                        run.stdin.close()
                    except BrokenPipeError:
                        pass
                    status = run.wait()
            said.seek(0)
            # The first line says why (a refused option is followed by the whole usage).
            why = said.read(1 << 16).decode("utf-8", "replace").strip().split("\n")[0]
        answered = count_lines(part)
        if status != 0 or answered != lines:
            raise RuntimeError(f"partition {index} ({path}, bytes {start} to {end}): "
                               f"{veldorin} batch ended with status {status} after answering "
                               f"{answered} of {lines} lines" + (f": {why}" if why else ""))
        os.replace(part, name)
    except BaseException:
        try:
            os.unlink(part)
        except FileNotFoundError:
            pass
        raise
    return answered


def input_paths(inputs):
    paths = []
    for pattern in inputs:
        found = sorted(glob.glob(pattern)) if glob.has_magic(pattern) else [pattern]
        if not found:
            raise FileNotFoundError(f"{pattern}: no such file")
        paths += found
    for path in paths:
        if not os.path.isfile(path):
            raise FileNotFoundError(f"{path}: not a file")
    return [os.path.abspath(p) for p in paths]


def block_bytes(blocksize, total, threads):
    if blocksize is None or blocksize == "auto":
        wanted = -(-total // max(1, threads * BLOCKS_A_THREAD))
        return min(LARGEST_BLOCK, max(SMALLEST_BLOCK, wanted))
    size = dask.utils.parse_bytes(blocksize) if isinstance(blocksize, str) else int(blocksize)
    if size < 1:
        raise ValueError(f"blocksize {blocksize}: must be at least one byte")
    return size


def batch_files(inputs, out_dir, blocksize="auto", veldorin="veldorin", options=()):
    """Checks every plat of the input files (paths or glob patterns, each pattern's files in
    sorted order) on the cluster of the current Dask client, passing `options` to each
    `veldorin batch`; returns the number of result files written. Without a blocksize ("auto"),
    the input is cut into about two blocks a worker thread, each of 1 to 256 MiB."""
    client = distributed.default_client()
    paths = input_paths(inputs)
    os.makedirs(out_dir, exist_ok=True)
    if any(name.endswith(SUFFIX) or name.endswith(SUFFIX + ".part")
           for name in os.listdir(out_dir)):
        raise FileExistsError(f"{out_dir}: already holds result files; give an empty directory")
    sizes = [os.path.getsize(p) for p in paths]
    threads = sum(client.nthreads().values()) if blocksize in (None, "auto") else 0
    size = block_bytes(blocksize, sum(sizes), threads)
    blocks = [(path, offset, min(size, length - offset))
              for path, length in zip(paths, sizes) for offset in range(0, length, size)]
    width = max(6, len(str(len(blocks) - 1)))
    out_dir = os.path.abspath(out_dir)
    options = list(options)
    # Plain tasks, not a bag: a block is read where it is piped, and never travels between
    # workers. Every one is its own, even where two blocks look alike.
    futures = client.map(batch_block, *zip(*blocks), range(len(blocks)), out_dir=out_dir,
                         width=width, veldorin=veldorin, options=options, pure=False) \
        if blocks else []
    # Every block done, written or failed, before anything is said: no file is still being
    # written when the run has ended.
    distributed.wait(futures)
    failed = [f for f in futures if f.status != "finished"]
    if failed:
        raise RuntimeError(f"{failed[0].exception()}; {len(failed)} of {len(futures)} partitions "
                           f"failed, so the result files in {out_dir} are incomplete")
    return len(futures)


def split_options(argv):
    """The recipe's own arguments, and those after `--` for `veldorin batch`."""
    if "--" in argv:
        at = argv.index("--")
        return argv[:at], argv[at + 1:]
    return argv, []


def main(argv=None):
    own, options = split_options(sys.argv[1:] if argv is None else argv)
    parser = argparse.ArgumentParser(
        description=__doc__.split("\n\n")[0],
        epilog="Options after -- go to each veldorin batch, e.g. -- --compact.")
    parser.add_argument("inputs", nargs="+", metavar="INPUT", help="JSON-lines files of plats")
    parser.add_argument("out", metavar="OUT", help="directory for the numbered result files")
    where = parser.add_mutually_exclusive_group()
    where.add_argument("--scheduler", help="address of a running Dask scheduler")
    where.add_argument("--workers", type=int, default=os.cpu_count(),
                       help="worker processes of a cluster on this machine (default: one a core)")
    parser.add_argument("--blocksize", default="auto",
                        help="input bytes a partition (default: about two partitions a worker, "
                             "each of 1 to 256 MiB)")
    parser.add_argument("--veldorin", default="veldorin", help="the program (veldorin)")
    args = parser.parse_args(own)

    def run():
        return batch_files(args.inputs, args.out, args.blocksize, args.veldorin, options)

    try:
        if args.scheduler:
            with distributed.Client(args.scheduler):
                written = run()
        else:
            # A failed partition is said once, here, not also in the workers' logs.
            with distributed.LocalCluster(n_workers=args.workers, threads_per_worker=1,
                                          processes=True, host="127.0.0.1",
                                          dashboard_address=None,
                                          silence_logs=logging.ERROR) as cluster, \
                    distributed.Client(cluster):
                written = run()
    except (OSError, RuntimeError, ValueError) as e:
        print(f"veldorin_dask: {e}", file=sys.stderr)
        return 1
    print(f"veldorin_dask: {written} result files in {args.out}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
