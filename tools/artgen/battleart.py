#!/usr/bin/env python3
"""Art of the island battles: the question board (its numbers 0 to 20, the
signs, the "?" and the marker under it, the board in its normal and wrong
looks, the tray it sinks behind), the answer cards, the twenty picture
questions of the first island, the shells and their burst, the combo
badges, the life pips, the car damage, the result panel with its stars and
icons, and the battlefield's soil. Drawn with the shapes of artkit.py into
content/Resources/Textures/Battle/; the same bytes come out on every run.

Run from the repository root:  python3 -m tools.artgen.battleart   (name sprites to redraw only those)
"""

import math
import os
import sys

from tools.artgen.artkit import (ADVANCE, GLYPH_H, GLYPH_W, TEXTURES, WHITE, Canvas, Shape, arc_stroke, capsule,
                                 circle, clamp01, ellipse, mix, number_shape, polygon, rgb, ring, rrect, star, union, vgrad,
                                 write_sprites)
from tools.artgen.islandlooks import GROUNDS

OUT = os.path.join(TEXTURES, "Battle")

NAVY = rgb(0x1F3D8A)
INK = rgb(0x23202E)
ORANGE = rgb(0xF39C12)
SIGN = rgb(0xE8532E)


# --------------------------------------------------------------------------
# The equation

def number(n):
    cv = Canvas(150, 150)
    cv.draw(number_shape(str(n), 75, 75, 118, 140), NAVY, WHITE, 5.0)
    return cv


def wide_number(n):
    """A number of the equation row: its digits as tall as a one-digit
    number's (118 of 150 rows) on a canvas as wide as they need, so that the
    row draws every number at one height."""
    text = str(n)
    width = int(math.ceil(118 / GLYPH_H * (ADVANCE * (len(text) - 1) + GLYPH_W))) + 36
    cv = Canvas(width, 150)
    cv.draw(number_shape(text, width / 2, 75, 118, width), NAVY, WHITE, 5.0)
    return cv


def sign(colour, strokes):
    """+, - or =: round strokes edged in white."""
    cv = Canvas(120, 120)
    cv.draw(union(strokes), colour, WHITE, 4.0)
    return cv


def plus():
    return sign(SIGN, [capsule(22, 60, 98, 60, 13), capsule(60, 22, 60, 98, 13)])


def minus():
    return sign(SIGN, [capsule(22, 60, 98, 60, 13)])


def equals():
    return sign(NAVY, [capsule(24, 42, 96, 42, 12), capsule(24, 78, 96, 78, 12)])


def question():
    cv = Canvas(150, 150)
    # a round hook, a stem and a dot: y grows downwards
    hook = arc_stroke(75, 52, 30, math.pi * 1.05, math.pi * 2.35, 12)
    stem = capsule(82, 78, 75, 96, 12)
    dot = circle(75, 126, 13)
    cv.draw(union([hook, stem, dot]), ORANGE, NAVY, 5.0)
    return cv


def marker():
    cv = Canvas(130, 30)
    cv.draw(capsule(12, 15, 118, 15, 9), WHITE)
    return cv


def board(wrong):
    w, h = 1150, 260
    cv = Canvas(w, h)
    cv.draw(rrect(4, 12, w - 4, h - 2, 46), rgb(0x000000, 0.2))                      # shadow
    cv.draw(rrect(4, 4, w - 4, h - 10, 46), rgb(0xB86A26))                           # wooden rim
    cv.draw(capsule(40, 14, w - 40, 14, 4), rgb(0xE9A35C, 0.9))
    top, bottom = (rgb(0xFFE3E0), rgb(0xFFC2BA)) if wrong else (rgb(0xFFFBEA), rgb(0xFFEFC2))
    panel = rrect(22, 22, w - 22, h - 28, 32)
    cv.draw(panel, vgrad(top, bottom, 22, h - 28))
    cv.draw(ring(panel, 4), rgb(0xE05A4A) if wrong else rgb(0xE8C27A))
    for x in (48, w - 48):                                                          # nails
        for y in (48, h - 54):
            cv.draw(circle(x, y, 7), rgb(0x8A4E18), rgb(0xFFD9A8), 1.5)
    return cv


