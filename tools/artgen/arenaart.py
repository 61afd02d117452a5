#!/usr/bin/env python3
"""Art of the free arena that the island battles do not have: the five
arenas' skies, grounds, soils and back rows (a stadium, a red canyon, a city
at night, a moon base, a fairground), the round banner that sweeps across
between rounds, the opponent driver's badge in each driver colour, and the
icons of the result rows for the rounds won and the overall accuracy. Drawn
with the shapes of artkit.py into content/Resources/Textures/Arena/; the
same bytes come out on every run.

Run from the repository root:  python3 -m tools.artgen.arenaart   (name sprites to redraw only those)
"""

import math
import os
import sys

from tools.artgen.artkit import (TEXTURES, WHITE, Canvas, Lcg, arc_stroke, capsule, circle, ellipse,
                                 minus, mix, polygon, rgb, ring, rrect, star, union, vgrad, write_sprites)

OUT = os.path.join(TEXTURES, "Arena")

INK = rgb(0x23202E)

# sky top, sky bottom; ground body top, body bottom, top edge, marking
ARENAS = {
    1: ((0x5FB4F0, 0xD8F0FF), (0x4DB548, 0x2F8A36, 0x7BD66A, 0xFFFFFF)),   # stadium
    2: ((0xF7B15C, 0xFFE6B0), (0xD9783E, 0xA8502A, 0xF0A060, 0x8A3A1E)),   # canyon
    3: ((0x151B45, 0x3B3F85), (0x4A4E5C, 0x2E313B, 0x6E7385, 0xFFD33D)),   # city at night
    4: ((0x120A2E, 0x4A2C7A), (0xA7A6B8, 0x77768A, 0xCFCFDC, 0x5E5D70)),   # moon base
    5: ((0x8FD9FF, 0xFFF3D6), (0x9BD45A, 0x6CAE3C, 0xC4EC84, 0xFFE066)),   # fairground
}


def sky(k):
    top, bottom = rgb(ARENAS[k][0][0]), rgb(ARENAS[k][0][1])
    cv = Canvas(8, 128)
    cv.fill_rows(lambda y: mix(top, bottom, (y + 0.5) / 128.0))
    return cv


def ground(k):
    w, h = 512, 44
    top, bottom, edge, mark = (rgb(c) for c in ARENAS[k][1])
    cv = Canvas(w, h)
    cv.fill_rows(lambda y: mix(top, bottom, y / (h - 1.0)))
    cv.draw(rrect(-4, -4, w + 4, 6, 2), edge)
    if k == 1:    # the pitch's white line
        cv.draw(rrect(-4, 14, w + 4, 18, 1), mark)
    elif k == 3:  # a dashed road line
        for x in range(16, w, 96):
            cv.draw(rrect(x, 20, x + 48, 25, 2), mark)
    else:
        rnd = Lcg(k * 613)
        for _ in range(26):
            x, y = rnd.next() * w, 12 + rnd.next() * (h - 18)
            cv.draw(ellipse(x, y, 4 + rnd.next() * 6, 1.6 + rnd.next() * 1.6), rgb(ARENAS[k][1][3], 0.55))
    return cv


def soil(k):
    bottom = rgb(ARENAS[k][1][1])
    low = mix(bottom, rgb(0x000000), 0.4)
    cv = Canvas(16, 64)
    cv.fill_rows(lambda y: mix(bottom, low, (y + 0.5) / 64.0))
    return cv


W, H = 1024, 224   # a back row; it stands on the ground's top edge (the canvas's bottom)


