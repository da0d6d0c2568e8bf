#!/usr/bin/env python3
"""The start of `veldorin batch` with no input, for the benchmark table: what every run pays
before it reads a plat (loading its libraries, their constructors, the program's own), which a
run per partition under Dask or GNU parallel pays again each time. Beside it the start of the
plain Python filter on no input.

    program_start.py VELDORIN [RUNS]

Writes one JSON object: the processor time of one start in milliseconds, averaged over RUNS
starts (user and system time of the children, as a shared machine disturbs it far less than the
clock), and, where valgrind is installed, the instructions one start executes.
"""
import json
import os
import resource
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def cpu_ms(command, runs):
    """Mean processor milliseconds of `command` run `runs` times on empty input."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    for _ in range(runs):
        subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    used = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return used * 1000 / runs


def instructions(command):
    """The instructions one run executes, counted by callgrind; None without valgrind."""
    if not shutil.which("valgrind"):
        return None
    result = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] +
                            command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, check=False)
    for line in result.stderr.splitlines():
        if "Collected :" in line:
            return int(line.split(":")[-1].strip())
    return None


def main():
    veldorin = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    program = [veldorin, "batch"]
    python = ["/usr/bin/python3", "-B", os.path.join(HERE, "batch_baseline.py")]
    # One start of each first, so that neither pays for reading its files from the disk.
    cpu_ms(program, 1)
    cpu_ms(python, 1)
    json.dump({"runs": runs, "cpu_ms": cpu_ms(program, runs),
               "instructions": instructions(program),
               "python_cpu_ms": cpu_ms(python, max(runs // 4, 1)),
               "load": open("/proc/loadavg").read().split()[:3]}, sys.stdout)
    print()


if __name__ == "__main__":
    main()
