"""What every art script draws with: colours, shapes, a canvas, the digits'
font, PNG files, sprite sheets and atlases.

Shapes are signed distance functions (negative inside, in pixels), which
the canvas anti-aliases by their distance to the edge; the digits come from
a small bitmap font drawn as thick round strokes, and the PNGs are written
with zlib. Nothing but the standard library, no clock and no randomness:
the same bytes come out on every run. Scripts import from here, never from
one another's helpers; they write under tools/outputs.py's root.
"""

import json
import math
import os
import struct
import sys
import zlib

from tools.outputs import RESOURCES

TEXTURES = os.path.join(RESOURCES, "Textures")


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

    def blit(self, src, ox, oy, tint=None):
        """Lays the canvas `src` over this one with its top-left pixel at
        (ox, oy), its colours multiplied by `tint` (0..1 per channel) when
        given."""
        tr, tg, tb = tint or (1.0, 1.0, 1.0)
        sp = src.px
        for y in range(src.h):
            dy = y + oy
            if dy < 0 or dy >= self.h:
                continue
            for x in range(src.w):
                dx = x + ox
                if dx < 0 or dx >= self.w:
                    continue
                i = (y * src.w + x) * 4
                a = sp[i + 3]
                if a:
                    self.blend(dx, dy, (sp[i] * tr, sp[i + 1] * tg, sp[i + 2] * tb, 1.0), a / 255.0)

    def png(self):
        return encode_png(self.w, self.h, self.px)


def vgrad(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, (y - y0) / (y1 - y0))


# --------------------------------------------------------------------------
# The font: the digits (and the letters of the game's name) on a 5x7 grid.
# Each lit cell is a disc; neighbouring cells are joined by round strokes
# (diagonals only where no corner cell already joins them), so the scaled
# digits come out thick and rounded.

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
    # the letters and signs of the game's name, for its logo
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "I": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    "N": ["#...#", "##..#", "##..#", "#.#.#", "#..##", "#..##", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "+": [".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."],
    "=": [".....", ".....", "#####", ".....", "#####", ".....", "....."],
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
    return union_fast(parts, depth=r)


def number_canvas(size_w, size_h, n, height, max_width, fill, outline, width):
    cv = Canvas(size_w, size_h)
    cv.draw(number_shape(str(n), size_w / 2, size_h / 2, height, max_width), fill, outline, width)
    return cv


WHITE = rgb(0xFFFFFF)


def flat(w, h, colour):
    """A canvas of one colour (a square the game tints or stretches)."""
    cv = Canvas(w, h)
    cv.fill_rows(lambda y: colour)
    return cv


def shade(main, k):
    """A colour darker (k < 0) or lighter (k > 0) by a fraction."""
    if k >= 0:
        return mix(main, rgb(0xFFFFFF), k)
    return mix(main, rgb(0x000000), -k)


class Lcg:
    """A tiny fixed generator, so that scattered things land the same every run."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def next(self):
        self.s = (self.s * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.s / 4294967296.0


# --------------------------------------------------------------------------
# Shapes built from shapes

def minus(a, b):
    """The part of `a` outside `b`."""
    fa, fb = a.sdf, b.sdf
    return Shape(lambda x, y: max(fa(x, y), -fb(x, y)), a.box)


def ring(shape, width):
    """The band `width` px wide just inside a shape's edge."""
    f = shape.sdf
    return Shape(lambda x, y: max(f(x, y), -(f(x, y) + width)), shape.box)


def star(cx, cy, r_out, r_in, points=5, turn=-math.pi / 2):
    """A star of `points` tips, the first one at the angle `turn` (up)."""
    pts = []
    for i in range(points * 2):
        a = turn + i * math.pi / points
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def union_fast(shapes, depth=None):
    """The union of many shapes, quick where most of them are far: a shape
    whose box lies farther than the nearest one found so far is skipped.
    With `depth` (how far inside any of the shapes a point can lie: a
    stroke's radius) it is the exact union; without, a point inside one of
    the boxes stops looking once it is inside a shape."""
    parts = [(s.sdf, s.box) for s in shapes]
    box = (min(b[0] for _, b in parts), min(b[1] for _, b in parts),
           max(b[2] for _, b in parts), max(b[3] for _, b in parts))
    exact = depth is not None

    def f(x, y):
        best = float("inf")
        for sdf, b in parts:
            ex = max(b[0] - x, x - b[2], 0.0)
            ey = max(b[1] - y, y - b[3], 0.0)
            if exact:
                # A shape is never nearer than its box, nor deeper than `depth`.
                near = max(ex, ey) if ex > 0 or ey > 0 else -depth
            else:
                near = math.hypot(ex, ey)
            if near >= best:
                continue
            d = sdf(x, y)
            if d < best:
                best = d
        return best
    return Shape(f, box)


def stroke(points, r):
    """A thick line through points, as round-capped segments."""
    segs = [capsule(points[i][0], points[i][1], points[i + 1][0], points[i + 1][1], r)
            for i in range(len(points) - 1)]
    return union_fast(segs)


def arc_points(cx, cy, rx, ry, a0, a1, n=12):
    """n + 1 points along an elliptic arc from the angle a0 to a1."""
    return [(cx + rx * math.cos(a0 + (a1 - a0) * i / n), cy + ry * math.sin(a0 + (a1 - a0) * i / n))
            for i in range(n + 1)]


def arc_stroke(cx, cy, r, a0, a1, width, n=14):
    """A round stroke `width` px thick along a circle's arc."""
    pts = arc_points(cx, cy, r, r, a0, a1, n)
    return union([capsule(pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1], width) for i in range(n)])


