"""The battle's and the rewards' props: the punching fist, the laser bolt,
the driver's parachute, the claw on its rope and the gift box."""

import math

from tools.artgen.artkit import (Canvas, capsule, circle, ellipse, polygon, rgb, rrect, shade, star, stroke,
                                 union_fast, vgrad)
from tools.riggen.rigkit import Rig, pairs, wave

WHITE = rgb(0xFFFFFF)
INK = rgb(0x23202E)
METAL, METAL_DARK, METAL_EDGE = rgb(0xC9D2DC), rgb(0x8C98A6), rgb(0x3E4752)


def at(cv, pivot_px):
    """A sprite's pivot, from the pixel it lies on (y down)."""
    return pivot_px[0] / cv.w, 1 - pivot_px[1] / cv.h


# --------------------------------------------------------------------------

def glove():
    """A red boxing glove punching towards +x, its cuff at the origin."""
    cv = Canvas(110, 96)
    red, dark = rgb(0xF0453A), rgb(0x8E1A1A)
    fist = union_fast([ellipse(66, 46, 38, 36), ellipse(48, 66, 24, 20)])
    cv.draw(rrect(6, 26, 34, 74, 8), WHITE, rgb(0x9AA3AD), 4.0)             # cuff
    cv.draw(capsule(10, 40, 30, 40, 2.5), rgb(0xD0D6DC))
    cv.draw(capsule(10, 58, 30, 58, 2.5), rgb(0xD0D6DC))
    cv.draw(fist, vgrad(rgb(0xFF7A6A), red, 10, 86), dark, 4.5)
    cv.draw(ellipse(52, 70, 18, 11, 0.2), shade(red, -0.12), dark, 3.0)     # thumb
    cv.draw(ellipse(74, 28, 16, 8, -0.3), rgb(0xFFFFFF, 0.45))              # shine
    return cv, at(cv, (20, 50))


def speed_lines():
    cv = Canvas(80, 70)
    for y, x0 in ((14, 20), (35, 6), (56, 22)):
        cv.draw(capsule(x0, y, 74, y, 4), rgb(0xFFFFFF, 0.85))
    return cv, at(cv, (76, 35))


def bolt_core():
    cv = Canvas(80, 80)
    for r, c in ((36, rgb(0x38E8FF, 0.35)), (27, rgb(0x5AF0FF, 0.6)), (19, rgb(0xB8FAFF)), (10, WHITE)):
        cv.draw(circle(40, 40, r), c)
    return cv, (0.5, 0.5)


def bolt_ray():
    """The bolt's tail: 1 unit long, fading out towards the back."""
    cv = Canvas(100, 36)
    cv.draw(capsule(10, 18, 96, 18, 14), lambda x, y: rgb(0x38E8FF, 0.15 + 0.6 * x / 100))
    cv.draw(capsule(16, 18, 96, 18, 6), lambda x, y: rgb(0xDFFCFF, 0.2 + 0.8 * x / 100))
    return cv, at(cv, (100, 18))


def bolt_spark():
    cv = Canvas(44, 44)
    cv.draw(star(22, 22, 20, 5, 4), rgb(0xE8FEFF), rgb(0x38E8FF), 2.0)
    return cv, (0.5, 0.5)


def canopy():
    """A round striped parachute canopy, seen from the side."""
    cv = Canvas(310, 150)
    dome = ellipse(155, 132, 150, 124) & rrect(0, 0, 310, 132, 0)
    scallops = union_fast([circle(155 + 150 * (i - 2) / 2.5, 132, 31) for i in range(5)])
    shape = dome | (scallops & rrect(0, 100, 310, 150, 0) & ellipse(155, 132, 152, 140))
    colours = [rgb(0xF0453A), rgb(0xFFFFFF), rgb(0xFFC928), rgb(0xFFFFFF), rgb(0x3C8DF0), rgb(0xFFFFFF),
               rgb(0xF0453A)]

    def fill(x, y):
        a = math.atan2(y - 200, x - 155)
        band = int((a + math.pi) / math.pi * 14) % len(colours)
        return colours[band]
    cv.draw(shape, fill, rgb(0x8E1A1A), 5.0)
    cv.draw(ellipse(110, 50, 50, 18, -0.35) & shape, rgb(0xFFFFFF, 0.3))
    return cv, at(cv, (155, 140))


