#!/usr/bin/env python3
"""Art of the hub menu ("selectgame") and of the learning report ("report").

The hub (content/Resources/Textures/Hub/): the sky, the hills and the
meadow the doors stand on, the road the car drives along, the four doors
(the island map: an island with its numbered stones and a flag; the car
battle: two cars face to face; the garage: a car in its open garage; the
report: a small board with bars) each framed in its own colour, the wooden
plates of the door names, and the two faces of the home button (a house,
and a house with a green tick that asks "really?").

The report (content/Resources/Textures/Report/): the left board of the
island pillars, the right board with the window the chart shows through,
the chart's grid paper and its dots, the pillars (an atlas, so that a
pillar grows from its foot), their tracks, the six island icons, the star
of new results, the detail panel, the value switch, the return button, the
arena's icons and a white square for tints.

Drawn with the shapes of artkit.py; the same bytes come out on every run.
The boards' window and the pillars' sizes are LAYOUT here, which the scene
(tools/scenegen/hub.py) follows.

Run from the repository root:  python3 -m tools.artgen.hubart [names...]
"""

import math
import os
import sys

from tools.artgen.artkit import (TEXTURES, WHITE, Canvas, Lcg, Shape, blob, capsule, circle, clamp01, ellipse,
                                 flat, mix, number_shape, pick, polygon, rgb, ring, rrect, vgrad,
                                 write_atlas, write_png)
from tools.artgen.islandlooks import BUMPS, ISLANDS, NODE_COLOURS

HUB = os.path.join(TEXTURES, "Hub")
REPORT = os.path.join(TEXTURES, "Report")

INK = rgb(0x2B2540)
SHADOW = rgb(0x000000, 0.2)


# --------------------------------------------------------------------------
# Small pictures shared by the doors and the report

def draw_car(cv, cx, base, k, body, dark, facing=1, driver=0x6CCB5F):
    """A chunky cartoon car with a dinosaur at the wheel, its wheels on the
    row `base`, `k` pixels a unit of its 4 x 2.4 size."""
    def p(x, y):
        return cx + facing * x * k, base - y * k
    def box(x0, y0, x1, y1, r):
        ax, ay = p(x0, y1)
        bx, by = p(x1, y0)
        return rrect(min(ax, bx), ay, max(ax, bx), by, r * k)
    # the dinosaur's head and neck above the body
    hx, hy = p(-0.2, 1.75)
    cv.draw(capsule(hx, hy + 0.5 * k, hx, hy, 0.26 * k), rgb(driver), rgb(0x2F6B2A), 2.5)
    cv.draw(ellipse(hx + facing * 0.18 * k, hy - 0.08 * k, 0.46 * k, 0.34 * k), rgb(driver), rgb(0x2F6B2A), 2.5)
    ex, ey = hx + facing * 0.32 * k, hy - 0.18 * k
    cv.draw(circle(ex, ey, 0.11 * k), WHITE, INK, 1.5)
    cv.draw(circle(ex + facing * 0.03 * k, ey, 0.05 * k), INK)
    for i in range(3):   # spikes along the back of the head
        sx, sy = hx - facing * (0.22 - i * 0.14) * k, hy - (0.28 + 0.04 * i) * k
        cv.draw(circle(sx, sy, 0.08 * k), rgb(0xFFB14A))
    # the body with its window and a stripe
    cv.draw(box(-1.9, 0.35, 1.9, 1.35, 0.35), rgb(body), rgb(dark), 3.0)
    cv.draw(box(-0.9, 1.2, 0.7, 1.7, 0.2), rgb(body), rgb(dark), 3.0)
    cv.draw(box(-0.7, 1.25, 0.5, 1.6, 0.12), rgb(0xBFE9FF, 0.9))
    cv.draw(box(-1.7, 0.75, 1.7, 0.9, 0.07), rgb(0xFFFFFF, 0.55))
    lx, ly = p(1.75, 1.05)
    cv.draw(circle(lx, ly, 0.14 * k), rgb(0xFFF3A0), rgb(dark), 2.0)
    for wx in (-1.15, 1.15):
        x, y = p(wx, 0.45)
        cv.draw(circle(x, y, 0.45 * k), rgb(0x2E2E34), rgb(0x141416), 2.0)
        cv.draw(circle(x, y, 0.2 * k), rgb(0xC9D2DC))


def draw_island(cv, theme, cx, cy, rx, ry):
    """A small island of the theme's colours with a stone of its colour."""
    light, dark, cliff, shore, _ = ISLANDS[theme]
    b = BUMPS[theme]
    cv.draw(blob(cx, cy + ry * 0.1, rx + rx * 0.05, ry + ry * 0.05, b), rgb(0xFFFFFF, 0.6))
    cv.draw(blob(cx, cy + ry * 0.14, rx, ry, b), rgb(cliff))
    cv.draw(blob(cx, cy + ry * 0.05, rx * 0.98, ry * 0.97, b), rgb(shore))
    top = blob(cx, cy, rx * 0.86, ry * 0.8, b)
    cv.draw(top, vgrad(rgb(light), rgb(dark), cy - ry, cy + ry))
    face, deep = NODE_COLOURS[theme]
    cv.draw(ellipse(cx, cy + ry * 0.05, rx * 0.26, ry * 0.3), rgb(face), rgb(deep), max(1.5, rx * 0.03))


