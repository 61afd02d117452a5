#!/usr/bin/env python3
"""Art of the island map ("selectlevel"): the sea, the six islands (one look
per box theme: meadow, desert, snow, forest, volcano, candy), their
decorations, the level nodes (a grey stone with a lock while closed; a
coloured stone with the level's number once open), the battle nodes (a
shield with a car, larger, so a child tells them from the box levels), the
dots of the paths and the pointing hand of the first level. Drawn with the
shapes of artkit.py into content/Resources/Textures/IslandMap/; the same
bytes come out on every run.

Run from the repository root:  python3 -m tools.artgen.islandmapart [names...]
"""

import math
import os
import sys

from tools.artgen.artkit import (TEXTURES, WHITE, Canvas, Lcg, Shape, blob, capsule, circle, clamp01, ellipse,
                                 halfplane_above, mix, number_shape, polygon, rgb, rrect, star, vgrad,
                                 write_sprites)
from tools.artgen.islandlooks import BUMPS, ISLANDS, NODE_COLOURS
from tools.scenegen.islandmap_layout import ISLAND_SIZE, road_dots

OUT = os.path.join(TEXTURES, "IslandMap")

ISLAND_W, ISLAND_H = 1080, 600
PX_PER_UNIT = ISLAND_W / ISLAND_SIZE[0]


def island(theme):
    light, dark, cliff, shore, specks = ISLANDS[theme]
    w, h = ISLAND_W, ISLAND_H
    cv = Canvas(w, h)
    cx, cy, rx, ry = w / 2, h / 2 - 10, w / 2 - 52, h / 2 - 50
    b = BUMPS[theme]
    foam = blob(cx, cy + 16, rx + 14, ry + 14, b)
    cv.draw(foam, rgb(0xFFFFFF, 0.55))
    cv.draw(blob(cx, cy + 22, rx, ry, b), rgb(cliff))                       # the island's side
    cv.draw(blob(cx, cy + 10, rx - 2, ry - 2, b), rgb(shore))               # beach or rim
    top = blob(cx, cy, rx - 22, ry - 20, b)
    cv.draw(top, vgrad(rgb(light), rgb(dark), cy - ry, cy + ry))
    # a soft light on the upper left of the top
    cv.soft(top.box, lambda x, y: 0.18 * clamp01(1.0 - math.hypot((x - cx + rx * 0.35) / (rx * 0.5),
                                                                  (y - cy + ry * 0.45) / (ry * 0.45))),
            WHITE)
    rnd = Lcg(theme * 104729)
    inside = top.sdf
    for i in range(90):
        x = 40 + rnd.next() * (w - 80)
        y = 40 + rnd.next() * (h - 100)
        if inside(x, y) > -14:
            continue
        c = rgb(specks[i % 3], 0.8)
        if theme == 1:     # grass tufts and little flowers
            if i % 3 == 0:
                for dx in (-5, 0, 5):
                    cv.draw(capsule(x + dx, y, x + dx * 1.6, y - 10, 2.0), c)
            else:
                cv.draw(circle(x, y, 4.5), c, rgb(0xFFFFFF, 0.8), 1.5)
        elif theme == 2:   # sand ripples and pebbles
            if i % 2:
                cv.draw(capsule(x - 12, y, x + 12, y - 2, 2.0), c)
            else:
                cv.draw(ellipse(x, y, 5 + rnd.next() * 4, 3), c)
        elif theme == 3:   # snow sparkles
            cv.draw(capsule(x - 6, y, x + 6, y, 1.6), c)
            cv.draw(capsule(x, y - 6, x, y + 6, 1.6), c)
        elif theme == 4:   # leaves and roots
            cv.draw(ellipse(x, y, 9, 4, rnd.next() * 3.0), c)
        elif theme == 5:   # glowing cracks and ash
            if i % 3 == 2:
                cv.draw(circle(x, y, 3.5), c)
            else:
                a = rnd.next() * math.pi
                cv.draw(capsule(x, y, x + 14 * math.cos(a), y + 8 * math.sin(a), 2.2), c)
                cv.draw(capsule(x + 14 * math.cos(a), y + 8 * math.sin(a),
                                x + 22 * math.cos(a + 0.8), y + 14 * math.sin(a + 0.8), 1.8), c)
        else:              # sprinkles
            a = rnd.next() * math.pi
            cv.draw(capsule(x - 7 * math.cos(a), y - 7 * math.sin(a), x + 7 * math.cos(a),
                            y + 7 * math.sin(a), 2.6), c)
    # The dotted road between the nodes, drawn where the layout puts it.
    for (x, y) in road_dots():
        px, py = w / 2 + x * PX_PER_UNIT, h / 2 - y * PX_PER_UNIT
        cv.draw(circle(px, py + 2.5, 8), rgb(0x000000, 0.18))
        cv.draw(circle(px, py, 8), rgb(0xFFFBEA), rgb(0xB89A5E), 2.5)
    return cv


