#!/usr/bin/env python3
"""Art of the tutorial's three block lessons that the box levels do not have:
the child's hand that shows each gesture (with its shadow and the glowing
touch point under its fingertip), and the lessons' hints: a curved arrow
from one block onto the other (pile), a dashed cut line between two boxes
(cut) and an arrow up to the skateboard (car). The boxes, badges, digits,
the skateboard and its wheels are the box levels' own (artgen.py). Drawn
with the shapes of artkit.py into content/Resources/Textures/Teach/; the
same bytes come out on every run.

Run from the repository root:  python3 -m tools.artgen.teachart  (name
sprites to redraw only those)
"""

import math
import os
import sys

from tools.artgen.artkit import (TEXTURES, WHITE, Canvas, capsule, circle, clamp01, ellipse, polygon, rgb,
                                 rrect, union, vgrad, write_sprites)

OUT = os.path.join(TEXTURES, "Teach")

SKIN_LIGHT, SKIN_DARK, SKIN_EDGE = rgb(0xFFD9B8), rgb(0xF2B48A), rgb(0x8A4B2A)
SUN, SUN_EDGE = rgb(0xFFD23F), rgb(0xB86E00)

# The hand is 200 x 260 px; its fingertip (the point that presses) is at
# (HAND_TIP_X, HAND_TIP_Y) from the top left, where the scene puts the touch point.
HAND_W, HAND_H = 200, 260
HAND_TIP_X, HAND_TIP_Y = 78, 16


def hand_shape():
    """A small round hand pointing up with its index finger; the other
    fingers curled into the palm, the thumb along its side."""
    index = capsule(HAND_TIP_X, HAND_TIP_Y + 22, HAND_TIP_X, 130, 22)
    palm = rrect(52, 110, 170, 236, 44)
    curls = [capsule(100 + 24 * i, 122, 100 + 24 * i, 146, 17) for i in range(3)]
    thumb = capsule(58, 176, 30, 132, 18)
    wrist = rrect(70, 210, 158, 258, 18)
    return union([index, palm, thumb, wrist] + curls)


def hand():
    cv = Canvas(HAND_W, HAND_H)
    shape = hand_shape()
    cv.draw(shape.grow(3), SKIN_EDGE)
    cv.draw(shape, vgrad(SKIN_LIGHT, SKIN_DARK, 0, HAND_H))
    # knuckle lines of the curled fingers, a nail on the pointing finger
    for i in range(3):
        x = 100 + 24 * i
        cv.draw(capsule(x - 8, 150, x + 8, 150, 2.2), rgb(0xC98661))
    cv.draw(ellipse(HAND_TIP_X, HAND_TIP_Y + 16, 11, 9), rgb(0xFFF1E6), rgb(0xD9A27E), 2.0)
    # a sleeve cuff at the wrist
    cv.draw(rrect(64, 226, 164, 260, 10), rgb(0x4A90E2), rgb(0x2B5C99), 3.0)
    cv.draw(capsule(74, 236, 154, 236, 3), rgb(0xFFFFFF, 0.45))
    return cv


def hand_shadow():
    cv = Canvas(HAND_W, HAND_H)
    cv.draw(hand_shape().grow(2), rgb(0x1E2B3A, 0.28))
    return cv


def ring_alpha(d, band, glow):
    """Alpha of a ring `band` px wide on an edge at signed distance d (px,
    negative inside), with a glow `glow` px wide outside it."""
    if abs(d) <= band / 2:
        return 1.0
    if d > 0:
        return 0.6 * clamp01(1.0 - (d - band / 2) / glow) ** 1.5
    return clamp01(1.0 - (-d - band / 2))


def touch_point():
    """A bright ring with a soft glow and a small light dot where the fingertip presses."""
    cv = Canvas(160, 160)
    c = 80
    cv.soft((0, 0, 160, 160), lambda x, y: ring_alpha(math.hypot(x - c, y - c) - 46, 10, 30), SUN)
    cv.draw(circle(c, c, 16), rgb(0xFFFBE0, 0.95), SUN_EDGE, 2.5)
    return cv


def arrow_along(cv, pts, width, fill, edge):
    """A thick stroke through `pts` with an arrow head at the last point."""
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        cv.draw(capsule(ax, ay, bx, by, width + 4), edge)
    (px, py), (qx, qy) = pts[-2], pts[-1]
    a = math.atan2(qy - py, qx - px)
    n = a + math.pi / 2
    head = polygon([(qx + 40 * math.cos(a), qy + 40 * math.sin(a)),
                    (qx + 34 * math.cos(n), qy + 34 * math.sin(n)),
                    (qx - 34 * math.cos(n), qy - 34 * math.sin(n))])
    cv.draw(head.grow(4), edge)
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        cv.draw(capsule(ax, ay, bx, by, width), fill)
    cv.draw(head, fill)


def hint_pile():
    """A curved arrow that jumps from left to right and comes down."""
    cv = Canvas(420, 200)
    pts = []
    for i in range(25):
        t = i / 24.0
        x = 40 + 300 * t
        y = 170 - 150 * math.sin(math.pi * t * 0.85)
        pts.append((x, y))
    arrow_along(cv, pts, 13, SUN, SUN_EDGE)
    return cv


def hint_cut():
    """A dashed white line with an orange rim, drawn down between two boxes."""
    cv = Canvas(60, 420)
    for i in range(7):
        y0 = 14 + 58 * i
        cv.draw(capsule(30, y0, 30, y0 + 34, 13), rgb(0xE8590C))
        cv.draw(capsule(30, y0, 30, y0 + 34, 8), WHITE)
    return cv


def hint_up():
    """A fat arrow pointing up, from the block to the skateboard."""
    cv = Canvas(160, 300)
    arrow_along(cv, [(80, 270), (80, 70)], 22, SUN, SUN_EDGE)
    return cv


def drop_zone():
    """The glowing rim around the skateboard's deck, white so that its tint shows."""
    cv = Canvas(600, 120)
    deck = rrect(36, 36, 564, 84, 24)
    cv.soft((0, 0, 600, 120), lambda x, y: ring_alpha(deck.sdf(x, y), 10, 30), WHITE)
    return cv


def sprites():
    return [
        ("hand", hand),
        ("hand_shadow", hand_shadow),
        ("touch_point", touch_point),
        ("hint_pile", hint_pile),
        ("hint_cut", hint_cut),
        ("hint_up", hint_up),
        ("drop_zone", drop_zone),
    ]


if __name__ == "__main__":
    sys.exit(write_sprites(OUT, sprites(), sys.argv[1:]))