def draw_tick(cv, x, y, s, colour, edge):
    parts = [capsule(x - 0.45 * s, y, x - 0.12 * s, y + 0.32 * s, 0.13 * s),
             capsule(x - 0.12 * s, y + 0.32 * s, x + 0.5 * s, y - 0.35 * s, 0.13 * s)]
    for part in parts:
        cv.draw(part.grow(0.06 * s), edge)
    for part in parts:
        cv.draw(part, colour)


def draw_cross(cv, x, y, s, colour, edge):
    parts = [capsule(x - 0.35 * s, y - 0.35 * s, x + 0.35 * s, y + 0.35 * s, 0.12 * s),
             capsule(x + 0.35 * s, y - 0.35 * s, x - 0.35 * s, y + 0.35 * s, 0.12 * s)]
    for part in parts:
        cv.draw(part.grow(0.06 * s), edge)
    for part in parts:
        cv.draw(part, colour)


def draw_bars(cv, x0, y0, x1, y1, colours, heights):
    """A little bar chart in the box (x0, y0)-(x1, y1), y down."""
    n = len(colours)
    step = (x1 - x0) / n
    for i, (c, f) in enumerate(zip(colours, heights)):
        bx0 = x0 + i * step + step * 0.15
        bx1 = x0 + (i + 1) * step - step * 0.15
        top = y1 - (y1 - y0) * f
        cv.draw(rrect(bx0, top, bx1, y1, step * 0.18), rgb(c), rgb(0x3A3A5A), 2.5)


# --------------------------------------------------------------------------
# The hub

HUB_PPU = 80   # texture pixels a world unit for the doors


def door_card(w, h, face, edge, deep, window_top, window_bottom, picture):
    """A framed door: a rounded frame in its colour with a picture window."""
    cv = Canvas(w, h)
    cv.draw(rrect(8, 16, w - 8, h - 2, 44), SHADOW)
    outer = rrect(6, 6, w - 6, h - 12, 44)
    cv.draw(outer, rgb(deep))
    cv.draw(rrect(14, 14, w - 14, h - 20, 38), vgrad(rgb(face), rgb(edge), 14, h - 20))
    cv.draw(capsule(60, 26, w - 60, 26, 6), rgb(0xFFFFFF, 0.45))
    window = rrect(34, 40, w - 34, h - 46, 26)
    cv.draw(window.grow(5), rgb(deep))
    cv.draw(window, vgrad(rgb(window_top), rgb(window_bottom), 40, h - 46))
    picture(cv, window, 34, 40, w - 34, h - 46)
    # a shine across the glass
    cv.draw(capsule(64, 70, 150, 70, 7) & window, rgb(0xFFFFFF, 0.35))
    # studs on the frame's corners
    for x, y in ((26, 26), (w - 26, 26), (26, h - 32), (w - 26, h - 32)):
        cv.draw(circle(x, y, 7), rgb(0xFFFFFF, 0.7), rgb(deep), 2.0)
    return cv