def sea():
    w, h = 512, 240
    cv = Canvas(w, h)
    cv.fill_rows(lambda y: mix(rgb(0x6CCBF2), rgb(0x2C8ED0), y / float(h)))
    rnd = Lcg(4242)
    for i in range(46):
        x = rnd.next() * w
        y = 8 + rnd.next() * (h - 16)
        length = 10 + rnd.next() * 16
        cv.draw(capsule(x - length, y, x - length / 3, y - 3, 1.6), rgb(0xFFFFFF, 0.45))
        cv.draw(capsule(x - length / 3, y - 3, x + length / 3, y, 1.6), rgb(0xFFFFFF, 0.45))
    return cv


# --------------------------------------------------------------------------
# Level nodes

def stone(cv, top, side, edge, w, h, lift):
    """A round stepping stone seen from above and a little in front."""
    cx = w / 2
    cv.draw(ellipse(cx, h / 2 + lift + 10, w / 2 - 8, h / 2 - 22), rgb(0x000000, 0.18))    # shadow
    cv.draw(ellipse(cx, h / 2 + lift, w / 2 - 10, h / 2 - 24), side, edge, 4.0)          # the stone's side
    face = ellipse(cx, h / 2 - lift, w / 2 - 10, h / 2 - 24)
    cv.draw(face, top, edge, 4.0)
    cv.draw(ellipse(cx - w * 0.12, h / 2 - lift - h * 0.13, w * 0.2, h * 0.06), rgb(0xFFFFFF, 0.35))
    return face


def node_closed():
    cv = Canvas(200, 160)
    stone(cv, vgrad(rgb(0xD5D9DE), rgb(0xB3B9C1), 30, 110), rgb(0x8C939C), rgb(0x5F666E), 200, 160, 10)
    padlock(cv, 100, 62, 0.7)
    return cv


def node_open(theme):
    face, deep = NODE_COLOURS[theme]
    cv = Canvas(200, 160)
    stone(cv, vgrad(rgb(face), rgb(deep), 30, 110), rgb(deep), rgb(0x5A3A10), 200, 160, 10)
    return cv


def level_number(n):
    cv = Canvas(200, 160)
    cv.draw(number_shape(str(n), 100, 70, 78, 120), WHITE, rgb(0x243256), 5.0)
    return cv


def padlock(cv, cx, cy, k):
    """A gold padlock centred on (cx, cy), `k` times its 110 x 120 size."""
    def at(x, y):
        return cx + (x - 55) * k, cy + (y - 64) * k
    sx, sy = at(55, 50)
    cv.draw(Shape(lambda x, y: max(abs(math.hypot(x - sx, y - sy) - 24 * k) - 7 * k, y - at(0, 56)[1]),
                  (sx - 32 * k, sy - 32 * k, sx + 32 * k, sy + 10 * k)), rgb(0xA9B1BA), rgb(0x4B525A), 3.0)
    x0, y0 = at(18, 48)
    x1, y1 = at(92, 110)
    cv.draw(rrect(x0, y0, x1, y1, 14 * k), vgrad(rgb(0xFFCE4A), rgb(0xE0A21E), y0, y1), rgb(0x7A5406), 3.5)
    hx, hy = at(55, 74)
    cv.draw(circle(hx, hy, 8 * k), rgb(0x5A3E06))
    cv.draw(capsule(hx, hy + 2 * k, hx, hy + 20 * k, 4.5 * k), rgb(0x5A3E06))
    ax, ay = at(28, 58)
    bx, _ = at(50, 58)
    cv.draw(capsule(ax, ay, bx, ay, 3.0 * k), rgb(0xFFFFFF, 0.45))


def shield_shape(w, h, inset):
    pts = []
    top, bottom = 16 + inset, h - 10 - inset
    left, right = 16 + inset, w - 16 - inset
    mid = w / 2
    for i in range(9):                      # a gently arched top edge
        t = i / 8.0
        pts.append((left + (right - left) * t, top + 10 * (1 - math.sin(t * math.pi))))
    pts += [(right, top + (bottom - top) * 0.45), (mid + (right - mid) * 0.5, bottom - (bottom - top) * 0.16),
            (mid, bottom), (mid - (mid - left) * 0.5, bottom - (bottom - top) * 0.16),
            (left, top + (bottom - top) * 0.45)]
    return polygon(pts)


