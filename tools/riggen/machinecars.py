"""The machine cars: five bodies (buggy, jeep, truck, tank, racer), each drawn
once in white and tinted per car, with its own trim (windows, lights,
stripes) in true colours; three weapons (a cannon that fires shells, a fist
launcher, a laser); and the running gear of each body (wheels, or tracks),
a rig of its own whose one clip "run" turns it. Twenty cars pick a body, a
colour and a weapon. A car faces +x; its origin is on the ground under its
middle."""

import math

from tools.artgen.artkit import (Canvas, capsule, circle, ellipse, minus, polygon, rgb, rrect, star, stroke,
                                 union_fast, vgrad)
from tools.riggen.rigkit import PPU, Rig, pairs, wave

WHITE = rgb(0xFFFFFF)
BODY_EDGE = rgb(0x5A5A5A)   # tinted, this becomes a darker shade of the car's colour
METAL, METAL_DARK, METAL_EDGE = rgb(0xC9D2DC), rgb(0x8C98A6), rgb(0x3E4752)
GLASS = rgb(0xBFE9FF, 0.85)
TYRE, TYRE_EDGE = rgb(0x2E2E34), rgb(0x141416)
INK = rgb(0x23202E)

# Per body: the outline in car space (units), where the driver sits, where
# the weapon stands, the wheels (x, y, radius) or the tracks, the exhaust
# and the antenna.
FAMILIES = {
    "buggy": dict(box=(-2.0, 0.4, 2.0, 1.55), seat=(-0.35, 0.82), mount=(1.05, 1.3),
                  wheels=[(-1.25, 0.56, 0.56), (1.25, 0.56, 0.56)], exhaust=(-2.0, 0.78), antenna=(-1.55, 1.3)),
    "jeep": dict(box=(-2.2, 0.4, 2.2, 1.55), seat=(-0.45, 0.85), mount=(1.25, 1.42),
                 wheels=[(-1.4, 0.52, 0.52), (1.4, 0.52, 0.52)], exhaust=(-2.2, 0.72), antenna=(-1.95, 1.42)),
    "truck": dict(box=(-2.5, 0.4, 2.4, 1.7), seat=(0.15, 0.85), mount=(1.55, 1.55),
                  wheels=[(-1.85, 0.46, 0.46), (-0.9, 0.46, 0.46), (1.6, 0.46, 0.46)], exhaust=(-2.5, 0.68),
                  antenna=(0.95, 1.62)),
    "tank": dict(box=(-2.15, 0.7, 2.15, 1.5), seat=(-0.55, 0.92), mount=(0.85, 1.4),
                 wheels=[(-1.6, 0.4, 0.3), (-0.8, 0.34, 0.3), (0.0, 0.34, 0.3), (0.8, 0.34, 0.3), (1.6, 0.4, 0.3)],
                 tracks=(-2.05, 0.02, 2.05, 0.78), exhaust=(-2.15, 1.0), antenna=(-1.6, 1.45)),
    "racer": dict(box=(-2.45, 0.38, 2.6, 1.35), seat=(-0.5, 0.7), mount=(1.0, 1.05),
                  wheels=[(-1.6, 0.48, 0.48), (1.6, 0.48, 0.48)], exhaust=(-2.45, 0.62), antenna=(-2.1, 1.55)),
}

# The twenty cars: body, colour, weapon.
CARS = [
    ("buggy", 0xF0453A, "cannon"), ("jeep", 0x3C8DF0, "cannon"), ("truck", 0xFFC928, "cannon"),
    ("racer", 0x4CC255, "cannon"), ("tank", 0xFF8A2B, "cannon"), ("buggy", 0x9B5CF0, "fist"),
    ("jeep", 0x22B8A8, "fist"), ("truck", 0xFF6FB0, "fist"), ("racer", 0x47C7F5, "fist"),
    ("tank", 0x8CD63A, "laser"), ("buggy", 0x2FD0E0, "laser"), ("jeep", 0xE04FD0, "laser"),
    ("truck", 0x3F5FD0, "laser"), ("racer", 0xFF7A5C, "laser"), ("tank", 0xF2B01E, "cannon"),
    ("buggy", 0x5FE0A0, "fist"), ("jeep", 0xC8283A, "laser"), ("truck", 0x7B4FE0, "cannon"),
    ("racer", 0xB8C4D0, "fist"), ("tank", 0x2E3440, "laser"),
]
# Per weapon: where its moving part sits on its base, and that part's tip.
WEAPONS = {"cannon": ((0.05, 0.3), (1.0, 0.0)), "fist": ((0.35, 0.3), (0.75, 0.0)),
           "laser": ((0.05, 0.3), (0.55, 0.0))}