def strings():
    """Cords from the canopy's rim down to the hands."""
    cv = Canvas(300, 160)
    hands = (150, 156)
    for x in (8, 80, 220, 292):
        cv.draw(capsule(x, 6, hands[0], hands[1], 2.0), rgb(0x5A4A3A))
    return cv, at(cv, hands)


def claw_hub():
    cv = Canvas(120, 80)
    cv.draw(rrect(50, 0, 70, 20, 4), METAL_DARK, METAL_EDGE, 3.0)       # the rope's ring
    body = rrect(10, 14, 110, 66, 14)
    cv.draw(body, vgrad(rgb(0xFFD23F), rgb(0xF0A818), 14, 66), rgb(0x8A5A00), 4.0)
    for i in range(4):
        cv.draw(polygon([(16 + i * 26, 60), (30 + i * 26, 60), (44 + i * 26, 20), (30 + i * 26, 20)]) &
                rrect(14, 18, 106, 62, 10), rgb(0x2B2B30, 0.85))
    cv.draw(circle(60, 66, 12), METAL, METAL_EDGE, 3.0)
    return cv, at(cv, (60, 0))


def claw_finger():
    """One hooked finger hanging from its hinge, curling in towards +x."""
    cv = Canvas(70, 120)
    pts = [(14, 10), (12, 40), (16, 70), (28, 94), (46, 108), (60, 106)]
    cv.draw(stroke(pts, 9), METAL, METAL_EDGE, 3.5)
    cv.draw(circle(14, 10, 10), METAL_DARK, METAL_EDGE, 3.0)
    cv.draw(polygon([(50, 98), (66, 102), (58, 114)]).grow(2), METAL_DARK, METAL_EDGE, 2.5)
    return cv, at(cv, (14, 10))


def gift_box():
    cv = Canvas(210, 160)
    red, dark = rgb(0xF0453A), rgb(0x8E1A1A)
    box = rrect(5, 5, 205, 155, 12)
    cv.draw(box, vgrad(rgb(0xFF6A5C), rgb(0xD8322C), 5, 155), dark, 5.0)
    cv.draw(rrect(86, 7, 124, 153, 2) & box, vgrad(rgb(0xFFE27A), rgb(0xFFC21F), 5, 155))
    cv.draw(capsule(20, 20, 70, 20, 3), rgb(0xFFFFFF, 0.4))
    for (x, y) in ((40, 60), (160, 110), (50, 125), (165, 45)):
        cv.draw(star(x, y, 11, 5), rgb(0xFFE27A, 0.9))
    return cv, at(cv, (105, 155))


def gift_lid():
    cv = Canvas(236, 56)
    lid = rrect(4, 4, 232, 52, 12)
    cv.draw(lid, vgrad(rgb(0xFF7A6A), rgb(0xE03A30), 4, 52), rgb(0x8E1A1A), 5.0)
    cv.draw(rrect(98, 6, 138, 50, 2) & lid, rgb(0xFFD23F))
    cv.draw(capsule(20, 14, 90, 14, 3), rgb(0xFFFFFF, 0.45))
    return cv, at(cv, (118, 52))


def gift_bow():
    cv = Canvas(150, 84)
    gold, dark = rgb(0xFFD23F), rgb(0xB07A00)
    for a in (-1, 1):
        cv.draw(ellipse(75 + a * 36, 40, 36, 24, a * 0.35), vgrad(rgb(0xFFE98A), gold, 10, 70), dark, 4.0)
        cv.draw(ellipse(75 + a * 38, 40, 14, 9, a * 0.35), shade(gold, -0.2))
    cv.draw(circle(75, 44, 16), gold, dark, 4.0)
    return cv, at(cv, (75, 78))


def rays():
    cv = Canvas(300, 300)

    def alpha(x, y):
        dx, dy = x - 150, y - 150
        r = math.hypot(dx, dy)
        a = math.atan2(dy, dx)
        beam = 0.5 + 0.5 * math.cos(a * 10)
        fall = max(0.0, 1 - r / 148)
        return min(1.0, (0.35 + 0.65 * beam ** 3) * fall ** 0.8 * 1.2)
    cv.soft((0, 0, 300, 300), alpha, rgb(0xFFF2A0))
    cv.draw(circle(150, 150, 40), rgb(0xFFFFFF, 0.6))
    return cv, (0.5, 0.5)


