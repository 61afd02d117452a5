#!/usr/bin/env python3
"""Art of the first-run tutorial's frame ("teach"): the stage curtain that
falls between the lessons and the sunburst behind the car the gift box
gives. The lessons' own art (hands, the cut hint ...) is teachart.py's.
Drawn with the shapes of artkit.py into content/Resources/Textures/Teach/;
the same bytes come out on every run.

Run from the repository root:  python3 -m tools.artgen.teachstageart  (name
sprites to redraw only those)
"""

import math
import os
import sys

from tools.artgen.artkit import TEXTURES, Canvas, circle, mix, polygon, rgb, write_sprites

OUT = os.path.join(TEXTURES, "Teach")

CURTAIN_W, CURTAIN_H = 640, 300     # drawn small, shown 48 x 22 units: soft folds need no detail
FOLDS = 14
FRINGE = 18                          # px of braid and fringe along the bottom edge: what shows while raised


def curtain():
    """Red velvet in deep vertical folds, a gold braid and a scalloped fringe
    along its bottom edge (the edge that shows at the top of the screen
    while the curtain is raised), and a row of gold stars."""
    w, h = CURTAIN_W, CURTAIN_H
    cv = Canvas(w, h)
    light, dark = rgb(0xE8383A), rgb(0x7A0C1E)
    body_bottom = h - FRINGE

    def velvet(y):
        row = bytearray(w * 4)
        for x in range(w):
            fold = 0.5 + 0.5 * math.cos(2 * math.pi * FOLDS * (x + 0.5) / w)
            c = mix(dark, light, 0.25 + 0.75 * fold ** 0.8)
            i = x * 4
            row[i:i + 4] = bytes((int(c[0] + .5), int(c[1] + .5), int(c[2] + .5), 255))
        return row

    for y in range(body_bottom):
        cv.px[y * w * 4:(y + 1) * w * 4] = velvet(y)
    gold, deep_gold = rgb(0xFFD34D), rgb(0xC98A1E)
    # The braid over the top of the fringe.
    for y in range(body_bottom - 5, body_bottom + 1):
        t = (y - (body_bottom - 5)) / 6.0
        c = mix(gold, deep_gold, abs(t - 0.5) * 2)
        cv.px[y * w * 4:(y + 1) * w * 4] = bytes((int(c[0] + .5), int(c[1] + .5), int(c[2] + .5), 255)) * w
    # The fringe: one rounded tassel a fold.
    step = w / (FOLDS * 2)
    for k in range(FOLDS * 2):
        cx = (k + 0.5) * step
        tassel = polygon([(cx - step * 0.45, body_bottom), (cx + step * 0.45, body_bottom),
                          (cx + step * 0.2, h - 5), (cx - step * 0.2, h - 5)])
        cv.draw(tassel, gold, deep_gold, 1.2)
        cv.draw(circle(cx, h - 5, step * 0.2), deep_gold)
    # Gold stars scattered over the velvet, for something to look at.
    for k in range(7):
        cx = (k + 0.5) * w / 7
        cy = body_bottom * (0.35 if k % 2 else 0.6)
        r_out, r_in = 15, 6.5
        pts = []
        for j in range(10):
            r = r_out if j % 2 == 0 else r_in
            a = -math.pi / 2 + j * math.pi / 5
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        cv.draw(polygon(pts), gold, deep_gold, 1.2)
    return cv


def reward_rays():
    """A soft sunburst of twelve warm rays fading out from the middle."""
    s = 360
    cv = Canvas(s, s)
    c = s / 2
    warm = rgb(0xFFB61E)

    def alpha(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy) / c
        if r >= 1.0:
            return 0.0
        a = math.atan2(dy, dx)
        ray = 0.5 + 0.5 * math.cos(12 * a)
        fade = (1.0 - r) ** 1.4
        core = max(0.0, 1.0 - r * 3.0)
        return min(1.0, (0.3 + 0.7 * ray ** 3) * fade * 1.3 + core * 0.7)

    cv.soft((0, 0, s, s), alpha, warm)
    return cv


def sprites():
    yield "stage_curtain", curtain
    yield "reward_rays", reward_rays


if __name__ == "__main__":
    sys.exit(write_sprites(OUT, sprites(), sys.argv[1:]))
