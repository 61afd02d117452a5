"""The dinosaurs: one friendly dinosaur drawn in parts (tail, legs, arms,
body, head, and faces: eyes, brows, mouths, cheeks, tears, stars), one rig
for it, and the clip sets of each place it appears. Every clip is built
from the same few motions (bob, wave, jump, droop...), so they all move
alike. The dinosaur faces +x; its origin is under its feet (standing) or
at its seat (driving)."""

import math

from tools.artgen.artkit import (Canvas, arc_points, capsule, circle, ellipse, polygon, rgb, rrect, shade, star,
                                 stroke, union_fast, vgrad)
from tools.riggen.rigkit import Rig, pairs, wave

# main, outline, belly, spikes
COLOURS = {
    "green": (0x72CF5A, 0x2C7A2E, 0xFFF1B8, 0xFF9A3C),
    "blue": (0x5CB5F2, 0x1F5F99, 0xFFF4D2, 0xFFCF33),
    "orange": (0xFF9B3D, 0xA34F12, 0xFFF2CF, 0x5BC44E),
    "purple": (0xB08CF2, 0x5A3CA0, 0xFFF0FF, 0xFFCF33),
    "pink": (0xFF8CBE, 0xB0406C, 0xFFF2F6, 0xA77BFF),
}
SKIN_OF = {"green": "default", "blue": "blue", "orange": "orange", "purple": "purple", "pink": "pink"}
INK = rgb(0x23202E)       # eyes, mouths
WHITE = rgb(0xFFFFFF)
OUTLINE = 4.5


def _colours(name):
    main, dark, belly, spikes = COLOURS[name]
    return rgb(main), rgb(dark), rgb(belly), rgb(spikes)


# --------------------------------------------------------------------------
# Parts (canvas pixels, y down; 100 px a world unit)

def torso(colour):
    main, dark, belly, spikes = _colours(colour)
    cv = Canvas(150, 172)
    egg = ellipse(75, 96, 56, 70)
    # plates along the back, from the neck down to the tail
    plates = []
    for i, (a, r) in enumerate(((-2.05, 17), (-2.45, 19), (-2.85, 17), (-3.2, 13))):
        cx, cy = 75 + 56 * math.cos(a), 96 + 70 * math.sin(a)
        na = a  # outward
        tip = (cx + r * 1.5 * math.cos(na), cy + r * 1.5 * math.sin(na))
        side = a + math.pi / 2
        b1 = (cx + r * math.cos(side), cy + r * math.sin(side))
        b2 = (cx - r * math.cos(side), cy - r * math.sin(side))
        plates.append(polygon([b1, tip, b2]).grow(3))
    for p in plates:
        cv.draw(p, spikes, dark, OUTLINE)
    cv.draw(egg, vgrad(shade(main, 0.18), shade(main, -0.06), 26, 166), dark, OUTLINE)
    tummy = ellipse(96, 110, 36, 50, 0.15)
    cv.draw(tummy & egg.grow(-6), belly)
    for yy in (88, 108, 128):  # belly stripes
        cv.draw(capsule(78, yy, 114, yy - 4, 2.2) & tummy.grow(-3), shade(belly, -0.12))
    return cv, (0.5, 1 - 160 / 172)


def head(colour):
    main, dark, belly, spikes = _colours(colour)
    cv = Canvas(168, 138)
    skull = circle(64, 68, 50)
    snout = ellipse(106, 82, 54, 38)
    jaw = ellipse(100, 100, 48, 22)
    shape = union_fast([skull, snout, jaw])
    for (cx, cy, r) in ((30, 30, 12), (50, 17, 13), (74, 14, 11)):
        cv.draw(star(cx, cy, r * 1.25, r * 0.55, 3, -math.pi / 2 - (1.1 - cx / 80)).grow(2), spikes, dark, OUTLINE)
    cv.draw(shape, vgrad(shade(main, 0.2), shade(main, -0.05), 18, 122), dark, OUTLINE)
    cv.draw(ellipse(140, 72, 4.5, 3.2), dark)   # nostrils
    cv.draw(ellipse(126, 70, 4.0, 3.0), dark)
    cv.draw(ellipse(52, 44, 16, 10, -0.5), rgb(0xFFFFFF, 0.25))  # shine
    return cv, (50 / 168, 1 - 124 / 138)