def level_picture(cv, window, x0, y0, x1, y1):
    w, h = x1 - x0, y1 - y0
    sea_top = y0 + h * 0.58
    cv.draw(Shape(lambda x, y: sea_top - y, (x0, sea_top, x1, y1)) & window,
            vgrad(rgb(0x6CCBF2), rgb(0x2C8ED0), sea_top, y1))
    rnd = Lcg(77)
    for _ in range(14):
        x = x0 + 20 + rnd.next() * (w - 40)
        y = sea_top + 14 + rnd.next() * (y1 - sea_top - 30)
        cv.draw(capsule(x - 12, y, x + 12, y, 2.2) & window, rgb(0xFFFFFF, 0.55))
    cx, cy = x0 + w / 2, y0 + h * 0.6
    light, dark, cliff, shore, _ = ISLANDS[1]
    b = BUMPS[1]
    rx, ry = w * 0.42, h * 0.22
    cv.draw(blob(cx, cy + 14, rx + 8, ry + 8, b) & window, rgb(0xFFFFFF, 0.55))
    cv.draw(blob(cx, cy + 18, rx, ry, b) & window, rgb(cliff))
    cv.draw(blob(cx, cy + 8, rx - 2, ry - 2, b) & window, rgb(shore))
    cv.draw(blob(cx, cy, rx - 14, ry - 12, b) & window, vgrad(rgb(light), rgb(dark), cy - ry, cy + ry))
    # the dotted road and three numbered stones
    stones = [(cx - rx * 0.62, cy + ry * 0.25), (cx - rx * 0.05, cy - ry * 0.05), (cx + rx * 0.55, cy + ry * 0.2)]
    for (ax, ay), (bx, by) in zip(stones, stones[1:]):
        for i in range(1, 5):
            t = i / 5.0
            cv.draw(circle(ax + (bx - ax) * t, ay + (by - ay) * t - math.sin(t * math.pi) * 14, 5.5),
                    rgb(0xFFFBEA), rgb(0xB89A5E), 2.0)
    for n, (sx, sy) in enumerate(stones, 1):
        face, deep = NODE_COLOURS[(n % 6) + 1] if n > 1 else NODE_COLOURS[1]
        cv.draw(ellipse(sx, sy + 7, 36, 22), rgb(deep), rgb(0x5A3A10), 3.0)
        cv.draw(ellipse(sx, sy, 36, 22), vgrad(rgb(face), rgb(deep), sy - 22, sy + 22), rgb(0x5A3A10), 3.0)
        cv.draw(number_shape(str(n), sx, sy - 1, 30, 40), WHITE, rgb(0x243256), 3.0)
    # a palm tree and a flag
    tx, ty = cx - rx * 0.55, cy - ry * 0.55
    cv.draw(capsule(tx, ty, tx + 12, ty - 110, 9), rgb(0xA0703A), rgb(0x6B4520), 2.5)
    for a in (-2.6, -2.0, -1.2, -0.5):
        lx, ly = tx + 12 + math.cos(a) * 62, ty - 110 + math.sin(a) * 30 + 18
        cv.draw(ellipse((tx + 12 + lx) / 2, (ty - 110 + ly) / 2, 38, 12, a if a > -1.57 else a + math.pi),
                rgb(0x4FB848), rgb(0x2E7D32), 2.5)
    fx, fy = cx + rx * 0.5, cy - ry * 0.1
    cv.draw(capsule(fx, fy, fx, fy - 120, 4.5), rgb(0x8A8F99), rgb(0x4B525A), 1.5)
    cv.draw(polygon([(fx + 3, fy - 118), (fx + 74, fy - 98), (fx + 3, fy - 76)]), rgb(0xF0453A), rgb(0x9E2219), 3.0)
    cv.draw(circle(fx, fy - 122, 7), rgb(0xFFD34D), rgb(0x8A5A1E), 2.0)
    # a cloud and the sun above
    cv.draw(circle(x1 - 70, y0 + 64, 34) & window, rgb(0xFFE066), rgb(0xF2A516), 3.0)
    for (dx, dy, r) in ((0, 0, 26), (30, 6, 22), (-30, 8, 20), (14, -14, 22)):
        cv.draw(circle(x0 + 250 + dx, y0 + 60 + dy, r * 0.8) & window, rgb(0xFFFFFF, 0.95))