def tray():
    w, h = 1000, 150
    cv = Canvas(w, h)
    cv.draw(rrect(0, 10, w, h, 34), vgrad(rgb(0xC98546), rgb(0x9C5E28), 10, h))
    cv.draw(rrect(0, 0, w, 34, 17), vgrad(rgb(0xF0B978), rgb(0xC98546), 0, 34))
    for i in range(7):                                                              # planks
        x = 70 + i * 143
        cv.draw(capsule(x, 48, x, h - 12, 2.5), rgb(0x7E4A1E, 0.6))
    for x in (40, w - 40):
        cv.draw(circle(x, 18, 6), rgb(0x7A4E24))
    return cv


# --------------------------------------------------------------------------
# The answer cards

def card(kind):
    s = 260
    cv = Canvas(s, s)
    cv.draw(rrect(8, 16, s - 8, s - 2, 44), rgb(0x000000, 0.22))
    body = rrect(8, 8, s - 8, s - 12, 44)
    fill = {"normal": (rgb(0xFFFFFF), rgb(0xE6F1FF), rgb(0x3C7FE0)),
            "right": (rgb(0xE6FFE0), rgb(0xA6EE98), rgb(0x2E9E3A)),
            "wrong": (rgb(0xFFE6E2), rgb(0xFFB3A8), rgb(0xD8382C))}[kind]
    cv.draw(body, vgrad(fill[0], fill[1], 8, s - 12))
    cv.draw(ring(body, 10), fill[2])
    cv.draw(capsule(60, 30, s - 60, 30, 5), rgb(0xFFFFFF, 0.8))
    return cv


def glow():
    s = 320
    cv = Canvas(s, s)

    def a(x, y):
        d = math.hypot(x - s / 2, y - s / 2) / (s / 2)
        return 0.85 * clamp01(1.0 - d) ** 1.4
    cv.soft((0, 0, s, s), a, WHITE)
    return cv


# --------------------------------------------------------------------------
# The picture questions of the first island: count the things, or add two
# groups of them. The "?" goes at the right, where the picture's child "?"
# stands (3.6 units right of its centre).

def item(cv, kind, cx, cy, r):
    if kind == "apple":
        cv.draw(capsule(cx + r * 0.05, cy - r * 0.75, cx + r * 0.2, cy - r * 1.05, r * 0.1), rgb(0x6E4A22))
        cv.draw(ellipse(cx + r * 0.45, cy - r * 0.95, r * 0.32, r * 0.15, -0.4), rgb(0x4CAF50), rgb(0x2E7D32), 2.0)
        cv.draw(union([circle(cx - r * 0.38, cy, r * 0.7), circle(cx + r * 0.38, cy, r * 0.7)]), rgb(0xE8412E),
                rgb(0x8E1A12), 3.0)
        cv.draw(ellipse(cx - r * 0.4, cy - r * 0.3, r * 0.2, r * 0.12, -0.6), rgb(0xFFFFFF, 0.6))
    elif kind == "star":
        cv.draw(star(cx, cy, r, r * 0.45), rgb(0xFFD23F), rgb(0xC98A10), 3.0)
        cv.draw(circle(cx - r * 0.2, cy - r * 0.2, r * 0.12), rgb(0xFFFFFF, 0.6))
    elif kind == "ball":
        cv.draw(circle(cx, cy, r * 0.92), rgb(0x3C8DF0), rgb(0x1A4C90), 3.0)
        cv.draw(capsule(cx - r * 0.9, cy, cx + r * 0.9, cy, r * 0.16) & circle(cx, cy, r * 0.9), rgb(0xFFFFFF))
        cv.draw(circle(cx - r * 0.35, cy - r * 0.4, r * 0.15), rgb(0xFFFFFF, 0.7))
    elif kind == "fish":
        cv.draw(polygon([(cx + r * 0.45, cy), (cx + r * 1.0, cy - r * 0.55), (cx + r * 1.0, cy + r * 0.55)]).grow(2),
                rgb(0xFF8A2B), rgb(0xA8501A), 3.0)
        cv.draw(ellipse(cx - r * 0.15, cy, r * 0.75, r * 0.5), rgb(0xFFA94D), rgb(0xA8501A), 3.0)
        cv.draw(circle(cx - r * 0.5, cy - r * 0.1, r * 0.12), INK)
    else:  # flower
        for i in range(5):
            a = -math.pi / 2 + i * 2 * math.pi / 5
            cv.draw(circle(cx + r * 0.5 * math.cos(a), cy + r * 0.5 * math.sin(a), r * 0.42), rgb(0xFF85BC),
                    rgb(0xB83A78), 2.5)
        cv.draw(circle(cx, cy, r * 0.34), rgb(0xFFD23F), rgb(0xC98A10), 2.5)