def battle_node(open_look):
    w, h = 240, 230
    cv = Canvas(w, h)
    cv.draw(ellipse(w / 2, h - 22, 86, 16), rgb(0x000000, 0.2))
    outer = shield_shape(w, h - 10, 0)
    inner = shield_shape(w, h - 10, 14)
    if open_look:
        cv.draw(outer.grow(4), rgb(0x8A5A06))
        cv.draw(outer, vgrad(rgb(0xFFE066), rgb(0xE6A61C), 0, h))                        # gold rim
        cv.draw(inner, vgrad(rgb(0xFF5A4E), rgb(0xC8261E), 0, h), rgb(0x7E140F), 3.0)
        for a in range(5):                                                               # rim studs
            x = 40 + a * 40
            cv.draw(circle(x, 30 + 8 * (1 - math.sin((x - 24) / 192 * math.pi)), 5), rgb(0xFFF4C0))
    else:
        cv.draw(outer.grow(4), rgb(0x4F565E))
        cv.draw(outer, vgrad(rgb(0xC9CED4), rgb(0xA3AAB2), 0, h))
        cv.draw(inner, vgrad(rgb(0xB7BDC4), rgb(0x8D949C), 0, h), rgb(0x5F666E), 3.0)
    cv.draw(ellipse(w * 0.36, h * 0.24, 30, 9, -0.2), rgb(0xFFFFFF, 0.3))
    if not open_look:
        padlock(cv, w / 2, h / 2 - 4, 0.8)
    return cv


def battle_car():
    """A little cartoon car with a star: the sign of a car battle."""
    w, h = 200, 150
    cv = Canvas(w, h)
    body = rrect(22, 62, 178, 108, 18)
    cab = polygon([(58, 64), (76, 30), (130, 30), (150, 64)])
    cv.draw(cab.grow(4), rgb(0x23304F))
    cv.draw(body.grow(4), rgb(0x23304F))
    cv.draw(cab, rgb(0xFFFFFF))
    cv.draw(polygon([(72, 60), (84, 38), (100, 38), (100, 60)]), rgb(0x8ED8FF))
    cv.draw(polygon([(108, 60), (108, 38), (124, 38), (138, 60)]), rgb(0x8ED8FF))
    cv.draw(body, vgrad(rgb(0xFFFFFF), rgb(0xDCE4EE), 62, 108))
    cv.draw(capsule(34, 76, 166, 76, 3.5), rgb(0xFFD23F))
    for x in (56, 144):
        cv.draw(circle(x, 110, 20), rgb(0x2B2B30), rgb(0x141416), 3.0)
        cv.draw(circle(x, 110, 8), rgb(0xC9D1D9))
    cv.draw(star(168, 30, 22, 10).grow(2), rgb(0xFFE14D), rgb(0xA86E00), 3.0)
    return cv


def hint_hand():
    """A white glove pointing down with its index finger; the tip is at the
    bottom middle of the picture."""
    w, h = 140, 170
    cv = Canvas(w, h)
    finger = capsule(62, 70, 62, 150, 15)
    palm = rrect(40, 22, 120, 92, 24)
    curled = [circle(86 + 15 * i, 94, 13) for i in range(3)]
    thumb = capsule(44, 62, 28, 96, 12)
    cuff = rrect(44, 4, 122, 32, 8)
    outline = rgb(0x2B3A55)
    for s in [finger, palm, thumb, cuff] + curled:
        cv.draw(s.grow(5), outline)
    for s in [palm, thumb, finger]:
        cv.draw(s, rgb(0xFFFFFF))
    for s in curled:
        cv.draw(s, rgb(0xFFFFFF), outline, 2.5)
    cv.draw(palm & rrect(40, 22, 120, 86, 24), rgb(0xFFFFFF))
    cv.draw(cuff, rgb(0x5EC8FF), outline, 2.0)
    cv.draw(ellipse(62, 142, 8, 5), rgb(0xF2D6E0))
    return cv


def hint_ring():
    cv = Canvas(128, 128)
    cv.draw(Shape(lambda x, y: abs(math.hypot(x - 64, y - 64) - 52) - 7, (0, 0, 128, 128)), rgb(0xFFFFFF))
    return cv


# --------------------------------------------------------------------------
# Decorations, two per island

