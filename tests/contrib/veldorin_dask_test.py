#!/usr/bin/env python3
"""The Dask recipe on a real cluster: a distributed LocalCluster of several worker processes on
127.0.0.1 runs `veldorin batch` over the partitions of a few files of plats, and the numbered
result files, joined, must be line for line what one plain `veldorin batch` writes.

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
        for name, count in (("a.jsonl", 700), ("b.jsonl", 5), ("c.jsonl", 1200)):
            path = os.path.join(cls.scratch.name, name)
            with open(path, "wb") as f:
                f.write(b"".join(line + b"\n" for line in plat_lines(rng, count)))
            cls.inputs.append(path)
        joined = b"".join(read(p) for p in cls.inputs)
        plain = subprocess.run([VELDORIN, "batch"], input=joined, stdout=subprocess.PIPE,
                               check=True)
        cls.expected = plain.stdout.split(b"\n")

    @classmethod
    def tearDownClass(cls):
        cls.client.close()
        cls.cluster.close()
        cls.scratch.cleanup()

    def out_dir(self):
        return tempfile.mkdtemp(dir=self.scratch.name)

    def assertJoinedOutputIsThePlainRun(self, out):
        files = sorted(glob.glob(os.path.join(out, "*.jsonl")))
        self.assertEqual(len(os.listdir(out)), len(files), "only result files")
        joined = b"".join(read(f) for f in files).split(b"\n")
        self.assertEqual(len(joined), len(self.expected))
        for i, (got, want) in enumerate(zip(joined, self.expected)):
            self.assertEqual(got, want, "line %d" % (i + 1))
        return files

    def test_joined_partitions_are_one_plain_run(self):
        out = self.out_dir()
        written = veldorin_dask.batch_files([os.path.join(self.scratch.name, "[abc].jsonl")],
                                            out, blocksize="16KiB", veldorin=VELDORIN)
        files = self.assertJoinedOutputIsThePlainRun(out)
        self.assertEqual(len(files), written)
        self.assertGreater(written, 10)  # several partitions a file, spread over the workers
        self.assertEqual(os.path.basename(files[0]), "000000.jsonl")

    def test_the_command_line_on_a_running_cluster(self):
        out = self.out_dir()
        run = subprocess.run([sys.executable, RECIPE, "--scheduler", self.cluster.scheduler_address,
                              "--veldorin", VELDORIN, "--blocksize", "64KiB"] + self.inputs +
                             [out], stderr=subprocess.PIPE, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        files = self.assertJoinedOutputIsThePlainRun(out)
        self.assertIn("%d result files in %s" % (len(files), out), run.stderr)

    def test_a_lost_line_is_a_failure(self):
        cases = (
            ("head -n 3", "ended with status 0 after answering 3 of"),
            ('echo "cannot write" >&2; exit 2', "ended with status 2 after answering 0 of"),
        )
        for script, said in cases:
            fake = os.path.join(self.out_dir(), "fake-veldorin")
            with open(fake, "w") as f:
                f.write("#!/bin/sh\n" + script + "\n")
            os.chmod(fake, 0o755)
            out = self.out_dir()
            with self.assertRaises(RuntimeError) as caught:
                veldorin_dask.batch_files(self.inputs, out, blocksize="64KiB", veldorin=fake)
            self.assertIn(said, str(caught.exception))
            self.assertIn("are incomplete", str(caught.exception))
            # No partial file under any name.
            self.assertEqual([n for n in os.listdir(out) if n.endswith(".part")], [])
            run = subprocess.run([sys.executable, RECIPE, "--scheduler",
                                  self.cluster.scheduler_address, "--veldorin", fake] +
                                 self.inputs + [self.out_dir()], stderr=subprocess.PIPE,
                                 text=True)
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
