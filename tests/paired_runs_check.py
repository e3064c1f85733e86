#!/usr/bin/env python3
"""Starts pairs of real kova runs on one model name in one folder at once, the second a moment
after the first, and checks each pair: both runs end normally and say "RESULTS IN", and the
listing, mesh and nodal values files they leave are complete (those of a run on its own), with
no temporary and no lock file left behind. One of the two names the model in another case and
with its extension, as a user may.

usage: paired_runs_check.py KOVA WORK_DIR [PAIRS]
"""
import os
import pathlib
import random
import shutil
import subprocess
import sys
import time

KOVA, WORK = sys.argv[1:3]
PAIRS = int(sys.argv[3]) if len(sys.argv) > 3 else 30
RESULTS = ["CANTILEVER.LST", "CANTILEVER.MSH", "CANTILEVER.NVL"]


def cantilever(columns, rows):
    """A plane stress strip of quadrilaterals, clamped at x = 0, a load at its free end."""
    def node(i, j):
        return i * (rows + 1) + j + 1
    lines = ["TITLE: CANTILEVER FOR PAIRED RUNS", "%d 1 1" % ((columns + 1) * (rows + 1))]
    for i in range(columns + 1):
        for j in range(rows + 1):
            fixed = "1 1" if i == 0 else "0 0"
            lines.append("%d %s 1 %d %d 0 0" % (node(i, j), fixed, i, j))
    lines += ["0", "1 1", "%d 2 -10" % node(columns, rows), "3 %d 1" % (columns * rows),
              "1 1000 0.3"]
    element = 0
    for i in range(columns):
        for j in range(rows):
            element += 1
            lines.append("%d %d %d %d %d 1 0" % (element, node(i, j), node(i + 1, j),
                                                 node(i + 1, j + 1), node(i, j + 1)))
    return "\n".join(lines) + "\n"


def run(folder, name):
    return subprocess.Popen([KOVA, "--pool", "auto", name], cwd=folder, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)


def read(path):
    return pathlib.Path(path).read_bytes() if os.path.exists(path) else None


def main():
    rng = random.Random(25)
    shutil.rmtree(WORK, ignore_errors=True)
    alone, folder = os.path.join(WORK, "alone"), os.path.join(WORK, "pairs")
    os.makedirs(alone)
    os.makedirs(folder)
    model = cantilever(120, 4)
    for place in (alone, folder):
        with open(os.path.join(place, "CANTILEVER.ANA"), "w") as f:
            f.write(model)
    start = time.perf_counter()
    lone = run(alone, "CANTILEVER")
    out = lone.communicate()[0].decode()
    duration = time.perf_counter() - start
    assert lone.returncode == 0 and "RESULTS IN" in out, out
    expected = {name: read(os.path.join(alone, name)) for name in RESULTS}

    faults, waited = [], 0
    for pair in range(PAIRS):
        first = run(folder, "CANTILEVER")
        time.sleep(rng.uniform(0, 0.5 * duration))
        second = run(folder, "cantilever.ana")
        for which, process in (("first", first), ("second", second)):
            out = process.communicate()[0].decode()
            waited += "WAITING FOR ANOTHER RUN" in out
            if process.returncode != 0 or "RESULTS IN" not in out:
                faults.append("pair %d: the %s run ended with status %d:\n%s"
                              % (pair, which, process.returncode, out[-400:]))
        for name in RESULTS:
            if read(os.path.join(folder, name)) != expected[name]:
                faults.append("pair %d: %s is %s" % (pair, name, "missing"
                              if read(os.path.join(folder, name)) is None else "not complete"))
        left = sorted(name for name in os.listdir(folder)
                      if "KOVATMP" in name or "KOVALOCK" in name)
        if left:
            faults.append("pair %d: left behind: %s" % (pair, ", ".join(left)))

    print("paired runs: %d pairs of %.0f ms runs, the second run waited in %d"
          % (PAIRS, 1000 * duration, waited))
    for fault in faults:
        print("FAULT " + fault)
    print("%d passed, %d failed" % (PAIRS - len({f.split(":")[0] for f in faults}),
                                    len({f.split(":")[0] for f in faults})))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