def tail(colour):
    main, dark, belly, spikes = _colours(colour)
    cv = Canvas(150, 110)
    pts = [(134, 66), (114, 70), (94, 68), (74, 62), (54, 52), (36, 40), (20, 28)]
    radii = [30, 27, 23, 18, 13, 9, 6]
    spikes_parts = []
    for i in (1, 3):
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        a = math.atan2(y1 - y0, x1 - x0) + math.pi / 2  # the upper side
        cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2, (radii[i] + radii[i + 1]) / 2
        base = (cx + r * 0.8 * math.cos(a), cy + r * 0.8 * math.sin(a))
        tip = (cx + (r + 14) * math.cos(a), cy + (r + 14) * math.sin(a))
        side = (math.cos(a + math.pi / 2) * 10, math.sin(a + math.pi / 2) * 10)
        spikes_parts.append(polygon([(base[0] + side[0], base[1] + side[1]), tip,
                                     (base[0] - side[0], base[1] - side[1])]).grow(2))
    for p in spikes_parts:
        cv.draw(p, spikes, dark, OUTLINE)
    segs = [capsule(pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1], radii[i + 1]) for i in range(len(pts) - 1)]
    body = union_fast(segs + [circle(pts[0][0], pts[0][1], radii[0])])
    cv.draw(body, vgrad(shade(main, 0.15), shade(main, -0.08), 10, 90), dark, OUTLINE)
    return cv, (128 / 150, 1 - 66 / 110)


def arm(colour):
    main, dark, belly, spikes = _colours(colour)
    cv = Canvas(60, 98)
    limb = union_fast([capsule(22, 14, 28, 64, 12), circle(30, 73, 15)])
    cv.draw(limb, vgrad(shade(main, 0.15), main, 4, 90), dark, OUTLINE)
    for (x, y) in ((20, 83), (30, 87), (40, 82)):
        cv.draw(circle(x, y, 4.2), WHITE, dark, 2.0)
    return cv, (22 / 60, 1 - 14 / 98)


def leg(colour):
    main, dark, belly, spikes = _colours(colour)
    cv = Canvas(76, 84)
    limb = union_fast([ellipse(32, 30, 24, 26), capsule(32, 34, 34, 58, 18), rrect(14, 56, 66, 80, 11)])
    cv.draw(limb, vgrad(shade(main, 0.12), shade(main, -0.06), 6, 80), dark, OUTLINE)
    for x in (46, 56, 64):
        cv.draw(circle(x, 76, 4.5), WHITE, dark, 2.0)
    return cv, (32 / 76, 1 - 10 / 84)


def eye_open():
    cv = Canvas(44, 48)
    cv.draw(ellipse(22, 24, 16, 19), WHITE, INK, 3.5)
    cv.draw(circle(26, 26, 9.5), INK)
    cv.draw(circle(29, 21, 3.6), WHITE)
    cv.draw(circle(23, 30, 1.8), WHITE)
    return cv, (0.5, 0.5)


def eye_sad():
    cv = Canvas(44, 48)
    cv.draw(ellipse(22, 24, 16, 19), WHITE, INK, 3.5)
    cv.draw(circle(24, 30, 11.5), rgb(0x2B3A66))
    cv.draw(circle(27, 26, 4.2), WHITE)
    cv.draw(circle(21, 34, 2.4), WHITE)
    cv.draw(circle(31, 33, 1.6), WHITE)
    return cv, (0.5, 0.5)


def eye_line(kind):
    cv = Canvas(44, 48)
    if kind == "blink":      # closed: a soft downward curve
        pts = arc_points(22, 20, 15, 10, 0.15 * math.pi, 0.85 * math.pi)
    elif kind == "happy":    # ^
        pts = arc_points(22, 32, 15, 14, 1.1 * math.pi, 1.9 * math.pi)
    else:                    # shut tight: >
        pts = [(9, 12), (33, 24), (9, 36)]
    cv.draw(stroke(pts, 3.6), INK)
    return cv, (0.5, 0.5)


def eye_dizzy():
    cv = Canvas(44, 48)
    cv.draw(ellipse(22, 24, 16, 19), WHITE, INK, 3.0)
    pts = []
    for i in range(40):
        a = i * 0.42
        r = 1.5 + i * 0.33
        pts.append((22 + r * math.cos(a), 24 + r * 1.1 * math.sin(a)))
    cv.draw(stroke(pts, 2.0), INK)
    return cv, (0.5, 0.5)


def brow():
    cv = Canvas(44, 20)
    cv.draw(capsule(8, 14, 36, 5, 3.6), INK)
    return cv, (0.5, 0.5)