NORMAL_SHOTS = 3   # events "attack_1" in "3_attack_1"
STRONG_SHOTS = 2   # events "attack_2" in "4_attack_2"


class Frame:
    """A canvas over a box of car space, with the mapping to its pixels."""

    def __init__(self, x0, y0, x1, y1, pad=0.08):
        self.x0, self.y1 = x0 - pad, y1 + pad
        self.w = int(math.ceil((x1 - x0 + 2 * pad) * PPU))
        self.h = int(math.ceil((y1 - y0 + 2 * pad) * PPU))
        self.cv = Canvas(self.w, self.h)

    def p(self, x, y):
        return (x - self.x0) * PPU, (self.y1 - y) * PPU

    def s(self, v):
        return v * PPU

    def pivot(self, x, y):
        """The fractions from the bottom-left at which car point (x, y) lies."""
        px, py = self.p(x, y)
        return px / self.w, 1 - py / self.h

    def poly(self, pts):
        return polygon([self.p(x, y) for x, y in pts])

    def rrect(self, x0, y0, x1, y1, r):
        a, b = self.p(x0, y1)
        c, d = self.p(x1, y0)
        return rrect(a, b, c, d, self.s(r))

    def circle(self, x, y, r):
        px, py = self.p(x, y)
        return circle(px, py, self.s(r))

    def ellipse(self, x, y, rx, ry, a=0.0):
        px, py = self.p(x, y)
        return ellipse(px, py, self.s(rx), self.s(ry), a)

    def capsule(self, x0, y0, x1, y1, r):
        a, b = self.p(x0, y0)
        c, d = self.p(x1, y1)
        return capsule(a, b, c, d, self.s(r))


# --------------------------------------------------------------------------
# Bodies: the shape (drawn white to be tinted) and the trim over it.

def body_shape(f, family):
    if family == "buggy":
        hull = union_fast([f.rrect(-1.95, 0.45, 1.95, 1.2, 0.38), f.ellipse(0.9, 1.05, 1.0, 0.32),
                           f.ellipse(-1.25, 1.08, 0.7, 0.28)])
        return minus(hull, f.rrect(-0.95, 1.05, 0.25, 1.8, 0.22))
    if family == "jeep":
        hull = union_fast([f.rrect(-2.15, 0.45, 2.15, 1.15, 0.14), f.rrect(0.35, 0.45, 2.15, 1.4, 0.12),
                           f.rrect(-2.15, 0.45, -1.0, 1.32, 0.12)])
        return minus(hull, f.rrect(-1.0, 1.05, 0.35, 1.8, 0.1))
    if family == "truck":
        hull = union_fast([f.rrect(-2.45, 0.45, 2.35, 1.08, 0.12), f.rrect(0.85, 0.45, 2.35, 1.62, 0.22)])
        return minus(hull, f.rrect(-0.3, 1.0, 0.75, 1.8, 0.1))
    if family == "tank":
        hull = f.poly([(-2.1, 0.75), (2.1, 0.75), (1.85, 1.18), (0.45, 1.3), (-1.95, 1.3), (-2.1, 1.1)]).grow(3)
        return minus(hull, f.rrect(-1.05, 1.12, -0.05, 1.8, 0.12))
    # racer: a long low wedge with a spoiler
    hull = union_fast([f.poly([(-2.35, 0.45), (2.55, 0.45), (2.55, 0.62), (0.6, 1.05), (-1.9, 1.12), (-2.35, 1.0)]).grow(4),
                       f.rrect(-2.42, 1.2, -1.75, 1.34, 0.05), f.rrect(-2.1, 0.95, -1.98, 1.28, 0.03)])
    return minus(hull, f.rrect(-1.05, 0.92, 0.05, 1.6, 0.16))


def draw_body(family):
    fam = FAMILIES[family]
    f = Frame(*fam["box"])
    shape = body_shape(f, family)
    top, bottom = fam["box"][3], fam["box"][1]
    f.cv.draw(shape, vgrad(WHITE, rgb(0xC8C8C8), f.p(0, top)[1], f.p(0, bottom)[1]), BODY_EDGE, 5.0)
    # a soft shine along the top
    f.cv.draw(f.capsule(fam["box"][0] + 0.45, top - 0.3, fam["box"][0] + 1.2, top - 0.3, 0.05) & shape.grow(-8),
              rgb(0xFFFFFF, 0.8))
    return f