def stadium():
    cv = Canvas(W, H)
    # the stands: three tiers of seats with the crowd on them, a roof above
    cv.draw(rrect(0, 40, W, H, 0), rgb(0x8C96A8))
    cv.draw(rrect(-8, 28, W + 8, 44, 4), rgb(0xE8412E))   # past the edges: no notch at a join
    rnd = Lcg(77)
    crowd = [0xFF6B6B, 0xFFD93D, 0x6BCB77, 0x4D96FF, 0xFFFFFF, 0xC780FA]
    # The back row stands in tiles side by side: the crowd's spacing divides
    # the tile's width, and a head cut by one edge goes on at the other, so
    # the rows run on across the joins without a step.
    pitch = W / 40
    for row in range(4):
        y = 70 + row * 38
        cv.draw(rrect(0, y + 10, W, y + 22, 0), rgb(0x6C7689))
        for i in range(40):
            x = pitch / 2 + i * pitch + (row % 2) * pitch / 2
            c = rgb(crowd[int(rnd.next() * len(crowd))])
            for wrap in (x, x - W):
                cv.draw(circle(wrap, y, 9), c)
                cv.draw(circle(wrap, y - 13, 6), rgb(0xF5C9A0))
    # Bunting hanging from the roof's edge, not flags above it: the top of
    # the row is where the spare-part bar rides, and a flag peeping out
    # behind it read as part of the bar. Its pitch divides the tile.
    pennants = [0xFFD33D, 0x4D96FF, 0xFFFFFF, 0x6BCB77]
    step = W / 32
    for i in range(32):
        x = i * step + step / 2
        cv.draw(polygon([(x - 12, 44), (x + 12, 44), (x, 64)]), rgb(pennants[i % 4]), rgb(0x7A5A10), 1.5)
    cv.draw(rrect(-8, 42, W + 8, 46, 2), rgb(0xB8301F))
    cv.draw(rrect(0, H - 14, W, H, 0), rgb(0xFFFFFF))   # the board round the pitch
    return cv


def canyon():
    cv = Canvas(W, H)
    mesas = [(0, 60, 220), (190, 20, 390), (420, 90, 560), (600, 35, 800), (830, 70, 1030)]
    for x0, top, x1 in mesas:
        body = polygon([(x0, H), (x0 + 22, top), (x1 - 22, top), (x1, H)])
        cv.draw(body, vgrad(rgb(0xD0663A), rgb(0x9C3F22), top, H), rgb(0x7A2E18), 3.0)
        for y in range(top + 30, H - 10, 34):   # rock layers
            cv.draw(capsule(x0 + 18 + (y - top) * 0.1, y, x1 - 18 - (y - top) * 0.1, y, 2.5), rgb(0xF0A070, 0.7))
    for x in (150, 500, 760, 960):   # cacti
        arm = union([rrect(x - 10, 130, x + 10, H, 10), rrect(x - 34, 150, x - 22, 192, 6),
                     rrect(x + 22, 140, x + 34, 180, 6), rrect(x - 34, 184, x, 196, 6), rrect(x, 174, x + 34, 186, 6)])
        cv.draw(arm, rgb(0x3E9A48), rgb(0x1F5E2A), 3.0)
    return cv


def city():
    cv = Canvas(W, H)
    lit, dark = circle(880, 46, 30), circle(866, 40, 26)
    cv.draw(minus(lit, dark), rgb(0xFFF4C2))   # a crescent moon
    rnd = Lcg(5)
    for i in range(30):   # stars, none in front of the moon
        x, y = rnd.next() * W, 8 + rnd.next() * 70
        if abs(x - 875) > 40:
            cv.draw(circle(x, y, 1.6 + rnd.next()), rgb(0xFFFFFF, 0.9))
    x = 0
    k = 0
    while x < W:
        bw = 70 + int(rnd.next() * 60)
        top = 60 + int(rnd.next() * 110)
        colour = (0x2A2F66, 0x343A7A, 0x252A58)[k % 3]
        cv.draw(rrect(x + 3, top, x + bw - 3, H, 4), rgb(colour), rgb(0x12163A), 2.0)
        for wy in range(top + 12, H - 16, 22):
            for wx in range(x + 14, x + bw - 18, 20):
                lit = rnd.next() < 0.55
                cv.draw(rrect(wx, wy, wx + 10, wy + 12, 2), rgb(0xFFD966 if lit else 0x1B1F45))
        x += bw
        k += 1
    return cv