def mouth(kind):
    red, tongue = rgb(0x9C1F33), rgb(0xFF7A8A)
    if kind == "smile":
        cv = Canvas(64, 36)
        cv.draw(stroke(arc_points(32, 6, 24, 20, 0.2 * math.pi, 0.8 * math.pi), 3.4), INK)
        return cv, (0.5, 0.6)
    if kind == "sad":
        cv = Canvas(64, 36)
        cv.draw(stroke(arc_points(32, 32, 22, 18, 1.2 * math.pi, 1.8 * math.pi), 3.4), INK)
        return cv, (0.5, 0.6)
    if kind == "open":    # a big happy D
        cv = Canvas(64, 48)
        m = ellipse(32, 12, 26, 30) & rrect(0, 12, 64, 48, 0)
        cv.draw(m.grow(1), red, INK, 3.4)
        cv.draw(ellipse(34, 36, 14, 8) & m, tongue)
        return cv, (0.5, 0.7)
    if kind == "roar":    # wide open with teeth
        cv = Canvas(72, 60)
        m = ellipse(36, 28, 30, 24)
        cv.draw(m, red, INK, 3.4)
        cv.draw(ellipse(38, 44, 16, 8) & m, tongue)
        for x in (18, 30, 42, 54):
            cv.draw(polygon([(x - 5, 7), (x + 5, 7), (x, 18)]) & m.grow(-1), WHITE)
        return cv, (0.5, 0.55)
    if kind == "wail":    # crying: an open frown
        cv = Canvas(64, 44)
        m = ellipse(32, 36, 24, 26) & rrect(0, 0, 64, 36, 0)
        cv.draw(m.grow(1), red, INK, 3.4)
        cv.draw(ellipse(32, 32, 12, 6) & m, tongue)
        return cv, (0.5, 0.55)
    # "o": small and round
    cv = Canvas(40, 40)
    cv.draw(ellipse(20, 20, 9, 11), red, INK, 3.2)
    return cv, (0.5, 0.5)


def cheek():
    cv = Canvas(36, 22)
    cv.draw(ellipse(18, 11, 14, 8), rgb(0xFF6F8E, 0.55))
    return cv, (0.5, 0.5)


def tear():
    cv = Canvas(24, 32)
    drop = circle(12, 20, 9) | polygon([(4.5, 16), (12, 1), (19.5, 16)])
    cv.draw(drop, vgrad(rgb(0xBFEAFF), rgb(0x5CC3F5), 2, 30), rgb(0x2C86C9), 2.5)
    cv.draw(circle(9, 19, 2.6), WHITE)
    return cv, (0.5, 0.5)


def dizzy_star():
    cv = Canvas(40, 40)
    cv.draw(star(20, 21, 17, 7.5), rgb(0xFFE04A), rgb(0xE08A00), 3.0)
    cv.draw(circle(16, 17, 2.4), WHITE)
    return cv, (0.5, 0.5)


def sign():
    """The board the rate-prompt dinosaur holds up: five stars on wood."""
    cv = Canvas(250, 290)
    cv.draw(rrect(112, 90, 138, 286, 6), vgrad(rgb(0xC9925A), rgb(0xA06A36), 90, 286), rgb(0x6E4A22), 3.5)  # post
    cv.draw(rrect(4, 4, 246, 104, 20), vgrad(rgb(0xFFF3D6), rgb(0xFFE2A6), 4, 104), rgb(0xB8802E), 5.0)
    for i in range(5):
        cv.draw(star(37 + i * 44, 56, 19, 8), rgb(0xFFC928), rgb(0xD98A00), 3.0)
    return cv, (0.5, 1 - 268 / 290)


def draw_parts(sheet):
    for colour in COLOURS:
        for name, make in (("torso", torso), ("head", head), ("tail", tail), ("arm", arm), ("leg", leg)):
            cv, pivot = make(colour)
            sheet.add("dino_%s_%s" % (colour, name), cv, pivot)
    for name, make in (("dino_eye", eye_open), ("dino_eye_sad", eye_sad), ("dino_eye_dizzy", eye_dizzy),
                       ("dino_brow", brow), ("dino_cheek", cheek), ("dino_tear", tear), ("dino_star", dizzy_star),
                       ("dino_sign", sign)):
        cv, pivot = make()
        sheet.add(name, cv, pivot)
    for kind in ("blink", "happy", "shut"):
        cv, pivot = eye_line(kind)
        sheet.add("dino_eye_" + kind, cv, pivot)
    for kind in ("smile", "sad", "open", "roar", "wail", "o"):
        cv, pivot = mouth(kind)
        sheet.add("dino_mouth_" + kind, cv, pivot)


# --------------------------------------------------------------------------
# The rig

EYES = ("eye", "eye_sad", "eye_dizzy", "eye_blink", "eye_happy", "eye_shut")
MOUTHS = ("smile", "sad", "open", "roar", "wail", "o")


