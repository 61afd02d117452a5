"""Screenshots of one run of the whole road, to re-time its script or read
its battles' answers again.

    python3 tests/wholeroad/shots.py --binary build/dev/dinomath --run 4_arena --out DIR
    python3 tests/wholeroad/shots.py --binary build/dev/dinomath --run 4_arena --out DIR --at 40 47.5

Plays the runs before RUN with their committed scripts on a fresh data
folder (DIR/data), then RUN itself with a frame half a second before each of
its taps (DIR/<run>_<t>.png, t the tap's time), or at the times given with
--at. The data folder the runs before RUN left is kept (DIR/before_<run>);
--reuse starts from it and plays RUN alone. Prints the scenes each run entered. A frame before a card tap shows
the question that tap answers; a tap that lands before its screen takes
input shows as a run whose scenes or keys stop short in wholeroad.py.
"""
import argparse
import json
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wholeroad as wr  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", required=True)
    ap.add_argument("--run", required=True, help="a run of the full road, e.g. 4_arena")
    ap.add_argument("--out", required=True)
    ap.add_argument("--at", type=float, nargs="*", help="frame times (default: before each tap)")
    ap.add_argument("--reuse", action="store_true",
                    help="start from the data folder the runs before RUN left last time (DIR/before_<run>)")
    ap.add_argument("--lead", type=float, default=0.5, help="seconds before each tap (default 0.5)")
    args = ap.parse_args()

    names = [run[0] for run in wr.FULL_ROAD]
    if args.run not in names:
        sys.exit(f"no run {args.run!r}; the runs are {', '.join(names)}")
    data = os.path.join(args.out, "data")
    kept = os.path.join(args.out, "before_" + args.run)
    shutil.rmtree(data, ignore_errors=True)
    road = wr.FULL_ROAD[:names.index(args.run) + 1]
    if args.reuse and os.path.isdir(kept):
        shutil.copytree(kept, data)
        road = road[-1:]
    else:
        os.makedirs(data)
    for name, seconds, _, _ in road:
        if name == args.run:
            shutil.rmtree(kept, ignore_errors=True)
            shutil.copytree(data, kept)
        script = os.path.join(wr.HERE, name + ".jsonl")
        shots = []
        if name == args.run:
            if args.at:
                times = args.at
            else:
                with open(script, encoding="utf-8") as f:
                    taps = [json.loads(line) for line in f if line.startswith("{")]
                times = [e["t"] - args.lead for e in taps if "tap" in e]
            shots = [(t, os.path.join(args.out, f"{name}_{t:g}.png")) for t in times if t > 0]
        run = wr.play(args.binary, "1280x720", data, script, seconds, shots)
        seen = [line[len("scene: "):] for line in run.stdout.splitlines() if line.startswith("scene: ")]
        print(f"{name}: exit {run.returncode}, scenes {' '.join(seen)}")
    print(f"frames in {args.out}")


if __name__ == "__main__":
    main()