def draw_trim(family):
    """Windows, lights, stripes, arches, bolts: drawn over the tinted body."""
    fam = FAMILIES[family]
    f = Frame(*fam["box"])
    body = body_shape(f, family).grow(-6)
    cv = f.cv
    arch = rgb(0x26262C)
    for (x, y, r) in fam["wheels"] if family != "tank" else []:
        cv.draw(f.circle(x, y, r + 0.08) & body.grow(6), arch)
    stripe_y = {"buggy": 0.82, "jeep": 0.8, "truck": 0.78, "tank": 0.98, "racer": 0.74}[family]
    cv.draw(f.rrect(fam["box"][0], stripe_y - 0.06, fam["box"][2], stripe_y + 0.06, 0.05) & body,
            rgb(0xFFFFFF, 0.85))
    x1 = fam["box"][2]
    x0 = fam["box"][0]
    if family == "buggy":
        cv.draw(f.ellipse(1.75, 0.98, 0.13, 0.1), rgb(0xFFF3A0), INK, 2.5)  # headlight
        cv.draw(f.rrect(-1.95, 0.9, -1.8, 1.05, 0.04), rgb(0xFF4A3A), INK, 2.0)
    elif family == "jeep":
        cv.draw(f.rrect(0.55, 1.18, 1.3, 1.36, 0.05), GLASS, INK, 2.5)  # bonnet vents
        cv.draw(f.rrect(1.95, 1.0, 2.12, 1.2, 0.04), rgb(0xFFF3A0), INK, 2.5)
        for x in (-1.8, -1.4, 0.7, 1.1, 1.5):
            cv.draw(f.circle(x, 0.62, 0.035), rgb(0x6A6A70))
        # the roll bar behind the seat
        cv.draw(f.capsule(-1.05, 1.2, -1.0, 1.75, 0.06), METAL, METAL_EDGE, 2.5)
        cv.draw(f.capsule(-1.0, 1.75, -0.55, 1.78, 0.06), METAL, METAL_EDGE, 2.5)
    elif family == "truck":
        cv.draw(f.rrect(1.05, 1.1, 1.75, 1.48, 0.08), GLASS, INK, 2.5)      # cab window
        cv.draw(f.rrect(2.22, 0.95, 2.34, 1.15, 0.03), rgb(0xFFF3A0), INK, 2.0)
        for x in (-2.2, -1.6, -1.0):                                        # bed planks
            cv.draw(f.rrect(x, 1.08, x + 0.5, 1.38, 0.05), rgb(0xC98F52), rgb(0x6E4A22), 2.5)
    elif family == "tank":
        for x in (-1.6, -1.1, 0.4, 0.9, 1.4):
            cv.draw(f.circle(x, 1.1, 0.045), rgb(0x6A6A70))
        cv.draw(f.rrect(1.7, 0.85, 1.95, 1.0, 0.04), rgb(0xFFF3A0), INK, 2.0)
    else:
        cv.draw(f.poly([(0.7, 0.98), (1.3, 0.86), (0.72, 0.86)]).grow(2), GLASS, INK, 2.0)
        cv.draw(f.rrect(2.35, 0.5, 2.55, 0.6, 0.03), rgb(0xFFF3A0), INK, 2.0)
        cv.draw(f.circle(-0.2, 0.72, 0.2) & body, rgb(0xFFFFFF))            # a racing number disc
        cv.draw(f.circle(-0.2, 0.72, 0.13) & body, INK)
    return f


# --------------------------------------------------------------------------
# Weapons, gear and effects (each drawn on its own small canvas)

