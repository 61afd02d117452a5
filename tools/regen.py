"""Remakes every generated file of the game: the art (tools/artgen), the
rigs (tools/riggen), the scenes and templates (tools/scenegen) and, given
the built level tool, the box levels' level files (tools/levelgen).

    python3 -m tools.regen              # remake them all in place
    python3 -m tools.regen --check      # remake them in a temporary folder and name
                                        # every committed file that is not the same
    python3 -m tools.regen --levelgen build/dev/tools/levelgen/dinomath_levelgen

Run it from the repository root. Every script of those folders that runs
on its own is a generator; each runs as a module in a process of its own
(python3 -m tools.artgen.hubart), many at once. With --check they write
under a temporary root instead (tools/outputs.py), and every file they made
is compared byte for byte with the file of the same name in this checkout.
"""

import argparse
import concurrent.futures
import filecmp
import os
import subprocess
import sys
import tempfile
import time

from tools.outputs import REPOSITORY

FOLDERS = ("artgen", "riggen", "scenegen")
# The slow art scripts draw their sprites in shares (--part K/N), each in a
# process of its own, and start first: one process of them alone would take
# longer than all the rest.
SHARES = {"tools.artgen.islandmapart": 4, "tools.artgen.battleart": 3, "tools.artgen.artgen": 3,
          "tools.artgen.hubart": 3, "tools.artgen.frontart": 2, "tools.artgen.rewardart": 2,
          "tools.artgen.sceneryart": 2, "tools.artgen.pickerart": 2, "tools.artgen.arenaart": 2}
# riggen's groups, likewise.
RIG_GROUPS = ("dinosaurs", "machinecars", "props")


def generators():
    """Every generator as (module, arguments), the slow ones first."""
    modules = []
    for folder in FOLDERS:
        for name in sorted(os.listdir(os.path.join(REPOSITORY, "tools", folder))):
            path = os.path.join(REPOSITORY, "tools", folder, name)
            if name.endswith(".py") and 'if __name__ == "__main__":' in open(path, encoding="utf-8").read():
                modules.append("tools.%s.%s" % (folder, name[:-3]))
    modules.sort(key=lambda m: -SHARES.get(m, 1))
    out = []
    for module in modules:
        if module == "tools.riggen.riggen":
            out += [(module, [group]) for group in RIG_GROUPS]
        elif module in SHARES:
            n = SHARES[module]
            out += [(module, ["--part", "%d/%d" % (k, n)]) for k in range(1, n + 1)]
        else:
            out.append((module, []))
    return out


def commands(levelgen, root):
    """(what it is called, its command line) of every generator."""
    out = [(" ".join([module] + args), [sys.executable, "-B", "-m", module] + args) for module, args in generators()]
    if levelgen:
        out.append(("levelgen", [os.path.abspath(levelgen), os.path.join(root, "content", "Resources", "Jsons")]))
    return out


def run(command, root):
    """Runs one generator with its output under `root`: (exit code, what it said, seconds)."""
    env = dict(os.environ, DINOMATH_OUTPUT_ROOT=root)
    start = time.monotonic()
    done = subprocess.run(command, cwd=REPOSITORY, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True)
    return done.returncode, done.stdout, time.monotonic() - start


def regenerate(todo, root, jobs):
    """Runs the generators `todo`; returns how many failed."""
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        running = {pool.submit(run, command, root): name for name, command in todo}
        for future in concurrent.futures.as_completed(running):
            code, said, seconds = future.result()
            if code != 0:
                failed += 1
                print("regen: %s failed (exit %d):\n%s" % (running[future], code, said), file=sys.stderr)
            else:
                print("regen: %s (%.1f s)" % (running[future], seconds))
    return failed


def compare(root):
    """(path, why) of every file made under `root` that this checkout does not hold the same."""
    differ = []
    for folder, _, files in os.walk(root):
        for name in files:
            made = os.path.join(folder, name)
            rel = os.path.relpath(made, root)
            committed = os.path.join(REPOSITORY, rel)
            if not os.path.isfile(committed):
                differ.append((rel, "is made by its script but not in the checkout"))
            elif not filecmp.cmp(made, committed, shallow=False):
                differ.append((rel, "differs from what its script makes"))
    return sorted(differ)


def main(argv):
    parser = argparse.ArgumentParser(prog="python3 -m tools.regen", description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="make everything in a temporary folder and compare it with this checkout")
    parser.add_argument("--levelgen", metavar="TOOL", help="the built dinomath_levelgen, to remake the level files")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4, help="generators at once")
    args = parser.parse_args(argv)
    if args.levelgen and not os.access(args.levelgen, os.X_OK):
        print("regen: no level tool at %s (build the target dinomath_levelgen)" % args.levelgen, file=sys.stderr)
        return 2
    start = time.monotonic()
    if not args.check:
        todo = commands(args.levelgen, REPOSITORY)
        failed = regenerate(todo, REPOSITORY, args.jobs)
        print("regen: %d generators, %d failed (%.1f s)" % (len(todo), failed, time.monotonic() - start))
        return 1 if failed else 0
    with tempfile.TemporaryDirectory(prefix="dinomath-regen-") as root:
        failed = regenerate(commands(args.levelgen, root), root, args.jobs)
        differ = compare(root)
        made = sum(len(files) for _, _, files in os.walk(root))
    for rel, why in differ:
        print("regen: %s %s" % (rel, why), file=sys.stderr)
    print("regen: %d files made, %d differ, %d generators failed (%.1f s)"
          % (made, len(differ), failed, time.monotonic() - start))
    return 1 if failed or differ else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