def blob(cx, cy, rx, ry, bumps, pad=0.0):
    """A rounded outline: an ellipse whose radius wobbles with the angle
    (sums of (amplitude, frequency, phase)). The distance is approximate,
    close to true near the edge, which is all the anti-aliasing and bands
    along the edge need."""
    rm = (rx + ry) / 2.0

    def f(x, y):
        u, v = (x - cx) / rx, (y - cy) / ry
        k = math.hypot(u, v)
        a = math.atan2(v, u)
        w = 1.0 + sum(amp * math.sin(freq * a + ph) for amp, freq, ph in bumps)
        return (k - w) * rm - pad
    m = max(rx, ry) * 1.2 + pad
    return Shape(f, (cx - m, cy - m, cx + m, cy + m))


# --------------------------------------------------------------------------
# Files: PNGs, sprites by name, sprite sheets and atlases

def num(v):
    """A number as the data files store it: 4 decimals, no negative zero."""
    r = round(float(v), 4)
    if r == 0:
        return 0
    return int(r) if r == int(r) and abs(r) < 1e9 else r


def write_png(path, picture):
    """Writes a canvas (or the PNG bytes of one, to write it under two names)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(picture if isinstance(picture, bytes) else picture.png())


def pick(sprites, argv):
    """The (name, make) pairs of `sprites` (pairs or a dict) that a script's
    arguments ask for: the sprites named, or all of them; with `--part K/N`
    only every N-th of those from the K-th on (1 to N), so that a slow
    script can be run as N processes at once. A name that is not one of the
    sprites ends the script (exit 2)."""
    table = dict(sprites.items() if isinstance(sprites, dict) else sprites)
    names, part, n = [], 1, 1
    args = iter(argv)
    for a in args:
        if a != "--part":
            names.append(a)
            continue
        share = next(args, "").split("/")
        if len(share) != 2 or not all(v.isdigit() for v in share) or not 1 <= int(share[0]) <= int(share[1]):
            print("--part wants K/N with 1 <= K <= N", file=sys.stderr)
            raise SystemExit(2)
        part, n = int(share[0]), int(share[1])
    unknown = [name for name in names if name not in table]
    if unknown:
        print("no sprite named %s (the sprites: %s)" % (", ".join(unknown), " ".join(table)), file=sys.stderr)
        raise SystemExit(2)
    chosen = [(name, make) for name, make in table.items() if not names or name in names]
    return chosen[part - 1::n]


def write_sprites(folder, sprites, argv=()):
    """Writes the sprites of `sprites` that `argv` asks for (see pick) as
    folder/<name>.png. Returns 0, the script's exit code."""
    for name, make in pick(sprites, argv):
        write_png(os.path.join(folder, name + ".png"), make())
    return 0


def write_atlas(folder, name, canvas, sprites, ppu):
    """An atlas: its texture folder/<name>.png and folder/<name>.atlas.json
    that places each sprite on it ({"x", "y", "w", "h", "pivot"})."""
    write_png(os.path.join(folder, name + ".png"), canvas)
    doc = {"texture": name + ".png", "pixelsPerUnit": ppu, "sprites": sprites}
    with open(os.path.join(folder, name + ".atlas.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=1) + "\n")


class Sheet:
    """The sprites of one atlas, packed in shelves when written."""

    def __init__(self, name, ppu=100):
        self.name = name
        self.ppu = ppu
        self.sprites = []  # (name, canvas, pivot from the bottom-left as fractions)
        self.by_name = {}

    def add(self, name, canvas, pivot=(0.5, 0.5)):
        if name in self.by_name:
            raise ValueError("sprite %s drawn twice" % name)
        self.by_name[name] = (canvas, pivot)
        self.sprites.append((name, canvas, pivot))

    def size_of(self, name):
        """A sprite's size in world units and its pivot."""
        cv, pivot = self.by_name[name]
        return cv.w / self.ppu, cv.h / self.ppu, pivot

    def write(self, folder):
        width = 2048
        pad = 2
        order = sorted(self.sprites, key=lambda s: (-s[1].h, s[0]))
        x = y = shelf = 0
        places = {}
        for name, cv, pivot in order:
            if x + cv.w + pad > width:
                x, y, shelf = 0, y + shelf + pad, 0
            places[name] = (x, y)
            x += cv.w + pad
            shelf = max(shelf, cv.h)
        height = y + shelf
        height = (height + 3) // 4 * 4
        page = Canvas(width, height)
        for name, cv, pivot in order:
            ox, oy = places[name]
            for row in range(cv.h):
                src = cv.px[row * cv.w * 4:(row + 1) * cv.w * 4]
                at = ((oy + row) * width + ox) * 4
                page.px[at:at + len(src)] = src
        sprites = {}
        for name, cv, pivot in self.sprites:
            ox, oy = places[name]
            sprites[name] = {"x": ox, "y": oy, "w": cv.w, "h": cv.h, "pivot": [num(pivot[0]), num(pivot[1])]}
        write_atlas(folder, self.name, page, sprites, self.ppu)
        return width, height
