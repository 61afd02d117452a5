#!/usr/bin/env python3
"""Art of the vehicle choice screen ("selectmachine"), into
content/Resources/Textures/Picker/.

The showroom backdrop and the shelf the slots stand on; a slot's card in
its two looks (light blue, and gold while selected) with the glow behind a
selected earned car; the big padlock of a car not yet earned; a picture of
each of the twenty machine cars (put together from the parts of its rig,
in its own colour); the stage of the panel; the round green choose button
with its star burst; the dialog bubble of a car still to be earned with
its spare-part gear and its chequered arena flag.

Drawn with the shapes of artkit.py; the same bytes come out on every run.
The sizes in world units are those of tools/scenegen/picker.py (SIZES
there); keep the two in step.

Run from the repository root:  python3 -m tools.artgen.pickerart [names...]
"""

import math
import os
import sys

from tools.artgen.artkit import (TEXTURES, WHITE, Canvas, capsule, circle, ellipse, minus, mix, polygon, rgb,
                                 ring, rrect, star, vgrad, write_sprites)
from tools.riggen import machinecars

OUT = os.path.join(TEXTURES, "Picker")
INK = rgb(0x2B2540)

# Pixels a world unit of the icons of the cars (the rig's parts are drawn anew at this size).
ICON_PPU = 48
# The icon's box in car space: every car and its weapon fit.
ICON_BOX = (-2.75, -0.08, 2.85, 2.35)


# --------------------------------------------------------------------------
# The room

def backdrop():
    w, h = 640, 360
    cv = Canvas(w, h)
    wall_top, wall_low = rgb(0x6A5ACD), rgb(0xA99BEF)
    floor_top, floor_low = rgb(0xF2C879), rgb(0xD99A4E)
    horizon = int(h * 0.5)
    cv.fill_rows(lambda y: mix(wall_top, wall_low, y / horizon) if y < horizon
                 else mix(floor_top, floor_low, (y - horizon) / (h - horizon)))
    # spotlights from the ceiling onto the stage
    for cx in (w * 0.42,):
        cv.draw(polygon([(cx - 30, 0), (cx + 30, 0), (cx + 170, horizon + 6), (cx - 170, horizon + 6)]),
                rgb(0xFFFFFF, 0.13))
    for i in range(9):   # pennants along the top
        x = 20 + i * 75
        c = (0xF0453A, 0xFFD34D, 0x3C8DF0, 0x4CC255)[i % 4]
        cv.draw(polygon([(x, 14), (x + 56, 14), (x + 28, 50)]), rgb(c), rgb(0x3A2E6E), 1.5)
    cv.draw(rrect(-10, 8, w + 10, 16, 3), rgb(0x3A2E6E))
    cv.draw(rrect(0, horizon - 3, w, horizon + 3, 0), rgb(0xB07A3A))
    return cv


def shelf():
    w, h = 780, 292   # 19.5 x 7.3 units
    cv = Canvas(w, h)
    body = rrect(4, 6, w - 4, h - 2, 30)
    cv.draw(rrect(4, 14, w - 4, h - 2, 30), rgb(0x000000, 0.18))
    cv.draw(body, vgrad(rgb(0x8C5A2E), rgb(0x6E421E), 6, h), rgb(0x4A2A10), 5.0)
    cv.draw(rrect(16, 16, w - 16, h - 14, 22), vgrad(rgb(0xA86E3A), rgb(0x8C5A2E), 16, h))
    for y in (98, 192):   # the boards between the rows
        cv.draw(rrect(16, y - 3, w - 16, y + 3, 2), rgb(0x6E421E, 0.8))
    return cv


def stage():
    w, h = 620, 110   # 6.2 x 1.1 units
    cv = Canvas(w, h)
    cv.draw(ellipse(w / 2, h - 34, w / 2 - 8, 28), rgb(0x000000, 0.2))
    cv.draw(rrect(10, 30, w - 10, h - 14, 26), vgrad(rgb(0xC0C6D4), rgb(0x7C8496), 30, h - 14), rgb(0x40465A), 4.0)
    cv.draw(ellipse(w / 2, 34, w / 2 - 12, 26), vgrad(rgb(0xFFFFFF), rgb(0xD8DEEA), 8, 60), rgb(0x40465A), 4.0)
    for i in range(7):   # bulbs along the front
        x = 60 + i * (w - 120) / 6
        cv.draw(circle(x, 76, 8), rgb(0xFFE066), rgb(0xB07A10), 2.0)
    return cv


