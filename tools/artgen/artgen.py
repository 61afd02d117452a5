#!/usr/bin/env python3
"""Placeholder art for the box level scenes.

Draws every sprite the box level names under content/Resources/Textures/BoxLevel/
with the shapes, the digits and the PNG writer of artkit.py (nothing but the
standard library, no clock, no randomness: the same bytes come out on every
run).

Run from the repository root:  python3 -m tools.artgen.artgen   (name sprites,
e.g. `box_tier1 wheel`, to redraw only those)
"""

import math
import os
import sys

from tools.artgen.artkit import (TEXTURES, WHITE, Canvas, Lcg, Shape, capsule, circle, clamp01, ellipse,
                                 halfplane_above, minus, mix, number_canvas, number_shape, polygon, rgb, ring,
                                 rrect, vgrad, write_sprites)
from tools.artgen.islandlooks import GROUNDS

OUT = os.path.join(TEXTURES, "BoxLevel")


# --------------------------------------------------------------------------
# The sprites

def box_tier(tier):
    cv = Canvas(150, 150)
    outer = rrect(0, 0, 150, 150, 10)
    inner = rrect(6, 6, 144, 144, 5)
    if tier == 1:   # light wood, cross planks
        border, face_top, face_bot = rgb(0xA8743E), rgb(0xF3D6A4), rgb(0xE2B77A)
        plank, plank_edge, nail = rgb(0xD9A866), rgb(0xB8834A), rgb(0x7A4E24)
    elif tier == 2:  # orange crate, frame and one brace
        border, face_top, face_bot = rgb(0xB85F17), rgb(0xFFB35C), rgb(0xF08F2E)
        plank, plank_edge, nail = rgb(0xE07F22), rgb(0xB25E16), rgb(0x6E3A0E)
    else:           # blue metal, raised panel and rivets
        border, face_top, face_bot = rgb(0x2A5A99), rgb(0x7DB4F0), rgb(0x4F8FD9)
        plank, plank_edge, nail = rgb(0x5E9EE6), rgb(0x2F66A8), rgb(0xE6EDF5)
    cv.draw(outer, border)
    cv.draw(inner, vgrad(face_top, face_bot, 6, 144))
    if tier == 1:
        for (ax, ay, bx, by) in ((14, 14, 136, 136), (136, 14, 14, 136)):
            cv.draw(capsule(ax, ay, bx, by, 10) & inner, plank, plank_edge, 2.5)
        for (x, y) in ((20, 20), (130, 20), (20, 130), (130, 130), (75, 75)):
            cv.draw(circle(x, y, 3.5), nail)
    elif tier == 2:
        frame = rrect(6, 6, 144, 144, 5)
        hole = rrect(24, 24, 126, 126, 3)
        cv.draw(minus(frame, hole), plank)
        # a thin dark edge just outside the hole, where the frame steps down
        cv.draw(minus(hole.grow(1.5), hole), plank_edge)
        cv.draw(capsule(30, 120, 120, 30, 9) & hole, plank, plank_edge, 2.5)
        for (x, y) in ((15, 15), (135, 15), (15, 135), (135, 135), (75, 15), (75, 135), (15, 75), (135, 75)):
            cv.draw(circle(x, y, 3.2), nail)
    else:
        cv.draw(rrect(26, 26, 124, 124, 10), vgrad(rgb(0x6AA6EA), rgb(0x4A86CF), 26, 124), plank_edge, 2.5)
        cv.draw(capsule(36, 38, 70, 38, 3.5), rgb(0xFFFFFF, 0.55))
        for (x, y) in ((16, 16), (134, 16), (16, 134), (134, 134), (75, 16), (75, 134), (16, 75), (134, 75)):
            cv.draw(circle(x, y, 4.5), nail, rgb(0x1E416E), 2.0)
    return cv