def deco(kind):
    cv = Canvas(220, 220)
    shadow = ellipse(110, 204, 70, 12)
    cv.draw(shadow, rgb(0x000000, 0.18))
    if kind == "tree":
        cv.draw(rrect(98, 120, 122, 204, 6), rgb(0x9A6532), rgb(0x5E3A1A), 3.0)
        leaves = [circle(110, 80, 52), circle(68, 116, 36), circle(152, 116, 36)]
        for s in leaves:
            cv.draw(s.grow(4), rgb(0x2E7D32))
        for s in leaves:
            cv.draw(s, rgb(0x5CC954))
        for (x, y) in ((86, 70), (132, 98), (100, 120), (62, 110)):
            cv.draw(circle(x, y, 7), rgb(0xF0453A), rgb(0xA8231C), 2.0)
    elif kind == "flowers":
        for (x, col) in ((60, 0xFF85BC), (110, 0xFFE066), (160, 0xB38CFF)):
            y0 = 200
            cv.draw(capsule(x, y0, x, 120, 4), rgb(0x4CAF50), rgb(0x2E7D32), 1.5)
            petals = [circle(x + 20 * math.cos(i * math.pi / 3), 104 + 20 * math.sin(i * math.pi / 3), 14)
                      for i in range(6)]
            for s in petals:
                cv.draw(s.grow(2.5), rgb(0x7A3A5A))
            for s in petals:
                cv.draw(s, rgb(col))
            cv.draw(circle(x, 104, 12), rgb(0xFFB020), rgb(0xB86E00), 2.0)
    elif kind == "cactus":
        parts = [capsule(110, 196, 110, 52, 24), capsule(62, 150, 62, 100, 14), capsule(62, 150, 96, 150, 14),
                 capsule(160, 130, 160, 84, 14), capsule(160, 130, 124, 130, 14)]
        for s in parts:
            cv.draw(s.grow(4), rgb(0x1F6B2E))
        for s in parts:
            cv.draw(s, rgb(0x4DB85A))
        for y in range(66, 190, 22):
            cv.draw(capsule(104, y, 116, y, 1.4), rgb(0xFFFFFF, 0.7))
        cv.draw(circle(110, 44, 12), rgb(0xFF6FA8), rgb(0xA8235C), 2.5)
    elif kind == "sandrock":
        rock = polygon([(30, 200), (46, 140), (88, 104), (146, 112), (186, 158), (192, 200)])
        cv.draw(rock.grow(6), vgrad(rgb(0xE0A766), rgb(0xB87A3E), 100, 200), rgb(0x7A4E24), 3.5)
        cv.draw(capsule(60, 160, 170, 164, 3), rgb(0x9E6530, 0.6))
        cv.draw(polygon([(90, 116), (136, 120), (118, 140), (82, 136)]).grow(3), rgb(0xFFFFFF, 0.3))
    elif kind == "snowpine":
        cv.draw(rrect(100, 170, 120, 204, 5), rgb(0x8A5A2E), rgb(0x5A3A1A), 2.5)
        for (y, half, top) in ((172, 74, 112), (134, 60, 74), (98, 44, 36)):
            tri = polygon([(110 - half, y), (110, top), (110 + half, y)])
            cv.draw(tri.grow(4), rgb(0x1F5E3A))
            cv.draw(tri, rgb(0x3C9A5E))
            cv.draw(polygon([(110 - half * 0.55, top + (y - top) * 0.45), (110, top),
                             (110 + half * 0.55, top + (y - top) * 0.45)]).grow(2), rgb(0xFFFFFF))
    elif kind == "snowman":
        for (y, r) in ((160, 42), (98, 30)):
            cv.draw(circle(110, y, r), vgrad(rgb(0xFFFFFF), rgb(0xDCE9F6), y - r, y + r), rgb(0x7C9CC0), 3.5)
        cv.draw(rrect(84, 44, 136, 70, 6), rgb(0x2B3A55))
        cv.draw(rrect(76, 64, 144, 74, 4), rgb(0x2B3A55))
        for x in (100, 120):
            cv.draw(circle(x, 94, 4.5), rgb(0x1E2B3A))
        cv.draw(polygon([(110, 102), (134, 108), (110, 112)]), rgb(0xFF8A2A))
        cv.draw(capsule(80, 124, 140, 124, 7), rgb(0xE5483C))
    elif kind == "bigtree":
        cv.draw(rrect(96, 110, 124, 204, 8), rgb(0x7A4E24), rgb(0x4A2E12), 3.0)
        for (y, half, top) in ((150, 80, 86), (112, 64, 50), (76, 46, 16)):
            tri = polygon([(110 - half, y), (110, top), (110 + half, y)])
            cv.draw(tri.grow(5), rgb(0x17502A))
            cv.draw(tri, rgb(0x2E8B45))
    elif kind == "mushroom":
        cv.draw(rrect(88, 116, 132, 200, 16), rgb(0xF7E9CC), rgb(0xB89A6A), 3.0)
        cap = ellipse(110, 124, 84, 72) & halfplane_above(130)
        cap = Shape(lambda x, y, f=cap.sdf: f(x, y) - 6, (20, 46, 200, 138))
        cv.draw(cap, rgb(0xEA4A3E), rgb(0x9E1F1A), 3.0)
        for (x, y, r) in ((78, 92, 12), (122, 72, 14), (158, 104, 10), (108, 112, 9), (52, 118, 8)):
            cv.draw(circle(x, y, r) & cap, rgb(0xFFFFFF))
    elif kind == "volcano":
        cone = polygon([(16, 204), (84, 70), (136, 70), (204, 204)])
        cv.draw(cone.grow(4), rgb(0x2A120D))
        cv.draw(cone, vgrad(rgb(0x8A4A36), rgb(0x5A2A1E), 70, 204))
        lava = polygon([(84, 72), (136, 72), (128, 100), (118, 92), (112, 130), (102, 96), (92, 108)])
        cv.draw(lava.grow(2), vgrad(rgb(0xFFD24A), rgb(0xFF5A1E), 70, 130))
        for (x, y, r) in ((96, 48, 16), (120, 34, 20), (146, 20, 14)):
            cv.draw(circle(x, y, r), rgb(0xB8B0AC, 0.85))
    elif kind == "lavarock":
        rock = polygon([(34, 200), (50, 138), (96, 106), (150, 118), (184, 160), (188, 200)])
        cv.draw(rock.grow(6), vgrad(rgb(0x5A3A32), rgb(0x3A221C), 100, 200), rgb(0x1E0E0A), 3.5)
        for (ax, ay, bx, by) in ((70, 150, 110, 170), (110, 170, 150, 150), (110, 170, 118, 196)):
            cv.draw(capsule(ax, ay, bx, by, 4), rgb(0xFF8A3D))
    elif kind == "lollipop":
        cv.draw(capsule(110, 200, 110, 100, 7), rgb(0xFFFFFF), rgb(0xB0A0A8), 2.0)
        cv.draw(circle(110, 76, 60), rgb(0xFF6FA8), rgb(0xA8235C), 4.0)
        for i in range(36):
            a = i * 0.45
            r = 6 + i * 1.45
            cv.draw(circle(110 + r * math.cos(a), 76 + r * math.sin(a), 5.5), rgb(0xFFFFFF, 0.9))
    elif kind == "cupcake":
        cv.draw(polygon([(52, 130), (168, 130), (150, 200), (70, 200)]).grow(3), rgb(0x9E6530))
        cv.draw(polygon([(52, 130), (168, 130), (150, 200), (70, 200)]), rgb(0xF2C27A))
        for x in range(70, 160, 18):
            cv.draw(capsule(x, 136, x + 6, 196, 2.5), rgb(0xD99A4E))
        for (x, y, r) in ((76, 120, 30), (144, 120, 30), (110, 100, 36), (110, 68, 22)):
            cv.draw(circle(x, y, r).grow(3), rgb(0xC85A8E))
        for (x, y, r) in ((76, 120, 30), (144, 120, 30), (110, 100, 36), (110, 68, 22)):
            cv.draw(circle(x, y, r), rgb(0xFFC1DC))
        cv.draw(circle(110, 40, 12), rgb(0xE5483C), rgb(0x8E1A1A), 2.5)
    return cv


DECOS = {1: ("tree", "flowers"), 2: ("cactus", "sandrock"), 3: ("snowpine", "snowman"),
         4: ("bigtree", "mushroom"), 5: ("volcano", "lavarock"), 6: ("lollipop", "cupcake")}
BOX_LEVELS = [n for n in range(1, 16) if n % 5]


def sprites():
    yield "sea", sea
    for t in range(1, 7):
        yield "island_%d" % t, (lambda t=t: island(t))
    for kind in sorted({k for pair in DECOS.values() for k in pair}):
        yield "deco_" + kind, (lambda kind=kind: deco(kind))
    yield "node_closed", node_closed
    for t in range(1, 7):
        yield "node_open_%d" % t, (lambda t=t: node_open(t))
    for n in BOX_LEVELS:
        yield "level_%d" % n, (lambda n=n: level_number(n))
    yield "battle_closed", lambda: battle_node(False)
    yield "battle_open", lambda: battle_node(True)
    yield "battle_car", battle_car
    yield "hint_hand", hint_hand
    yield "hint_ring", hint_ring


if __name__ == "__main__":
    sys.exit(write_sprites(OUT, sprites(), sys.argv[1:]))