def twinkle():
    cv = Canvas(50, 50)
    cv.draw(star(25, 25, 23, 6, 4), rgb(0xFFFFFF), rgb(0xFFC928), 2.5)
    return cv, (0.5, 0.5)


def draw_parts(sheet):
    for name, make in (("fist_glove", glove), ("fist_lines", speed_lines), ("laser_core", bolt_core),
                       ("laser_ray", bolt_ray), ("laser_spark", bolt_spark), ("parachute_canopy", canopy),
                       ("parachute_strings", strings), ("claw_hub", claw_hub), ("claw_finger", claw_finger),
                       ("gift_box", gift_box), ("gift_lid", gift_lid), ("gift_bow", gift_bow),
                       ("gift_rays", rays), ("gift_twinkle", twinkle)):
        cv, pivot = make()
        sheet.add(name, cv, pivot)


# --------------------------------------------------------------------------
# Rigs

def fist_rig(sheet):
    rig = Rig("fist", sheet, default_mix=0.05)
    rig.bone("root")
    rig.bone("glove", "root")
    rig.slot("lines", "glove", "lines", (1, 1, 1, 0.8))
    rig.slot("glove", "glove", "glove")
    rig.attach("default", "lines", "lines", "fist_lines", x=-0.1)
    rig.attach("default", "glove", "glove", "fist_glove")
    d = 0.4
    c = rig.clip("idle", d)
    c.scale("glove", [(0, 1, 1), (d / 2, 1.08, 0.95), (d, 1, 1)])
    c.rotate("glove", wave(d, 4))
    c.tint("lines", [(0, (1, 1, 1, 0.9)), (d / 2, (1, 1, 1, 0.4)), (d, (1, 1, 1, 0.9))])
    return rig


def laser_rig(sheet):
    """A bolt of light whose head is the rig's origin and whose tail reaches
    one unit back: set at one unit before the muzzle it joins the gun. It is
    hidden until "1_chixu" plays; "2_xiaoshi" puts it out."""
    rig = Rig("laser", sheet, default_mix=0.0)
    rig.bone("root")
    rig.bone("bolt", "root")
    rig.bone("spark1", "bolt")
    rig.bone("spark2", "bolt")
    hidden = (1, 1, 1, 0)
    rig.slot("ray", "bolt", "ray", hidden)
    rig.slot("core", "bolt", "core", hidden)
    rig.slot("spark1", "spark1", "spark", hidden)
    rig.slot("spark2", "spark2", "spark", hidden)
    rig.attach("default", "ray", "ray", "laser_ray")
    rig.attach("default", "core", "core", "laser_core")
    rig.attach("default", "spark1", "spark", "laser_spark", x=0.3, y=0.15)
    rig.attach("default", "spark2", "spark", "laser_spark", x=-0.25, y=-0.2, scale=0.7)
    d = 0.3
    c = rig.clip("1_chixu", d)
    for s in ("ray", "core"):
        c.tint(s, [(0, (1, 1, 1, 1)), (d / 2, (1, 1, 1, 0.85)), (d, (1, 1, 1, 1))])
    c.tint("spark1", [(0, (1, 1, 1, 1)), (d / 2, (1, 1, 1, 0.3)), (d, (1, 1, 1, 1))])
    c.tint("spark2", [(0, (1, 1, 1, 0.3)), (d / 2, (1, 1, 1, 1)), (d, (1, 1, 1, 0.3))])
    c.scale("bolt", [(0, 1, 1), (d / 2, 1.12, 1.25), (d, 1, 1)])
    c.rotate("spark1", [(0, 0, "linear"), (d, 90)])
    c.rotate("spark2", [(0, 0, "linear"), (d, -90)])
    d = 0.3
    c = rig.clip("2_xiaoshi", d)
    for s in ("ray", "core", "spark1", "spark2"):
        c.tint(s, [(0, (1, 1, 1, 1)), (d, (1, 1, 1, 0))])
    c.scale("bolt", [(0, 1.2, 1.2), (d, 0.1, 0.1)])
    return rig


