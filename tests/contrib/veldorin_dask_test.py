#!/usr/bin/env python3
"""The Dask recipe on a real cluster: a distributed LocalCluster of several worker processes on
127.0.0.1 runs `veldorin batch` over the blocks of a few files of plats, and the numbered result
files, joined, must be line for line what one plain `veldorin batch` writes, with the same
options.

    veldorin_dask_test.py VELDORIN
"""
import glob
import json
import logging
import os
import random
import subprocess
import sys
import tempfile
import unittest
from unittest import mock

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "contrib", "dask"))
import veldorin_dask  # noqa: E402

VELDORIN = None
RECIPE = veldorin_dask.__file__


def course(rng, seconds):
    text = "%s%02d%02d" % (rng.choice("NS"), rng.randrange(90), rng.randrange(60))
    if seconds:
        text += "%02d" % rng.randrange(60)
    return text + "%s%d.%02d" % (rng.choice("EW"), rng.randrange(1, 1000), rng.randrange(100))


def plat_lines(rng, count):
    """Plats as users send them, and the lines that are not plats at all."""
    odd = [
        b'{"id": "lot 7", "angles": "minutes", "units": "feet", "courses": ["N4530E200", '
        b'"S4430E180", "N9000W141.5"], "arc_area": 0}',
        b'{"id": 2, "units": "chains", "courses": ["N0000E10", "N9000E10", "S0000E10"]}',
        b'{"id": "arc", "courses": ["N9000W141.421", "N2230E26.105A", "N3730E26.105A", '
        b'"N5230E26.105A", "N6730E26.105A", "N4500E100.000C", "S4500E100"], "arc_area": 905.86}',
        b'{"id": "lot \xc3\xa9\xe2\x80\xa8", "courses": ["N0000E1"], "blunders": true}',
        b'{"id": "bad \xff\xfe bytes", "courses": ["N0000E1"]}',
        b'{"id": "carriage", "courses": ["N0000E1"]}\r',
        b'{"id": "lone \r return", "courses": []}',
        b"not json",
        b"",
        b'{"id": 5, "courses": ["Q"]}',
        b'{"id": 6, "top": 0, "blunders": true, "courses": ["N0000E1", "N9000E1"]}',
        b'{"id": "adjusted", "adjust": "least-squares", "courses": ["N0000E500.00", '
        b'"N9000E500.00", "S0000E500.04", "N9000W500.03"]}',
    ]
    lines = []
    for i in range(count):
        if i % 40 == 0:
            lines.append(odd[(i // 40) % len(odd)])
            continue
        seconds = i % 3 == 0
        plat = {"id": "plat %d" % i, "courses": [course(rng, seconds)
                                                 for _ in range(rng.randrange(4, 13))]}
        if i % 2:
            plat["angles"] = "seconds" if seconds else "minutes"
        lines.append(json.dumps(plat).encode())
    # One long plat, longer than a partition.
    lines.append(json.dumps({"id": "long", "courses": [course(rng, False)
                                                       for _ in range(3000)]}).encode())
    return lines


def read(path):
    with open(path, "rb") as f:
        return f.read()


class BlockToProgram(unittest.TestCase):
    """A block's bytes reach the program whole, however they travel (moved by the system from
    the file to the pipe, or read and written), and are counted the same with numpy or
    without."""

    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.addCleanup(self.scratch.cleanup)

    def piped(self, content, start, end, spliced, command=("cat",)):
        path = os.path.join(self.scratch.name, "in.jsonl")
        with open(path, "wb") as f:
            f.write(content)
        with open(path, "rb") as f, tempfile.TemporaryFile(dir=self.scratch.name) as got:
            run = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=got)
            veldorin_dask.widen(run.stdin)
            lines = veldorin_dask.pipe_block(f, start, end, run.stdin, spliced=spliced)
            run.stdin.close()
            run.wait()
            got.seek(0)
            return lines, got.read()

    def test_every_byte_of_the_block_and_its_lines(self):
        chunk = veldorin_dask.CHUNK
        long_line = b"x" * (chunk + 5) + b"\n"
        cases = (
            # content, start, end, lines, what the program reads
            (b"a\nbb\nccc\n", 2, 9, 2, b"bb\nccc\n"),
            (b"a\nbb\nccc", 2, 8, 2, b"bb\nccc\n"),  # an unended last line gets its end
            (b"a\n\n\nb\n", 0, 6, 4, b"a\n\n\nb\n"),  # empty lines are lines
            (b"a\nbb\n", 0, 100, 2, b"a\nbb\n"),  # the file became shorter than planned
            (long_line * 2 + b"tail", 0, 2 * len(long_line) + 4, 3, long_line * 2 + b"tail\n"),
        )
        for numpy_here in (True, False):
            hidden = {} if numpy_here else {"numpy": None}  # None: `import numpy` fails
            with mock.patch.dict(sys.modules, hidden):
                for spliced in (True, False):
                    for content, start, end, lines, read in cases:
                        with self.subTest(numpy=numpy_here, spliced=spliced, content=content[:12],
                                          start=start, end=end):
                            self.assertEqual(self.piped(content, start, end, spliced),
                                             (lines, read))

    def test_a_program_that_stops_reading_still_has_every_line_counted(self):
        content = b"line\n" * (veldorin_dask.CHUNK // 2)
        for spliced in (True, False):
            with self.subTest(spliced=spliced):
                self.assertEqual(self.piped(content, 0, len(content), spliced, ("true",)),
                                 (veldorin_dask.CHUNK // 2, b""))


class DaskRecipe(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        from distributed import Client, LocalCluster
        cls.cluster = LocalCluster(n_workers=3, threads_per_worker=1, processes=True,
                                   host="127.0.0.1", dashboard_address=None,
                                   silence_logs=logging.ERROR)
        cls.client = Client(cls.cluster)
        cls.scratch = tempfile.TemporaryDirectory()
        rng = random.Random(26)
        cls.inputs = []
        # An empty file yields no block; the last line of the last file has no line end.
        for name, count in (("a.jsonl", 700), ("b.jsonl", 5), ("c.jsonl", 0), ("d.jsonl", 1200)):
            path = os.path.join(cls.scratch.name, name)
            with open(path, "wb") as f:
                f.write(b"\n".join(plat_lines(rng, count)) if count else b"")
                if name != "d.jsonl" and count:
                    f.write(b"\n")
            cls.inputs.append(path)
        cls.joined = b"".join(read(p) for p in cls.inputs)
        cls.expected = cls.plain_run([])
        cls.expected_compact = cls.plain_run(["--compact"])

    @classmethod
    def plain_run(cls, options, joined=None):
        plain = subprocess.run([VELDORIN, "batch"] + options,
                               input=cls.joined if joined is None else joined,
                               stdout=subprocess.PIPE, check=True)
        return plain.stdout.split(b"\n")

    @classmethod
    def tearDownClass(cls):
        cls.client.close()
        cls.cluster.close()
        cls.scratch.cleanup()

    def out_dir(self):
        return tempfile.mkdtemp(dir=self.scratch.name)

    def assertJoinedOutputIsThePlainRun(self, out, expected=None):
        expected = self.expected if expected is None else expected
        files = sorted(glob.glob(os.path.join(out, "*.jsonl")))
        self.assertEqual(len(os.listdir(out)), len(files), "only result files")
        joined = b"".join(read(f) for f in files).split(b"\n")
        self.assertEqual(len(joined), len(expected))
        for i, (got, want) in enumerate(zip(joined, expected)):
            self.assertEqual(got, want, "line %d" % (i + 1))
        return files

    def fake_veldorin(self, script):
        fake = os.path.join(self.out_dir(), "fake-veldorin")
        with open(fake, "w") as f:
            f.write("#!/bin/sh\n" + script + "\n")
        os.chmod(fake, 0o755)
        return fake

    def test_joined_partitions_are_one_plain_run(self):
        for options, expected in (([], self.expected), (["--compact"], self.expected_compact)):
            out = self.out_dir()
            written = veldorin_dask.batch_files(
                [os.path.join(self.scratch.name, "[a-d].jsonl")], out, blocksize="16KiB",
                veldorin=VELDORIN, options=options)
            files = self.assertJoinedOutputIsThePlainRun(out, expected)
            self.assertEqual(len(files), written)
            self.assertGreater(written, 10)  # several blocks a file, spread over the workers
            self.assertEqual(os.path.basename(files[0]), "000000.jsonl")

    def test_blocks_planned_at_line_starts(self):
        # Lines of 8 bytes: with blocks of 8 and 16 every block is planned where a line starts,
        # and with 5 inside one; each line must still be answered once.
        lines = b"".join(b"line %02d\n" % i for i in range(12))
        path = os.path.join(self.out_dir(), "even.jsonl")
        with open(path, "wb") as f:
            f.write(lines)
        expected = self.plain_run([], lines)
        for blocksize in (8, 16, 5):
            out = self.out_dir()
            written = veldorin_dask.batch_files([path], out, blocksize=blocksize,
                                                veldorin=VELDORIN)
            self.assertEqual(written, -(-len(lines) // blocksize))
            self.assertJoinedOutputIsThePlainRun(out, expected)

    def test_the_command_line_on_a_running_cluster(self):
        # The default blocks, and the options after -- passed to every veldorin batch.
        out = self.out_dir()
        run = subprocess.run([sys.executable, RECIPE, "--scheduler", self.cluster.scheduler_address,
                              "--veldorin", VELDORIN] + self.inputs + [out, "--", "--compact"],
                             stderr=subprocess.PIPE, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        files = self.assertJoinedOutputIsThePlainRun(out, self.expected_compact)
        self.assertIn("%d result files in %s" % (len(files), out), run.stderr)

    def test_one_failed_partition_fails_the_run(self):
        # Only the block holding one plat fails; the others are written whole, and the failed
        # one leaves no file under any name.
        fake = self.fake_veldorin(
            't=$(mktemp); cat >"$t"; if grep -q \'"id": "plat 1100"\' "$t"; then '
            'rm -f "$t"; echo "refused plat 1100" >&2; exit 3; fi; '
            'exec "%s" "$@" <"$t"' % VELDORIN)
        out = self.out_dir()
        with self.assertRaises(RuntimeError) as caught:
            veldorin_dask.batch_files(self.inputs, out, blocksize="64KiB", veldorin=fake,
                                      options=["--compact"])
        said = str(caught.exception)
        self.assertRegex(said, r"^partition (\d+) \(.*d\.jsonl, bytes \d+ to \d+\): .* batch "
                               r"ended with status 3 after answering 0 of \d+ lines: refused "
                               r"plat 1100; 1 of (\d+) partitions failed, so the result files "
                               r"in .* are incomplete$")
        failed = int(said.split()[1])
        names = sorted(os.listdir(out))
        self.assertNotIn("%06d.jsonl" % failed, names)
        self.assertEqual(len(names), int(said.split(" of ")[-1].split()[0]) - 1)
        self.assertTrue(all(n.endswith(".jsonl") for n in names), names)

    def test_a_lost_line_is_a_failure(self):
        cases = (
            ("head -n 3", "ended with status 0 after answering 3 of"),
            ('echo "cannot write" >&2; exit 2', "ended with status 2 after answering 0 of"),
            ('exec "%s" "$@"' % VELDORIN, "ended with status 2 after answering 0 of 2 lines: "
                                          "veldorin: The following argument was not expected: "
                                          "--no-such-option; 1 of 1 partitions failed"),
        )
        for script, said in cases:
            fake = self.fake_veldorin(script)
            options = ["--no-such-option"] if "exec" in script else []
            inputs = self.inputs if not options else [self.out_dir() + "/two.jsonl"]
            if options:
                with open(inputs[0], "wb") as f:
                    f.write(b"{}\n{}\n")
            out = self.out_dir()
            with self.assertRaises(RuntimeError) as caught:
                veldorin_dask.batch_files(inputs, out, blocksize="64KiB", veldorin=fake,
                                          options=options)
            self.assertIn(said, str(caught.exception))
            self.assertIn("are incomplete", str(caught.exception))
            # No partial file under any name.
            self.assertEqual([n for n in os.listdir(out) if n.endswith(".part")], [])
            run = subprocess.run([sys.executable, RECIPE, "--scheduler",
                                  self.cluster.scheduler_address, "--veldorin", fake] +
                                 inputs + [self.out_dir(), "--"] + options,
                                 stderr=subprocess.PIPE, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn(said, run.stderr)

    def test_refusals(self):
        out = self.out_dir()
        open(os.path.join(out, "000000.jsonl"), "w").close()
        with self.assertRaises(FileExistsError):
            veldorin_dask.batch_files(self.inputs, out, veldorin=VELDORIN)
        for missing in ("nothing-*.jsonl", "none.jsonl"):
            with self.assertRaises(FileNotFoundError):
                veldorin_dask.batch_files([os.path.join(self.scratch.name, missing)],
                                          self.out_dir(), veldorin=VELDORIN)


if __name__ == "__main__":
    VELDORIN = os.path.abspath(sys.argv.pop(1))
    unittest.main()