def moon():
    cv = Canvas(W, H)
    rnd = Lcg(9)
    for i in range(45):
        cv.draw(circle(rnd.next() * W, 4 + rnd.next() * 120, 1.4 + rnd.next() * 1.4), rgb(0xFFFFFF, 0.95))
    cv.draw(circle(170, 70, 46), vgrad(rgb(0x7FD0FF), rgb(0x2E7FD0), 24, 116))   # a blue planet
    cv.draw(ring(ellipse(170, 70, 78, 12, -0.3), 4), rgb(0xFFD36B))
    cv.draw(ellipse(150, 60, 16, 9), rgb(0x6BD66B, 0.8))
    for x0, x1, top in ((0, 300, 170), (260, 620, 150), (580, 1024, 175)):   # grey hills with craters
        cv.draw(ellipse((x0 + x1) / 2, H + 30, (x1 - x0) / 2 + 40, H + 30 - top), rgb(0x8E8DA2), rgb(0x5E5D70), 3.0)
    for x, y, r in ((120, 200, 14), (430, 185, 18), (700, 205, 12), (900, 195, 16)):
        cv.draw(ellipse(x, y, r * 1.8, r * 0.6), rgb(0x6E6D82))
    # a dome with a little flag
    cv.draw(ellipse(560, H, 110, 95), vgrad(rgb(0xE8F6FF), rgb(0x9ACBE8), H - 95, H), rgb(0x5E8FB0), 4.0)
    cv.draw(capsule(640, 150, 640, 80, 3), rgb(0x5A5A5A))
    cv.draw(rrect(642, 80, 690, 108, 3), rgb(0xE8412E))
    return cv


def fairground():
    cv = Canvas(W, H)
    # a big wheel
    cx, cy, r = 760, 110, 95
    for i in range(8):
        a = i * math.pi / 4
        cv.draw(capsule(cx, cy, cx + r * math.cos(a), cy + r * math.sin(a), 3), rgb(0xC04AA0))
    cv.draw(arc_stroke(cx, cy, r, 0, 2 * math.pi, 6, n=40), rgb(0xE85AB8))
    cv.draw(union([capsule(cx, cy, cx - 60, H, 7), capsule(cx, cy, cx + 60, H, 7)]), rgb(0x8A3A7A))
    for i in range(8):
        a = i * math.pi / 4 + 0.2
        cars = (0xFFD33D, 0x4D96FF, 0x6BCB77, 0xFF6B6B)
        cv.draw(rrect(cx + r * math.cos(a) - 13, cy + r * math.sin(a) - 4, cx + r * math.cos(a) + 13,
                      cy + r * math.sin(a) + 18, 6), rgb(cars[i % 4]), INK, 2.0)
    # striped tents
    for x0, x1, top, c in ((20, 260, 70, 0xE8412E), (300, 560, 95, 0x3C7FE0), (880, 1024, 100, 0x2E9E3A)):
        mid = (x0 + x1) / 2
        cv.draw(polygon([(x0, 150), (mid, top), (x1, 150)]), rgb(c), rgb(0x5A1A12), 3.0)
        cv.draw(rrect(x0 + 12, 150, x1 - 12, H, 4), rgb(0xFFF6E8), rgb(0x8A6A50), 3.0)
        for sx in range(int(x0 + 30), int(x1 - 20), 40):
            cv.draw(rrect(sx, 152, sx + 18, H, 0), rgb(c, 0.85))
        cv.draw(capsule(mid, top, mid, top - 26, 2.5), rgb(0x5A5A5A))
        cv.draw(polygon([(mid + 2, top - 26), (mid + 26, top - 19), (mid + 2, top - 12)]), rgb(0xFFD33D))
    # bunting
    for i in range(24):
        x = 10 + i * 42
        y = 28 + 10 * math.sin(i * 0.7)
        cv.draw(polygon([(x, y), (x + 30, y), (x + 15, y + 22)]), rgb((0xFF6B6B, 0xFFD93D, 0x4D96FF)[i % 3]))
    return cv


BACKS = {1: stadium, 2: canyon, 3: city, 4: moon, 5: fairground}


def round_banner():
    """A red ribbon with a golden "VS" between two little stars."""
    w, h = 700, 240
    cv = Canvas(w, h)
    ribbon = polygon([(10, 70), (690, 70), (650, 130), (690, 190), (10, 190), (50, 130)])
    cv.draw(ribbon.grow(6), rgb(0x000000, 0.25))
    cv.draw(ribbon, vgrad(rgb(0xFF5A44), rgb(0xC8281A), 70, 190), rgb(0x7A160E), 5.0)
    cv.draw(circle(350, 120, 100), vgrad(rgb(0xFFE766), rgb(0xFFB000), 20, 220), rgb(0x9C6A00), 6.0)
    v = union([capsule(262, 78, 300, 162, 14), capsule(300, 162, 338, 78, 14)])
    s = union([arc_stroke(398, 98, 22, math.pi * 0.1, math.pi * 1.5, 12),
               arc_stroke(398, 142, 22, -math.pi * 0.5, math.pi * 0.9, 12)])
    cv.draw(union([v, s]), rgb(0xE8412E), WHITE, 5.0)
    for x in (140, 560):
        cv.draw(star(x, 130, 38, 16), rgb(0xFFF27A), rgb(0xB87400), 3.0)
    return cv