def weapon_parts(kind):
    """The weapon's base and its moving part, each with its origin at (0, 0)."""
    if kind == "cannon":
        base = Frame(-0.45, 0.0, 0.45, 0.55)
        base.cv.draw(union_fast([base.ellipse(0, 0.12, 0.44, 0.42) & base.rrect(-0.45, 0.06, 0.45, 0.6, 0),
                                 base.rrect(-0.45, 0.0, 0.45, 0.14, 0.04)]),
                     vgrad(METAL, METAL_DARK, 0, base.h), METAL_EDGE, 4.0)
        base.cv.draw(base.circle(-0.1, 0.3, 0.06), rgb(0xFFD23F), METAL_EDGE, 2.0)
        gun = Frame(-0.15, -0.16, 1.0, 0.16)
        gun.cv.draw(union_fast([gun.rrect(-0.1, -0.11, 0.9, 0.11, 0.05), gun.rrect(0.78, -0.15, 1.0, 0.15, 0.05)]),
                    vgrad(rgb(0x7A8694), rgb(0x4C5663), 0, gun.h), METAL_EDGE, 3.5)
        gun.cv.draw(gun.rrect(0.05, 0.02, 0.7, 0.06, 0.02), rgb(0xFFFFFF, 0.45))
        return base, gun
    if kind == "fist":
        base = Frame(-0.5, 0.0, 0.5, 0.6)
        base.cv.draw(base.rrect(-0.48, 0.0, 0.48, 0.58, 0.1), vgrad(rgb(0xFFD23F), rgb(0xF0A818), 0, base.h),
                     rgb(0x8A5A00), 4.0)
        for i in range(3):
            base.cv.draw(base.poly([(-0.4 + i * 0.28, 0.06), (-0.26 + i * 0.28, 0.06), (-0.12 + i * 0.28, 0.52),
                                    (-0.26 + i * 0.28, 0.52)]) & base.rrect(-0.44, 0.04, 0.44, 0.54, 0.08),
                         rgb(0x2B2B30, 0.9))
        gun = Frame(-0.1, -0.22, 0.75, 0.22)
        coil = [gun.p(0.0 + i * 0.045, 0.12 if i % 2 else -0.12) for i in range(12)]
        gun.cv.draw(stroke(coil, 4.0), METAL_DARK)
        gun.cv.draw(gun.rrect(0.5, -0.21, 0.72, 0.21, 0.06), METAL, METAL_EDGE, 3.0)
        return base, gun
    # laser: a dish with a glowing lens
    base = Frame(-0.45, 0.0, 0.45, 0.5)
    base.cv.draw(base.rrect(-0.2, 0.0, 0.2, 0.4, 0.06), METAL_DARK, METAL_EDGE, 3.5)
    base.cv.draw(base.rrect(-0.42, 0.0, 0.42, 0.12, 0.05), METAL, METAL_EDGE, 3.5)
    gun = Frame(-0.35, -0.38, 0.55, 0.38)
    dish = gun.ellipse(0.0, 0.0, 0.22, 0.36)
    gun.cv.draw(union_fast([dish, gun.rrect(0.0, -0.1, 0.42, 0.1, 0.05)]), vgrad(METAL, METAL_DARK, 0, gun.h),
                METAL_EDGE, 3.5)
    gun.cv.draw(gun.circle(0.45, 0.0, 0.12), rgb(0x6FF0FF), rgb(0x0E7C9A), 3.0)
    gun.cv.draw(gun.circle(0.42, 0.04, 0.04), WHITE)
    return base, gun


def wheel(r):
    f = Frame(-r, -r, r, r, pad=0.03)
    cv = f.cv
    cv.draw(f.circle(0, 0, r - 0.02), TYRE, TYRE_EDGE, 3.0)
    for i in range(12):
        a = i * math.pi / 6
        cv.draw(f.capsule((r - 0.1) * math.cos(a), (r - 0.1) * math.sin(a), (r - 0.04) * math.cos(a),
                          (r - 0.04) * math.sin(a), 0.025), rgb(0x4A4A52))
    hub = r * 0.58
    cv.draw(f.circle(0, 0, hub), vgrad(rgb(0xE8EDF2), rgb(0xA8B2BC), f.p(0, hub)[1], f.p(0, -hub)[1]), METAL_EDGE, 3.0)
    for i in range(5):
        a = math.pi / 2 + i * 2 * math.pi / 5
        cv.draw(f.capsule(0, 0, hub * 0.85 * math.cos(a), hub * 0.85 * math.sin(a), 0.04 * r / 0.5), METAL_DARK)
    cv.draw(f.circle(0, hub * 0.62, 0.07 * r / 0.5), rgb(0xFFC21F), rgb(0x9C6A00), 2.0)  # shows the turning
    cv.draw(f.circle(0, 0, hub * 0.3), WHITE, METAL_EDGE, 2.0)
    return f


def tread(phase):
    """The tank's track belt; two phases swapped make it run."""
    x0, y0, x1, y1 = FAMILIES["tank"]["tracks"]
    f = Frame(x0, y0, x1, y1, pad=0.02)
    r = (y1 - y0) / 2
    belt = f.rrect(x0, y0, x1, y1, r)
    f.cv.draw(belt, TYRE, TYRE_EDGE, 3.0)
    inner = f.rrect(x0 + 0.1, y0 + 0.1, x1 - 0.1, y1 - 0.1, r - 0.1)
    ring = minus(belt, inner)
    step = 0.22
    n = int((x1 - x0) / step) + 2
    for i in range(n):
        x = x0 + (i + 0.5 * phase) * step
        for y in (y0 + 0.05, y1 - 0.05):
            f.cv.draw(f.rrect(x - 0.05, y - 0.045, x + 0.05, y + 0.045, 0.02) & ring, rgb(0x5A5A64))
    f.cv.draw(inner, rgb(0x3A3A42))
    return f


def flash():
    f = Frame(-0.45, -0.45, 0.45, 0.45, pad=0.02)
    cx, cy = f.p(0, 0)
    f.cv.draw(star(cx, cy, f.s(0.44), f.s(0.2), 8), rgb(0xFFB020, 0.95))
    f.cv.draw(star(cx, cy, f.s(0.28), f.s(0.14), 8, 0.3), rgb(0xFFF0A0))
    f.cv.draw(f.circle(0, 0, 0.1), WHITE)
    return f


