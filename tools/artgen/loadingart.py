#!/usr/bin/env python3
"""Art of the loading screen ("Loading"), into
content/Resources/Textures/Loading/.

The green dinosaur at the wheel of the red buggy (the machine car's body
and trim, the dinosaur's parts, both from tools/riggen), a wheel of it to
spin, the road with its grass verge and the dashes that run along it, a
band of rolling hills that tiles sideways, a cloud and the sky's gradient.
Every picture is small: the screen shows while another scene loads, and
must not slow that load down.

Drawn with the shapes of artkit.py; the same bytes come out on every run.
tools/scenegen/loading.py places the pictures with the sizes below.

Run from the repository root:  python3 -m tools.artgen.loadingart [names...]
"""

import os
import sys

from tools.artgen.artkit import TEXTURES, Canvas, circle, rgb, rrect, union_fast, vgrad, write_sprites
from tools.riggen import dinosaurs, machinecars

OUT = os.path.join(TEXTURES, "Loading")

# The car is drawn at this many pixels a unit of car space, so that the
# dinosaur's parts (100 pixels a unit) sit in it at the driver's scale (0.8).
CAR_PPU = 125
DRIVER_SCALE = 0.8
FAMILY = "buggy"
CAR_COLOUR = machinecars.CARS[0][1]     # the first car's red
DRIVER = "green"
# The picture's box in car space (origin on the ground under the car's
# middle); the wheels are sprites of their own at WHEELS.
CAR_BOX = (-2.08, 0.36, 2.08, 2.95)
WHEELS = [(x, y) for (x, y, _r) in machinecars.FAMILIES[FAMILY]["wheels"]]
WHEEL_RADIUS = machinecars.FAMILIES[FAMILY]["wheels"][0][2]

# Sizes in world units, as the scene draws them.
ROAD_HEIGHT = 3.4          # the road picture: verge, kerb and tarmac, stretched sideways
HILLS_SIZE = (14.0, 3.0)   # one tile of the hills; its two ends meet
DASH_SIZE = (1.1, 0.2)
CLOUD_SIZE = (2.6, 1.3)

SKY_TOP, SKY_LOW = rgb(0x8FD3F7), rgb(0xDDF3FF)
GRASS, GRASS_DARK = rgb(0x7CCB4E), rgb(0x4E9E35)
TARMAC, TARMAC_EDGE = rgb(0x6B6F7A), rgb(0x545762)
KERB = rgb(0xF3E9D2)


def sky():
    cv = Canvas(8, 128)
    grad = vgrad(SKY_TOP, SKY_LOW, 0, 128)
    cv.fill_rows(lambda y: grad(0, y + 0.5))
    return cv


def road():
    # Flat across: stretched to any width, it stays the same picture.
    h = 128
    cv = Canvas(8, h)
    verge, kerb = 30, 38

    def row(y):
        if y < verge:
            return vgrad(GRASS, GRASS_DARK, 0, verge)(0, y + 0.5)
        if y < kerb:
            return KERB
        return vgrad(TARMAC, TARMAC_EDGE, kerb, h)(0, y + 0.5)
    cv.fill_rows(row)
    return cv


def hills():
    w, h, k = 256, 56, 2   # drawn at twice the size of this plan
    cv = Canvas(w * k, h * k)
    # Round tops whose pattern repeats every tile: a bump cut by one edge
    # goes on past the other.
    back = [(0, 26, 46), (72, 18, 40), (150, 24, 48), (214, 16, 36), (256, 26, 46)]
    front = [(-66, 36, 46), (36, 34, 44), (112, 30, 42), (190, 36, 46), (292, 34, 44)]
    for bumps, colour, edge in ((back, rgb(0xA6DB8A), rgb(0x86C06C)), (front, rgb(0x8ACF6A), rgb(0x6AB24E))):
        for (x, top, r) in bumps:
            shape = rrect((x - r) * k, top * k, (x + r) * k, (h + 40) * k, r * k)
            cv.draw(shape, colour, edge, 2.0 * k)
    return cv


def dash():
    cv = Canvas(56, 12)
    cv.draw(rrect(1, 1, 55, 11, 5), rgb(0xFFFFFF, 0.95))
    return cv


def cloud():
    cv = Canvas(130, 66)
    puff = union_fast([circle(36, 38, 20), circle(64, 30, 26), circle(94, 38, 20), rrect(18, 36, 112, 60, 12)])
    cv.draw(puff, rgb(0xFFFFFF), rgb(0xC9E6F7), 2.5)
    return cv


def wheel():
    machinecars.PPU = CAR_PPU
    return machinecars.wheel(WHEEL_RADIUS).cv


def car():
    """The buggy with the dinosaur at the wheel, as the driving rig poses it
    (sitting, at the car's seat), without the wheels."""
    machinecars.PPU = CAR_PPU
    frame = machinecars.Frame(*CAR_BOX, pad=0.0)
    cv = frame.cv

    def put(part, x, y):
        """Lays a dinosaur part (canvas, pivot) with its pivot at car point (x, y)."""
        src, (fx, fy) = part
        px, py = frame.p(x, y)
        cv.blit(src, round(px - fx * src.w), round(py - (1 - fy) * src.h))

    def lay(src_frame, ox, oy, tint=None):
        left = round((ox + src_frame.x0 - frame.x0) * CAR_PPU)
        top = round((frame.y1 - (oy + src_frame.y1)) * CAR_PPU)
        cv.blit(src_frame.cv, left, top, tint)

    fam = machinecars.FAMILIES[FAMILY]
    k = DRIVER_SCALE
    sx, sy = fam["seat"]
    torso = (sx, sy - 0.05 * k)
    head = (torso[0] + 0.12 * k, torso[1] + 1.12 * k)
    ax, ay = fam["antenna"]
    lay(machinecars.antenna(), ax, ay)
    put(dinosaurs.tail(DRIVER), sx - 0.42 * k, sy + 0.26 * k)
    put(dinosaurs.torso(DRIVER), *torso)
    put(dinosaurs.arm(DRIVER), torso[0] + 0.24 * k, torso[1] + 0.84 * k)
    tint = [((CAR_COLOUR >> s) & 255) / 255.0 for s in (16, 8, 0)]
    lay(machinecars.draw_body(FAMILY), 0.0, 0.0, tint)
    lay(machinecars.draw_trim(FAMILY), 0.0, 0.0)
    put(dinosaurs.head(DRIVER), *head)
    for part, (x, y) in ((dinosaurs.cheek(), (0.5, 0.36)), (dinosaurs.eye_open(), (0.4, 0.66)),
                         (dinosaurs.mouth("open"), (0.74, 0.24))):
        put(part, head[0] + x * k, head[1] + y * k)
    return cv


def sprites():
    yield "sky", sky
    yield "road", road
    yield "hills", hills
    yield "dash", dash
    yield "cloud", cloud
    yield "wheel", wheel
    yield "car", car


if __name__ == "__main__":
    sys.exit(write_sprites(OUT, sprites(), sys.argv[1:]))