DRIVER_COLOURS = {"blue": (0x5CB5F2, 0x1F5F99), "orange": (0xFF9B3D, 0xA34F12),
                  "purple": (0xB08CF2, 0x5A3CA0), "pink": (0xFF8CBE, 0xB0406C), "green": (0x72CF5A, 0x2C7A2E)}


def driver_badge(colour):
    """The driver's dinosaur face on a round badge."""
    s = 240
    body, dark = rgb(DRIVER_COLOURS[colour][0]), rgb(DRIVER_COLOURS[colour][1])
    cv = Canvas(s, s)
    cv.draw(circle(120, 124, 110), rgb(0x000000, 0.25))
    cv.draw(circle(120, 118, 110), vgrad(rgb(0xFFFDF4), rgb(0xFFE7A8), 8, 228), rgb(0xF2A000), 8.0)
    head = union([ellipse(112, 124, 70, 60), ellipse(160, 146, 52, 34)])
    for i, x in enumerate((70, 100, 130)):   # spikes on the head
        cv.draw(polygon([(x - 16, 78 - i * 4), (x, 44 - i * 4), (x + 16, 76 - i * 4)]), dark)
    cv.draw(head, body, dark, 5.0)
    cv.draw(circle(118, 108, 18), WHITE, INK, 3.0)
    cv.draw(circle(123, 110, 9), INK)
    cv.draw(circle(126, 106, 3), WHITE)
    cv.draw(arc_stroke(168, 150, 26, math.pi * 0.15, math.pi * 0.75, 4.5), INK)
    cv.draw(circle(192, 136, 4), dark)
    return cv


def icon_wins():
    """A little golden cup: the rounds won."""
    s = 120
    cv = Canvas(s, s)
    cv.draw(union([arc_stroke(30, 40, 18, math.pi * 0.5, math.pi * 1.5, 6),
                   arc_stroke(90, 40, 18, -math.pi * 0.5, math.pi * 0.5, 6)]), rgb(0xE8A300), rgb(0x9C6A00), 2.0)
    cup = union([ellipse(60, 44, 34, 34), rrect(26, 12, 94, 44, 6)])
    cv.draw(cup, vgrad(rgb(0xFFE766), rgb(0xFFB000), 12, 78), rgb(0x9C6A00), 4.0)
    cv.draw(rrect(52, 74, 68, 94, 4), rgb(0xE8A300), rgb(0x9C6A00), 2.0)
    cv.draw(rrect(34, 92, 86, 108, 6), rgb(0xC98A10), rgb(0x7A4E00), 2.0)
    cv.draw(star(60, 44, 16, 7), WHITE)
    return cv


def icon_overall():
    """Three rising bars with a tick: the accuracy over every match."""
    s = 120
    cv = Canvas(s, s)
    cv.draw(rrect(10, 10, 110, 110, 18), rgb(0xFFFFFF), rgb(0x3C7FE0), 6.0)
    for i, (hgt, c) in enumerate(((30, 0x5FB8FF), (48, 0x3C8DF0), (66, 0x2E9E3A))):
        x = 26 + i * 26
        cv.draw(rrect(x, 96 - hgt, x + 18, 96, 4), rgb(c))
    cv.draw(union([capsule(62, 34, 74, 46, 5), capsule(74, 46, 98, 20, 5)]), rgb(0xE8412E))
    return cv


def sprites():
    for k in range(1, 6):
        yield "arena_sky_%d" % k, (lambda k=k: sky(k))
        yield "arena_ground_%d" % k, (lambda k=k: ground(k))
        yield "arena_soil_%d" % k, (lambda k=k: soil(k))
        yield "arena_back_%d" % k, BACKS[k]
    yield "round_banner", round_banner
    for colour in DRIVER_COLOURS:
        yield "driver_badge_%s" % colour, (lambda colour=colour: driver_badge(colour))
    yield "icon_wins", icon_wins
    yield "icon_overall", icon_overall


if __name__ == "__main__":
    sys.exit(write_sprites(OUT, sprites(), sys.argv[1:]))