def puff(dark=False):
    f = Frame(-0.45, -0.35, 0.45, 0.35, pad=0.02)
    base, edge = (rgb(0x5A5A62), rgb(0x2E2E34)) if dark else (rgb(0xEDEFF2), rgb(0xA9B0B8))
    blobs = [f.circle(-0.2, -0.05, 0.22), f.circle(0.08, 0.08, 0.26), f.circle(0.24, -0.1, 0.18),
             f.circle(-0.02, -0.14, 0.18)]
    f.cv.draw(union_fast(blobs), base, edge, 3.0)
    f.cv.draw(f.circle(0.02, 0.14, 0.09), rgb(0xFFFFFF, 0.35))
    return f


def spring():
    f = Frame(-0.3, 0.0, 0.3, 1.0, pad=0.03)
    pts = [f.p(0.22 if i % 2 else -0.22, 0.05 + i * 0.09) for i in range(10)]
    f.cv.draw(stroke(pts, 4.5), METAL, METAL_EDGE, 2.0)
    f.cv.draw(f.rrect(-0.3, 0.88, 0.3, 1.0, 0.04), rgb(0xF0453A), rgb(0x8E1A1A), 3.0)
    return f


def antenna():
    f = Frame(-0.1, 0.0, 0.1, 0.8, pad=0.04)
    f.cv.draw(f.capsule(0, 0.0, 0, 0.7, 0.025), rgb(0x3E4752))
    f.cv.draw(f.circle(0, 0.72, 0.08), rgb(0xFF4A3A), rgb(0x8E1A1A), 2.5)
    return f


def sparkle():
    f = Frame(-0.22, -0.22, 0.22, 0.22, pad=0.02)
    cx, cy = f.p(0, 0)
    f.cv.draw(star(cx, cy, f.s(0.21), f.s(0.05), 4), rgb(0xFFFFFF), rgb(0xFFE27A), 2.0)
    return f


def draw_parts(sheet):
    for family, fam in FAMILIES.items():
        body = draw_body(family)
        bx, by = 0.0, 0.5  # the body bone
        sheet.add("car_%s_body" % family, body.cv, body.pivot(bx, by))
        trim = draw_trim(family)
        sheet.add("car_%s_trim" % family, trim.cv, trim.pivot(bx, by))
    for kind in ("cannon", "fist", "laser"):
        base, gun = weapon_parts(kind)
        sheet.add("car_%s_base" % kind, base.cv, base.pivot(0, 0))
        sheet.add("car_%s_gun" % kind, gun.cv, gun.pivot(0, 0))
    for r in sorted({w[2] for fam in FAMILIES.values() for w in fam["wheels"]}):
        sheet.add("car_wheel_%d" % round(r * 100), wheel(r).cv, (0.5, 0.5))
    for phase in (0, 1):
        sheet.add("car_tread_%d" % phase, tread(phase).cv, (0.5, 0.5))
    sheet.add("car_flash", flash().cv, (0.5, 0.5))
    sheet.add("car_puff", puff().cv, (0.5, 0.5))
    sheet.add("car_smoke", puff(True).cv, (0.5, 0.5))
    sheet.add("car_spring", spring().cv, spring_pivot())
    sheet.add("car_antenna", antenna().cv, antenna_pivot())
    sheet.add("car_sparkle", sparkle().cv, (0.5, 0.5))


def spring_pivot():
    f = Frame(-0.3, 0.0, 0.3, 1.0, pad=0.03)
    return f.pivot(0, 0)


def antenna_pivot():
    f = Frame(-0.1, 0.0, 0.1, 0.8, pad=0.04)
    return f.pivot(0, 0)


# --------------------------------------------------------------------------
# The car rig and its clips

def hex_colour(v, a=1.0):
    return ((v >> 16) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, a)


