#!/usr/bin/env python3
"""Art of the arena's spare-part reward: the bar (its frame, its fill and its
glow), the pictures of machine cars 16 to 20 on their badges (icon_<n>) and
large behind a burst of light (reveal_<n>), the five spare parts that fly
into the bar (part_<n>), and a plain square the gift box dims the screen
with. The cars are put together from the very bodies, trims, weapons and
wheels that tools/riggen/machinecars.py draws for their rigs, tinted the
same, so a picture matches its car. Drawn into
content/Resources/Textures/Reward/; the same bytes come out on every run.

Run from the repository root:  python3 -m tools.artgen.rewardart   (name sprites to redraw only those)
"""

import math
import os
import sys

from tools.artgen.artkit import (TEXTURES, WHITE, Canvas, capsule, circle, clamp01, flat, polygon, rgb,
                                 rrect, star, union, vgrad, write_sprites)
from tools.riggen import machinecars as mc

OUT = os.path.join(TEXTURES, "Reward")

CARS = range(16, 21)
NAVY = rgb(0x1F3D8A)
INK = rgb(0x23202E)
GOLD, GOLD_DARK = rgb(0xFFD23F), rgb(0xB07A00)


# --------------------------------------------------------------------------
# Putting canvases together

def shrink(src, k):
    """`src` k times smaller, each pixel the average of a k x k block
    (weighted by alpha, so edges stay clean)."""
    w, h = src.w // k, src.h // k
    out = Canvas(w, h)
    sp, op = src.px, out.px
    n = k * k
    for y in range(h):
        for x in range(w):
            r = g = b = a = 0.0
            for yy in range(y * k, y * k + k):
                i = (yy * src.w + x * k) * 4
                for _ in range(k):
                    pa = sp[i + 3]
                    r += sp[i] * pa
                    g += sp[i + 1] * pa
                    b += sp[i + 2] * pa
                    a += pa
                    i += 4
            if a > 0:
                j = (y * w + x) * 4
                op[j], op[j + 1], op[j + 2] = int(r / a + .5), int(g / a + .5), int(b / a + .5)
                op[j + 3] = int(a / n + .5)
    return out


# --------------------------------------------------------------------------
# A machine car, as its rig shows it standing (1 unit = 100 px)

def car_picture(n):
    family, colour, weapon = mc.CARS[n - 1]
    fam = mc.FAMILIES[family]
    x0, _, x1, top = fam["box"]
    mx, my = fam["mount"]
    gun_at, _tip = mc.WEAPONS[weapon]
    ax, ay = fam["antenna"]
    # The whole car with its gun and antenna, ground at the bottom.
    f = mc.Frame(x0 - 0.1, -0.05, max(x1, mx + gun_at[0] + 1.05) + 0.1, max(top, my + 0.75, ay + 0.85), pad=0.05)
    cv = f.cv

    def put(part, tx, ty, tint=None):
        px, py = f.p(part.x0 + tx, part.y1 + ty)
        cv.blit(part.cv, int(round(px)), int(round(py)), tint)

    tint = ((colour >> 16) / 255.0, ((colour >> 8) & 255) / 255.0, (colour & 255) / 255.0)
    put(mc.antenna(), ax, ay)
    put(mc.draw_body(family), 0.0, 0.0, tint)
    put(mc.draw_trim(family), 0.0, 0.0)
    base, gun = mc.weapon_parts(weapon)
    put(base, mx, my)
    put(gun, mx + gun_at[0], my + gun_at[1])
    if "tracks" in fam:
        tx0, ty0, tx1, ty1 = fam["tracks"]
        put(mc.tread(0), (tx0 + tx1) / 2, (ty0 + ty1) / 2)
    for (wx, wy, r) in fam["wheels"]:
        put(mc.wheel(r), wx, wy)
    return cv


