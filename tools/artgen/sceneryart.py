#!/usr/bin/env python3
"""Art of the physics scenery: the water's texture, drifting clouds, the
floating things (duck, crate, ball, barrel, lily pad, buoy, boat), a rope
link and its posts, the stone basins of the pools of the five water shapes,
and the sky, sun and sea bed of the scenery demo. Drawn with the shapes of
artkit.py into content/Resources/Textures/Scenery/ (100 pixels a unit); the
same bytes come out on every run.

Run from the repository root:  python3 -m tools.artgen.sceneryart [NAME...]
"""

import math
import os
import sys

from tools.artgen.artkit import (TEXTURES, WHITE, Canvas, Lcg, capsule, circle, ellipse, mix, polygon, rgb,
                                 rrect, vgrad, write_sprites)

OUT = os.path.join(TEXTURES, "Scenery")
PPU = 100

# The pools of the demo: every basin is drawn for a water of this size.
POOL_W, POOL_H = 5.0, 2.0
BASIN_T = 0.35      # thickness of the stone, in units
BASIN_M = BASIN_T + 0.15  # margin round the water on every side (keeps the pivot at the centre)


def water():
    """White, so the water's vertex colours show; a foam line at the top."""
    cv = Canvas(16, 128)

    def row(y):
        if y < 4:
            return (255, 255, 255, 1.0)
        if y < 10:
            return mix((255, 255, 255, 1.0), (222, 240, 250, 1.0), (y - 4) / 6.0)
        # faint bands of light lower down
        k = 0.5 + 0.5 * math.sin(y * 0.35)
        return mix((214, 232, 246, 1.0), (236, 246, 252, 1.0), k * 0.6)
    cv.fill_rows(row)
    return cv


def cloud(kind):
    cv = Canvas(360, 200)
    puffs = {
        1: [(90, 120, 52), (160, 88, 66), (238, 104, 56), (290, 132, 40)],
        2: [(80, 128, 44), (140, 100, 58), (212, 82, 62), (276, 118, 48)],
        3: [(110, 118, 58), (190, 96, 70), (262, 126, 46)],
    }[kind]
    shapes = [circle(x, y, r) for (x, y, r) in puffs] + [rrect(60, 118, 310, 172, 27)]
    for s in shapes:
        cv.draw(s.grow(5), rgb(0xB9D6EE))
    for s in shapes:
        cv.draw(s, vgrad(rgb(0xFFFFFF), rgb(0xE8F3FC), 30, 172))
    x, y, r = puffs[1]
    cv.draw(circle(x - r * 0.3, y - r * 0.35, r * 0.35), rgb(0xFFFFFF, 0.8))
    return cv


def duck():
    cv = Canvas(140, 120)
    body = ellipse(64, 84, 52, 28)
    cv.draw(body, vgrad(rgb(0xFFE04A), rgb(0xF5B71E), 56, 112), rgb(0xC98A10), 3.0)
    cv.draw(ellipse(34, 64, 16, 12, -0.6), rgb(0xFFE04A), rgb(0xC98A10), 3.0)   # tail
    cv.draw(circle(98, 44, 26), vgrad(rgb(0xFFE96A), rgb(0xF5C02A), 18, 70), rgb(0xC98A10), 3.0)
    cv.draw(polygon([(118, 44), (138, 50), (118, 58)]).grow(2), rgb(0xFF8A1F), rgb(0xC2560E), 2.0)
    cv.draw(circle(104, 38, 5.5), rgb(0x1E2B3A))
    cv.draw(circle(106, 36, 1.8), WHITE)
    cv.draw(ellipse(62, 80, 22, 10, 0.2), rgb(0xF7C82E), rgb(0xD99A12), 2.0)       # wing
    return cv


def crate():
    cv = Canvas(110, 110)
    cv.draw(rrect(4, 4, 106, 106, 8), rgb(0x8A5A2B))
    cv.draw(rrect(10, 10, 100, 100, 5), vgrad(rgb(0xE9B874), rgb(0xCF9552), 10, 100))
    for (ax, ay, bx, by) in ((18, 18, 92, 92), (92, 18, 18, 92)):
        cv.draw(capsule(ax, ay, bx, by, 7), rgb(0xB47A3E), rgb(0x8A5A2B), 2.0)
    for (x, y) in ((16, 16), (94, 16), (16, 94), (94, 94)):
        cv.draw(circle(x, y, 3.5), rgb(0x5E3A1A))
    return cv


def ball():
    cv = Canvas(110, 110)
    cv.draw(circle(55, 55, 50), WHITE, rgb(0x2B3A55), 3.0)
    for i, c in enumerate((0xF0453A, 0x3A8DF0, 0xFFD23F)):
        a0 = i * 2 * math.pi / 3
        pts = [(55, 55)] + [(55 + 50 * math.cos(a0 + k * math.pi / 3 / 6), 55 + 50 * math.sin(a0 + k * math.pi / 3 / 6))
                            for k in range(7)]
        cv.draw(polygon(pts), rgb(c))
    cv.draw(circle(55, 55, 12), WHITE, rgb(0x2B3A55), 2.0)
    cv.draw(circle(38, 34, 10), rgb(0xFFFFFF, 0.5))
    return cv


