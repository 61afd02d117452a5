"""Plays a child's first sessions through the game binary and checks each run.

    python3 tests/wholeroad/wholeroad.py --binary build/dev/dinomath --size 1280x720 --work DIR

One fresh data folder (DIR/data) for all runs, in order. Each run plays its
committed script (tests/wholeroad/<run><tag>.jsonl) headless and must:
exit 0; enter exactly its scenes, in order (the "scene: NAME" lines); leave
the progress store (DIR/data/prefs.sqlite3) holding its keys with their
values (the report's run: and no other key changed); and log no error,
warning, assert or exception line besides the advert feed's offline
warning (the feed asks a closed local port, so every run is offline the
same way). The report's run keeps a frame of the report (DIR/5_report.png). First the scripts are written again from the
scene and level files into DIR/scripts and must match the committed ones.
"""
import argparse
import filecmp
import os
import re
import shutil
import sqlite3
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OFFLINE_FEED = "http://127.0.0.1:9/"

FRONT = ["splash", "logo", "title"]

# name: (seconds of play, scenes entered in order, store keys after the run)
FULL_ROAD = [
    ("1_tutorial", 53, FRONT + ["Loading", "teach", "Loading", "selectgame"],
     {"EnterGameNum": 1, "MachineLock15": 1, "FreedomPlayerMachineName": "machinecar_15"}),
    ("2_islands", 312,
     FRONT + ["Loading", "selectgame", "Loading", "selectlevel"]
     + ["Loading", "boxlevel_1", "machineassemble_1", "Loading", "selectlevel"] * 4,
     {"EnterGameNum": 2, "BoxSceneTheme": 1, "BoxThemeLevel": 4, "AddMaxThemeLevel1": 0,
      # back from level 4 the walk opens 6: the battle node 5 and the level after it
      "MaxBoxThemeLevel1": 6, "MachineLock15": 1}),
    ("3_battle", 80, FRONT + ["Loading", "selectgame", "Loading", "selectlevel", "Loading", "pkscene_1",
                              "Loading", "selectlevel"],
     # eight questions, all answered right, under island 1's and its level 5's sums
     {"BoxThemeLevel": 5, "MaxBoxThemeLevel1": 6, "BasicAllTopicCount1": 8, "BasicRightTopicCount1": 8,
      "BasicDetailAllTopicCount1-5": 8, "BasicDetailRightTopicCount1-5": 8, "BasicBoolIsPlay1": 1}),
    ("4_arena", 128, FRONT + ["Loading", "selectgame", "Loading", "selectmachine", "Loading", "pkscenefreedom_4",
                              "Loading", "selectmachine", "Loading", "selectgame", "Loading", "carport",
                              "selectgame"],
     # the picked car; one match of twelve right answers; three rounds won, three spare parts
     # towards car 16 (of ten: no gift box yet); the garage has unveiled cars 1 to 15
     dict({"FreedomPlayerMachineName": "machinecar_4", "FreedomPKNumber": 1, "FreedomAllTopicCount": 12,
           "FreedomRightTopicCount": 12, "FreedomAllAccuracy": 100, "FreedomOnceAccuracy1": 100,
           "MachinePartNumber16": 3, "MachineLock16": None},
          **{f"MachineLock{n}": 2 for n in range(1, 16)})),
    ("5_report", 27, FRONT + ["Loading", "selectgame", "Loading", "report", "selectgame"],
     # the report reads island 1's sums and the arena's figures and writes nothing but the
     # new-results flag it clears (what it shows: wholeroad's 5_report.png, see docs/testing.md)
     {"BasicBoolIsPlay1": 0, "BasicAllTopicCount1": 8, "BasicRightTopicCount1": 8,
      "FreedomAllTopicCount": 12, "FreedomRightTopicCount": 12, "FreedomAllAccuracy": 100,
      "FreedomPKNumber": 1, "FreedomOnceAccuracy1": 100}),
]

# Keys a run may change besides those it checks: the title counts the
# starts for the rating prompt.
EVERY_RUN = {"RateInterval"}
# Runs that must leave every other key as it was.
WRITES_ONLY = {"5_report": {"BasicBoolIsPlay1"}}
# Frames kept beside the logs: the report as the figures show (island 1's
# detail panel open).
SHOTS = {"5_report": [(22.0, "5_report.png")]}

