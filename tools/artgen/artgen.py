#!/usr/bin/env python3
"""Placeholder art for the box level scenes.

Draws every sprite the box level names under content/Resources/Textures/BoxLevel/
with nothing but the standard library: shapes are signed distance functions
(anti-aliased by their distance to the edge), the digits come from a small
bitmap font drawn as thick round strokes, and the PNGs are written with zlib.
No clock, no randomness: the same bytes come out on every run.
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "Resources", "Textures", "BoxLevel")


# --------------------------------------------------------------------------
# PNG writing

def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _cost(row):
    # The usual heuristic: small signed bytes compress best.
    return sum(v if v < 128 else 256 - v for v in row)


def encode_png(w, h, rgba):
    stride = w * 4
    zero = bytes(stride)
    prev = zero
    out = bytearray()
    for y in range(h):
        row = bytes(rgba[y * stride:(y + 1) * stride])
        if row == prev and y > 0:
            out.append(2)
            out += zero
            prev = row
            continue
        left = bytes(4) + row[:-4]
        cands = [
            (0, row),
            (1, bytes((a - b) & 255 for a, b in zip(row, left))),
            (2, bytes((a - b) & 255 for a, b in zip(row, prev))),
            (3, bytes((a - ((b + c) >> 1)) & 255 for a, b, c in zip(row, left, prev))),
        ]
        if y > 0:
            upleft = bytes(4) + prev[:-4]
            cands.append((4, bytes((a - _paeth(b, c, d)) & 255
                                   for a, b, c, d in zip(row, left, prev, upleft))))
        best = min(cands, key=lambda c: (_cost(c[1]), c[0]))
        out.append(best[0])
        out += best[1]
        prev = row

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) +
            chunk(b"IDAT", zlib.compress(bytes(out), 9)) + chunk(b"IEND", b""))


# --------------------------------------------------------------------------
# Colours and shapes

def rgb(hexv, a=1.0):
    return ((hexv >> 16) & 255, (hexv >> 8) & 255, hexv & 255, a)


def mix(c1, c2, t):
    t = 0.0 if t < 0 else 1.0 if t > 1 else t
    return tuple(c1[i] + (c2[i] - c1[i]) * t for i in range(4))


def clamp01(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


class Shape:
    """A signed distance (negative inside, in pixels) with a bounding box."""

    def __init__(self, sdf, box):
        self.sdf = sdf
        self.box = box  # x0, y0, x1, y1

    def __or__(self, other):
        a, b = self.sdf, other.sdf
        return Shape(lambda x, y: min(a(x, y), b(x, y)),
                     (min(self.box[0], other.box[0]), min(self.box[1], other.box[1]),
                      max(self.box[2], other.box[2]), max(self.box[3], other.box[3])))

    def __and__(self, other):
        a, b = self.sdf, other.sdf
        return Shape(lambda x, y: max(a(x, y), b(x, y)),
                     (max(self.box[0], other.box[0]), max(self.box[1], other.box[1]),
                      min(self.box[2], other.box[2]), min(self.box[3], other.box[3])))

    def grow(self, r):
        f = self.sdf
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: f(x, y) - r, (x0 - r, y0 - r, x1 + r, y1 + r))


def union(shapes):
    out = shapes[0]
    for s in shapes[1:]:
        out = out | s
    return out


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def rrect(x0, y0, x1, y1, r):
    cx, cy, hw, hh = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
    r = min(r, hw, hh)

    def f(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return Shape(f, (x0, y0, x1, y1))


def ellipse(cx, cy, rx, ry, angle=0.0):
    ca, sa = math.cos(angle), math.sin(angle)

    def f(x, y):
        dx, dy = x - cx, y - cy
        u, v = dx * ca + dy * sa, -dx * sa + dy * ca
        k = math.hypot(u / rx, v / ry)
        if k < 1e-9:
            return -min(rx, ry)
        g = math.hypot(u / (rx * rx), v / (ry * ry)) / k
        return (k - 1.0) / g
    m = max(rx, ry)
    return Shape(f, (cx - m, cy - m, cx + m, cy + m))


def capsule(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy or 1e-9

    def f(x, y):
        t = clamp01(((x - ax) * dx + (y - ay) * dy) / ll)
        return math.hypot(x - ax - dx * t, y - ay - dy * t) - r
    return Shape(f, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def polygon(pts):
    n = len(pts)

    def f(x, y):
        d = float("inf")
        s = 1.0
        j = n - 1
        for i in range(n):
            xi, yi = pts[i]
            xj, yj = pts[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            t = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey))
            bx, by = wx - ex * t, wy - ey * t
            d = min(d, bx * bx + by * by)
            c1, c2, c3 = y >= yi, y < yj, ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                s = -s
            j = i
        return s * math.sqrt(d)
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape(f, (min(xs), min(ys), max(xs), max(ys)))


def halfplane_below(y0):
    """Everything under the row y0 (y grows downwards)."""
    return Shape(lambda x, y: y0 - y, (-1e6, y0, 1e6, 1e6))


def halfplane_above(y0):
    return Shape(lambda x, y: y - y0, (-1e6, -1e6, 1e6, y0))


# --------------------------------------------------------------------------
# Canvas

class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray(w * h * 4)

    def blend(self, x, y, c, cover):
        a = c[3] * cover
        if a <= 0.0:
            return
        p = self.px
        i = (y * self.w + x) * 4
        da = p[i + 3] / 255.0
        if a >= 1.0 or da == 0.0:
            if a >= 1.0:
                p[i], p[i + 1], p[i + 2], p[i + 3] = int(c[0] + .5), int(c[1] + .5), int(c[2] + .5), 255
                return
            if da == 0.0:
                p[i], p[i + 1], p[i + 2], p[i + 3] = int(c[0] + .5), int(c[1] + .5), int(c[2] + .5), int(a * 255 + .5)
                return
        k = da * (1.0 - a)
        oa = a + k
        p[i] = int((c[0] * a + p[i] * k) / oa + .5)
        p[i + 1] = int((c[1] * a + p[i + 1] * k) / oa + .5)
        p[i + 2] = int((c[2] * a + p[i + 2] * k) / oa + .5)
        p[i + 3] = int(oa * 255 + .5)

    def _range(self, box, pad):
        x0 = max(0, int(math.floor(box[0] - pad)))
        y0 = max(0, int(math.floor(box[1] - pad)))
        x1 = min(self.w, int(math.ceil(box[2] + pad)) + 1)
        y1 = min(self.h, int(math.ceil(box[3] + pad)) + 1)
        return x0, y0, x1, y1

    def draw(self, shape, fill, outline=None, width=0.0):
        """Fills a shape; with an outline, a soft band of `width` px around it."""
        pad = width + 2
        x0, y0, x1, y1 = self._range(shape.box, pad)
        f = shape.sdf
        fill_fn = fill if callable(fill) else None
        for y in range(y0, y1):
            py = y + 0.5
            for x in range(x0, x1):
                d = f(x + 0.5, py)
                if outline is not None:
                    co = clamp01(0.5 - (d - width))
                    if co > 0:
                        self.blend(x, y, outline, co)
                cf = clamp01(0.5 - d)
                if cf > 0:
                    self.blend(x, y, fill_fn(x + 0.5, py) if fill_fn else fill, cf)

    def soft(self, box, alpha_fn, colour):
        """Blends `colour` with the alpha `alpha_fn(x, y)` gives (0..1)."""
        x0, y0, x1, y1 = self._range(box, 1)
        for y in range(y0, y1):
            for x in range(x0, x1):
                a = alpha_fn(x + 0.5, y + 0.5)
                if a > 0:
                    self.blend(x, y, colour, a)

    def fill_rows(self, colour_of_row):
        for y in range(self.h):
            c = colour_of_row(y)
            px = bytes((int(c[0] + .5), int(c[1] + .5), int(c[2] + .5), int(c[3] * 255 + .5)))
            self.px[y * self.w * 4:(y + 1) * self.w * 4] = px * self.w

    def png(self):
        return encode_png(self.w, self.h, self.px)


def vgrad(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, (y - y0) / (y1 - y0))


# --------------------------------------------------------------------------
# Digits: a 5x7 bitmap font. Each lit cell is a disc; neighbouring cells are
# joined by round strokes (diagonals only where no corner cell already joins
# them), so the scaled digits come out thick and rounded.

FONT = {
    "0": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "1": ["..#..", ".##..", "#.#..", "..#..", "..#..", "..#..", "#####"],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": [".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "6": ["..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."],
}
STROKE = 0.62      # stroke radius, in cells
ADVANCE = 6.0      # cells from one digit's left column to the next one's
GLYPH_W = 4 + 2 * STROKE
GLYPH_H = 6 + 2 * STROKE


def _glyph_segments(ch):
    rows = FONT[ch]
    lit = {(c, r) for r in range(7) for c in range(5) if rows[r][c] == "#"}
    segs = []
    for (c, r) in sorted(lit):
        joined = False
        for dc, dr in ((1, 0), (0, 1)):
            if (c + dc, r + dr) in lit:
                segs.append((c, r, c + dc, r + dr))
                joined = True
        for dc in (1, -1):
            n = (c + dc, r + 1)
            if n in lit and (c + dc, r) not in lit and (c, r + 1) not in lit:
                segs.append((c, r, n[0], n[1]))
                joined = True
        if not joined:
            segs.append((c, r, c, r))
    return segs


def number_shape(text, cx, cy, height, max_width):
    """The digits of `text` centred on (cx, cy), as tall as `height` unless
    `max_width` asks for less."""
    width_cells = ADVANCE * (len(text) - 1) + GLYPH_W
    cell = min(height / GLYPH_H, max_width / width_cells)
    left = cx - width_cells * cell / 2 + STROKE * cell
    top = cy - GLYPH_H * cell / 2 + STROKE * cell
    r = STROKE * cell
    parts = []
    for i, ch in enumerate(text):
        ox = left + i * ADVANCE * cell
        for (c0, r0, c1, r1) in _glyph_segments(ch):
            parts.append(capsule(ox + c0 * cell, top + r0 * cell, ox + c1 * cell, top + r1 * cell, r))
    segs = [(p.sdf, p.box) for p in parts]
    box = (min(b[0] for _, b in segs), min(b[1] for _, b in segs),
           max(b[2] for _, b in segs), max(b[3] for _, b in segs))

    def f(x, y):
        best = float("inf")
        for sdf, b in segs:
            # A cheap box test before the distance: most strokes are far.
            ex = max(b[0] - x, x - b[2], 0.0)
            ey = max(b[1] - y, y - b[3], 0.0)
            # A stroke is never nearer than its box, nor deeper than its radius.
            if (max(ex, ey) if ex > 0 or ey > 0 else -r) >= best:
                continue
            d = sdf(x, y)
            if d < best:
                best = d
        return best
    return Shape(f, box)


def number_canvas(size_w, size_h, n, height, max_width, fill, outline, width):
    cv = Canvas(size_w, size_h)
    cv.draw(number_shape(str(n), size_w / 2, size_h / 2, height, max_width), fill, outline, width)
    return cv


# --------------------------------------------------------------------------
# The sprites

WHITE = rgb(0xFFFFFF)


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
        cv.draw(Shape(lambda x, y: max(frame.sdf(x, y), -hole.sdf(x, y)), frame.box), plank)
        # a thin dark edge just outside the hole, where the frame steps down
        cv.draw(Shape(lambda x, y: max(hole.sdf(x, y) - 1.5, -hole.sdf(x, y)), hole.grow(1.5).box), plank_edge)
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
    plate = rrect(1, 1, 159, 109, 20)
    ring = Shape(lambda x, y: max(plate.sdf(x, y), -(plate.sdf(x, y) + 5)), plate.box)
    cv.draw(ring, rgb(0xC98A10))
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


GROUNDS = {
    # body top, body bottom, top edge, top highlight, speck colours
    1: (0x62C04E, 0x3E9A38, 0x9BE277, 0xC6F29E, (0x4FA83F, 0x86D46A, 0xFFF07A)),
    2: (0xEBC677, 0xD4A653, 0xF7E0A4, 0xFFF3CF, (0xC99A4E, 0xF4D9A0, 0xB78A46)),
    3: (0xCFE6F6, 0xA9CDEB, 0xF4FAFF, 0xFFFFFF, (0xB7D6EF, 0xFFFFFF, 0x9CC3E6)),
    4: (0x3A8A42, 0x25652F, 0x5DAE55, 0x86CC72, (0x2E7336, 0x4C9C4B, 0x7A5A30)),
    5: (0x7A3528, 0x56221A, 0xA8503E, 0xC97258, (0x5E271D, 0xFF8A3D, 0xFFC247)),
    6: (0xF6A3CA, 0xE27FB1, 0xFFD3E8, 0xFFF0F7, (0x7FD6F5, 0xFFE066, 0x9EE59A)),
}


class Lcg:
    """A tiny fixed generator, so the speckles land the same every run."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def next(self):
        self.s = (self.s * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.s / 4294967296.0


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


def write_sprites(out, sprites, argv):
    """Writes each (name, make) of `sprites` as out/<name>.png; names on the
    command line (argv[1:]) redraw only those."""
    only = set(argv[1:])
    os.makedirs(out, exist_ok=True)
    for name, make in sprites:
        if only and name not in only:
            continue
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(make().png())
    return 0


def main(argv):
    return write_sprites(OUT, sprites(), argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