def group(cv, kind, n, x0, x1, cy, r):
    """n things in one or two rows within x0..x1 about cy."""
    rows = 1 if n <= 5 else 2
    per = math.ceil(n / rows)
    step = min(2.3 * r, (x1 - x0) / per)
    for k in range(n):
        row, col = divmod(k, per)
        in_row = per if row < rows - 1 else n - per * (rows - 1)
        left = (x0 + x1) / 2 - (in_row - 1) * step / 2
        y = cy if rows == 1 else cy + (row - 0.5) * 2.2 * r
        item(cv, kind, left + col * step, y, r)


def picture_equals(cv, x, cy):
    cv.draw(union([capsule(x - 26, cy - 16, x + 26, cy - 16, 9), capsule(x - 26, cy + 16, x + 26, cy + 16, 9)]),
            NAVY, WHITE, 3.0)


COUNTS = [("apple", 3), ("star", 1), ("ball", 4), ("fish", 2), ("flower", 5),
          ("apple", 2), ("star", 5), ("ball", 1), ("fish", 3), ("flower", 4)]
ADDS = [("apple", 2, 1), ("star", 3, 2), ("ball", 4, 1), ("fish", 2, 2), ("flower", 3, 3),
        ("apple", 5, 2), ("star", 4, 4), ("ball", 6, 2), ("fish", 5, 4), ("flower", 7, 3)]
# The answers, in the order of the picture set (the scene tool reads them from here).
PICTURE_ANSWERS = [n for _, n in COUNTS] + [a + b for _, a, b in ADDS]


def picture(i):
    w, h = 900, 220
    cv = Canvas(w, h)
    cy = h / 2
    if i < 10:
        kind, n = COUNTS[i]
        group(cv, kind, n, 40, 640, cy, 46)
    else:
        kind, a, b = ADDS[i - 10]
        r = 40 if a + b <= 6 else 30
        split = 60 + 560 * a / (a + b)
        group(cv, kind, a, 40, split - 40, cy, r)
        cv.draw(union([capsule(split - 24, cy, split + 24, cy, 8), capsule(split, cy - 24, split, cy + 24, 8)]),
                SIGN, WHITE, 3.0)
        group(cv, kind, b, split + 40, 650, cy, r)
    picture_equals(cv, 700, cy)
    return cv


# --------------------------------------------------------------------------
# Shells, burst, combos

def shell_cannon():
    cv = Canvas(70, 70)
    cv.draw(circle(35, 35, 30), vgrad(rgb(0x5A5F6A), rgb(0x23262E), 5, 65), rgb(0x101216), 3.0)
    cv.draw(circle(26, 25, 8), rgb(0xFFFFFF, 0.55))
    cv.draw(capsule(52, 14, 60, 6, 4), rgb(0xFFB020))
    return cv