# The other screen shapes play the same road as far as the island map.
TO_THE_MAP = [
    FULL_ROAD[0],
    ("2_islands", 20, FRONT + ["Loading", "selectgame", "Loading", "selectlevel"],
     {"EnterGameNum": 1, "MaxBoxThemeLevel1": None}),
]

BAD_LINE = re.compile(r"^\[(error|warning|assert|exception)\]")
ALLOWED = re.compile(r"^\[warning\] More apps: Cannot connect to destination host: " + re.escape(OFFLINE_FEED))


def store(path):
    if not os.path.exists(path):
        return {}
    con = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        out = {}
        for key, kind, ival, fval, sval in con.execute("SELECT key, kind, ival, fval, sval FROM prefs"):
            out[key] = ival if ival is not None else fval if fval is not None else sval
        return out
    finally:
        con.close()


def check_scripts(work):
    out = os.path.join(work, "scripts")
    shutil.rmtree(out, ignore_errors=True)
    subprocess.run([sys.executable, "-B", os.path.join(HERE, "make_scripts.py"), "--out", out], check=True)
    faults = []
    for name in sorted(os.listdir(out)):
        committed = os.path.join(HERE, name)
        if not os.path.exists(committed) or not filecmp.cmp(committed, os.path.join(out, name), shallow=False):
            faults.append(f"{name} differs from what make_scripts.py writes (run it and commit)")
    return faults


def play(binary, size, data, script, seconds, shots=()):
    """One run of the binary on the data folder; shots are (seconds, PNG path)."""
    cmd = [binary, "--headless", "--seconds", str(seconds), "--size", size,
           "--data-dir", data, "--input", script, "--ad-server", OFFLINE_FEED]
    for when, png in shots:
        cmd += ["--screenshot", f"{when}:{png}"]
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", required=True)
    ap.add_argument("--size", default="1280x720")
    ap.add_argument("--work", required=True)
    args = ap.parse_args()

    os.makedirs(args.work, exist_ok=True)
    faults = check_scripts(args.work)
    tag = "" if args.size == "1280x720" else "_" + args.size
    road = FULL_ROAD if not tag else TO_THE_MAP
    data = os.path.join(args.work, "data")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)

    for name, seconds, scenes, keys in road:
        script = os.path.join(HERE, name + tag + ".jsonl")
        log = os.path.join(args.work, name + ".log")
        shots = [(when, os.path.join(args.work, png)) for when, png in SHOTS.get(name, [])]
        before = store(os.path.join(data, "prefs.sqlite3"))
        run = play(args.binary, args.size, data, script, seconds, shots)
        with open(log, "w", encoding="utf-8") as f:
            f.write(run.stdout)
        lines = run.stdout.splitlines()
        here = f"{name} ({log})"
        if run.returncode != 0:
            faults.append(f"{here}: exit code {run.returncode}")
        seen = [line[len("scene: "):] for line in lines if line.startswith("scene: ")]
        if seen != scenes:
            faults.append(f"{here}: scenes {seen}, expected {scenes}")
        for line in lines:
            if BAD_LINE.match(line) and not ALLOWED.match(line):
                faults.append(f"{here}: log line {line!r}")
        stored = store(os.path.join(data, "prefs.sqlite3"))
        for key, want in keys.items():
            if stored.get(key) != want:
                faults.append(f"{here}: store key {key} is {stored.get(key)!r}, expected {want!r}")
        if name in WRITES_ONLY:
            for key in sorted(set(before) | set(stored)):
                if before.get(key) != stored.get(key) and key not in WRITES_ONLY[name] | EVERY_RUN:
                    faults.append(f"{here}: store key {key} went from {before.get(key)!r} to {stored.get(key)!r}")
        print(f"{name}: {len(seen)} scenes, store {stored}")

    for fault in faults:
        print("FAULT: " + fault)
    if faults:
        return 1
    print(f"whole road at {args.size}: every run as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