def dinosaur_rig(name, sheet, *, sitting=False, scale=1.0, lift=0.0, with_sign=False, skins=None):
    """The dinosaur's bones and slots. Standing, its origin is under its
    feet; sitting, at its seat with the legs stretched forward. `lift`
    moves the whole dinosaur up from its origin (in world units)."""
    rig = Rig(name, sheet, default_mix=0.15)
    rig.bone("root", sx=scale, sy=scale)
    rig.bone("hip", "root", 0, (0.0 if sitting else 0.66) + lift / scale)
    rig.bone("tail", "hip", -0.42, 0.26, -18 if sitting else 0)
    rig.bone("leg_back", "hip", -0.2, 0.06, 78 if sitting else 0)
    rig.bone("leg_front", "hip", 0.22, 0.02, 84 if sitting else 0)
    rig.bone("torso", "hip", 0, -0.05)
    rig.bone("arm_back", "torso", 0.02, 0.92, 18)
    rig.bone("arm_front", "torso", 0.24, 0.84, 14)
    rig.bone("head", "torso", 0.12, 1.12)
    rig.bone("tear", "head", 0.3, 0.42)
    rig.bone("stars", "head", 0.3, 1.12)
    for i in range(3):
        rig.bone("star%d" % (i + 1), "stars", *STAR_RING[i * 8 // 3])
    if with_sign:
        rig.bone("sign", "torso", 0.82, 0.96)  # in the front hand

    back = (0.82, 0.82, 0.82, 1)  # the far limbs, a shade darker
    rig.slot("tail", "tail", "tail")
    rig.slot("leg_back", "leg_back", "leg", back)
    rig.slot("arm_back", "arm_back", "arm", back)
    if with_sign:
        rig.slot("sign", "sign", "sign")  # behind the body: the hands hold its post
    rig.slot("torso", "torso", "torso")
    rig.slot("leg_front", "leg_front", "leg")
    rig.slot("head", "head", "head")
    rig.slot("cheek", "head", "cheek")
    rig.slot("eye", "head", "eye")
    rig.slot("brow", "head")
    rig.slot("mouth", "head", "smile")
    rig.slot("tear", "tear", None, (1, 1, 1, 1))
    rig.slot("arm_front", "arm_front", "arm")
    for i in range(3):
        rig.slot("star%d" % (i + 1), "star%d" % (i + 1))

    colours = skins or list(COLOURS)
    for colour in colours:
        skin = SKIN_OF[colour]
        for part in ("tail", "torso", "head", "arm", "leg"):
            slots = {"arm": ("arm_back", "arm_front"), "leg": ("leg_back", "leg_front")}.get(part, (part,))
            for s in slots:
                rig.attach(skin, s, part, "dino_%s_%s" % (colour, part))
    for e in EYES:
        rig.attach("default", "eye", e, "dino_" + e, 0.4, 0.66)
    for m in MOUTHS:
        rig.attach("default", "mouth", m, "dino_mouth_" + m, 0.74, 0.24)
    rig.attach("default", "brow", "brow", "dino_brow", 0.4, 0.92)
    rig.attach("default", "cheek", "cheek", "dino_cheek", 0.5, 0.36)
    rig.attach("default", "tear", "tear", "dino_tear")
    for i in range(3):
        rig.attach("default", "star%d" % (i + 1), "star", "dino_star")
    if with_sign:
        rig.attach("default", "sign", "sign", "dino_sign", scale=0.9)
    return rig


# Where the dizzy stars circle above the head: 8 points of an ellipse.
STAR_RING = [(0.42 * math.cos(i * math.pi / 4), 0.13 * math.sin(i * math.pi / 4)) for i in range(8)]


# --------------------------------------------------------------------------
# Motions. Each adds keys to a clip; values are relative to the setup pose.

def blink(c, at, length=0.12):
    c.show("eye", [(at, "eye_blink"), (at + length, "eye")])


def face(c, eye=None, mouth=None, brow=False, t=0.0):
    if eye:
        c.show("eye", [(t, eye)])
    if mouth:
        c.show("mouth", [(t, mouth)])
    if brow:
        c.show("brow", [(t, "brow")])


def breathe(c, d, cycles=1, amount=1.0):
    c.move("hip", pairs(wave(d, -0.035 * amount, cycles=cycles, phase=math.pi / 2), lambda v: (0, v + 0.035 * amount)))
    c.scale("torso", pairs(wave(d, 0.025 * amount, cycles=cycles), lambda v: (1 + v, 1 - v)))
    c.rotate("head", wave(d, 3 * amount, cycles=cycles, phase=0.6))
    c.rotate("tail", wave(d, 7 * amount, cycles=cycles))
    c.rotate("arm_front", wave(d, 5 * amount, cycles=cycles, phase=1.0))
    c.rotate("arm_back", wave(d, 4 * amount, cycles=cycles, phase=1.4))


def wave_arm(c, t0, t1, bone="arm_front", cycles=2, lift=88):
    """Raises an arm and waves it."""
    keys = [(t0, 0), (t0 + 0.15, lift)]
    n = cycles * 2
    span = (t1 - 0.15) - (t0 + 0.15)
    for i in range(1, n + 1):
        keys.append((t0 + 0.15 + span * i / n, lift + (22 if i % 2 else -8)))
    keys.append((t1, 0))
    c.rotate(bone, keys)


def arms_up(c, keys):
    """Both arms: (t, how far up 0..1). The near arm goes up in front, under
    the chin and clear of the face; the far one up and back, past the body."""
    c.rotate("arm_front", [(t, 95 * u) for t, u in keys])
    c.rotate("arm_back", [(t, 215 * u) for t, u in keys])


def jump(c, t0, height=0.45, length=0.5, squash=True):
    """A hop: crouch, up, land; legs tuck in the air (what would fall past
    the clip's end is cut off there)."""
    _jump(_Clamped(c), t0, height, length, squash)


class _Clamped:
    def __init__(self, c):
        self.c = c

    def __getattr__(self, name):
        f = getattr(self.c, name)
        d = self.c.duration
        return lambda bone, keys: f(bone, [(min(k[0], d),) + tuple(k[1:]) for k in keys])


def _jump(c, t0, height, length, squash):
    c.move("hip", [(t0, 0, 0), (t0 + 0.1, 0, -0.08), (t0 + 0.1 + length / 2, 0, height),
                   (t0 + 0.1 + length, 0, 0), (t0 + 0.2 + length, 0, -0.05), (t0 + 0.3 + length, 0, 0)])
    if squash:
        c.scale("torso", [(t0, 1, 1), (t0 + 0.1, 1.08, 0.9), (t0 + 0.25, 0.94, 1.07), (t0 + 0.1 + length, 1.06, 0.93),
                          (t0 + 0.3 + length, 1, 1)])
    c.rotate("leg_front", [(t0, 0), (t0 + 0.1 + length / 2, 22), (t0 + 0.1 + length, 0)])
    c.rotate("leg_back", [(t0, 0), (t0 + 0.1 + length / 2, -18), (t0 + 0.1 + length, 0)])
    c.rotate("tail", [(t0, 0), (t0 + 0.1 + length / 2, 16), (t0 + 0.2 + length, -6), (t0 + 0.35 + length, 0)])


def dizzy_stars(c, d, turns=1):
    for i in range(3):
        keys = []
        for k in range(8 * turns + 1):
            x, y = STAR_RING[(k + i * 8 // 3) % 8]
            x0, y0 = STAR_RING[i * 8 // 3]
            keys.append((d * k / (8 * turns), x - x0, y - y0, "linear"))
        c.move("star%d" % (i + 1), keys)
        c.show("star%d" % (i + 1), [(0, "star")])
        c.rotate("star%d" % (i + 1), [(0, 0, "linear"), (d, -360 * turns)])


def cry(c, d, cycles=2):
    """Tears that well up, run down the cheek and fall, over and over."""
    c.show("tear", [(0, "tear")])
    keys, colours = [], []
    for i in range(cycles):
        t = d * i / cycles
        step = d / cycles
        keys += [(t, 0, 0, "linear"), (t + step * 0.85, -0.05, -0.45, "stepped")]
        colours += [(t, (1, 1, 1, 0)), (t + step * 0.15, (1, 1, 1, 1)), (t + step * 0.7, (1, 1, 1, 1)),
                    (t + step * 0.85, (1, 1, 1, 0), "stepped")]
    keys.append((d, 0, 0))
    colours.append((d, (1, 1, 1, 0)))
    c.move("tear", keys)
    c.tint("tear", colours)
    c.scale("tear", [(0, 0.6, 0.6), (d / cycles * 0.3, 1, 1)])


def droop(c, d, amount=1.0):
    """Head and arms down, shoulders low, tail limp."""
    c.rotate("head", [(0, -12 * amount), (d / 2, -15 * amount), (d, -12 * amount)])
    c.rotate("arm_front", [(0, -8 * amount), (d, -8 * amount)])
    c.rotate("arm_back", [(0, -6 * amount), (d, -6 * amount)])
    c.rotate("tail", [(0, -14 * amount), (d / 2, -10 * amount), (d, -14 * amount)])
    c.move("hip", [(0, 0, -0.04 * amount), (d / 2, 0, -0.07 * amount), (d, 0, -0.04 * amount)])


def roar(c, t0, t1):
    c.show("mouth", [(t0, "roar"), (t1, "smile")])
    c.show("eye", [(t0, "eye_shut"), (t1, "eye")])
    c.rotate("head", [(t0 - 0.15, 0), (t0, 14), (t0 + 0.1, 10), (t1 - 0.1, 12), (t1 + 0.1, 0)])
    c.rotate("torso", [(t0 - 0.15, 0), (t0, -6), (t1, -4), (t1 + 0.15, 0)])
    n = 6
    c.move("torso", [(t0 + (t1 - t0) * i / n, (0.02 if i % 2 else -0.02) if 0 < i < n else 0, 0, "linear")
                     for i in range(n + 1)])
    c.rotate("arm_front", [(t0 - 0.15, 0), (t0, 72), (t1, 64), (t1 + 0.15, 0)])   # claws out
    c.rotate("arm_back", [(t0 - 0.15, 0), (t0, 200), (t1, 190), (t1 + 0.15, 0)])


def look_around(c, t0, t1):
    c.rotate("head", [(t0, 0), (t0 + 0.25, 12), (t0 + 0.55, 12), (t0 + 0.8, -10), (t0 + 1.1, -10), (t1, 0)])
    c.scale("head", [(t0, 1, 1), (t0 + 0.25, 0.96, 1), (t0 + 0.8, 1, 1), (t1, 1, 1)])


# --------------------------------------------------------------------------
# Clips

def clip_idle(rig, name, d=1.6):
    c = rig.clip(name, d)
    breathe(c, d)
    blink(c, 1.1)
    return c


def clip_happy(rig, name, d=1.2, hops=1, loop=False):
    c = rig.clip(name, d)
    face(c, "eye_happy", "open")
    c.show("eye", [(d - 0.05, "eye_happy" if loop else "eye")])
    c.show("mouth", [(d - 0.05, "open" if loop else "smile")])
    span = (d - 0.1) / hops
    for i in range(hops):
        jump(c, 0.02 + i * span, 0.38, min(0.45, span - 0.32))
    arms_up(c, [(0, 0), (0.15, 1), (d / 2, 0.85), (d - 0.15, 1), (d, 0 if not loop else 1)])
    c.rotate("head", [(0, 0), (0.2, 8), (d / 2, -4), (d - 0.2, 8), (d, 0)])
    return c


def clip_cheer(rig, name, d=1.0):
    """Cheering on and on: hops with both arms waving high."""
    c = rig.clip(name, d)
    face(c, "eye_happy", "open")
    jump(c, 0.0, 0.42, d - 0.3)
    c.rotate("arm_front", [(0, 80), (d / 4, 100), (d / 2, 75), (3 * d / 4, 100), (d, 80)])
    c.rotate("arm_back", [(0, 205), (d / 4, 225), (d / 2, 200), (3 * d / 4, 225), (d, 205)])
    c.rotate("head", wave(d, 6, cycles=1))
    return c


def clip_kaixin_loop(rig, name, d=1.4):
    """Happy, on and on: a smiling sway and a waving arm."""
    c = rig.clip(name, d)
    face(c, "eye_happy", "open")
    c.rotate("torso", wave(d, 4, cycles=1))
    c.rotate("head", wave(d, 6, cycles=1, phase=0.5))
    c.move("hip", pairs(wave(d, 0.05, cycles=2, phase=math.pi / 2), lambda v: (0, 0.05 - v)))
    c.rotate("arm_front", [(0, 80), (d / 4, 100), (d / 2, 75), (3 * d / 4, 100), (d, 80)])
    c.rotate("arm_back", wave(d, 10, base=40, cycles=1))
    c.rotate("tail", wave(d, 12, cycles=2))
    return c


def clip_sad(rig, name, d=1.6):
    """Crying: eyes shut, an open wailing mouth, tears, sobbing shoulders."""
    c = rig.clip(name, d)
    face(c, "eye_blink", "wail", brow=True)
    droop(c, d)
    c.move("torso", [(d * i / 8, 0, 0.03 if i % 2 else 0, "linear") for i in range(9)])
    c.rotate("arm_front", [(0, 95), (d / 4, 105), (d / 2, 95), (3 * d / 4, 105), (d, 95)])  # rubbing an eye
    cry(c, d, 2)
    return c


def clip_pout(rig, name, d=1.8):
    """Hurt feelings: sad eyes and brows, a frown, looking down, a sigh."""
    c = rig.clip(name, d)
    face(c, "eye_sad", "sad", brow=True)
    droop(c, d, 1.2)
    c.scale("torso", [(0, 1, 1), (d * 0.4, 1.04, 0.96), (d * 0.7, 0.99, 1.01), (d, 1, 1)])
    c.rotate("torso", [(0, 0), (d * 0.4, -3), (d, 0)])
    c.show("eye", [(d * 0.55, "eye_blink"), (d * 0.62, "eye_sad")])
    return c


def driver_clips(rig):
    d = 1.2
    c = rig.clip("1_chuchang", d)            # entering: up on the seat, a roar and a wave
    c.scale("root", [(0, 1, 0.2), (0.18, 1.05, 1.1), (0.3, 1, 1)])
    face(c, "eye_happy", "open")
    c.show("eye", [(0.9, "eye")])
    c.show("mouth", [(0.5, "roar"), (1.0, "smile")])
    wave_arm(c, 0.2, d, cycles=2)
    c.rotate("head", [(0, 0), (0.45, 10), (0.9, -4), (d, 0)])
    c.rotate("tail", wave(d, 14, cycles=2))

    d = 0.5
    c = rig.clip("2_kaiche", d)              # driving: leaning in, bouncing, hands on the wheel
    c.move("hip", [(0, 0, 0), (d / 2, 0, 0.05), (d, 0, 0)])
    c.rotate("torso", [(0, -6), (d / 2, -8), (d, -6)])
    c.rotate("head", [(0, 4), (d / 2, 0), (d, 4)])
    c.rotate("arm_front", [(0, 62), (d / 2, 70), (d, 62)])
    c.rotate("arm_back", [(0, 56), (d / 2, 64), (d, 56)])
    c.rotate("tail", wave(d, 8))
    c.show("mouth", [(0, "smile")])

    clip_idle(rig, "3_idle")

    d = 1.6
    c = rig.clip("3_idle2", d)               # looks about, then waves
    breathe(c, d, amount=0.6)
    look_around(c, 0.0, 1.3)
    c.rotate("arm_front", [(0, 0), (0.85, 0), (1.0, 80), (1.15, 100), (1.3, 78), (1.45, 98), (d, 0)])
    c.show("eye", [(0.7, "eye_blink"), (0.8, "eye")])

    d = 1.6
    c = rig.clip("3_idle3", d)               # a big stretch and a yawn
    arms_up(c, [(0, 0), (0.4, 1.05), (1.0, 1.1), (1.4, 0)])
    c.scale("torso", [(0, 1, 1), (0.4, 0.95, 1.08), (1.0, 0.96, 1.09), (1.4, 1, 1)])
    c.rotate("head", [(0, 0), (0.4, 14), (1.0, 16), (1.4, 0)])
    c.show("mouth", [(0.35, "o"), (1.1, "smile")])
    c.show("eye", [(0.35, "eye_blink"), (1.15, "eye")])
    c.rotate("tail", wave(d, 10))

    d = 0.5
    c = rig.clip("4_houqing", d)             # jolted back in the seat by the shot
    c.rotate("torso", [(0, 0), (0.08, -16), (0.3, -4), (d, 0)])
    c.rotate("head", [(0, 0), (0.08, -10), (0.3, 2), (d, 0)])
    c.move("hip", [(0, 0, 0), (0.08, -0.08, 0), (d, 0, 0)])
    c.rotate("arm_front", [(0, 0), (0.08, 40), (d, 0)])
    c.rotate("arm_back", [(0, 0), (0.08, 30), (d, 0)])
    face(c, "eye_shut", "o")
    c.show("eye", [(0.3, "eye")])
    c.show("mouth", [(0.3, "smile")])

    clip_happy(rig, "5_kaixin", 1.0)

    d = 0.6
    c = rig.clip("6_beiji", d)               # hit: knocked back, eyes squeezed
    face(c, "eye_shut", "o", brow=True)
    c.show("eye", [(0.5, "eye")])
    c.show("mouth", [(0.5, "smile")])
    c.show("brow", [(0.5, None)])
    c.rotate("torso", [(0, 0), (0.06, -22), (0.2, -10), (0.35, -14), (d, 0)])
    c.rotate("head", [(0, 0), (0.06, -14), (0.25, 6), (d, 0)])
    c.move("hip", [(0, 0, 0), (0.06, -0.12, 0.05), (d, 0, 0)])
    arms_up(c, [(0, 0), (0.06, 0.8), (0.35, 0.5), (d, 0)])
    for s in ("torso", "head"):
        c.tint(s, [(0, (1, 1, 1, 1)), (0.05, (1, 0.55, 0.55, 1)), (0.25, (1, 1, 1, 1))])

    clip_cheer(rig, "7_shengli", 0.9)

    d = 1.6
    c = rig.clip("8_jiangluosan", d)         # hanging from the parachute, legs dangling
    face(c, "eye_sad", "o")
    blink(c, 1.0)
    c.rotate("arm_front", [(0, 168), (d / 2, 172), (d, 168)])
    c.rotate("arm_back", [(0, 158), (d / 2, 164), (d, 158)])
    c.rotate("leg_front", pairs(wave(d, 14, cycles=1), lambda v: (v - 84,)))
    c.rotate("leg_back", pairs(wave(d, 14, cycles=1, phase=math.pi), lambda v: (v - 78,)))
    c.rotate("tail", pairs(wave(d, 10, cycles=1, phase=1), lambda v: (v + 8,)))
    c.rotate("head", wave(d, 4, cycles=1, phase=0.3))

    d = 1.2
    c = rig.clip("9_xuanyun", d)             # dizzy: spiral eyes, circling stars, a wobble
    face(c, "eye_dizzy", "o")
    c.rotate("head", wave(d, 9, cycles=1))
    c.rotate("torso", wave(d, 5, cycles=1, phase=math.pi / 2))
    c.rotate("arm_front", wave(d, 10, base=-6, cycles=1))
    dizzy_stars(c, d)

    for a in ("3_idle2", "3_idle3", "1_chuchang"):
        rig.mix(a, "3_idle", 0.25)


def result_clips(rig):
    clip_cheer(rig, "huanhu", 0.9)
    clip_kaixin_loop(rig, "kaixin")
    clip_sad(rig, "shangxin2")
    clip_pout(rig, "weiqu")


def title_clips(rig):
    d = 2.2
    c = rig.clip("10_shouyedonghua", d)      # pops up, startled by the crash, then cheers
    c.scale("root", [(0, 0.2, 0.2), (0.3, 1.1, 0.92), (0.45, 0.95, 1.05), (0.6, 1, 1)])
    face(c, "eye", "smile")
    c.show("eye", [(1.1, "eye_shut"), (1.45, "eye_happy"), (2.15, "eye")])
    c.show("mouth", [(1.1, "o"), (1.45, "open"), (2.15, "smile")])
    c.move("hip", [(0, 0, 0), (1.05, 0, 0), (1.15, 0, 0.2), (1.35, 0, 0), (d, 0, 0)])
    c.rotate("head", [(0, 0), (1.05, 0), (1.15, -12), (1.45, 8), (d, 0)])
    arms_up(c, [(0, 0), (1.05, 0), (1.15, 0.7), (1.45, 1), (1.9, 1), (d, 0)])
    c.rotate("tail", wave(d, 10, cycles=2))
    clip_idle(rig, "11_idle")
    clip_happy(rig, "12_kaixin2", 1.4, hops=2)
    d = 1.5
    c = rig.clip("13_houjiao2", d)
    roar(c, 0.25, 1.25)
    rig.mix("10_shouyedonghua", "11_idle", 0.25)


def map_clips(rig):
    clip_idle(rig, "idle")
    d = 1.6
    c = rig.clip("idle2", d)                 # looks about and waves at the player
    breathe(c, d, amount=0.6)
    look_around(c, 0.0, 0.9)
    wave_arm(c, 0.8, d, cycles=2)
    clip_happy(rig, "kaixin", 1.4, hops=2)


def rate_clips(rig):
    d = 0.8
    c = rig.clip("chuxian", d)               # pops up holding the sign high
    c.scale("root", [(0, 0.2, 0.2), (0.35, 1.08, 0.94), (0.55, 0.97, 1.03), (0.7, 1, 1)])
    c.scale("sign", [(0, 0.3, 0.3), (0.5, 1.1, 1.1), (0.7, 1, 1)])
    hold_sign(c, d)

    def sign_loop(name, d, blinks=(), wag=False):
        c = rig.clip(name, d)
        hold_sign(c, d)
        c.move("hip", pairs(wave(d, -0.02, cycles=1, phase=math.pi / 2), lambda v: (0, v + 0.02)))
        c.rotate("tail", wave(d, 7, cycles=1))
        c.rotate("arm_back", pairs(wave(d, 8, cycles=1), lambda v: (v + 30,)))
        if wag:
            # the head wags from side to side, and the sign with it
            c.rotate("head", [(0, 0), (d / 8, 12), (3 * d / 8, -12), (5 * d / 8, 12), (7 * d / 8, -12), (d, 0)])
            c.move("head", [(0, 0, 0), (d / 8, 0.03, 0), (3 * d / 8, -0.03, 0), (5 * d / 8, 0.03, 0),
                            (7 * d / 8, -0.03, 0), (d, 0, 0)])
            c.rotate("sign", [(0, 0), (d / 4, 5), (3 * d / 4, -5), (d, 0)])
            face(c, None, "open")
        else:
            c.rotate("sign", wave(d, 4, cycles=1))
            c.rotate("head", wave(d, 3, cycles=1, phase=0.6))
        for t in blinks:
            c.show("eye", [(t, "eye_blink"), (t + 0.1, "eye")])
        return c

    sign_loop("xipaizi", 1.6)
    sign_loop("xipaizizayan", 1.6, blinks=(0.4, 1.0))
    sign_loop("yaotouhuangnao", 1.6, wag=True)
    sign_loop("yaotouhuangnaozayan", 1.6, blinks=(0.5, 1.1), wag=True)


def hold_sign(c, d):
    c.rotate("arm_front", [(0, 80), (d, 80)])
    c.rotate("arm_back", [(0, 30), (d, 30)])
    c.show("mouth", [(0, "smile")])


def cheer_clips(rig):
    clip_idle(rig, "idle", 1.5)
    clip_happy(rig, "kaixin", 1.6, hops=2)


def build(sheet):
    """The dinosaur rigs, by file name."""
    rigs = []
    r = dinosaur_rig("driver_dinosaur", sheet, sitting=True, scale=0.8)
    driver_clips(r)
    rigs.append(r)
    r = dinosaur_rig("result_dinosaur", sheet)
    result_clips(r)
    rigs.append(r)
    r = dinosaur_rig("title_dinosaur", sheet)
    title_clips(r)
    rigs.append(r)
    r = dinosaur_rig("map_dinosaur", sheet, scale=0.8)
    map_clips(r)
    rigs.append(r)
    r = dinosaur_rig("rate_dinosaur", sheet, with_sign=True)
    rate_clips(r)
    rigs.append(r)
    # The cheering dinosaur of the box levels: its object sits 2.25 units above
    # the grass there, so its feet hang that far below its origin.
    r = dinosaur_rig("cheer_dinosaur", sheet, scale=1.05, lift=-2.25)
    cheer_clips(r)
    rigs.append(r)
    return rigs
