#!/usr/bin/env python3
"""Art of the back key's confirm view ("Confirm/ConfirmView"): the panel, the
picture that asks "leave?", the two round buttons (a green tick that leaves,
a red cross that stays) and the white square that tints the backdrop. Drawn
with the shapes of artkit.py into content/Resources/Confirm/; the same bytes
come out on every run.

Run from the repository root:  python3 -m tools.artgen.confirmart [names...]
"""

import os
import sys

from tools.artgen.artkit import (WHITE, Canvas, capsule, circle, flat, polygon, rgb, rrect, vgrad,
                                 write_sprites)
from tools.outputs import RESOURCES

OUT = os.path.join(RESOURCES, "Confirm")


def panel():
    w, h = 680, 480
    cv = Canvas(w, h)
    cv.draw(rrect(6, 14, w - 6, h - 2, 56), rgb(0x000000, 0.18))                    # shadow
    cv.draw(rrect(6, 6, w - 6, h - 10, 56), rgb(0xD98A2B))                          # rim
    cv.draw(rrect(18, 18, w - 18, h - 22, 46), vgrad(rgb(0xFFFBEF), rgb(0xFFE9B8), 18, h - 22))
    cv.draw(capsule(80, 36, w - 80, 36, 6), rgb(0xFFFFFF, 0.7))                     # shine
    # Dino footprints in the two lower corners, beside the buttons.
    for x in (74, w - 74):
        y = h - 70
        cv.draw(circle(x, y, 13), rgb(0xF2C878))
        for dx, dy in ((-14, -16), (0, -22), (14, -16)):
            cv.draw(circle(x + dx, y + dy, 6), rgb(0xF2C878))
    return cv


def leave():
    """A door standing open with a big arrow running out of it."""
    cv = Canvas(190, 170)
    cv.draw(rrect(20, 10, 110, 162, 14), rgb(0x6B3E1C))                             # frame
    cv.draw(rrect(30, 20, 100, 162, 8), rgb(0x3A2414))                              # dark doorway
    door = polygon([(30, 20), (72, 34), (72, 168), (30, 162)])
    cv.draw(door, vgrad(rgb(0xC98A4B), rgb(0xA9692F), 20, 168), rgb(0x6B3E1C), 3.0)
    cv.draw(circle(62, 98, 6), rgb(0xFFD34D), rgb(0x8A5A1E), 2.0)                   # knob
    arrow = polygon([(84, 78), (132, 78), (132, 52), (180, 94), (132, 136), (132, 110), (84, 110)])
    cv.draw(arrow.grow(4), rgb(0x38B44A), rgb(0x1F7A2E), 4.0)
    cv.draw(capsule(96, 86, 128, 86, 3), rgb(0xFFFFFF, 0.5))
    return cv


def round_button(face, edge, dark, mark):
    cv = Canvas(170, 170)
    cv.draw(circle(85, 91, 78), rgb(dark))                                          # lower edge
    cv.draw(circle(85, 83, 78), vgrad(rgb(face), rgb(edge), 5, 161), rgb(dark), 4.0)
    cv.draw(capsule(52, 34, 118, 34, 7), rgb(0xFFFFFF, 0.35))                       # shine
    for s in mark:
        cv.draw(s.grow(6), rgb(dark))
    for s in mark:
        cv.draw(s, WHITE)
    return cv


def yes():
    tick = [capsule(48, 86, 74, 112, 11), capsule(74, 112, 124, 58, 11)]
    return round_button(0x7FE276, 0x3DB84A, 0x23802E, tick)


def no():
    cross = [capsule(56, 54, 114, 112, 11), capsule(114, 54, 56, 112, 11)]
    return round_button(0xFF8A7A, 0xE5483C, 0xA32A22, cross)


SPRITES = {"panel": panel, "leave": leave, "yes": yes, "no": no, "dim": lambda: flat(4, 4, WHITE)}


if __name__ == "__main__":
    sys.exit(write_sprites(OUT, SPRITES, sys.argv[1:]))