def shell_laser():
    cv = Canvas(120, 40)
    cv.draw(capsule(12, 20, 100, 20, 14), rgb(0x6FF0FF, 0.55))
    cv.draw(capsule(20, 20, 104, 20, 8), rgb(0xC8FBFF))
    cv.draw(circle(104, 20, 10), WHITE)
    return cv


def burst():
    s = 220
    cv = Canvas(s, s)
    c = s / 2
    cv.draw(star(c, c, 104, 60, 10), rgb(0xFF7A1C, 0.95))
    cv.draw(star(c, c, 74, 42, 10, -math.pi / 2 + 0.3), rgb(0xFFC93C))
    cv.draw(circle(c, c, 30), rgb(0xFFF6C8))
    return cv


def combo(n):
    w, h = 300, 140
    cv = Canvas(w, h)
    cv.draw(rrect(6, 10, w - 6, h - 6, 54), rgb(0x000000, 0.18))
    badge = rrect(6, 4, w - 6, h - 12, 54)
    colours = {1: (0x5FB8FF, 0x2E74C8), 2: (0xFFB347, 0xD9731C), 3: (0xFF5E5E, 0xB82020)}[n]
    cv.draw(badge, vgrad(rgb(colours[0]), rgb(colours[1]), 4, h - 12), WHITE, 5.0)
    step = 80
    left = w / 2 - (n - 1) * step / 2
    for k in range(n):
        cv.draw(star(left + k * step, h / 2 - 4, 40, 18), rgb(0xFFE14D), rgb(0xA86E00), 3.0)
    if n == 3:
        for (x, y) in ((34, 28), (w - 34, 28), (34, h - 34), (w - 34, h - 34)):
            cv.draw(star(x, y, 14, 6, 4), WHITE)
    return cv


# --------------------------------------------------------------------------
# Life and damage

def life_pip():
    cv = Canvas(40, 40)
    cv.draw(rrect(4, 4, 36, 36, 12), vgrad(rgb(0x8CF06A), rgb(0x32B63A), 4, 36), rgb(0x1E6E22), 2.5)
    cv.draw(rrect(12, 17, 28, 23, 3), rgb(0xFFFFFF, 0.55))
    return cv


def life_frame(pips):
    w, h = 40 * pips + 20, 56
    cv = Canvas(w, h)
    cv.draw(rrect(2, 2, w - 2, h - 2, 22), rgb(0x2B2F3A, 0.85), rgb(0xFFFFFF), 3.0)
    return cv


def damage_smoke():
    cv = Canvas(120, 100)
    blobs = [circle(40, 62, 26), circle(66, 46, 32), circle(90, 64, 22), circle(62, 72, 24)]
    cv.draw(union(blobs), rgb(0x4A4A52, 0.85), rgb(0x2A2A30, 0.9), 3.0)
    cv.draw(circle(58, 38, 10), rgb(0xFFFFFF, 0.2))
    return cv


def damage_crack():
    cv = Canvas(100, 100)
    pts = [(50, 8), (42, 34), (58, 46), (40, 70), (52, 92)]
    for a, b in zip(pts, pts[1:]):
        cv.draw(capsule(a[0], a[1], b[0], b[1], 5), rgb(0x1C1C22))
    cv.draw(capsule(58, 46, 82, 56, 4), rgb(0x1C1C22))
    cv.draw(capsule(42, 34, 20, 28, 4), rgb(0x1C1C22))
    return cv


def damage_flame():
    cv = Canvas(100, 120)
    outer = union([ellipse(50, 80, 34, 34), polygon([(20, 78), (50, 6), (80, 78)]).grow(4)])
    cv.draw(outer, rgb(0xFF5A1C), rgb(0xB82A10), 3.0)
    inner = union([ellipse(50, 88, 20, 22), polygon([(32, 86), (52, 38), (68, 86)]).grow(3)])
    cv.draw(inner, rgb(0xFFD23F))
    return cv