def car_rig(n, sheet):
    family, colour, weapon = CARS[n - 1]
    fam = FAMILIES[family]
    rig = Rig("machinecar_%d" % n, sheet, default_mix=0.1)
    body_y = 0.5
    mx, my = fam["mount"]
    gun_at, tip = WEAPONS[weapon]
    ax, ay = fam["antenna"]
    ex, ey = fam["exhaust"]
    sx, sy = fam["seat"]
    top = fam["box"][3]
    rig.bone("root")
    rig.bone("body", "root", 0, body_y)
    rig.bone("antenna", "body", ax, ay - body_y)
    rig.bone("spring", "body", sx, sy - body_y - 0.1)
    rig.bone("weapon", "body", mx, my - body_y)
    rig.bone("gun", "weapon", *gun_at)
    rig.bone("muzzle", "gun", *tip)
    rig.bone("exhaust", "body", ex - 0.15, ey - body_y)
    rig.bone("smoke", "body", -0.2, top - body_y + 0.2)
    rig.bone("shine", "body", 0.0, top - body_y - 0.35)

    tint = hex_colour(colour)
    rig.slot("antenna", "antenna", "antenna")
    rig.slot("spring", "spring", None, (1, 1, 1, 1))
    rig.slot("body", "body", "body", None)
    rig.slot("trim", "body", "trim")
    rig.slot("weapon", "weapon", "weapon")
    rig.slot("gun", "gun", "gun")
    rig.slot("flash", "muzzle")
    rig.slot("puff", "exhaust", None, (1, 1, 1, 0))
    rig.slot("smoke1", "smoke", None, (1, 1, 1, 0))
    rig.slot("smoke2", "smoke", None, (1, 1, 1, 0))
    rig.slot("shine", "shine", None, (1, 1, 1, 0))

    rig.attach("default", "antenna", "antenna", "car_antenna")
    rig.attach("default", "spring", "spring", "car_spring")
    rig.attach("default", "body", "body", "car_%s_body" % family, color=tint)
    rig.attach("default", "trim", "trim", "car_%s_trim" % family)
    rig.attach("default", "weapon", "weapon", "car_%s_base" % weapon)
    rig.attach("default", "gun", "gun", "car_%s_gun" % weapon)
    rig.attach("default", "flash", "flash", "car_flash", color=(0.6, 1, 1, 1) if weapon == "laser" else None)
    rig.attach("default", "puff", "puff", "car_puff", scale=0.6)
    rig.attach("default", "smoke1", "smoke", "car_smoke", x=-0.3)
    rig.attach("default", "smoke2", "smoke", "car_smoke", x=0.45, y=0.15, scale=0.8)
    rig.attach("default", "shine", "sparkle", "car_sparkle")
    car_clips(rig, weapon, family)
    return rig


def exhaust(c, d, cycles, strength=1.0):
    keys, tints, sizes = [], [], []
    for i in range(cycles):
        t, step = d * i / cycles, d / cycles
        keys += [(t, 0, 0, "linear"), (t + step * 0.95, -0.35, 0.25, "stepped")]
        tints += [(t, (1, 1, 1, 0.85 * strength)), (t + step * 0.95, (1, 1, 1, 0), "stepped")]
        sizes += [(t, 0.4, 0.4, "linear"), (t + step * 0.95, 1.2, 1.2, "stepped")]
    keys.append((d, 0, 0))
    tints.append((d, (1, 1, 1, 0.85 * strength)))
    sizes.append((d, 0.4, 0.4))
    c.show("puff", [(0, "puff")])
    c.move("exhaust", keys)
    c.tint("puff", tints)
    c.scale("exhaust", sizes)


def shot(c, t, weapon, strong=False):
    """One shot at time t: the gun kicks back (a fist launcher pushes out), the
    muzzle flashes, the car rocks."""
    k = 1.6 if strong else 1.0
    if weapon == "fist":
        c.move("gun", [(t - 0.06, 0, 0), (t, 0.3 * k, 0), (t + 0.2, 0, 0)])
    else:
        c.move("gun", [(t - 0.04, 0, 0), (t, -0.16 * k, 0, "linear"), (t + 0.18, 0, 0)])
    if weapon == "fist":
        # no flash: the glove itself flies out (a rig of its own)
        c.rotate("body", [(t - 0.04, 0), (t, 1.5 * k, "linear"), (t + 0.25, 0)])
        return
    c.show("flash", [(t, "flash"), (t + 0.1 * k, None)])
    c.scale("muzzle", [(t, 0.5 * k, 0.5 * k, "linear"), (t + 0.05, 1.1 * k, 1.1 * k, "linear"),
                       (t + 0.1 * k, 0.8 * k, 0.8 * k)])
    c.rotate("body", [(t - 0.04, 0), (t, 2.5 * k, "linear"), (t + 0.25, 0)])
    c.move("body", [(t - 0.04, 0, 0), (t, -0.06 * k, 0, "linear"), (t + 0.25, 0, 0)])