def icon(n):
    """The car on a round badge, for the bar (300 x 300)."""
    car = shrink(car_picture(n), 2)
    s = 300
    cv = Canvas(s, s)
    cv.draw(circle(s / 2, s / 2, s / 2 - 8), vgrad(rgb(0xFFF6D0), rgb(0xFFD86A), 8, s - 8), NAVY, 8.0)
    cv.draw(circle(s / 2, s / 2, s / 2 - 26), rgb(0xFFFFFF, 0.55))
    cv.blit(car, (s - car.w) // 2, (s - car.h) // 2 + 12)
    return cv


def rays(cv, cx, cy, r, colour, beams=12):
    def alpha(x, y):
        dx, dy = x - cx, y - cy
        d = math.hypot(dx, dy)
        beam = 0.5 + 0.5 * math.cos(math.atan2(dy, dx) * beams)
        fall = max(0.0, 1 - d / r)
        return min(1.0, (0.25 + 0.75 * beam ** 3) * fall ** 0.7)
    cv.soft((cx - r, cy - r, cx + r, cy + r), alpha, colour)


def reveal(n):
    """The earned car large, with light bursting behind it (640 x 460)."""
    car = car_picture(n)
    w, h = 640, 460
    cv = Canvas(w, h)
    rays(cv, w / 2, h / 2, 228, rgb(0xFFF2A0))
    cv.draw(circle(w / 2, h / 2, 120), rgb(0xFFFFFF, 0.55))
    cv.blit(car, (w - car.w) // 2, (h - car.h) // 2 + 20)
    for (x, y, r) in ((70, 80, 26), (575, 95, 22), (100, 380, 18), (560, 370, 28), (320, 40, 16)):
        cv.draw(star(x, y, r, r * 0.28, 4), WHITE, rgb(0xFFC928), 3.0)
    return cv


# --------------------------------------------------------------------------
# The bar

BAR_W, BAR_H = 400, 96


def bar_frame():
    cv = Canvas(BAR_W, BAR_H)
    cv.draw(rrect(4, 4, BAR_W - 4, BAR_H - 4, 44), rgb(0xFFFFFF), NAVY, 8.0)
    cv.draw(rrect(16, 16, BAR_W - 16, BAR_H - 16, 32), vgrad(rgb(0x9AA6C8), rgb(0xC9D2EA), 16, BAR_H - 16))
    return cv


def bar_fill():
    """Drawn to fill the frame's inner track; the scene stretches it by the
    fraction collected, from its left end."""
    w, h = BAR_W - 32, BAR_H - 32
    cv = Canvas(w, h)
    track = rrect(0, 0, w, h, 32)
    cv.draw(track, vgrad(rgb(0x9BF06A), rgb(0x2FAE3A), 0, h))
    cv.draw(capsule(22, 16, w - 22, 16, 6) & track, rgb(0xFFFFFF, 0.55))
    return cv


def bar_glow():
    w, h = BAR_W + 120, BAR_H + 120
    cv = Canvas(w, h)
    inner = rrect(60, 60, w - 60, h - 60, 44)

    def alpha(x, y):
        d = inner.sdf(x, y)
        return 0.95 if d < 0 else 0.95 * clamp01(1 - d / 58) ** 1.6
    cv.soft((0, 0, w, h), alpha, rgb(0xFFF27A))
    return cv


# --------------------------------------------------------------------------
# The spare parts (200 x 200): a wheel, a cog, a spring, a battery, a nut

def halo(cv, shape):
    """A soft white rim, so a part reads on any sky."""
    cv.draw(shape.grow(10), rgb(0xFFFFFF, 0.85))


def part(n):
    s = 200
    cv = Canvas(s, s)
    c = s / 2
    if n == 16:
        halo(cv, circle(c, c, 80))
        tyre = mc.wheel(0.8).cv
        cv.blit(tyre, (s - tyre.w) // 2, (s - tyre.h) // 2)
    elif n == 17:
        teeth = []
        for i in range(10):
            a = i * math.pi / 5
            teeth.append(polygon([(c + 58 * math.cos(a - 0.2), c + 58 * math.sin(a - 0.2)),
                                  (c + 84 * math.cos(a - 0.12), c + 84 * math.sin(a - 0.12)),
                                  (c + 84 * math.cos(a + 0.12), c + 84 * math.sin(a + 0.12)),
                                  (c + 58 * math.cos(a + 0.2), c + 58 * math.sin(a + 0.2))]))
        cog = union([circle(c, c, 64)] + teeth)
        halo(cv, cog)
        cv.draw(cog, vgrad(rgb(0xE8EDF2), rgb(0x8C98A6), 16, 184), mc.METAL_EDGE, 6.0)
        cv.draw(circle(c, c, 24), rgb(0x3E4752))
    elif n == 18:
        coil = [(c + (44 if i % 2 else -44), 30 + i * 14) for i in range(11)]
        body = union([capsule(coil[i][0], coil[i][1], coil[i + 1][0], coil[i + 1][1], 9) for i in range(10)])
        caps = [rrect(40, 12, 160, 34, 8), rrect(40, 166, 160, 188, 8)]
        halo(cv, union([body] + caps))
        cv.draw(body, vgrad(rgb(0xE8EDF2), rgb(0x8C98A6), 20, 180), mc.METAL_EDGE, 4.0)
        for cap in caps:
            cv.draw(cap, rgb(0xF0453A), rgb(0x8E1A1A), 4.0)
    elif n == 19:
        cell = rrect(36, 44, 164, 176, 16)
        halo(cv, union([cell, rrect(76, 24, 124, 50, 6)]))
        cv.draw(rrect(76, 24, 124, 50, 6), rgb(0xC9D2DC), mc.METAL_EDGE, 4.0)
        cv.draw(cell, vgrad(rgb(0x5FD0FF), rgb(0x1F7FD0), 44, 176), NAVY, 6.0)
        bolt = polygon([(110, 60), (72, 118), (98, 118), (86, 162), (130, 98), (102, 98), (118, 60)])
        cv.draw(bolt, GOLD, GOLD_DARK, 3.0)
    else:
        hexagon = polygon([(c + 82 * math.cos(i * math.pi / 3), c + 82 * math.sin(i * math.pi / 3))
                           for i in range(6)])
        halo(cv, hexagon)
        cv.draw(hexagon, vgrad(GOLD, rgb(0xF0A818), 18, 182), GOLD_DARK, 6.0)
        cv.draw(circle(c, c, 34), rgb(0x6E4A22), GOLD_DARK, 4.0)
        cv.draw(circle(c, c, 20), rgb(0x3A2A14))
        cv.draw(capsule(c - 50, c - 52, c - 10, c - 64, 5), rgb(0xFFFFFF, 0.6))
    return cv


def sprites():
    yield "bar_frame", bar_frame
    yield "bar_fill", bar_fill
    yield "bar_glow", bar_glow
    for n in CARS:
        yield "icon_%d" % n, (lambda n=n: icon(n))
        yield "part_%d" % n, (lambda n=n: part(n))
        yield "reveal_%d" % n, (lambda n=n: reveal(n))
    yield "dim", lambda: flat(8, 8, WHITE)


if __name__ == "__main__":
    sys.exit(write_sprites(OUT, sprites(), sys.argv[1:]))