def barrel():
    cv = Canvas(110, 130)
    body = rrect(10, 6, 100, 124, 26)
    cv.draw(body, vgrad(rgb(0xC9813F), rgb(0x9E5E28), 6, 124), rgb(0x6B3E1C), 3.0)
    for y in (34, 96):
        cv.draw(rrect(8, y - 6, 102, y + 6, 5), rgb(0x8A939D), rgb(0x4F5862), 2.0)
    for x in (40, 70):
        cv.draw(capsule(x, 16, x, 114, 2.5), rgb(0x8A5528, 0.7))
    return cv


def lily():
    cv = Canvas(160, 70)
    pad = ellipse(80, 40, 72, 24)
    cv.draw(pad, vgrad(rgb(0x7ED957), rgb(0x3FA34D), 16, 64), rgb(0x2E7D32), 3.0)
    cv.draw(polygon([(80, 40), (150, 30), (150, 46)]), rgb(0x2E7D32))   # the notch
    for a in (-0.8, -0.3, 0.3, 0.9):
        cv.draw(capsule(80, 40, 80 + 56 * math.cos(a + math.pi), 40 + 18 * math.sin(a), 1.6), rgb(0x2E7D32, 0.6))
    for (x, y, r) in ((62, 24, 12), (50, 18, 9), (74, 18, 9)):
        cv.draw(circle(x, y, r), rgb(0xFF9BC8), rgb(0xD9558F), 2.0)
    cv.draw(circle(62, 22, 5), rgb(0xFFE04A))
    return cv


def buoy():
    cv = Canvas(110, 140)
    cv.draw(capsule(55, 10, 55, 50, 4), rgb(0x6C7782))
    cv.draw(circle(55, 10, 8), rgb(0xFFD23F), rgb(0xC98A10), 2.0)
    body = polygon([(22, 130), (30, 52), (80, 52), (88, 130)])
    cv.draw(body.grow(4), rgb(0xF0453A), rgb(0xA8231C), 3.0)
    cv.draw(polygon([(25, 100), (85, 100), (87, 116), (23, 116)]), WHITE)
    cv.draw(polygon([(28, 70), (82, 70), (83, 82), (27, 82)]), WHITE)
    return cv


def boat():
    cv = Canvas(300, 240)
    cv.draw(capsule(150, 20, 150, 170, 5), rgb(0x8A5A2B), rgb(0x5E3A1A), 2.0)    # mast
    cv.draw(polygon([(158, 28), (250, 150), (158, 150)]).grow(2), vgrad(WHITE, rgb(0xE3EEF8), 28, 150),
            rgb(0x8A9BB0), 3.0)
    cv.draw(polygon([(142, 50), (142, 150), (80, 150)]).grow(2), rgb(0xFFD23F), rgb(0xC98A10), 3.0)
    hull = polygon([(20, 160), (280, 160), (240, 226), (60, 226)])
    cv.draw(hull.grow(4), vgrad(rgb(0xF0653A), rgb(0xC8402A), 160, 226), rgb(0x7A1E14), 3.0)
    cv.draw(capsule(40, 176, 260, 176, 5), rgb(0xFFFFFF, 0.8))
    for x in (100, 150, 200):
        cv.draw(circle(x, 200, 9), rgb(0xDDEBFA), rgb(0x7A1E14), 2.0)
    return cv


def rope_link():
    cv = Canvas(30, 30)
    cv.draw(circle(15, 15, 12), rgb(0xC99A5B), rgb(0x7A5430), 2.5)
    return cv


def post():
    cv = Canvas(70, 300)
    cv.draw(rrect(14, 20, 56, 296, 10), vgrad(rgb(0xB9834A), rgb(0x8A5A2B), 20, 296), rgb(0x5E3A1A), 3.0)
    cv.draw(ellipse(35, 22, 22, 10), rgb(0xD9A866), rgb(0x5E3A1A), 3.0)
    for y in (90, 170, 240):
        cv.draw(capsule(20, y, 50, y + 6, 2), rgb(0x5E3A1A, 0.5))
    return cv


def sky():
    top, bottom = rgb(0x6EC0F0), rgb(0xDDF3FF)
    cv = Canvas(64, 64)
    cv.fill_rows(lambda y: mix(top, bottom, (y + 0.5) / 64.0))
    return cv


def sun():
    cv = Canvas(220, 220)
    for i in range(12):
        a = i * math.pi / 6
        cv.draw(capsule(110 + 70 * math.cos(a), 110 + 70 * math.sin(a), 110 + 100 * math.cos(a),
                        110 + 100 * math.sin(a), 8), rgb(0xFFC928))
    cv.draw(circle(110, 110, 60), vgrad(rgb(0xFFE96A), rgb(0xFFC928), 50, 170), rgb(0xF0A020), 4.0)
    return cv