def car_clips(rig, weapon, family):
    d = 1.2
    c = rig.clip("1_idle", d)
    c.move("body", pairs(wave(d, 0.018, cycles=2), lambda v: (0, v)))
    c.rotate("antenna", wave(d, 6, cycles=2, phase=0.8))
    exhaust(c, d, 2, 0.6)

    d = 1.2
    c = rig.clip("3_attack_1", d)
    times = [0.3, 0.6, 0.9]
    for t in times:
        c.event("attack_1", t)
    for t in times:
        shot(c, t, weapon)
    c.rotate("antenna", wave(d, 10, cycles=3))
    _merge_keys(c)

    d = 1.5
    c = rig.clip("4_attack_2", d)
    times = [0.7, 1.1]
    for t in times:
        c.event("attack_2", t)
    # charging up: the weapon swells and glows, the car squats
    c.scale("weapon", [(0, 1, 1), (0.55, 1.18, 1.18), (0.65, 1.1, 1.1), (1.3, 1.1, 1.1), (d, 1, 1)])
    c.tint("weapon", [(0, (1, 1, 1, 1)), (0.55, (1, 0.85, 0.5, 1)), (1.3, (1, 0.9, 0.6, 1)), (d, (1, 1, 1, 1))])
    c.scale("body", [(0, 1, 1), (0.5, 1.03, 0.94), (0.65, 1, 1)])
    for t in times:
        shot(c, t, weapon, strong=True)
    c.rotate("antenna", wave(d, 14, cycles=3))
    _merge_keys(c)

    d = 0.6
    c = rig.clip("5_beiji", d)
    c.rotate("body", [(0, 0), (0.06, 6, "linear"), (0.2, -2.5), (0.35, 1.5), (d, 0)])
    c.move("body", [(0, 0, 0), (0.06, -0.15, 0.06, "linear"), (0.2, 0.04, 0), (0.35, -0.03, 0), (d, 0, 0)])
    for s in ("body", "trim"):
        c.tint(s, [(0, (1, 1, 1, 1)), (0.04, (1, 0.45, 0.45, 1)), (0.14, (1, 1, 1, 1)), (0.2, (1, 0.6, 0.6, 1)),
                   (0.32, (1, 1, 1, 1))])
    c.show("smoke1", [(0, "smoke")])
    c.tint("smoke1", [(0, (1, 1, 1, 0)), (0.06, (1, 1, 1, 0.8)), (d, (1, 1, 1, 0))])
    c.scale("smoke", [(0, 0.4, 0.4), (d, 1.1, 1.1)])
    c.move("smoke", [(0, 0, 0), (d, -0.2, 0.4)])
    c.rotate("antenna", [(0, 0), (0.06, -25), (0.25, 15), (0.45, -6), (d, 0)])

    d = 0.4
    c = rig.clip("6_qianjin", d)
    c.move("body", [(0, 0, 0), (d / 4, 0, 0.04), (d / 2, 0, 0), (3 * d / 4, 0, 0.03), (d, 0, 0)])
    c.rotate("body", [(0, 1.5), (d / 2, 2.2), (d, 1.5)])
    c.rotate("antenna", [(0, -14), (d / 2, -20), (d, -14)])
    exhaust(c, d, 1, 1.0)

    d = 0.8
    c = rig.clip("7_tanchu", d)
    c.show("spring", [(0.04, "spring")])
    c.scale("spring", [(0, 1, 0.1, "linear"), (0.04, 1, 0.1, "linear"), (0.16, 1, 1.35), (0.3, 1, 0.9), (0.45, 1, 1.05),
                       (0.6, 1, 1)])
    c.scale("body", [(0, 1, 1), (0.05, 1.06, 0.88), (0.25, 0.98, 1.03), (0.4, 1, 1)])
    c.rotate("antenna", [(0, 0), (0.05, 30), (0.25, -20), (0.45, 8), (d, 0)])
    c.show("smoke1", [(0.05, "smoke")])
    c.tint("smoke1", [(0, (1, 1, 1, 0)), (0.1, (1, 1, 1, 0.9)), (d, (1, 1, 1, 0.5))])
    c.scale("smoke", [(0, 0.3, 0.3), (d, 1.0, 1.0)])
    c.move("smoke", [(0, 0, 0), (d, -0.1, 0.35)])

    d = 1.2
    c = rig.clip("8_die", d)
    grey = (0.45, 0.45, 0.48, 1)
    c.show("spring", [(0, "spring")])
    c.tint("body", [(0, (1, 1, 1, 1)), (0.6, grey)])
    c.tint("trim", [(0, (1, 1, 1, 1)), (0.6, (0.55, 0.55, 0.58, 1))])
    c.tint("weapon", [(0, (1, 1, 1, 1)), (0.6, (0.6, 0.6, 0.62, 1))])
    c.tint("gun", [(0, (1, 1, 1, 1)), (0.6, (0.6, 0.6, 0.62, 1))])
    c.rotate("body", [(0, 0), (0.3, -5), (0.5, -3.5)])
    c.move("body", [(0, 0, 0), (0.3, 0, -0.1), (0.5, 0, -0.08)])
    c.rotate("gun", [(0, 0), (0.4, -24), (0.55, -18)])
    c.rotate("antenna", [(0, 0), (0.5, -65), (0.7, -55)])
    for s in ("smoke1", "smoke2"):
        c.show(s, [(0, "smoke")])
    c.tint("smoke1", [(0, (1, 1, 1, 0.5)), (0.3, (1, 1, 1, 0.95))])
    c.tint("smoke2", [(0, (1, 1, 1, 0)), (0.4, (1, 1, 1, 0)), (0.8, (1, 1, 1, 0.9))])
    c.scale("smoke", [(0, 0.8, 0.8), (d, 1.35, 1.35)])
    c.move("smoke", [(0, 0, 0.1), (d, -0.15, 0.6)])

    d = 1.6
    c = rig.clip("9_stand", d)
    c.move("body", pairs(wave(d, 0.012, cycles=1), lambda v: (0, v)))
    c.rotate("antenna", wave(d, 5, cycles=2))
    c.show("shine", [(0, "sparkle")])
    w = FAMILIES[family]["box"][2] - FAMILIES[family]["box"][0]
    c.move("shine", [(0, -w * 0.3, 0, "stepped"), (0.8, w * 0.28, 0.1, "stepped"), (d, -w * 0.3, 0)])
    c.tint("shine", [(0, (1, 1, 1, 0)), (0.2, (1, 1, 1, 1)), (0.45, (1, 1, 1, 0)), (0.8, (1, 1, 1, 0)),
                     (1.0, (1, 1, 1, 1)), (1.25, (1, 1, 1, 0)), (d, (1, 1, 1, 0))])
    c.scale("shine", [(0, 0.3, 0.3), (0.2, 1.2, 1.2), (0.45, 0.3, 0.3, "stepped"), (0.8, 0.3, 0.3), (1.0, 1.2, 1.2),
                      (1.25, 0.3, 0.3)])
    c.rotate("shine", [(0, 0, "linear"), (d, 180)])

    d = 0.5
    c = rig.clip("10_zhendong", d)
    n = 10
    c.move("body", [(d * i / n, (0.06 if i % 2 else -0.06) * (1 - i / n) if 0 < i < n else 0, 0, "linear")
                    for i in range(n + 1)])
    c.scale("body", [(0, 1, 1), (0.08, 1.06, 0.92), (0.2, 0.97, 1.04), (0.35, 1.01, 0.99), (d, 1, 1)])
    c.rotate("antenna", [(0, 0), (0.08, 28), (0.2, -22), (0.32, 12), (d, 0)])
    c.rotate("weapon", [(0, 0), (0.1, 8), (0.25, -6), (d, 0)])

    rig.mix("3_attack_1", "1_idle", 0.15)
    rig.mix("4_attack_2", "1_idle", 0.15)
    rig.mix("7_tanchu", "8_die", 0.0)