# --------------------------------------------------------------------------
# The result panel

def result_panel():
    w, h = 1200, 860
    cv = Canvas(w, h)
    cv.draw(rrect(10, 24, w - 10, h - 4, 80), rgb(0x000000, 0.22))
    outer = rrect(10, 10, w - 10, h - 18, 80)
    cv.draw(outer, vgrad(rgb(0x6FC3FF), rgb(0x3A86E0), 10, h - 18))
    inner = rrect(40, 40, w - 40, h - 48, 56)
    cv.draw(inner, vgrad(rgb(0xFFFDF4), rgb(0xFFF0C8), 40, h - 48))
    cv.draw(ring(inner, 6), rgb(0xF2C878))
    cv.draw(capsule(120, 26, w - 120, 26, 7), rgb(0xFFFFFF, 0.6))
    return cv


def result_star(filled):
    s = 180
    cv = Canvas(s, s)
    if filled:
        cv.draw(star(s / 2, s / 2 + 6, 84, 38), vgrad(rgb(0xFFF27A), rgb(0xFFB000), 10, s), rgb(0xB87400), 5.0)
        cv.draw(ellipse(s / 2 - 20, s / 2 - 16, 14, 8, -0.6), rgb(0xFFFFFF, 0.7))
    else:
        cv.draw(star(s / 2, s / 2 + 6, 84, 38), rgb(0xD8D4C8), rgb(0xA8A295), 5.0)
    return cv


def result_win():
    """A golden cup on a red ribbon."""
    w, h = 560, 300
    cv = Canvas(w, h)
    ribbon = polygon([(20, 170), (540, 170), (510, 215), (540, 260), (20, 260), (50, 215)])
    cv.draw(ribbon, rgb(0xE8412E), rgb(0x8E1A12), 4.0)
    cup = union([ellipse(280, 90, 92, 78) & Shape(lambda x, y: y - 100, (0, 0, w, 100)),
                 rrect(188, 24, 372, 100, 10)])
    cv.draw(union([arc_stroke(186, 74, 38, math.pi * 0.5, math.pi * 1.5, 10),
                   arc_stroke(374, 74, 38, -math.pi * 0.5, math.pi * 0.5, 10)]), rgb(0xE8A300), rgb(0x9C6A00), 3.0)
    cv.draw(cup, vgrad(rgb(0xFFE766), rgb(0xFFB000), 24, 170), rgb(0x9C6A00), 4.0)
    cv.draw(rrect(256, 160, 304, 200, 8), rgb(0xE8A300), rgb(0x9C6A00), 3.0)
    cv.draw(rrect(210, 196, 350, 228, 10), rgb(0xC98A10), rgb(0x7A4E00), 3.0)
    cv.draw(star(280, 92, 36, 16), WHITE)
    return cv


def result_lose():
    """A small grey cloud with rain drops."""
    w, h = 420, 300
    cv = Canvas(w, h)
    parts = [circle(140, 130, 64), circle(220, 100, 80), circle(300, 134, 58), rrect(90, 120, 350, 190, 35)]
    cv.draw(union(parts).grow(5), rgb(0x6E7886))
    cv.draw(union(parts), vgrad(rgb(0xDCE2EA), rgb(0xAEB8C6), 20, 190))
    for i, x in enumerate((140, 200, 260, 320)):
        y = 228 + (i % 2) * 26
        cv.draw(union([circle(x, y + 8, 11), polygon([(x - 10, y + 6), (x, y - 16), (x + 10, y + 6)])]),
                rgb(0x5FB8FF), rgb(0x2E74C8), 2.0)
    return cv