def box_seam():
    cv = Canvas(150, 10)
    dash, gap = 14.0, 8.0
    n = int((150 - 8 + gap) // (dash + gap))
    start = (150 - (n * dash + (n - 1) * gap)) / 2
    for i in range(n):
        x = start + i * (dash + gap)
        cv.draw(capsule(x + 2, 5, x + dash - 2, 5, 2.2), rgb(0xFFF6DC, 0.9))
    return cv


def box_contact():
    cv = Canvas(150, 10)
    cv.draw(capsule(4, 5, 146, 5, 3.6), rgb(0x5A3515))
    return cv


def box_shadow():
    cv = Canvas(150, 40)

    def a(x, y):
        k = (x - 75) ** 2 / 72.0 ** 2 + (y - 20) ** 2 / 18.0 ** 2
        return 0.35 * clamp01(1.0 - k) ** 0.8
    cv.soft((0, 0, 150, 40), a, rgb(0x1E140A))
    return cv


def badge():
    cv = Canvas(90, 90)
    cv.draw(circle(45, 45, 40.5), WHITE, rgb(0x2B3A55), 4.0)
    return cv


def board():
    cv = Canvas(160, 110)
    cv.draw(rrect(1, 1, 159, 109, 20), vgrad(rgb(0xFFE27A), rgb(0xFFC928), 0, 110))
    cv.draw(ring(rrect(1, 1, 159, 109, 20), 5), rgb(0xC98A10))
    cv.draw(capsule(24, 12, 136, 12, 2.5), rgb(0xFFFFFF, 0.5))
    return cv


def board_number(n):
    cv = board()
    cv.draw(number_shape(str(n), 80, 56, 72, 132), rgb(0xA3161A), rgb(0xFFF4C8), 3.0)
    return cv


def count_back():
    cv = Canvas(110, 110)
    cv.draw(circle(55, 55, 49.5), vgrad(rgb(0x79DB6E), rgb(0x43B649), 5, 105), rgb(0x2E8B3A), 5.0)
    cv.draw(ellipse(55, 30, 30, 11), rgb(0xFFFFFF, 0.3))
    return cv


def car():
    cv = Canvas(1100, 120)
    body = rrect(0, 0, 1100, 120, 22)
    cv.draw(body, rgb(0x8E1A1A))
    cv.draw(rrect(8, 8, 1092, 112, 15), vgrad(rgb(0xF2584E), rgb(0xD8322C), 8, 112))
    # the bed the boxes stand on
    cv.draw(rrect(8, 8, 1092, 28, 8), rgb(0xB52420))
    cv.draw(capsule(20, 13, 1080, 13, 2.0), rgb(0xFF8A7E, 0.8))
    # a cheerful stripe and a row of bolts
    cv.draw(rrect(30, 52, 1070, 64, 6), rgb(0xFFD23F), rgb(0xC98A10), 2.0)
    for i in range(12):
        x = 60 + i * (980 / 11)
        cv.draw(circle(x, 90, 6), rgb(0xF7A39C), rgb(0x8E1A1A), 2.0)
    return cv


def car_tint():
    # A rim drawn behind the car and larger than it: only the band around the
    # car shows, on the sky, in the tint's colour.
    cv = Canvas(1180, 200)
    cv.draw(rrect(2, 2, 1178, 198, 60), WHITE)
    return cv


def answer_mark(right):
    # A white disc with a thick tick (right) or cross (wrong): told apart by
    # the shape, not only by the colour.
    cv = Canvas(150, 150)
    cv.draw(circle(75, 75, 70), WHITE, rgb(0x1E2B3A), 6.0)
    if right:
        ink = rgb(0x1E9E3A)
        cv.draw(capsule(40, 78, 64, 104, 11), ink)
        cv.draw(capsule(64, 104, 110, 46, 11), ink)
    else:
        ink = rgb(0xD8221A)
        cv.draw(capsule(46, 46, 104, 104, 11), ink)
        cv.draw(capsule(104, 46, 46, 104, 11), ink)
    return cv


def wheel():
    cv = Canvas(110, 110)
    c = 55
    cv.draw(circle(c, c, 52), rgb(0x2B2B30), rgb(0x141416), 2.5)
    for i in range(16):   # tread notches
        a = i * 2 * math.pi / 16
        cv.draw(capsule(c + 44 * math.cos(a), c + 44 * math.sin(a), c + 50 * math.cos(a),
                        c + 50 * math.sin(a), 2.2), rgb(0x46464D))
    cv.draw(circle(c, c, 34), rgb(0xC9D1D9), rgb(0x6C7782), 2.5)
    for i in range(5):
        a = -math.pi / 2 + i * 2 * math.pi / 5
        cv.draw(capsule(c, c, c + 31 * math.cos(a), c + 31 * math.sin(a), 4.2), rgb(0x7D8893))
    # one coloured bolt, so a turn is easy to see
    a = -math.pi / 2
    cv.draw(circle(c + 24 * math.cos(a), c + 24 * math.sin(a), 5.5), rgb(0xFFC21F), rgb(0x9C6A00), 1.5)
    cv.draw(circle(c, c, 11), rgb(0xF4F6F8), rgb(0x6C7782), 2.0)
    return cv


def bar(fill, edge):
    cv = Canvas(140, 20)
    cv.draw(rrect(2, 2, 138, 18, 8), fill, edge, 2.0)
    return cv


def link_marker():
    cv = Canvas(24, 24)
    cv.draw(circle(12, 12, 9), rgb(0xFFD83A), rgb(0x5A4300), 2.5)
    cv.draw(circle(9.5, 9, 2.6), rgb(0xFFFFFF, 0.7))
    return cv


def dust():
    cv = Canvas(32, 32)
    blobs = ((13, 18, 9), (20, 15, 8), (16, 11, 6.5), (22, 21, 6))

    def a(x, y):
        best = 0.0
        for bx, by, r in blobs:
            t = clamp01(1.0 - math.hypot(x - bx, y - by) / r)
            best = max(best, t)
        return 0.75 * best ** 0.7
    cv.soft((0, 0, 32, 32), a, rgb(0xD9BB8F))
    return cv


def skateboard():
    cv = Canvas(1100, 60)
    cv.draw(rrect(0, 2, 1100, 58, 28), rgb(0x7A4A1F))
    cv.draw(rrect(4, 6, 1096, 54, 24), vgrad(rgb(0xE9B774), rgb(0xCF9552), 6, 54))
    cv.draw(rrect(4, 38, 1096, 54, 12) & rrect(4, 6, 1096, 54, 24), rgb(0xB97D3C))
    for (x0, x1, y) in ((80, 420, 18), (520, 980, 16), (200, 640, 28), (700, 1030, 27)):
        cv.draw(capsule(x0, y, x1, y, 1.3), rgb(0xC18443, 0.8))
    cv.draw(capsule(40, 10, 1060, 10, 1.8), rgb(0xFFFFFF, 0.45))
    return cv


def button_next():
    cv = Canvas(220, 120)
    cv.draw(rrect(2, 8, 218, 118, 30), rgb(0x2E8B3A))
    cv.draw(rrect(2, 2, 218, 110, 30), vgrad(rgb(0x7FE276), rgb(0x44C04C), 2, 110), rgb(0x2E8B3A), 4.0)
    cv.draw(capsule(40, 18, 180, 18, 4), rgb(0xFFFFFF, 0.35))
    arrow = polygon([(72, 47), (118, 47), (118, 30), (152, 56), (118, 82), (118, 65), (72, 65)])
    cv.draw(arrow.grow(3), WHITE, rgb(0x2E8B3A), 2.5)
    return cv


def ground(island):
    w, h = 2600, 220
    top, bottom, edge, light, specks = GROUNDS[island]
    t0, b0, e0, l0 = rgb(top), rgb(bottom), rgb(edge), rgb(light)
    cv = Canvas(w, h)
    cv.fill_rows(lambda y: mix(t0, b0, (y - 20) / (h - 20)))
    # the lighter top edge, its lower side gently waved
    wave = [24 + 5 * math.sin(x * 2 * math.pi / 130.0) + 3 * math.sin(x * 2 * math.pi / 55.0 + 1.0)
            for x in range(w)]
    for y in range(0, 34):
        c = e0 if y >= 5 else mix(l0, e0, y / 5.0)
        for x in range(w):
            cov = clamp01(wave[x] - y)
            if cov > 0:
                cv.blend(x, y, c, cov)
    rnd = Lcg(island * 7919)
    for i in range(70):
        x = 20 + rnd.next() * (w - 40)
        y = 55 + rnd.next() * (h - 75)
        c = rgb(specks[i % 3], 0.85)
        if island == 6:   # sprinkles
            a = rnd.next() * math.pi
            cv.draw(capsule(x - 7 * math.cos(a), y - 7 * math.sin(a), x + 7 * math.cos(a),
                            y + 7 * math.sin(a), 2.6), c)
        elif island == 5 and i % 3:
            cv.draw(circle(x, y, 2.5 + rnd.next() * 2.5), c)
        else:
            cv.draw(ellipse(x, y, 6 + rnd.next() * 9, 3 + rnd.next() * 3), c)
    return cv


SKIES = {
    1: (0x7EC8F0, 0xDDF3FF),
    2: (0x8ED4F6, 0xFFF1CF),
    3: (0xB4D6EE, 0xF3F8FF),
    4: (0x9AD3C6, 0xE7F7E6),
    5: (0xF2A27A, 0xFFE3C4),
    6: (0xD7BFF3, 0xFFEAF6),
}


def sky(island):
    top, bottom = rgb(SKIES[island][0]), rgb(SKIES[island][1])
    cv = Canvas(64, 64)
    cv.fill_rows(lambda y: mix(top, bottom, (y + 0.5) / 64.0))
    return cv


def extra(kind):
    cv = Canvas(200, 200)
    if kind == 1:    # tree
        cv.draw(rrect(88, 110, 112, 192, 6), rgb(0x9A6532), rgb(0x5E3A1A), 3.0)
        leaves = [circle(100, 72, 48), circle(62, 104, 34), circle(138, 104, 34)]
        for s in leaves:
            cv.draw(s.grow(3.5), rgb(0x2E7D32))
        for s in leaves:
            cv.draw(s, rgb(0x53BF4F))
        cv.draw(circle(84, 56, 12), rgb(0xFFFFFF, 0.25))
    elif kind == 2:  # flag
        cv.draw(polygon([(66, 26), (164, 52), (66, 82)]).grow(2), rgb(0xF0453A), rgb(0xA8231C), 3.0)
        cv.draw(capsule(60, 24, 60, 190, 5), rgb(0xC3CAD2), rgb(0x6C7782), 2.5)
        cv.draw(circle(60, 18, 8), rgb(0xFFD23F), rgb(0xC98A10), 2.5)
    elif kind == 3:  # cloud
        parts = [circle(68, 112, 34), circle(104, 90, 44), circle(142, 112, 32), rrect(50, 104, 160, 146, 21)]
        for s in parts:
            cv.draw(s.grow(4), rgb(0xAFCDE8))
        for s in parts:
            cv.draw(s, rgb(0xFFFFFF))
    elif kind == 4:  # rock
        rock = polygon([(34, 176), (48, 122), (86, 88), (136, 96), (168, 138), (172, 176)])
        cv.draw(rock.grow(6), vgrad(rgb(0xB4BCC5), rgb(0x8A939D), 80, 180), rgb(0x5F6770), 3.5)
        cv.draw(polygon([(90, 100), (128, 106), (112, 128), (80, 124)]).grow(3), rgb(0xFFFFFF, 0.3))
    elif kind == 5:  # flower
        cv.draw(capsule(100, 100, 100, 190, 5), rgb(0x4CAF50), rgb(0x2E7D32), 2.0)
        cv.draw(ellipse(122, 160, 20, 8, -0.5), rgb(0x5CC05C), rgb(0x2E7D32), 2.0)
        cv.draw(ellipse(78, 150, 20, 8, 0.5), rgb(0x5CC05C), rgb(0x2E7D32), 2.0)
        petals = [circle(100 + 30 * math.cos(i * math.pi / 3), 78 + 30 * math.sin(i * math.pi / 3), 21)
                  for i in range(6)]
        for s in petals:
            cv.draw(s.grow(3), rgb(0xD24D8A))
        for s in petals:
            cv.draw(s, rgb(0xFF85BC))
        cv.draw(circle(100, 78, 19), rgb(0xFFD23F), rgb(0xD9A400), 3.0)
    elif kind == 6:  # bush
        floor = halfplane_above(182)
        parts = [circle(58, 140, 40) & floor, circle(100, 118, 50) & floor, circle(142, 140, 40) & floor]
        for s in parts:
            cv.draw(s.grow(3.5), rgb(0x2F8A3A))
        for s in parts:
            cv.draw(s, rgb(0x62C65C))
        for (x, y) in ((82, 110), (120, 128), (60, 150), (146, 154), (104, 156)):
            cv.draw(circle(x, y, 6), rgb(0xF0453A), rgb(0xA8231C), 1.5)
    elif kind == 7:  # mushroom
        cv.draw(rrect(78, 104, 122, 188, 16), rgb(0xF7E9CC), rgb(0xB89A6A), 3.0)
        cap = ellipse(100, 112, 78, 70) & halfplane_above(118)
        cap = Shape(lambda x, y, f=cap.sdf: f(x, y) - 6, (16, 36, 184, 126))
        cv.draw(cap, rgb(0xEA4A3E), rgb(0x9E1F1A), 3.0)
        for (x, y, r) in ((70, 80, 11), (112, 62, 13), (146, 94, 9), (100, 100, 8), (44, 106, 7)):
            cv.draw(circle(x, y, r) & cap, rgb(0xFFFFFF))
    elif kind == 8:  # sun
        for i in range(12):
            a = i * math.pi / 6
            cv.draw(capsule(100 + 64 * math.cos(a), 100 + 64 * math.sin(a),
                            100 + 88 * math.cos(a), 100 + 88 * math.sin(a), 6), rgb(0xFFB020), rgb(0xE08A00), 2.0)
        cv.draw(circle(100, 100, 54), vgrad(rgb(0xFFE766), rgb(0xFFC928), 46, 154), rgb(0xE8A300), 3.5)
        cv.draw(circle(82, 92, 5.5), rgb(0x6B3A00))
        cv.draw(circle(118, 92, 5.5), rgb(0x6B3A00))
        for i in range(9):
            a0 = math.pi * (0.2 + 0.6 * i / 8)
            a1 = math.pi * (0.2 + 0.6 * (i + 1) / 8)
            cv.draw(capsule(100 + 24 * math.cos(a0), 104 + 24 * math.sin(a0),
                            100 + 24 * math.cos(a1), 104 + 24 * math.sin(a1), 3), rgb(0x6B3A00))
    elif kind == 9:  # palm
        pts = [(94 + 18 * (i / 8.0) ** 2, 192 - 104 * (i / 8.0)) for i in range(9)]
        for i in range(8):
            (ax, ay), (bx, by) = pts[i], pts[i + 1]
            cv.draw(capsule(ax, ay, bx, by, 11 - 3 * i / 7), rgb(0xB07D45), rgb(0x6E4A22), 2.5)
        tx, ty = pts[-1]
        leaves = []
        for ang in (-2.95, -2.25, -1.55, -0.85, -0.15):
            ca, sa = math.cos(ang), math.sin(ang)
            leaves.append(ellipse(tx + 32 * ca, ty + 32 * sa + 8, 38, 12, ang + (0.3 if ca > 0 else -0.3)))
        for s in leaves:
            cv.draw(s.grow(3), rgb(0x23802E))
        for s in leaves:
            cv.draw(s, rgb(0x46BE4F))
        for (x, y) in ((tx - 8, ty + 10), (tx + 7, ty + 13)):
            cv.draw(circle(x, y, 8), rgb(0x7A4E24), rgb(0x4A2E12), 2.0)
    return cv


# --------------------------------------------------------------------------

def sprites():
    yield "box_tier1", lambda: box_tier(1)
    yield "box_tier2", lambda: box_tier(2)
    yield "box_tier3", lambda: box_tier(3)
    yield "box_seam", box_seam
    yield "box_contact", box_contact
    yield "box_shadow", box_shadow
    yield "badge", badge
    for n in range(1, 41):
        yield "num_%d" % n, (lambda n=n: number_canvas(90, 90, n, 70, 76, rgb(0x1F3D8A), WHITE, 3.0))
    for n in range(1, 21):
        yield "board_%d" % n, (lambda n=n: board_number(n))
    yield "count_back", count_back
    for n in range(1, 41):
        yield "count_%d" % n, (lambda n=n: number_canvas(110, 110, n, 74, 94, WHITE, rgb(0x1E2B3A), 5.0))
    yield "car", car
    yield "car_tint", car_tint
    yield "mark_right", lambda: answer_mark(True)
    yield "mark_wrong", lambda: answer_mark(False)
    yield "wheel", wheel
    yield "slot", lambda: bar(rgb(0xD8DCE1), rgb(0xA9B0B8))
    yield "occupied", lambda: bar(rgb(0x3EDC4A), rgb(0x22A22E))
    yield "link_marker", link_marker
    yield "dust", dust
    yield "skateboard", skateboard
    yield "button_next", button_next
    for i in range(1, 7):
        yield "ground_%d" % i, (lambda i=i: ground(i))
    for i in range(1, 7):
        yield "sky_%d" % i, (lambda i=i: sky(i))
    for i in range(1, 10):
        yield "extra_%d" % i, (lambda i=i: extra(i))


if __name__ == "__main__":
    sys.exit(write_sprites(OUT, sprites(), sys.argv[1:]))
