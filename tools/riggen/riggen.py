#!/usr/bin/env python3
"""Rigs and their art for the game's skeletal animations.

Draws the parts of every rig into atlases under content/Resources/Atlases/
and writes the rigs (bones, slots, skins, clips) as skeleton files under
content/Resources/Animations/, with nothing but the standard library
(tools/artgen/artkit.py draws and packs, rigkit.py writes the rigs). No
clock, no randomness: the same bytes come out on every run.

    python3 -m tools.riggen.riggen            # everything (from the repository root)
    python3 -m tools.riggen.riggen dinosaurs  # one atlas and its rigs
"""

import importlib
import os
import sys
import time

from tools.artgen.artkit import Sheet
from tools.outputs import RESOURCES
from tools.riggen.rigkit import PPU

GROUPS = ("dinosaurs", "machinecars", "props")


def main(argv):
    wanted = argv[1:] or list(GROUPS)
    for w in wanted:
        if w not in GROUPS:
            print("riggen: unknown group '%s' (one of %s)" % (w, ", ".join(GROUPS)))
            return 2
    atlases = os.path.join(RESOURCES, "Atlases")
    animations = os.path.join(RESOURCES, "Animations")
    for group in wanted:
        start = time.monotonic()
        module = importlib.import_module("tools.riggen." + group)
        sheet = Sheet(group, PPU)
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