def parachute_rig(sheet):
    """The canopy over its driver: the origin is the driver's (its seat), the
    cords meet at the driver's raised hands."""
    rig = Rig("parachute", sheet, default_mix=0.1)
    rig.bone("root")
    rig.bone("swing", "root", 0.1, 1.2)
    rig.bone("strings", "swing")
    rig.bone("canopy", "swing", 0, 1.55)
    rig.slot("strings", "strings", "strings")
    rig.slot("canopy", "canopy", "canopy")
    rig.attach("default", "strings", "strings", "parachute_strings")
    rig.attach("default", "canopy", "canopy", "parachute_canopy")
    d = 0.8
    c = rig.clip("chengkai", d)       # opening
    c.scale("canopy", [(0, 0.15, 0.35), (0.4, 1.12, 0.88), (0.58, 0.95, 1.06), (d, 1, 1)])
    c.move("canopy", [(0, 0, -1.1), (0.4, 0, 0.08), (d, 0, 0)])
    c.scale("strings", [(0, 0.15, 0.3), (0.4, 1.08, 1.05), (d, 1, 1)])
    c.rotate("swing", [(0, 0), (0.5, 5), (d, 0)])
    d = 2.0
    c = rig.clip("chixu", d)          # floating
    c.rotate("swing", wave(d, 5))
    c.scale("canopy", pairs(wave(d, 0.03, cycles=2), lambda v: (1 + v, 1 - v)))
    return rig


def claw_rig(sheet):
    """The claw below its rope: the origin is where the rope ties on."""
    rig = Rig("claw", sheet, default_mix=0.15)
    rig.bone("root")
    rig.bone("hub", "root")
    rig.bone("finger_left", "hub", -0.32, -0.62)
    rig.bone("finger_right", "hub", 0.32, -0.62, 0, -1, 1)   # mirrored: it curls in towards -x
    rig.slot("finger_left", "finger_left", "finger")
    rig.slot("finger_right", "finger_right", "finger")
    rig.slot("hub", "hub", "hub")
    rig.attach("default", "finger_left", "finger", "claw_finger")
    rig.attach("default", "finger_right", "finger", "claw_finger")
    rig.attach("default", "hub", "hub", "claw_hub")
    d = 1.2
    c = rig.clip("2_idle", d)         # open, waiting, swaying a little
    # (a turn towards +x opens the right finger, which is mirrored, and closes the left one)
    c.rotate("finger_right", wave(d, 5, base=30))
    c.rotate("finger_left", wave(d, 5, base=-30))
    c.rotate("hub", wave(d, 3, phase=0.5))
    d = 1.0
    c = rig.clip("1_idle", d)         # closed on its catch
    c.rotate("finger_right", wave(d, 2, base=-10, cycles=2))
    c.rotate("finger_left", wave(d, 2, base=10, cycles=2))
    c.rotate("hub", wave(d, 2, cycles=2))
    return rig