def machine_picture(cv, window, x0, y0, x1, y1):
    w, h = x1 - x0, y1 - y0
    ground = y0 + h * 0.72
    # stands with flags behind the track
    cv.draw(Shape(lambda x, y: (y0 + h * 0.5) - y, (x0, y0 + h * 0.5, x1, ground)) & window,
            vgrad(rgb(0xB98CE8), rgb(0x8A5CC8), y0 + h * 0.5, ground))
    for i in range(9):
        x = x0 + 18 + i * (w - 36) / 8.0
        c = (0xF0453A, 0xFFD34D, 0x3C8DF0, 0x4CC255)[i % 4]
        cv.draw(polygon([(x - 16, y0 + h * 0.5), (x + 16, y0 + h * 0.5), (x, y0 + h * 0.5 + 26)]) & window, rgb(c))
    cv.draw(Shape(lambda x, y: ground - y, (x0, ground, x1, y1)) & window,
            vgrad(rgb(0x8E8E96), rgb(0x5C5C66), ground, y1))
    for i in range(12):   # the chequered start line
        for j in range(3):
            if (i + j) % 2 == 0:
                sx, sy = x0 + w / 2 - 18 + (i % 2) * 18, ground + j * 18 + (i // 2) * 54
                if sy < y1:
                    cv.draw(rrect(sx, sy, sx + 18, sy + 18, 2) & window, rgb(0xFFFFFF, 0.85))
    k = w * 0.095
    draw_car(cv, x0 + w * 0.24, ground + 10, k, 0x3C8DF0, 0x1F4F96, facing=1, driver=0x6CCB5F)
    draw_car(cv, x0 + w * 0.76, ground + 10, k, 0xF0453A, 0x8E1A1A, facing=-1, driver=0xFFB14A)
    # the clash between them: a yellow star
    cx, cy = x0 + w / 2, y0 + h * 0.36
    pts = []
    for i in range(16):
        r = 62 if i % 2 == 0 else 30
        a = -math.pi / 2 + i * math.pi / 8
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    cv.draw(polygon(pts), rgb(0xFFE066), rgb(0xE08A10), 4.0)
    cv.draw(circle(cx, cy, 14), rgb(0xFFFFFF, 0.8))


def carport_picture(cv, window, x0, y0, x1, y1):
    w, h = x1 - x0, y1 - y0
    ground = y0 + h * 0.8
    cv.draw(Shape(lambda x, y: ground - y, (x0, ground, x1, y1)) & window,
            vgrad(rgb(0x7CCB5E), rgb(0x4F9F3F), ground, y1))
    gx0, gx1 = x0 + w * 0.1, x1 - w * 0.1
    roof_y, wall_y = y0 + h * 0.16, y0 + h * 0.36
    cv.draw(rrect(gx0, wall_y, gx1, ground + 4, 10), vgrad(rgb(0xFFE2B0), rgb(0xF2C27E), wall_y, ground),
            rgb(0x9A6532), 3.0)
    for row in range(5):   # bricks
        y = wall_y + 22 + row * 34
        if y > ground - 10:
            break
        for col in range(8):
            x = gx0 + 16 + col * 54 + (27 if row % 2 else 0)
            if x + 40 < gx1:
                cv.draw(rrect(x, y, x + 40, y + 20, 5), rgb(0xE9A868, 0.55))
    cv.draw(polygon([(gx0 - 30, wall_y + 6), (x0 + w / 2, roof_y - 30), (gx1 + 30, wall_y + 6)]),
            vgrad(rgb(0xF2584E), rgb(0xC22E26), roof_y - 30, wall_y), rgb(0x7E1A14), 4.0)
    dx0, dx1 = x0 + w * 0.2, x1 - w * 0.2
    dy0 = wall_y + h * 0.1
    cv.draw(rrect(dx0, dy0, dx1, ground + 4, 12), rgb(0x3A3350), rgb(0x2A2540), 3.0)
    for i in range(3):   # the rolled-up door under the roof
        cv.draw(rrect(dx0 - 6, dy0 - 14 + i * 8, dx1 + 6, dy0 - 6 + i * 8, 4), rgb(0xC9D2DC), rgb(0x6E7886), 1.5)
    draw_car(cv, x0 + w / 2, ground - 2, (dx1 - dx0) / 4.6, 0xFFC928, 0xB8860B, facing=1, driver=0x6CCB5F)
    # a wrench on the wall beside the door
    wx, wy = gx0 + 26, dy0 + 30
    cv.draw(capsule(wx, wy, wx, wy + 70, 6), rgb(0xA9B1BA), rgb(0x4B525A), 2.0)
    cv.draw(circle(wx, wy, 14), rgb(0xA9B1BA), rgb(0x4B525A), 2.0)
    cv.draw(rrect(wx - 5, wy - 16, wx + 5, wy, 2), rgb(0xFFE2B0))


def report_picture(cv, window, x0, y0, x1, y1):
    w, h = x1 - x0, y1 - y0
    cv.draw(rrect(x0 + w * 0.12, y0 + h * 0.12, x1 - w * 0.12, y1 - h * 0.06, 10), WHITE, rgb(0x7A6AA8), 3.0)
    cv.draw(rrect(x0 + w * 0.38, y0 + h * 0.04, x1 - w * 0.38, y0 + h * 0.18, 6), rgb(0xA9B1BA), rgb(0x4B525A), 2.0)
    draw_bars(cv, x0 + w * 0.2, y0 + h * 0.3, x1 - w * 0.2, y1 - h * 0.16,
              (0xFF6F61, 0xFFC928, 0x4CC255), (0.45, 0.7, 0.95))
    pts = [(x0 + w * 0.26, y0 + h * 0.6), (x0 + w * 0.5, y0 + h * 0.45), (x1 - w * 0.26, y0 + h * 0.3)]
    for a, b in zip(pts, pts[1:]):
        cv.draw(capsule(a[0], a[1], b[0], b[1], 4), rgb(0x3C8DF0))
    for x, y in pts:
        cv.draw(circle(x, y, 7), WHITE, rgb(0x3C8DF0), 3.0)


def door_level():
    return door_card(440, 480, 0x8FE07A, 0x5DBB4A, 0x2E7D32, 0xBFE8FF, 0xE8F7FF, level_picture)


def door_machine():
    return door_card(440, 480, 0xFFA070, 0xFF7A3D, 0xB0441A, 0xCFE6FF, 0xF4F9FF, machine_picture)


def door_carport():
    return door_card(440, 480, 0x8CBEFF, 0x4A8FE8, 0x2A5DB0, 0xBFE8FF, 0xEAF6FF, carport_picture)


def door_report():
    return door_card(220, 200, 0xC9A8F5, 0x9B6BE0, 0x5E3A9E, 0xF1E8FF, 0xFFFFFF, report_picture)


def plate():
    """The wooden plate a door's name is written on."""
    w, h = 400, 96
    cv = Canvas(w, h)
    cv.draw(rrect(6, 10, w - 6, h - 2, 30), SHADOW)
    cv.draw(rrect(4, 4, w - 4, h - 8, 30), rgb(0x8A5224))
    cv.draw(rrect(10, 10, w - 10, h - 14, 24), vgrad(rgb(0xF7D9A8), rgb(0xE9B877), 10, h - 14))
    cv.draw(capsule(40, 20, w - 40, 20, 3), rgb(0xFFFFFF, 0.45))
    for x in (26, w - 26):
        cv.draw(circle(x, h / 2 - 3, 6), rgb(0xB07A3E), rgb(0x6B4520), 1.5)
    return cv


def round_face(face, edge, dark, size=160):
    cv = Canvas(size, size)
    c, r = size / 2, size / 2 - 7
    cv.draw(circle(c, c + 6, r), rgb(dark))
    cv.draw(circle(c, c, r), vgrad(rgb(face), rgb(edge), c - r, c + r), rgb(dark), 4.0)
    cv.draw(ellipse(c, c - r * 0.55, r * 0.55, r * 0.18), rgb(0xFFFFFF, 0.35))
    return cv


def house(cv, cx, cy, s, fill, edge):
    roof = polygon([(cx - 0.62 * s, cy - 0.02 * s), (cx, cy - 0.6 * s), (cx + 0.62 * s, cy - 0.02 * s)])
    body = rrect(cx - 0.42 * s, cy - 0.12 * s, cx + 0.42 * s, cy + 0.5 * s, 0.06 * s)
    door = rrect(cx - 0.13 * s, cy + 0.14 * s, cx + 0.13 * s, cy + 0.5 * s, 0.05 * s)
    cv.draw(roof.grow(0.05 * s), edge)
    cv.draw(body.grow(0.05 * s), edge)
    cv.draw(roof, fill)
    cv.draw(body, fill)
    cv.draw(door, edge)


def home():
    cv = round_face(0xFFC35C, 0xFF9A2B, 0xB0601A)
    house(cv, 80, 86, 92, WHITE, rgb(0xB0601A))
    return cv


def home_confirm():
    cv = round_face(0x7FE276, 0x3DB84A, 0x23802E)
    house(cv, 72, 90, 70, rgb(0xFFFFFF, 0.75), rgb(0x23802E))
    draw_tick(cv, 96, 92, 84, WHITE, rgb(0x23802E))
    return cv


def sky():
    cv = Canvas(16, 256)
    top, bottom = rgb(0x7EC8F0), rgb(0xE3F5FF)
    cv.fill_rows(lambda y: mix(top, bottom, (y + 0.5) / 256.0))
    return cv


def hills():
    w, h = 1200, 300
    cv = Canvas(w, h)
    for base, amp, per, ph, col, edge in ((150, 46, 520.0, 0.4, 0xA8DB8C, 0x86C46B),
                                          (200, 38, 380.0, 2.1, 0x8BCD6E, 0x6DB455)):
        def f(x, y, base=base, amp=amp, per=per, ph=ph):
            top = base - amp * math.sin(x * 2 * math.pi / per + ph) - amp * 0.4 * math.sin(x * 2 * math.pi / 170 + ph)
            return top - y
        cv.draw(Shape(f, (0, base - amp * 1.5, w, h)), vgrad(rgb(col), rgb(edge), base - amp, h))
    rnd = Lcg(31)
    for _ in range(16):   # far-off trees on the hills
        x = 30 + rnd.next() * (w - 60)
        y = 150 + rnd.next() * 60
        cv.draw(capsule(x, y, x, y - 26, 3.5), rgb(0x7A5A34))
        cv.draw(circle(x, y - 34, 15), rgb(0x4FA83F), rgb(0x2E7D32), 2.0)
    return cv


def meadow():
    """The grass bank the doors stand on; its top edge is soft and wavy."""
    w, h = 1400, 200
    cv = Canvas(w, h)

    def top(x):
        return 30 + 6 * math.sin(x * 2 * math.pi / 140.0) + 4 * math.sin(x * 2 * math.pi / 57.0 + 1.0)
    cv.draw(Shape(lambda x, y: top(x) - y, (0, 10, w, h)), vgrad(rgb(0x7CCB5E), rgb(0x4F9F3F), 20, h))
    cv.draw(Shape(lambda x, y: max(top(x) - y, y - top(x) - 8), (0, 10, w, 60)), rgb(0xA6E27F))
    rnd = Lcg(909)
    for i in range(60):
        x = 10 + rnd.next() * (w - 20)
        y = 60 + rnd.next() * (h - 80)
        if i % 3 == 0:
            c = (0xFFF07A, 0xFF85BC, 0xFFFFFF)[i % 3 if i % 2 else 1]
            for a in range(5):
                ang = a * 2 * math.pi / 5
                cv.draw(circle(x + math.cos(ang) * 6, y + math.sin(ang) * 6, 4.5), rgb(c))
            cv.draw(circle(x, y, 3.5), rgb(0xFFB14A))
        else:
            for dx in (-5, 0, 5):
                cv.draw(capsule(x + dx, y, x + dx * 1.6, y - 12, 2.0), rgb(0x3E8A33))
    return cv


def road():
    w, h = 1600, 160
    cv = Canvas(w, h)
    cv.fill_rows(lambda y: rgb(0x6E6E78) if y > 16 else rgb(0xC9C9D1) if y > 6 else rgb(0x4F9F3F))
    cv.draw(Shape(lambda x, y: y - (h - 10), (0, h - 12, w, h)), rgb(0x4F9F3F))
    for i in range(16):   # the dashed middle line
        x = i * 100 + 20
        cv.draw(rrect(x, 82, x + 56, 94, 5), rgb(0xFFF3A0))
    return cv


def cloud():
    cv = Canvas(300, 160)
    for (x, y, r) in ((90, 100, 50), (150, 78, 62), (210, 100, 48), (120, 112, 40), (185, 115, 40)):
        cv.draw(circle(x, y + 6, r), rgb(0xB9DDF2))
    for (x, y, r) in ((90, 100, 50), (150, 78, 62), (210, 100, 48), (120, 112, 40), (185, 115, 40)):
        cv.draw(circle(x, y, r), WHITE)
    return cv


def sun():
    cv = Canvas(240, 240)
    for i in range(12):
        a = i * math.pi / 6
        cv.draw(capsule(120 + math.cos(a) * 78, 120 + math.sin(a) * 78, 120 + math.cos(a) * 108,
                        120 + math.sin(a) * 108, 9), rgb(0xFFD34D))
    cv.draw(circle(120, 120, 66), vgrad(rgb(0xFFEF8A), rgb(0xFFC23A), 54, 186), rgb(0xF2A516), 4.0)
    cv.draw(circle(98, 112, 8), INK)
    cv.draw(circle(142, 112, 8), INK)
    cv.draw(Shape(lambda x, y: max(abs(math.hypot(x - 120, y - 124) - 28) - 4.5, 124 - y), (88, 120, 152, 160)),
            INK)
    return cv


# --------------------------------------------------------------------------
# The report

REPORT_PPU = 50   # texture pixels a world unit for the boards
# The layout of the report, in world units; tools/scenegen/hub.py reads it
# from here, so the art and the scene always agree.
LAYOUT = {
    "left_board": (-5.3, -0.55, 8.2, 12.5),    # centre x, centre y, width, height
    "right_board": (4.2, -0.55, 10.4, 12.5),
    "chart_window": (-0.75, -6.35, 9.15, 0.05),  # x0, y0, x1, y1 (the hole in the right board)
    "pillar_height": 4.4,
    "pillar_width": 0.8,
    "point_rise": 4.6,
    "detail_panel": (7.6, 4.1),
}
REPORT_BG = 0xCDEBFF   # the wall behind the boards (the camera's background)


def board_face(cv, w, h, rim, rim_dark):
    cv.draw(rrect(6, 14, w - 6, h - 2, 40), SHADOW)
    cv.draw(rrect(4, 4, w - 4, h - 10, 40), rgb(rim_dark))
    cv.draw(rrect(10, 10, w - 10, h - 16, 34), vgrad(rgb(rim), rgb(rim_dark), 10, h - 16))
    face = rrect(24, 24, w - 24, h - 30, 24)
    cv.draw(face, vgrad(rgb(0xFFFBEF), rgb(0xFFF1D2), 24, h - 30))
    cv.draw(capsule(60, 17, w - 60, 17, 3), rgb(0xFFFFFF, 0.5))
    return face


def board_left():
    _, _, wu, hu = LAYOUT["left_board"]
    w, h = int(wu * REPORT_PPU), int(hu * REPORT_PPU)
    cv = Canvas(w, h)
    board_face(cv, w, h, 0x7FC8F5, 0x3C8DD0)
    return cv


def board_right():
    cx, cy, wu, hu = LAYOUT["right_board"]
    w, h = int(wu * REPORT_PPU), int(hu * REPORT_PPU)
    cv = Canvas(w, h)
    wx0, wy0, wx1, wy1 = LAYOUT["chart_window"]
    # the window, in the texture's pixels (y down)
    left = (wx0 - (cx - wu / 2)) * REPORT_PPU
    right = (wx1 - (cx - wu / 2)) * REPORT_PPU
    top = ((cy + hu / 2) - wy1) * REPORT_PPU
    bottom = ((cy + hu / 2) - wy0) * REPORT_PPU
    board_face(cv, w, h, 0xFFB36B, 0xE07A2B)
    hole = rrect(left, top, right, bottom, 14)
    # cut the hole: every pixel inside it goes clear, then a dark rim around it
    for y in range(int(top) - 1, int(bottom) + 2):
        for x in range(int(left) - 1, int(right) + 2):
            if 0 <= x < w and 0 <= y < h:
                cover = clamp01(0.5 - hole.sdf(x + 0.5, y + 0.5))
                i = (y * w + x) * 4
                cv.px[i + 3] = int(cv.px[i + 3] * (1.0 - cover) + 0.5)
    cv.draw(ring(hole.grow(5), 5), rgb(0xB8834A))
    return cv


def chart_paper():
    """Grid paper behind the chart, with the lines of 0, 50 and 100 %."""
    x0, y0, x1, y1 = LAYOUT["chart_window"]
    w, h = int((x1 - x0) * REPORT_PPU), int((y1 - y0) * REPORT_PPU)
    cv = Canvas(w, h)
    cv.fill_rows(lambda y: rgb(0xFFFFFF))
    base = -5.6   # the chart's base line in the world, as the scene has it
    for gy in range(int(y0) - 1, int(y1) + 2):
        for sub in (0.0, 0.5):
            wy = gy + sub
            if y0 < wy < y1:
                py = (y1 - wy) * REPORT_PPU
                cv.draw(Shape(lambda x, y, py=py: abs(y - py) - 0.6, (0, py - 2, w, py + 2)), rgb(0xDCEAF5))
    for gx in range(0, int((x1 - x0) * 2) + 1):
        px = gx * REPORT_PPU / 2.0
        cv.draw(Shape(lambda x, y, px=px: abs(x - px) - 0.6, (px - 2, 0, px + 2, h)), rgb(0xDCEAF5))
    for f, col in ((0.0, 0x5A6B85), (0.5, 0x9FB3CC), (1.0, 0x9FB3CC)):
        wy = base + f * LAYOUT["point_rise"]
        py = (y1 - wy) * REPORT_PPU
        cv.draw(Shape(lambda x, y, py=py: abs(y - py) - 1.6, (0, py - 3, w, py + 3)), rgb(col))
    return cv


def chart_dot():
    cv = Canvas(48, 48)
    cv.draw(circle(24, 25, 19), rgb(0x000000, 0.2))
    cv.draw(circle(24, 23, 18), WHITE, rgb(0xE0601A), 6.0)
    return cv


def pillars():
    """One pillar a theme in one atlas; every pillar's pivot is its foot,
    so that a pillar scaled in height grows from the ground up."""
    pw, ph = 80, 440
    cv = Canvas(pw * 6, ph)
    sprites = {}
    for t in range(1, 7):
        face, deep = NODE_COLOURS[t]
        x0 = (t - 1) * pw
        cv.draw(rrect(x0 + 4, 4, x0 + pw - 4, ph - 4, 18), rgb(deep))
        cv.draw(rrect(x0 + 10, 10, x0 + pw - 10, ph - 10, 13), vgrad(rgb(face), rgb(deep), 0, ph))
        cv.draw(capsule(x0 + 24, 30, x0 + 24, ph - 40, 5), rgb(0xFFFFFF, 0.4))
        sprites["pillar_%d" % t] = {"x": x0, "y": 0, "w": pw, "h": ph, "pivot": [0.5, 0.0]}
    return cv, sprites


def pillar_track():
    w, h = 100, 460
    cv = Canvas(w, h)
    cv.draw(rrect(6, 6, w - 6, h - 6, 22), rgb(0xEFE3C8), rgb(0xD9C7A0), 3.0)
    for f in (0.25, 0.5, 0.75):
        y = 16 + (h - 26) * f
        cv.draw(capsule(18, y, w - 18, y, 2.0), rgb(0xD9C7A0))
    return cv


def island_icon(theme):
    cv = Canvas(160, 110)
    draw_island(cv, theme, 80, 52, 70, 40)
    cv.draw(number_shape(str(theme), 80, 56, 38, 40), WHITE, rgb(0x243256), 4.0)
    return cv


def new_mark():
    cv = Canvas(90, 90)
    pts = []
    for i in range(10):
        r = 42 if i % 2 == 0 else 19
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((45 + math.cos(a) * r, 48 + math.sin(a) * r))
    cv.draw(polygon(pts), vgrad(rgb(0xFFEF8A), rgb(0xFFB020), 6, 88), rgb(0xC2410C), 4.0)
    cv.draw(circle(45, 48, 7), rgb(0xFFFFFF, 0.8))
    return cv


def detail_panel():
    w, h = int(LAYOUT["detail_panel"][0] * REPORT_PPU), int(LAYOUT["detail_panel"][1] * REPORT_PPU)
    cv = Canvas(w, h)
    cv.draw(rrect(6, 12, w - 6, h - 2, 26), SHADOW)
    cv.draw(rrect(4, 4, w - 4, h - 8, 26), rgb(0x6B5A8E))
    cv.draw(rrect(9, 9, w - 9, h - 13, 21), rgb(0xFFFFFF))
    return cv


def detail_header():
    """A white band tinted with the island's colour in the scene."""
    cv = Canvas(360, 48)
    cv.draw(rrect(0, 0, 360, 48, 20), WHITE)
    return cv


def switch_track():
    w, h = 140, 70
    cv = Canvas(w, h)
    cv.draw(rrect(3, 3, w - 3, h - 3, 32), rgb(0x4B525A))
    cv.draw(rrect(7, 7, w / 2, h - 7, 28), rgb(0xC9D2DC))
    cv.draw(rrect(w / 2, 7, w - 7, h - 7, 28), rgb(0x5FD06A))
    cv.draw(rrect(w / 2 - 20, 7, w / 2 + 20, h - 7, 0), rgb(0xC9D2DC))
    cv.draw(rrect(w / 2, 7, w / 2 + 20, h - 7, 0), rgb(0x5FD06A))
    draw_cross(cv, 36, 35, 34, WHITE, rgb(0x6E7886))
    draw_tick(cv, 104, 36, 40, WHITE, rgb(0x2E8B3A))
    return cv


def switch_knob():
    cv = Canvas(70, 70)
    cv.draw(circle(35, 38, 29), rgb(0x000000, 0.25))
    cv.draw(circle(35, 35, 29), vgrad(WHITE, rgb(0xE3E8EE), 6, 64), rgb(0x8C98A6), 3.0)
    return cv


def return_button():
    cv = round_face(0x8CBEFF, 0x4A8FE8, 0x2A5DB0)
    arrow = polygon([(38, 80), (78, 42), (78, 64), (122, 64), (122, 96), (78, 96), (78, 118)])
    cv.draw(arrow.grow(6), rgb(0x2A5DB0))
    cv.draw(arrow, WHITE)
    return cv


def arena_icon():
    cv = Canvas(200, 130)
    draw_car(cv, 100, 120, 42, 0xF0453A, 0x8E1A1A, facing=1, driver=0x6CCB5F)
    return cv


def icon_questions():
    cv = Canvas(90, 90)
    cv.draw(circle(45, 45, 40), vgrad(rgb(0x8CBEFF), rgb(0x4A8FE8), 5, 85), rgb(0x2A5DB0), 3.0)
    q = [capsule(34, 34, 40, 24, 6), capsule(40, 24, 54, 24, 6), capsule(54, 24, 58, 36, 6),
         capsule(58, 36, 46, 48, 6), capsule(46, 48, 45, 56, 6)]
    for s in q:
        cv.draw(s, WHITE)
    cv.draw(circle(45, 68, 6.5), WHITE)
    return cv


def icon_right():
    cv = Canvas(90, 90)
    cv.draw(circle(45, 45, 40), vgrad(rgb(0x7FE276), rgb(0x3DB84A), 5, 85), rgb(0x23802E), 3.0)
    draw_tick(cv, 46, 46, 52, WHITE, rgb(0x23802E))
    return cv


def icon_accuracy():
    cv = Canvas(90, 90)
    for r, c in ((40, 0xF0453A), (30, 0xFFFFFF), (20, 0xF0453A), (10, 0xFFFFFF)):
        cv.draw(circle(45, 45, r), rgb(c), rgb(0x9E2219) if r == 40 else None, 3.0 if r == 40 else 0.0)
    cv.draw(capsule(45, 45, 78, 14, 4), rgb(0x7A5A34))
    cv.draw(polygon([(74, 8), (86, 6), (84, 18)]), rgb(0x3C8DF0))
    return cv


def digit(ch):
    """A digit of the report's numbers, twice the pixels of its size on
    screen (the scene halves it), so that it stays crisp."""
    cv = Canvas(44, 64)
    if ch == "%":
        cv.draw(ring(circle(11, 16, 8.5), 5.0), rgb(0x243256))
        cv.draw(ring(circle(33, 48, 8.5), 5.0), rgb(0x243256))
        cv.draw(capsule(34, 8, 10, 56, 3.2), rgb(0x243256))
        return cv
    cv.draw(number_shape(ch, 22, 32, 58, 40), rgb(0x243256))
    return cv


def figure_plate():
    cv = Canvas(150, 96)
    cv.draw(rrect(3, 6, 147, 95, 18), rgb(0x000000, 0.12))
    cv.draw(rrect(3, 3, 147, 91, 18), rgb(0xFFFFFF), rgb(0xE0C89A), 3.0)
    return cv


# --------------------------------------------------------------------------

HUB_SPRITES = {
    "door_level": door_level, "door_machine": door_machine, "door_carport": door_carport,
    "door_report": door_report, "plate": plate, "home": home, "home_confirm": home_confirm,
    "sky": sky, "hills": hills, "meadow": meadow, "road": road, "cloud": cloud, "sun": sun,
}
REPORT_SPRITES = {
    "board_left": board_left, "board_right": board_right, "chart_paper": chart_paper, "chart_dot": chart_dot,
    "pillar_track": pillar_track, "new_mark": new_mark, "detail_panel": detail_panel,
    "detail_header": detail_header, "switch_track": switch_track, "switch_knob": switch_knob,
    "return": return_button, "arena": arena_icon, "icon_questions": icon_questions, "icon_right": icon_right,
    "icon_accuracy": icon_accuracy, "figure_plate": figure_plate,
    "white": lambda: flat(4, 4, WHITE),
}
for _t in range(1, 7):
    REPORT_SPRITES["island_%d" % _t] = (lambda t: lambda: island_icon(t))(_t)
for _d in range(10):
    REPORT_SPRITES["digit_%d" % _d] = (lambda d: lambda: digit(str(d)))(_d)
REPORT_SPRITES["percent"] = lambda: digit("%")


def main(argv):
    jobs = {}
    for folder, table in ((HUB, HUB_SPRITES), (REPORT, REPORT_SPRITES)):
        for name, make in table.items():
            jobs[name] = lambda folder=folder, name=name, make=make: write_png(os.path.join(folder, name + ".png"),
                                                                               make())
    jobs["pillars"] = lambda: write_atlas(REPORT, "pillars", *pillars(), 100)
    for _, write in pick(jobs, argv):
        write()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