def _merge_keys(c):
    """Several shots key the same bones: keep each timeline's keys in time order
    and drop a key that lands on the same time as a later one."""
    for lines in c.bones.values():
        for kind, keys in lines.items():
            keys.sort(key=lambda k: k["time"])
            out = []
            for k in keys:
                if out and abs(out[-1]["time"] - k["time"]) < 1e-6:
                    out[-1] = k
                else:
                    out.append(k)
            lines[kind] = out


def gear_rig(family, sheet):
    fam = FAMILIES[family]
    rig = Rig("machinecar_gear_%s" % family, sheet, default_mix=0.0)
    rig.bone("root")
    d = 0.6
    if "tracks" in fam:
        x0, y0, x1, y1 = fam["tracks"]
        rig.bone("tracks", "root", (x0 + x1) / 2, (y0 + y1) / 2)
        rig.slot("tracks", "tracks", "tread")
        rig.attach("default", "tracks", "tread", "car_tread_0")
        rig.attach("default", "tracks", "tread_2", "car_tread_1")
    for i, (x, y, r) in enumerate(fam["wheels"]):
        rig.bone("wheel%d" % (i + 1), "root", x, y)
        rig.slot("wheel%d" % (i + 1), "wheel%d" % (i + 1), "wheel")
        rig.attach("default", "wheel%d" % (i + 1), "wheel", "car_wheel_%d" % round(r * 100))
    c = rig.clip("run", d)
    for i, (x, y, r) in enumerate(fam["wheels"]):
        # one turn a cycle for the largest wheel; smaller ones turn faster
        turns = max(1, round(max(w[2] for w in fam["wheels"]) / r))
        c.rotate("wheel%d" % (i + 1), [(0, 0, "linear"), (d, -360 * turns)])
    if "tracks" in fam:
        c.show("tracks", [(0, "tread"), (d / 4, "tread_2"), (d / 2, "tread"), (3 * d / 4, "tread_2")])
    return rig


def build(sheet):
    rigs = [car_rig(n, sheet) for n in range(1, len(CARS) + 1)]
    rigs += [gear_rig(f, sheet) for f in FAMILIES]
    return rigs
