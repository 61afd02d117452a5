#!/usr/bin/env python3
"""Art of the garage ("carport"), into content/Resources/Textures/Carport/:

- backdrop: the garage's back wall (planks under a roof beam, with a row of
  lamps), wider than any phone's screen;
- bay: one parking bay, a lit panel over a floor with a yellow kerb, on
  which a machine car stands;
- badge: the round plate the bay's number is written on;
- lock_body and lock_shackle: the two pieces of the padlock that hangs over
  a locked car; the shackle lifts out of the body when the car is unveiled.

The title plate is the hub's (Textures/Hub/plate) and the return button the
learning report's (Textures/Report/return).

Drawn with the shapes of artkit.py; the same bytes come out on every run.
The sizes on screen are in tools/scenegen/carport.py (100 pixels a unit).

Run from the repository root:  python3 -m tools.artgen.carportart [names...]
"""

import os
import sys

from tools.artgen.artkit import (TEXTURES, WHITE, Canvas, Shape, capsule, circle, ellipse, minus, mix, rgb,
                                 ring, rrect, vgrad, write_sprites)

OUT = os.path.join(TEXTURES, "Carport")

SHADOW = rgb(0x000000, 0.22)
GOLD, GOLD_DARK, GOLD_EDGE = rgb(0xFFD34D), rgb(0xE8A317), rgb(0x7A4A06)
STEEL, STEEL_DARK, STEEL_EDGE = rgb(0xE3E8EE), rgb(0x9AA5B2), rgb(0x3E4752)


def backdrop():
    """40 x 16 units at 25 pixels a unit: planks, a beam and lamps."""
    w, h = 1000, 400
    cv = Canvas(w, h)
    top, bottom = rgb(0xF6E3C2), rgb(0xE9C895)
    cv.fill_rows(lambda y: mix(top, bottom, (y + 0.5) / h))
    # the planks: a soft seam every 24 pixels
    for y in range(40, h, 24):
        cv.draw(rrect(0, y, w, y + 2.2, 1), rgb(0xC9975A, 0.45))
    # the roof beam across the top, under which the lamps hang
    cv.draw(rrect(-10, -10, w + 10, 26, 4), vgrad(rgb(0xA8672E), rgb(0x7E4A1E), 0, 26))
    cv.draw(rrect(-10, 24, w + 10, 30, 2), rgb(0x5E3614, 0.6))
    for x in range(38, w, 96):
        cv.draw(capsule(x, 28, x, 40, 1.5), rgb(0x5E3614))
        cv.draw(Shape(lambda px, py, x=x: max(abs(px - x) - (py - 36) * 0.9 - 4, 36 - py, py - 48),
                      (x - 20, 36, x + 20, 48)), rgb(0x3C8DF0), rgb(0x2A5DB0), 1.5)
        cv.draw(ellipse(x, 49, 9, 3), rgb(0xFFF6C8))
    return cv


def bay():
    """4.6 x 3.0 units: a lit back panel and the floor with its kerb."""
    w, h = 460, 300
    cv = Canvas(w, h)
    cv.draw(rrect(6, 10, w - 4, h - 2, 26), SHADOW)
    panel = rrect(4, 4, w - 8, h - 8, 24)
    cv.draw(panel, vgrad(rgb(0xE6F3FF), rgb(0xB9D6EE), 4, h - 8), rgb(0x6E8FAE), 4.0)
    # the lamp's light falling on the panel from its top middle
    cv.soft((10, 10, w - 14, h - 60),
            lambda x, y: max(0.0, 0.55 - ((x - w / 2) ** 2 / (w * 0.42) ** 2 + (y - 8) ** 2 / (h * 0.7) ** 2) * 0.55),
            rgb(0xFFFFFF))
    floor_top = h - 52
    floor = Shape(lambda x, y: max(panel.sdf(x, y), floor_top - y), (4, floor_top, w - 8, h - 8))
    cv.draw(floor, vgrad(rgb(0x9AA5B2), rgb(0x7A8796), floor_top, h - 8))
    # the kerb: yellow and dark stripes along the floor's front edge
    kerb_top = h - 28
    for i in range(-1, w // 28 + 2):
        x = i * 28
        stripe = Shape(lambda px, py, x=x: max(abs((px - x) - (py - kerb_top) * 0.6) - 7, kerb_top - py),
                       (x - 20, kerb_top, x + 30, h))
        cv.draw(stripe & floor, rgb(0x2E2E34))
    band = Shape(lambda x, y: max(floor.sdf(x, y), kerb_top - y), (4, kerb_top, w - 8, h - 8))
    cv.draw(band, rgb(0xFFC928, 0.78))
    cv.draw(rrect(10, floor_top - 2, w - 14, floor_top + 2, 2), rgb(0x5A6675, 0.8))
    return cv


def badge():
    """0.8 units: the plate of the bay's number."""
    s = 80
    cv = Canvas(s, s)
    cv.draw(circle(s / 2, s / 2 + 3, s / 2 - 5), SHADOW)
    cv.draw(circle(s / 2, s / 2, s / 2 - 5), vgrad(WHITE, rgb(0xEAF1F8), 5, s - 5), rgb(0x2A5DB0), 4.0)
    return cv


def lock_body():
    """1.2 x 1.0 units: the padlock's body with its keyhole."""
    w, h = 120, 100
    cv = Canvas(w, h)
    body = rrect(8, 8, w - 8, h - 8, 18)
    cv.draw(rrect(10, 13, w - 6, h - 3, 18), SHADOW)
    cv.draw(body, vgrad(GOLD, GOLD_DARK, 8, h - 8), GOLD_EDGE, 4.0)
    cv.draw(capsule(26, 20, w - 26, 20, 4), rgb(0xFFFFFF, 0.55))
    cx, cy = w / 2, h / 2
    hole = circle(cx, cy - 6, 10) | Shape(lambda x, y: max(abs(x - cx) - 4 - (y - cy) * 0.15, cy - 6 - y, y - cy - 20),
                                            (cx - 10, cy - 6, cx + 10, cy + 20))
    cv.draw(hole, rgb(0x4A2C04))
    return cv


def lock_shackle():
    """0.9 x 0.9 units: the steel hoop; its legs reach down into the body."""
    w, h = 90, 90
    cv = Canvas(w, h)
    cx, r, t = w / 2, 27, 9.5
    top_y = 8 + r + t
    hoop = minus(ring(circle(cx, top_y, r + t / 2), t), Shape(lambda x, y: top_y - y, (0, top_y, w, h)))
    legs = [rrect(cx - r - t / 2, top_y - 1, cx - r + t / 2, h - 2, 3), rrect(cx + r - t / 2, top_y - 1, cx + r + t / 2, h - 2, 3)]
    shape = hoop | legs[0] | legs[1]
    cv.draw(shape, vgrad(STEEL, STEEL_DARK, 8, h), STEEL_EDGE, 3.5)
    cv.draw(capsule(cx - r + 2, top_y - 4, cx - r * 0.4, top_y - r + 3, 2.2), rgb(0xFFFFFF, 0.7))
    return cv


SPRITES = {"backdrop": backdrop, "bay": bay, "badge": badge, "lock_body": lock_body, "lock_shackle": lock_shackle}


if __name__ == "__main__":
    sys.exit(write_sprites(OUT, SPRITES, sys.argv[1:]))