def seabed():
    w, h = 2800, 160
    cv = Canvas(w, h)
    cv.fill_rows(lambda y: mix(rgb(0xF2D58C), rgb(0xD9B266), y / h))
    rnd = Lcg(4242)
    for i in range(90):
        x = 10 + rnd.next() * (w - 20)
        y = 30 + rnd.next() * (h - 50)
        cv.draw(ellipse(x, y, 5 + rnd.next() * 8, 3 + rnd.next() * 3), rgb((0xC99A4E, 0xFBE6B0, 0xB78A46)[i % 3], 0.8))
    for i in range(6):   # shells and starfish
        x = 200 + i * 450 + rnd.next() * 80
        if i % 2:
            pts = []
            for k in range(10):
                r = 22 if k % 2 == 0 else 9
                a = -math.pi / 2 + k * math.pi / 5
                pts.append((x + r * math.cos(a), 70 + r * math.sin(a)))
            cv.draw(polygon(pts).grow(2), rgb(0xFF8A5C), rgb(0xC2560E), 2.0)
        else:
            cv.draw(ellipse(x, 72, 18, 12), rgb(0xFFE3EE), rgb(0xD98AA8), 2.0)
    return cv


# --------------------------------------------------------------------------
# The basins: stone under the water's bottom and up its walls, for each of
# the shapes the water bodies take (the same formulas as WaterBody::Build).

def _bottom(shape, u, w, h):
    d = lambda e: math.sqrt(max(0.0, h * h - e * e))  # noqa: E731
    if shape == "bottom":
        return h / 2 - d(h * (u - w / 2) / (w / 2))
    if shape == "right":
        return h / 2 - d(h * u / w)
    if shape == "left":
        return h / 2 - d(h * (u - w) / w)
    return -h / 2


def basin(shape):
    w, h, t, m = POOL_W, POOL_H, BASIN_T, BASIN_M
    W, H = int((w + 2 * m) * PPU), int((h + 2 * m) * PPU)

    def px(x, y):  # local units (centre origin, y up) to pixels
        return ((x + w / 2 + m) * PPU, (h / 2 + m - y) * PPU)

    cv = Canvas(W, H)
    if shape == "top":
        # The dome stands on a plain stone plate.
        x0, y0 = px(-w / 2 - t, -h / 2)
        x1, y1 = px(w / 2 + t, -h / 2 - t)
        cv.draw(rrect(x0, y0, x1, y1, 12), vgrad(rgb(0xB4A58C), rgb(0x8C7B62), y0, y1), rgb(0x5E503E), 3.0)
        return cv
    n = 28
    us = [w * i / n for i in range(n + 1)]
    inner = [(u - w / 2, _bottom(shape, u, w, h)) for u in us]
    outer = [(x, y - t) for (x, y) in reversed(inner)]
    pts = []
    if inner[0][1] < h / 2 - 1e-3:
        pts.append((-w / 2, h / 2))
    pts += inner
    if inner[-1][1] < h / 2 - 1e-3:
        pts += [(w / 2, h / 2), (w / 2 + t, h / 2)]
        outer = [(w / 2 + t, outer[0][1])] + outer
    else:
        outer = [(w / 2 + t, h / 2 - t * 0.5)] + outer
    if inner[0][1] < h / 2 - 1e-3:
        outer += [(-w / 2 - t, outer[-1][1]), (-w / 2 - t, h / 2)]
    else:
        outer += [(-w / 2 - t, h / 2 - t * 0.5)]
    pts += outer
    stone = polygon([px(x, y) for (x, y) in pts])
    cv.draw(stone, vgrad(rgb(0xB4A58C), rgb(0x8C7B62), 0, H), rgb(0x5E503E), 3.0)
    rnd = Lcg({"bottom": 11, "right": 12, "left": 13, "top": 14}[shape])
    for i in range(int(w * 7)):
        u = rnd.next() * w
        x, y = px(u - w / 2, _bottom(shape, u, w, h) - t * (0.3 + 0.4 * rnd.next()))
        cv.draw(ellipse(x, y, 7 + 6 * rnd.next(), 4 + 3 * rnd.next()), rgb((0xCFC3AC, 0x7A6A54, 0xA39379)[i % 3], 0.9))
    # grass on the rims of the pools (the dome stands on a plain plate)
    if shape != "top":
        for x0 in (-w / 2 - t / 2, w / 2 + t / 2):
            gx, gy = px(x0, h / 2)
            for k in range(5):
                cv.draw(capsule(gx - 16 + k * 8, gy + 2, gx - 20 + k * 10, gy - 18 - (k % 2) * 8, 3), rgb(0x4CAF50))
    return cv


def sprites():
    yield "water", water
    for i in (1, 2, 3):
        yield "cloud_%d" % i, (lambda i=i: cloud(i))
    yield "duck", duck
    yield "crate", crate
    yield "ball", ball
    yield "barrel", barrel
    yield "lily", lily
    yield "buoy", buoy
    yield "boat", boat
    yield "rope_link", rope_link
    yield "post", post
    yield "sky", sky
    yield "sun", sun
    yield "seabed", seabed
    for shape in ("bottom", "right", "left", "top"):
        yield "basin_" + shape, (lambda s=shape: basin(s))


if __name__ == "__main__":
    sys.exit(write_sprites(OUT, sprites(), sys.argv[1:]))