def icon(kind):
    s = 120
    cv = Canvas(s, s)
    if kind == "answers":
        # Every answer given, right or wrong: a little stack of the answer
        # cards with the board's orange "?" on the top one. No tick and no
        # cross, so the count beside it never reads as the right ones.
        for (x0, y0) in ((34, 6), (22, 14)):
            cv.draw(rrect(x0, y0, x0 + 70, y0 + 84, 14), rgb(0xE6F1FF), rgb(0x3C7FE0), 5.0)
        cv.draw(rrect(10, 26, 82, 114, 14), rgb(0xFFFFFF), rgb(0x3C7FE0), 6.0)
        hook = arc_stroke(46, 54, 14, math.pi * 1.05, math.pi * 2.35, 8)
        cv.draw(union([hook, capsule(50, 68, 46, 80, 8), circle(46, 97, 8)]), ORANGE, NAVY, 3.0)
    elif kind == "accuracy":   # a target with an arrow in its middle
        for r, c in ((50, 0xE8412E), (36, 0xFFFFFF), (22, 0xE8412E), (9, 0xFFFFFF)):
            cv.draw(circle(60, 60, r), rgb(c), rgb(0x8E1A12) if r == 50 else None, 3.0 if r == 50 else 0.0)
        cv.draw(capsule(60, 60, 104, 16, 5), rgb(0x6E4A22))
        cv.draw(polygon([(104, 16), (112, 4), (116, 20), (104, 24)]), rgb(0x3C8DF0))
    else:                      # a round clock
        cv.draw(circle(60, 62, 48), rgb(0xFFFFFF), rgb(0xF08F2E), 7.0)
        cv.draw(capsule(60, 62, 60, 32, 5), INK)
        cv.draw(capsule(60, 62, 82, 72, 5), INK)
        cv.draw(circle(60, 62, 6), SIGN)
        cv.draw(rrect(50, 4, 70, 16, 4), rgb(0xF08F2E))
    return cv


def soil(island):
    _, bottom, _, _, _ = GROUNDS[island]
    top, low = rgb(bottom), mix(rgb(bottom), rgb(0x000000), 0.35)
    cv = Canvas(64, 64)
    cv.fill_rows(lambda y: mix(top, low, (y + 0.5) / 64.0))
    return cv


# --------------------------------------------------------------------------

def sprites():
    for n in range(0, 21):
        yield "eq_%d" % n, (lambda n=n: number(n))
    for n in range(10, 21):
        yield "eq_wide_%d" % n, (lambda n=n: wide_number(n))
    yield "eq_plus", plus
    yield "eq_minus", minus
    yield "eq_equals", equals
    yield "eq_question", question
    yield "eq_marker", marker
    yield "board_normal", lambda: board(False)
    yield "board_wrong", lambda: board(True)
    yield "board_tray", tray
    for kind in ("normal", "right", "wrong"):
        yield "card_%s" % kind, (lambda kind=kind: card(kind))
    yield "card_glow", glow
    for i in range(20):
        yield "pic_%d" % i, (lambda i=i: picture(i))
    yield "shell_cannon", shell_cannon
    yield "shell_laser", shell_laser
    yield "burst", burst
    for n in (1, 2, 3):
        yield "combo_%d" % n, (lambda n=n: combo(n))
    yield "life_pip", life_pip
    yield "life_frame_10", lambda: life_frame(10)
    yield "life_frame_5", lambda: life_frame(5)
    yield "damage_smoke", damage_smoke
    yield "damage_crack", damage_crack
    yield "damage_flame", damage_flame
    yield "result_panel", result_panel
    yield "result_star", lambda: result_star(True)
    yield "result_star_empty", lambda: result_star(False)
    yield "result_win", result_win
    yield "result_lose", result_lose
    for kind in ("answers", "accuracy", "time"):
        yield "icon_%s" % kind, (lambda kind=kind: icon(kind))
    for i in range(1, 7):
        yield "soil_%d" % i, (lambda i=i: soil(i))


if __name__ == "__main__":
    sys.exit(write_sprites(OUT, sprites(), sys.argv[1:]))