def gift_rig(sheet):
    """The gift box, its origin under its middle."""
    rig = Rig("gift_box", sheet, default_mix=0.1)
    rig.bone("root")
    rig.bone("glow", "root", 0, 1.1)
    rig.bone("box", "root")
    rig.bone("lid", "box", 0, 1.5)
    rig.bone("bow", "lid", 0, 0.42)
    spots = [(-1.25, 1.6), (1.3, 1.1), (-0.9, 0.3), (1.0, 2.1)]
    for i, (x, y) in enumerate(spots):
        rig.bone("twinkle%d" % (i + 1), "root", x, y)
    rig.slot("glow", "glow", None, (1, 1, 1, 0))
    rig.slot("box", "box", "box")
    rig.slot("lid", "lid", "lid")
    rig.slot("bow", "bow", "bow")
    for i in range(len(spots)):
        rig.slot("twinkle%d" % (i + 1), "twinkle%d" % (i + 1), None, (1, 1, 1, 0))
    rig.attach("default", "glow", "rays", "gift_rays", scale=1.2)
    rig.attach("default", "box", "box", "gift_box", scale=1.0)
    rig.attach("default", "lid", "lid", "gift_lid", y=-0.04)
    rig.attach("default", "bow", "bow", "gift_bow", y=-0.06)
    for i in range(len(spots)):
        rig.attach("default", "twinkle%d" % (i + 1), "twinkle", "gift_twinkle")

    d = 1.2
    c = rig.clip("chuxian", d)        # falls in from above and bounces
    c.move("root", [(0, 0, 8, "linear"), (0.45, 0, 0, "linear"), (0.7, 0, 0.45), (0.95, 0, 0, "linear"),
                    (1.05, 0, 0.08), (d, 0, 0)])
    c.scale("box", [(0, 0.9, 1.1), (0.45, 0.9, 1.1, "linear"), (0.52, 1.18, 0.78), (0.7, 0.96, 1.05),
                    (0.95, 1, 1, "linear"), (1.0, 1.08, 0.9), (d, 1, 1)])
    c.rotate("lid", [(0, 0), (0.52, -4), (0.7, 3), (d, 0)])

    d = 1.2
    c = rig.clip("idle", d)           # waiting to be tapped: a wobble and twinkles
    c.rotate("box", wave(d, 3))
    c.scale("bow", pairs(wave(d, 0.06, cycles=2), lambda v: (1 + v, 1 + v)))
    c.show("glow", [(0, "rays")])
    c.tint("glow", [(0, (1, 1, 1, 0.25)), (d / 2, (1, 1, 1, 0.45)), (d, (1, 1, 1, 0.25))])
    c.rotate("glow", [(0, 0, "linear"), (d, 30)])
    for i in range(len(spots)):
        t0 = d * i / len(spots)
        c.show("twinkle%d" % (i + 1), [(0, "twinkle")])
        keys = [(0, (1, 1, 1, 0))]
        k = [(t0, (1, 1, 1, 0)), (t0 + 0.15, (1, 1, 1, 1)), (t0 + 0.3, (1, 1, 1, 0))]
        keys += [(min(t, d),) + tuple(rest) for t, *rest in k]
        c.tint("twinkle%d" % (i + 1), keys)
        c.scale("twinkle%d" % (i + 1), [(0, 0.3, 0.3), (min(t0 + 0.15, d), 1, 1), (min(t0 + 0.3, d), 0.3, 0.3)])

    d = 0.3
    c = rig.clip("dianji", d)         # tapped: squashed, the lid jumps a little
    c.scale("box", [(0, 1, 1), (0.08, 1.12, 0.84), (0.2, 0.95, 1.08), (d, 1, 1)])
    c.move("lid", [(0, 0, 0), (0.2, 0, 0.12), (d, 0, 0.05)])

    d = 0.7
    c = rig.clip("dakai", d)          # open: the lid flies off, light pours out
    c.move("lid", [(0, 0, 0.05), (0.35, 0.9, 1.9), (d, 1.4, 2.4)])
    c.rotate("lid", [(0, 0), (0.35, -28), (d, -40)])
    c.tint("lid", [(0, (1, 1, 1, 1)), (0.35, (1, 1, 1, 1)), (d, (1, 1, 1, 0))])
    c.tint("bow", [(0, (1, 1, 1, 1)), (0.35, (1, 1, 1, 1)), (d, (1, 1, 1, 0))])
    c.show("glow", [(0, "rays")])
    c.tint("glow", [(0, (1, 1, 1, 0)), (0.25, (1, 1, 1, 1))])
    c.scale("glow", [(0, 0.3, 0.3), (0.3, 1.5, 1.5), (d, 1.35, 1.35)])
    c.move("glow", [(0, 0, 0), (d, 0, 0.4)])
    c.scale("box", [(0, 1, 1), (0.1, 1.08, 0.92), (0.25, 1, 1)])
    for i, (x, y) in enumerate(spots):
        c.show("twinkle%d" % (i + 1), [(0, "twinkle")])
        c.tint("twinkle%d" % (i + 1), [(0, (1, 1, 1, 0)), (0.15, (1, 1, 1, 1)), (d, (1, 1, 1, 1))])
        c.move("twinkle%d" % (i + 1), [(0, -x * 0.6, 1.2 - y), (0.5, 0, 0)])
    return rig


def build(sheet):
    return [fist_rig(sheet), laser_rig(sheet), parachute_rig(sheet), claw_rig(sheet), gift_rig(sheet)]