# --------------------------------------------------------------------------
# The slots

def card(face_top, face_low, edge, width):
    w, h = 230, 210   # 2.3 x 2.1 units
    cv = Canvas(w, h)
    cv.draw(rrect(6, 12, w - 6, h - 4, 28), rgb(0x000000, 0.22))
    body = rrect(6, 6, w - 6, h - 10, 28)
    cv.draw(body, vgrad(rgb(face_top), rgb(face_low), 6, h - 10), rgb(edge), width)
    cv.draw(ring(rrect(6, 6, w - 6, h - 10, 28), 6), rgb(0xFFFFFF, 0.35))
    return cv


def slot_frame():
    return card(0xEAF6FF, 0xBFE0F7, 0x3D6E9E, 5.0)


def slot_frame_selected():
    return card(0xFFF6C8, 0xFFD45C, 0xD9720F, 9.0)


def slot_glow():
    w, h = 290, 270
    cv = Canvas(w, h)
    cx, cy = w / 2, h / 2
    cv.soft((0, 0, w, h), lambda x, y: max(0.0, 1.0 - math.hypot((x - cx) / (w / 2), (y - cy) / (h / 2))) ** 0.8,
            rgb(0xFFE34D))
    return cv


def lock():
    w, h = 110, 120   # 1.1 x 1.2 units
    cv = Canvas(w, h)
    shackle = minus(rrect(24, 6, 86, 74, 31), rrect(38, 20, 72, 74, 18))
    cv.draw(shackle, vgrad(rgb(0xE6EBF2), rgb(0x9AA4B2), 6, 74), rgb(0x3E4752), 4.0)
    body = rrect(10, 52, 100, 114, 14)
    cv.draw(body, vgrad(rgb(0xFFD34D), rgb(0xE8A317), 52, 114), rgb(0x7A4A00), 5.0)
    cv.draw(circle(55, 77, 10), rgb(0x5A3A00))
    cv.draw(capsule(55, 80, 55, 98, 5), rgb(0x5A3A00))
    cv.draw(rrect(18, 58, 92, 64, 3), rgb(0xFFFFFF, 0.45))
    return cv


# --------------------------------------------------------------------------
# The cars' pictures, put together from the rig's parts

def paste(dst, dst_frame, src_frame, ox, oy, tint=None):
    """Blends `src_frame`'s canvas into `dst` with the source's origin at car
    point (ox, oy); `tint` multiplies the source's colours."""
    left = round((ox + src_frame.x0 - dst_frame.x0) * ICON_PPU)
    top = round((dst_frame.y1 - (oy + src_frame.y1)) * ICON_PPU)
    dst.blit(src_frame.cv, left, top, tint)


def car_icon(n):
    machinecars.PPU = ICON_PPU
    family, colour, weapon = machinecars.CARS[n - 1]
    fam = machinecars.FAMILIES[family]
    icon = machinecars.Frame(*ICON_BOX, pad=0.0)
    cv = icon.cv
    # the shadow on the ground
    cv.draw(icon.ellipse(0.05, 0.02, 2.5, 0.12), rgb(0x000000, 0.25))
    ax, ay = fam["antenna"]
    paste(cv, icon, machinecars.antenna(), ax, ay)
    tint = [((colour >> 16) & 255) / 255.0, ((colour >> 8) & 255) / 255.0, (colour & 255) / 255.0]
    paste(cv, icon, machinecars.draw_body(family), 0.0, 0.0, tint)
    paste(cv, icon, machinecars.draw_trim(family), 0.0, 0.0)
    mx, my = fam["mount"]
    base, gun = machinecars.weapon_parts(weapon)
    gx, gy = machinecars.WEAPONS[weapon][0]
    paste(cv, icon, base, mx, my)
    paste(cv, icon, gun, mx + gx, my + gy)
    if "tracks" in fam:
        x0, y0, x1, y1 = fam["tracks"]
        paste(cv, icon, machinecars.tread(0), (x0 + x1) / 2, (y0 + y1) / 2)
    else:
        for (x, y, r) in fam["wheels"]:
            paste(cv, icon, machinecars.wheel(r), x, y)
    return cv


