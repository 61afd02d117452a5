#!/usr/bin/env python3
"""Art of the box-level editor ("leveleditor"): the grid field, the round
minus and plus buttons of the counters, the screenshot button, the two
switches with their knobs, the toggle buttons of the console and the car
guide, and the white square of the flash. The boxes, their edge pieces, the
counts and the digits are the box levels' own art. Drawn with the shapes of
artkit.py into content/Resources/Textures/Devtools/; the same bytes come out
on every run.

Run from the repository root:  python3 -m tools.artgen.devtoolsart [names...]
"""

import os
import sys

from tools.artgen.artkit import (TEXTURES, WHITE, Canvas, capsule, circle, flat, mix, polygon, rgb, rrect,
                                 vgrad, write_sprites)

OUT = os.path.join(TEXTURES, "Devtools")

# The grid, in world units: 12 columns and 11 rows of 1.5; the lowest six
# rows are the ground of a box level.
CELL_PX = 60
COLS, ROWS, GROUND_ROWS = 12, 11, 6


def field():
    w, h = COLS * CELL_PX, ROWS * CELL_PX
    cv = Canvas(w, h)
    sky_top, sky_bottom = rgb(0xE4F2FF), rgb(0xF4FAFF)
    ground_top, ground_bottom = rgb(0xEAF7DF), rgb(0xDDEFCF)
    split = (ROWS - GROUND_ROWS) * CELL_PX

    def row(y):
        if y < split:
            return mix(sky_top, sky_bottom, y / split)
        return mix(ground_top, ground_bottom, (y - split) / (h - split))
    cv.fill_rows(row)
    for c in range(COLS + 1):
        x = min(c * CELL_PX, w - 1)
        cv.draw(capsule(x, 0, x, h, 0.9), rgb(0x9FB6CC, 0.9))
    for r in range(ROWS + 1):
        y = min(r * CELL_PX, h - 1)
        cv.draw(capsule(0, y, w, y, 0.9), rgb(0x9FB6CC, 0.9))
    # the top of the ground, where the lowest boxes of a box level may rest
    cv.draw(capsule(0, split, w, split, 2.5), rgb(0x5FA85A))
    # a small dot at each grid point a box snaps to
    for c in range(COLS):
        for r in range(ROWS):
            cv.draw(circle((c + 0.5) * CELL_PX, (r + 0.5) * CELL_PX, 2.5), rgb(0x7F9AB5, 0.8))
    return cv


def round_button(face, edge, dark, marks):
    cv = Canvas(140, 140)
    cv.draw(circle(70, 75, 62), rgb(dark))
    cv.draw(circle(70, 68, 62), vgrad(rgb(face), rgb(edge), 6, 130), rgb(dark), 4.0)
    cv.draw(capsule(42, 30, 98, 30, 6), rgb(0xFFFFFF, 0.35))
    for s in marks:
        cv.draw(s.grow(5), rgb(dark))
    for s in marks:
        cv.draw(s, WHITE)
    return cv


def minus():
    return round_button(0x7DB4F0, 0x3F7FCC, 0x23508A, [capsule(40, 68, 100, 68, 9)])


def plus():
    return round_button(0x7FE276, 0x3DB84A, 0x23802E, [capsule(40, 68, 100, 68, 9), capsule(70, 38, 70, 98, 9)])


def camera():
    body = rrect(28, 50, 112, 104, 10)
    lens = circle(70, 77, 18)
    top = rrect(50, 40, 84, 54, 4)
    cv = round_button(0xFFC15A, 0xF08F2E, 0xA85A10, [body, top])
    cv.draw(lens.grow(3), rgb(0xA85A10))
    cv.draw(lens, rgb(0x3A4A5C))
    cv.draw(circle(64, 71, 5), rgb(0xFFFFFF, 0.7))
    return cv


def switch_frame():
    cv = Canvas(160, 90)
    cv.draw(rrect(4, 4, 156, 86, 41), rgb(0x3A4A5C))
    cv.draw(rrect(12, 12, 148, 78, 33), rgb(0xDDE6EF))
    return cv


def switch_knob():
    # drawn a unit tall; the editor scales it to show the switch's state
    cv = Canvas(120, 100)
    cv.draw(rrect(2, 2, 118, 98, 22), vgrad(rgb(0x6BD26A), rgb(0x34A046), 2, 98), rgb(0x1F7A2E), 3.0)
    return cv


def view_frame():
    cv = Canvas(140, 140)
    cv.draw(circle(70, 70, 64), rgb(0x3A4A5C))
    cv.draw(circle(70, 70, 56), rgb(0xDDE6EF))
    # an eye: the view switch shows and hides the toggle buttons
    eye = polygon([(22, 70), (46, 46), (94, 46), (118, 70), (94, 94), (46, 94)])
    cv.draw(eye.grow(2), rgb(0xFFFFFF, 0.0), rgb(0x7F9AB5), 3.0)
    return cv


def view_knob():
    cv = Canvas(100, 100)
    cv.draw(circle(50, 50, 46), vgrad(rgb(0x5C9EF0), rgb(0x2F66A8), 4, 96), rgb(0x1E416E), 3.0)
    cv.draw(circle(38, 36, 10), rgb(0xFFFFFF, 0.6))
    return cv


def square_button(face, edge, dark):
    cv = Canvas(140, 140)
    cv.draw(rrect(6, 12, 134, 136, 24), rgb(dark))
    cv.draw(rrect(6, 6, 134, 130, 24), vgrad(rgb(face), rgb(edge), 6, 130), rgb(dark), 4.0)
    return cv


def toggle_console():
    cv = square_button(0xB9A6F2, 0x7C63D6, 0x4A3592)
    cv.draw(rrect(28, 30, 112, 108, 8), rgb(0xFFFFFF))
    for i, (w, c) in enumerate(((60, 0x000000), (44, 0x0002FF), (54, 0xA90404), (36, 0x000000))):
        y = 44 + i * 16
        cv.draw(capsule(38, y, 38 + w, y, 3.5), rgb(c, 0.85))
    return cv


def toggle_board():
    cv = square_button(0xFFB6A8, 0xF0653A, 0x9A2E14)
    cv.draw(rrect(20, 58, 120, 86, 8), rgb(0xFFFFFF))
    for x in (40, 100):
        cv.draw(circle(x, 92, 11), rgb(0x3A4A5C), WHITE, 2.5)
    for x in (34, 54, 74, 94):
        cv.draw(rrect(x, 36, x + 14, 54, 3), rgb(0xFFE27A), rgb(0xC98A10), 2.0)
    return cv


def sprites():
    yield "field", field
    yield "button_minus", minus
    yield "button_plus", plus
    yield "button_camera", camera
    yield "switch_frame", switch_frame
    yield "switch_knob", switch_knob
    yield "view_frame", view_frame
    yield "view_knob", view_knob
    yield "toggle_console", toggle_console
    yield "toggle_board", toggle_board
    yield "flash", lambda: flat(4, 4, WHITE)


if __name__ == "__main__":
    sys.exit(write_sprites(OUT, sprites(), sys.argv[1:]))
