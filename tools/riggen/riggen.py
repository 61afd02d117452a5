#!/usr/bin/env python3
"""Rigs and their art for the game's skeletal animations.

Draws the parts of every rig into atlases under content/Resources/Atlases/
and writes the rigs (bones, slots, skins, clips) as skeleton files under
content/Resources/Animations/, with nothing but the standard library. No
clock, no randomness: the same bytes come out on every run.

    python3 tools/riggen/riggen.py            # everything
    python3 tools/riggen/riggen.py dinosaurs  # one atlas and its rigs
"""

import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import rigkit  # noqa: E402

GROUPS = ("dinosaurs", "machinecars", "props")


def main(argv):
    wanted = argv[1:] or list(GROUPS)
    for w in wanted:
        if w not in GROUPS:
            print("riggen: unknown group '%s' (one of %s)" % (w, ", ".join(GROUPS)))
            return 2
    atlases = os.path.join(rigkit.RESOURCES, "Atlases")
    animations = os.path.join(rigkit.RESOURCES, "Animations")
    for group in wanted:
        start = time.monotonic()
        module = __import__(group)
        sheet = rigkit.Sheet(group)
        module.draw_parts(sheet)
        rigs = module.build(sheet)
        w, h = sheet.write(atlases)
        for rig in rigs:
            rig.write(animations)
        print("riggen: %s: %d sprites on %dx%d, %d rigs (%.1f s)"
              % (group, len(sheet.sprites), w, h, len(rigs), time.monotonic() - start))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