# --------------------------------------------------------------------------
# Buttons and the bubble

def choose_button():
    s = 280   # 2.8 units
    cv = Canvas(s, s)
    c, r = s / 2, s / 2 - 10
    cv.draw(circle(c, c + 8, r), rgb(0x1E6E28))
    cv.draw(circle(c, c, r), vgrad(rgb(0x8CEB7A), rgb(0x34B24A), c - r, c + r), rgb(0x1E6E28), 7.0)
    cv.draw(ellipse(c, c - r * 0.55, r * 0.6, r * 0.2), rgb(0xFFFFFF, 0.35))
    tri = polygon([(c - r * 0.32, c - r * 0.48), (c + r * 0.55, c), (c - r * 0.32, c + r * 0.48)])
    cv.draw(tri.grow(10), rgb(0x1E6E28))
    cv.draw(tri.grow(4), WHITE)
    return cv


def choose_burst():
    s = 420   # 4.2 units
    cv = Canvas(s, s)
    c = s / 2
    cv.draw(star(c, c, c - 4, c * 0.62, 14), rgb(0xFFE066, 0.9), rgb(0xF0A020), 3.0)
    cv.draw(circle(c, c, c * 0.55), rgb(0xFFF6C8, 0.9))
    return cv


def bubble():
    w, h = 420, 270   # 4.2 x 2.7 units; the tail points down and left, at the car
    cv = Canvas(w, h)
    body = rrect(14, 10, w - 10, h - 62, 50)
    tail = polygon([(80, h - 80), (150, h - 80), (40, h - 8)])
    shape = body | tail
    cv.draw(shape.grow(2), rgb(0x000000, 0.2))
    cv.draw(shape, WHITE, rgb(0xE0761A), 7.0)
    cv.draw(rrect(30, 22, w - 26, 48, 13), rgb(0xFFF0D8))
    return cv


def part_icon():
    s = 110   # a gear: the spare part
    cv = Canvas(s, s)
    c = s / 2
    teeth = [capsule(c, c, c + math.cos(i * math.pi / 4) * 44, c + math.sin(i * math.pi / 4) * 44, 11)
             for i in range(8)]
    gear = teeth[0]
    for t in teeth[1:]:
        gear = gear | t
    gear = gear | circle(c, c, 36)
    cv.draw(minus(gear, circle(c, c, 14)), vgrad(rgb(0xE6EBF2), rgb(0x8C98A6), 6, s - 6), rgb(0x3E4752), 4.0)
    return cv


def flag_icon():
    s = 120   # the chequered flag of the arena
    cv = Canvas(s, s)
    cv.draw(capsule(22, 10, 22, 112, 5), rgb(0x5A3A1A))
    cell = 16
    cv.draw(rrect(26, 12, 30 + 5 * cell, 20 + 4 * cell, 3), INK)
    for i in range(5):
        for j in range(4):
            x0, y0 = 28 + i * cell, 14 + j * cell + (4 if i % 2 else 0)
            if (i + j) % 2:
                cv.draw(rrect(x0, y0, x0 + cell, y0 + cell, 1), WHITE)
    return cv


def sprites():
    yield "backdrop", backdrop
    yield "shelf", shelf
    yield "stage", stage
    yield "slot_frame", slot_frame
    yield "slot_frame_selected", slot_frame_selected
    yield "slot_glow", slot_glow
    yield "lock", lock
    for n in range(1, 21):
        yield "car_%d" % n, (lambda n=n: car_icon(n))
    yield "choose_button", choose_button
    yield "choose_burst", choose_burst
    yield "bubble", bubble
    yield "part_icon", part_icon
    yield "flag_icon", flag_icon


if __name__ == "__main__":
    sys.exit(write_sprites(OUT, sprites(), sys.argv[1:]))
