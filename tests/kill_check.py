#!/usr/bin/env python3
"""Kills real kova runs and real kovaip stores with SIGKILL at random moments and checks the
files each leaves: every file old, new or absent, never torn; kova's listing, mesh and nodal
values files never an old one beside a new one; kovaip's NAME.ANA absent or the one that
belongs to the NAME.MOD beside it. The run after the kills removes what they left behind.
Given KOVAVTK, it kills kovavtk runs too: NAME.vtu is always the old file or the new one, whole.

usage: kill_check.py KOVA KOVAIP SOURCE_DIR WORK_DIR [KILLS [KOVAVTK]]
(KOVA_KILL_SEED repeats a run)
"""
import os
import random
import shutil
import signal
import statistics
import subprocess
import sys
import time

KOVA, KOVAIP, SOURCE, WORK = sys.argv[1:5]
KILLS = int(sys.argv[5]) if len(sys.argv) > 5 else 100
KOVAVTK = sys.argv[6] if len(sys.argv) > 6 else None
SEED = int(os.environ.get("KOVA_KILL_SEED", random.randrange(1 << 30)))
STORES = 40  # stores in one kovaip run
RESULTS = ["PLATE.LST", "PLATE.MSH", "PLATE.NVL"]
faults = []


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def fresh(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


def leftovers(folder):
    """Temporaries and lock files: what only a killed run may leave."""
    return sorted(name for name in os.listdir(folder)
                  if "KOVATMP" in name.upper() or "KOVALOCK" in name.upper())


def timed(command, folder, env=None):
    start = time.perf_counter()
    status = subprocess.run(command, cwd=folder, env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
    return status, time.perf_counter() - start


def kill_at(command, folder, delay, env=None):
    """Starts the program and kills it `delay` seconds later, unless it has ended by then."""
    process = subprocess.Popen(command, cwd=folder, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(delay)
    process.send_signal(signal.SIGKILL)
    return process.wait() == -signal.SIGKILL


class Moments:
    """Kill moments: half of them over the whole run, the other half between the latest kill
    that left every file as it was and the earliest that found the run ended, where the files
    are put in place."""

    def __init__(self, duration, rng):
        self.rng, self.duration = rng, duration
        self.unchanged, self.ended = 0.0, 1.1 * duration

    def next(self, k):
        if k % 2 == 0 or self.ended <= self.unchanged:
            return self.rng.uniform(0, 1.1 * self.duration)
        margin = 0.05 * self.duration
        return self.rng.uniform(max(0.0, self.unchanged - margin), self.ended + margin)

    def left(self, delay, unchanged, ended):
        if unchanged:
            self.unchanged = max(self.unchanged, delay)
        if ended:
            self.ended = min(self.ended, delay)


def state(content, old, new):
    """A file's content as "old", "new", "-" (absent) or "torn"."""
    return "-" if content is None else "old" if content == old else "new" if content == new \
        else "torn"


def kill_runs(command, folder, prepare, left, runs, rng):
    """Times `runs` whole runs of `command` in `folder`, then kills KILLS runs of it, each after
    `prepare`; `left` tells the state of each file a run leaves. Returns the median time of a
    whole run and, per kill, its moment, whether the run was still going, and what it left."""
    durations = []
    for _ in range(runs):
        prepare()
        durations.append(timed(command, folder)[1])
    duration = statistics.median(durations)
    moments = Moments(duration, rng)
    outcomes = []
    for k in range(KILLS):
        delay = moments.next(k)
        prepare()
        killed = kill_at(command, folder, delay)
        files = left()
        moments.left(delay, all(f == "old" for f in files), all(f == "new" for f in files))
        outcomes.append((delay, killed, files))
    return duration, outcomes


# --- kova -----------------------------------------------------------------------------------

def kova_check(rng):
    plate = read(os.path.join(SOURCE, "examples", "PLATE.ANA"))
    # The new run's model: its own title and a softer material, so that every file differs.
    newer = plate.replace(b"TITLE:", b"TITLE: NEW", 1).replace(b"2.00000E+05", b"1.00000E+05")
    assert newer.count(b"TITLE: NEW") == 1 and newer != plate
    old, new = {}, {}
    for model, files, name in ((plate, old, "old"), (newer, new, "new")):
        folder = fresh(os.path.join(WORK, "kova-" + name))
        with open(os.path.join(folder, "PLATE.ANA"), "wb") as f:
            f.write(model)
        assert timed([KOVA, "PLATE"], folder)[0] == 0, "kova fails on the " + name + " model"
        files.update({r: read(os.path.join(folder, r)) for r in RESULTS})
    assert all(old[r] != new[r] for r in RESULTS)

    folder = os.path.join(WORK, "kova")

    def prepare():
        fresh(folder)
        for r in RESULTS:
            with open(os.path.join(folder, r), "wb") as f:
                f.write(old[r])
        with open(os.path.join(folder, "PLATE.ANA"), "wb") as f:
            f.write(newer)

    def left():
        return [state(read(os.path.join(folder, r)), old[r], new[r]) for r in RESULTS]

    duration, outcomes = kill_runs([KOVA, "PLATE"], folder, prepare, left, 7, rng)
    seen = {}
    for delay, killed, state_left in outcomes:
        text = " ".join(state_left)
        seen[text] = seen.get(text, 0) + 1
        if "torn" in state_left or ("old" in state_left and "new" in state_left):
            faults.append("kova killed after %.2f ms left %s (LST MSH NVL)" % (delay * 1e3, text))
        if not killed and text != "new new new":
            faults.append("kova ended by itself and left " + text)
    # The next run clears what the killed ones left.
    status = timed([KOVA, "PLATE"], folder)[0]
    if status != 0 or leftovers(folder) or any(read(os.path.join(folder, r)) != new[r]
                                               for r in RESULTS):
        faults.append("the run after the kills left %s, status %d" % (leftovers(folder), status))
    print("kova: %d kills over %.2f ms runs; files left (LST MSH NVL): %s"
          % (KILLS, duration * 1e3, ", ".join("%s x%d" % kv for kv in sorted(seen.items()))))


# --- kovaip ---------------------------------------------------------------------------------

def title(version):
    return b"TITLE: V%02d" % version


def store_script(path, versions):
    """A script that stores TUTOR once for each version, each with its own title."""
    lines = []
    for v in versions:
        lines += ["key F4", "line V%02d" % v, "key F1", "key F2", "line tutor", "line y",
                  "key Space", "key Space"]
    lines += ["key F7", "line y"]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def kovaip_check(rng):
    # The tutorial model, built by keys and stored as TUTOR.MOD and TUTOR.ANA, titled V00.
    prep = fresh(os.path.join(WORK, "kovaip-model"))
    with open(os.path.join(SOURCE, "docs", "figures", "tutorial-model.kvs")) as f:
        tutorial = [line for line in f.read().splitlines() if not line.startswith("snapshot")]
    tutorial = ["line V00" if line.startswith("line TUTORIAL") else line for line in tutorial]
    with open(os.path.join(prep, "model.kvs"), "w") as f:
        f.write("\n".join(tutorial) + "\n")
    env = dict(os.environ, KOVA_SCRIPT="model.kvs")
    assert timed([KOVAIP], prep, env)[0] == 0, "kovaip cannot build the tutorial model"
    model, analysis = (read(os.path.join(prep, n)) for n in ("TUTOR.MOD", "TUTOR.ANA"))
    assert model[1:11] == title(0) and analysis.startswith(title(0) + b"\n")

    # The files of each version: the title is the only difference.
    def pair(version):
        return (model[:1] + title(version) + model[11:],
                title(version) + analysis[len(title(0)):])

    folder = os.path.join(WORK, "kovaip")
    env = dict(os.environ, KOVA_SCRIPT=os.path.join(WORK, "stores.kvs"))
    store_script(env["KOVA_SCRIPT"], range(1, STORES + 1))

    def prepare():
        fresh(folder)
        for name, content in zip(("TUTOR.MOD", "TUTOR.ANA"), pair(0)):
            with open(os.path.join(folder, name), "wb") as f:
                f.write(content)

    durations = []
    for _ in range(3):
        prepare()
        status, seconds = timed([KOVAIP, "TUTOR"], folder, env)
        assert status == 0, "the stores end with status %d" % status
        durations.append(seconds)
    if pair(STORES) != (read(os.path.join(folder, "TUTOR.MOD")),
                        read(os.path.join(folder, "TUTOR.ANA"))):
        faults.append("the stores do not leave the files of the last store")
    duration = statistics.median(durations)
    counts = {"old pair": 0, "new pair": 0, "no NAME.ANA": 0, "temporaries left": 0}
    moments = Moments(duration, rng)
    for k in range(KILLS):
        delay = moments.next(k)
        prepare()
        kill_at([KOVAIP, "TUTOR"], folder, delay, env)
        mod, ana = (read(os.path.join(folder, n)) for n in ("TUTOR.MOD", "TUTOR.ANA"))
        version = int(mod[9:11]) if mod and mod[1:9] == b"TITLE: V" else -1
        if version < 0 or mod != pair(version)[0]:
            faults.append("a killed store left TUTOR.MOD torn (%s bytes)" % (mod and len(mod)))
            continue
        moments.left(delay, version == 0 and ana == pair(0)[1], version == STORES)
        if ana is None:
            counts["no NAME.ANA"] += 1
        elif ana != pair(version)[1]:
            faults.append("a killed store left TUTOR.ANA %r beside the TUTOR.MOD of V%02d"
                          % (ana[:10], version))
        else:
            counts["old pair" if version == 0 else "new pair"] += 1
        counts["temporaries left"] += bool(leftovers(folder))
    # The next store clears what the killed ones left.
    store_script(os.path.join(WORK, "once.kvs"), [STORES + 1])
    status = timed([KOVAIP, "TUTOR"], folder,
                   dict(os.environ, KOVA_SCRIPT=os.path.join(WORK, "once.kvs")))[0]
    if status != 0 or leftovers(folder) or read(os.path.join(folder, "TUTOR.ANA")) != pair(
            STORES + 1)[1]:
        faults.append("the store after the kills left %s, status %d" % (leftovers(folder), status))
    print("kovaip: %d kills over %.1f ms runs of %d stores; %s"
          % (KILLS, duration * 1e3, STORES, ", ".join("%s %d" % kv for kv in counts.items())))


# --- kovavtk --------------------------------------------------------------------------------

def strip_model(columns, rows):
    """A plane stress strip of quadrilaterals clamped at x = 0 and loaded at its free end."""
    def node(i, j):
        return i * (rows + 1) + j + 1
    lines = ["TITLE: STRIP", "%d 1 1" % ((columns + 1) * (rows + 1))]
    lines += ["%d %s 1 %d %d 0 0" % (node(i, j), "1 1" if i == 0 else "0 0", i, j)
              for i in range(columns + 1) for j in range(rows + 1)]
    lines += ["0", "1 1", "%d 2 -10" % node(columns, rows), "3 %d 1" % (columns * rows),
              "1 1000 0.3"]
    lines += ["%d %d %d %d %d 1 0" % (i * rows + j + 1, node(i, j), node(i + 1, j),
                                      node(i + 1, j + 1), node(i, j + 1))
              for i in range(columns) for j in range(rows)]
    return "\n".join(lines) + "\n"


def kovavtk_check(rng):
    # The old NAME.vtu is that of the plate, the new one that of a strip with more nodes.
    folder = fresh(os.path.join(WORK, "kovavtk-results"))
    with open(os.path.join(folder, "PLATE.ANA"), "w") as f:
        f.write(strip_model(100, 20))
    assert timed([KOVA, "--pool", "auto", "PLATE"], folder)[0] == 0, "kova fails on the strip"
    assert timed([KOVAVTK, "PLATE"], folder)[0] == 0, "kovavtk fails on the strip"
    new = read(os.path.join(folder, "PLATE.vtu"))
    old_folder = os.path.join(WORK, "kova-old")
    assert timed([KOVAVTK, "PLATE"], old_folder)[0] == 0, "kovavtk fails on the plate"
    old = read(os.path.join(old_folder, "PLATE.vtu"))
    assert old != new

    def prepare():
        with open(os.path.join(folder, "PLATE.vtu"), "wb") as f:
            f.write(old)

    def left():
        return [state(read(os.path.join(folder, "PLATE.vtu")), old, new)]

    duration, outcomes = kill_runs([KOVAVTK, "PLATE"], folder, prepare, left, 5, rng)
    seen = {}
    for delay, killed, (state_left,) in outcomes:
        seen[state_left] = seen.get(state_left, 0) + 1
        if state_left not in ("old", "new"):
            faults.append("kovavtk killed after %.2f ms left PLATE.vtu %s"
                          % (delay * 1e3, state_left))
        if not killed and state_left != "new":
            faults.append("kovavtk ended by itself and left PLATE.vtu " + state_left)
    status = timed([KOVAVTK, "PLATE"], folder)[0]
    if status != 0 or leftovers(folder) or read(os.path.join(folder, "PLATE.vtu")) != new:
        faults.append("the kovavtk run after the kills left %s, status %d"
                      % (leftovers(folder), status))
    print("kovavtk: %d kills over %.2f ms runs; PLATE.vtu left: %s"
          % (KILLS, duration * 1e3, ", ".join("%s x%d" % kv for kv in sorted(seen.items()))))


def main():
    rng = random.Random(SEED)
    fresh(WORK)
    kova_check(rng)
    kovaip_check(rng)
    if KOVAVTK:
        kovavtk_check(rng)
    for fault in faults[:20]:
        print("FAULT: " + fault)
    if faults:
        print("%d faults; KOVA_KILL_SEED=%d repeats the moments" % (len(faults), SEED))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
