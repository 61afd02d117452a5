#!/usr/bin/env python3
"""Art of the front screens: the maker's emblem and name of the brand splash, the
game's logo (the logo screen and the title's sign), the title's grassy hill,
start button and subtitle ribbon, the loading dots, the privacy button and
its policy panel, the rate-us panel with its store badges and rate button,
and the corner piece. Drawn with the shapes of artkit.py into
content/Resources/Textures/Front/ (100 pixels a unit); the same bytes come
out on every run. Texts that change with the language are not drawn here:
the scenes write them with the engine's fonts.

Run from the repository root:  python3 -m tools.artgen.frontart [NAME...]
"""

import math
import os
import sys

from tools.artgen.artkit import (TEXTURES, WHITE, Canvas, capsule, circle, ellipse, number_shape, polygon,
                                 rgb, rrect, star, vgrad, write_sprites)

OUT = os.path.join(TEXTURES, "Front")

# The letters of the game's name are the digits' font's (artkit.FONT).
LETTER_COLOURS = [0xFF5A4E, 0xFFB020, 0x3FC25A, 0x2FA8F0, 0xA469F0, 0xFF7AB8, 0xFFB020, 0x3FC25A]


def brand_emblem():
    """The maker's emblem: a bright idea (a bulb) written with a quill, a drop
    of water beside it, in a round badge."""
    s = 440
    cv = Canvas(s, s)
    c = s / 2
    cv.draw(circle(c, c + 8, 206), rgb(0x000000, 0.15))                             # shadow
    cv.draw(circle(c, c, 206), vgrad(rgb(0x3B4BB8), rgb(0x22307E), 0, s), rgb(0xFFFFFF), 6.0)
    cv.draw(circle(c, c, 178), rgb(0xFFFFFF, 0.08))
    # Rays of the idea.
    for i in range(9):
        a = math.pi + i * math.pi / 8
        cv.draw(capsule(c + 112 * math.cos(a), 190 + 112 * math.sin(a), c + 146 * math.cos(a),
                        190 + 146 * math.sin(a), 7), rgb(0xFFE066))
    # The bulb.
    cv.draw(circle(c, 190, 84), vgrad(rgb(0xFFF6C2), rgb(0xFFD23F), 106, 274), rgb(0xE09A00), 5.0)
    cv.draw(ellipse(c - 30, 160, 22, 34, -0.5), rgb(0xFFFFFF, 0.7))
    cv.draw(rrect(c - 46, 262, c + 46, 312, 12), vgrad(rgb(0xD8DDE8), rgb(0x9AA3B5), 262, 312), rgb(0x5E6678), 4.0)
    for y in (278, 296):
        cv.draw(capsule(c - 40, y, c + 40, y, 3), rgb(0x5E6678))
    cv.draw(rrect(c - 26, 312, c + 26, 332, 9), rgb(0x5E6678))
    # The quill across the bulb, nib down to the right.
    quill = polygon([(118, 96), (168, 112), (262, 250), (292, 318), (246, 262), (140, 150)])
    cv.draw(quill, vgrad(rgb(0xFFFFFF), rgb(0xDCE6FF), 96, 318), rgb(0x22307E), 4.0)
    cv.draw(capsule(126, 104, 290, 314, 3), rgb(0x8EA0D8))
    cv.draw(polygon([(280, 300), (304, 344), (290, 306)]), rgb(0x22307E))
    # The drop of water.
    drop = polygon([(330, 120), (312, 156), (348, 156)]) | circle(330, 166, 20)
    cv.draw(drop, vgrad(rgb(0x9FE3FF), rgb(0x2FA8F0), 120, 186), rgb(0xFFFFFF), 3.0)
    return cv


def brand_name():
    """The maker's name under its emblem, drawn rather than written: the splash
    is the first screen, and it shows before any font is loaded."""
    w, h = 620, 130
    cv = Canvas(w, h)
    name = number_shape("QUILLANT", w / 2, h / 2, 96, 590)
    cv.draw(name, rgb(0x22307E))
    return cv


def game_logo():
    """The game's name on a sign, with a dinosaur peeking over its top."""
    w, h = 900, 380
    cv = Canvas(w, h)
    # The dinosaur behind the sign: head, eye, back spikes.
    for i, (x, y) in enumerate(((560, 96), (610, 78), (660, 76), (708, 90))):
        cv.draw(polygon([(x - 24, y + 26), (x, y - 26), (x + 24, y + 26)]), rgb(0xFF9B3D), rgb(0xB65E12), 3.0)
    cv.draw(ellipse(690, 118, 150, 62), rgb(0x58C84A), rgb(0x2C7A22), 4.0)
    cv.draw(ellipse(820, 96, 62, 48, 0.25), rgb(0x58C84A), rgb(0x2C7A22), 4.0)                 # head
    cv.draw(circle(832, 80, 15), WHITE, rgb(0x2C7A22), 2.5)
    cv.draw(circle(836, 82, 7), rgb(0x1F2A36))
    cv.draw(capsule(840, 116, 868, 108, 3), rgb(0x2C7A22))
    # The sign.
    cv.draw(rrect(18, 120, w - 18, h - 10, 54), rgb(0x000000, 0.16))
    cv.draw(rrect(18, 108, w - 18, h - 22, 54), vgrad(rgb(0xFFFBEA), rgb(0xFFE3A1), 108, h - 22),
            rgb(0xC8761E), 10.0)
    cv.draw(capsule(90, 134, w - 90, 134, 6), rgb(0xFFFFFF, 0.7))
    for x in (66, w - 66):
        cv.draw(circle(x, 160, 11), rgb(0xC8761E))
    # The name, one colour a letter, with a dark rim.
    word_y = 228
    for word, cx, first in (("DINO", 262, 0), ("MATH", 632, 4)):
        for i, ch in enumerate(word):
            x = cx + (i - 1.5) * 86
            glyph = number_shape(ch, x, word_y, 128, 80)
            cv.draw(glyph.grow(6), rgb(0x3A2414))
            cv.draw(glyph, rgb(LETTER_COLOURS[first + i]))
    # A sum under the name.
    sum_shape = number_shape("1+2=3", w / 2, 318, 40, 220)
    cv.draw(sum_shape.grow(3), rgb(0x3A2414))
    cv.draw(sum_shape, WHITE)
    return cv


def hill():
    """The grassy hill the title's dinosaurs stand on: a wide strip whose
    top edge is the grass line (the sprite's top 20 px are the tufts)."""
    w, h = 1600, 220
    cv = Canvas(w, h)
    ground = polygon([(0, 40), (w, 40), (w, h), (0, h)])
    cv.draw(ground, vgrad(rgb(0x8ED65A), rgb(0x5FAE3A), 40, h))
    for i in range(0, w, 40):
        cv.draw(circle(i + 20, 40, 24), rgb(0x8ED65A))
    cv.draw(polygon([(0, 130), (w, 110), (w, h), (0, h)]), vgrad(rgb(0xD9A766), rgb(0xB98445), 110, h))
    for i in range(0, w, 160):
        cv.draw(ellipse(i + 60, 170, 18, 10), rgb(0x9C6B33))
        cv.draw(ellipse(i + 130, 196, 12, 7), rgb(0x9C6B33))
    for i in range(0, w, 90):
        cv.draw(capsule(i + 30, 34, i + 26, 14, 4), rgb(0x6CBF45))
        cv.draw(capsule(i + 40, 34, i + 46, 10, 4), rgb(0x6CBF45))
    return cv


def start_button():
    """A big round-cornered green button with a white play arrow."""
    w, h = 460, 230
    cv = Canvas(w, h)
    cv.draw(rrect(8, 24, w - 8, h - 4, 90), rgb(0x1F7A2E))                            # lower edge
    cv.draw(rrect(8, 8, w - 8, h - 20, 90), vgrad(rgb(0x86EC6A), rgb(0x34B548), 8, h - 20),
            rgb(0x1F7A2E), 6.0)
    cv.draw(capsule(80, 34, w - 80, 34, 9), rgb(0xFFFFFF, 0.45))
    arrow = polygon([(190, 54), (190, 170), (296, 112)])
    cv.draw(arrow.grow(12), rgb(0x1F7A2E))
    cv.draw(arrow.grow(6), WHITE)
    return cv


def ribbon():
    """The subtitle's ribbon: a light banner with folded ends."""
    w, h = 1200, 150
    cv = Canvas(w, h)
    for edge, inner, notch in ((0, 120, 50), (w, w - 120, w - 50)):
        end = polygon([(edge, 40), (inner, 40), (inner, 138), (edge, 138), (notch, 89)])
        cv.draw(end, rgb(0xF28B3C), rgb(0xB85A1A), 3.0)
    cv.draw(rrect(70, 14, w - 70, 126, 26), vgrad(rgb(0xFFFDF4), rgb(0xFFEBC2), 14, 126), rgb(0xE08A2E), 6.0)
    return cv


def dot(colour):
    cv = Canvas(64, 64)
    cv.draw(circle(32, 32, 28), rgb(colour), rgb(0xFFFFFF), 3.0)
    cv.draw(circle(24, 22, 8), rgb(0xFFFFFF, 0.6))
    return cv


def pill(face, edge, dark, w=240, h=90):
    cv = Canvas(w, h)
    r = h / 2 - 6
    cv.draw(rrect(4, 10, w - 4, h - 2, r), rgb(dark))
    cv.draw(rrect(4, 4, w - 4, h - 8, r), vgrad(rgb(face), rgb(edge), 4, h - 8), rgb(dark), 3.0)
    cv.draw(capsule(34, 16, w - 34, 16, 4), rgb(0xFFFFFF, 0.45))
    return cv


def privacy_button():
    """A light pill with a shield at its left; the label is written over it."""
    cv = pill(0xEAF4FF, 0xC2DDF6, 0x4A79A8, 280, 88)
    shield = polygon([(30, 22), (54, 14), (78, 22), (76, 50), (54, 72), (32, 50)])
    cv.draw(shield, vgrad(rgb(0x6FC3FF), rgb(0x2F7FD0), 14, 72), rgb(0x1E4F86), 3.0)
    cv.draw(capsule(44, 42, 52, 52, 4), WHITE)
    cv.draw(capsule(52, 52, 66, 32, 4), WHITE)
    return cv


def panel(w, h, face=0xFFFBEF, face2=0xFFE9B8, rim=0xD98A2B):
    cv = Canvas(w, h)
    cv.draw(rrect(6, 14, w - 6, h - 2, 48), rgb(0x000000, 0.18))
    cv.draw(rrect(6, 6, w - 6, h - 10, 48), rgb(rim))
    cv.draw(rrect(18, 18, w - 18, h - 22, 38), vgrad(rgb(face), rgb(face2), 18, h - 22))
    cv.draw(capsule(80, 34, w - 80, 34, 6), rgb(0xFFFFFF, 0.7))
    return cv


def privacy_panel():
    return panel(1000, 600, 0xFFFFFF, 0xEEF5FF, 0x4A79A8)


def close_button():
    cv = Canvas(110, 110)
    cv.draw(circle(55, 59, 50), rgb(0xA32A22))
    cv.draw(circle(55, 53, 50), vgrad(rgb(0xFF8A7A), rgb(0xE5483C), 3, 103), rgb(0xA32A22), 3.0)
    for a, b in (((34, 32), (76, 74)), ((76, 32), (34, 74))):
        cv.draw(capsule(a[0], a[1], b[0], b[1], 9), WHITE)
    return cv


def rateus_panel():
    cv = panel(820, 560)
    for i in range(5):
        cv.draw(star(250 + i * 80, 92, 34, 15), rgb(0xFFC928), rgb(0xD98A00), 3.0)
    return cv


def rate_button():
    cv = pill(0xFFE066, 0xFFB020, 0xB86E00, 320, 110)
    # Stars at the left; the word "rate" in the player's language goes at the right.
    for i in range(3):
        cv.draw(star(52 + i * 36, 52, 15, 7), WHITE, rgb(0xB86E00), 2.0)
    return cv


def store_badge(face, edge, dark):
    """A shopping bag with a star: the store of the build, by colour."""
    cv = Canvas(160, 160)
    cv.draw(capsule(56, 56, 56, 36, 7) | capsule(104, 56, 104, 36, 7) | capsule(56, 30, 104, 30, 7), rgb(dark))
    cv.draw(rrect(20, 50, 140, 150, 22), vgrad(rgb(face), rgb(edge), 50, 150), rgb(dark), 4.0)
    cv.draw(star(80, 102, 30, 13), WHITE)
    return cv


def corner_piece():
    """A round sign with an arrow that points on along the road."""
    cv = Canvas(180, 180)
    cv.draw(circle(90, 96, 80), rgb(0x1E4F86))
    cv.draw(circle(90, 88, 80), vgrad(rgb(0x7FD0FF), rgb(0x2F8FE0), 8, 168), rgb(0x1E4F86), 4.0)
    arrow = polygon([(44, 72), (100, 72), (100, 44), (146, 88), (100, 132), (100, 104), (44, 104)])
    cv.draw(arrow.grow(5), rgb(0x1E4F86))
    cv.draw(arrow, WHITE)
    return cv


SPRITES = {
    "brand_emblem": brand_emblem,
    "brand_name": brand_name,
    "game_logo": game_logo,
    "hill": hill,
    "start_button": start_button,
    "ribbon": ribbon,
    "dot_red": lambda: dot(0xFF5A4E),
    "dot_yellow": lambda: dot(0xFFB020),
    "dot_green": lambda: dot(0x3FC25A),
    "privacy_button": privacy_button,
    "privacy_panel": privacy_panel,
    "close_button": close_button,
    "rateus_panel": rateus_panel,
    "rate_button": rate_button,
    "badge_1": lambda: store_badge(0x7FE276, 0x34B548, 0x1F7A2E),
    "badge_2": lambda: store_badge(0xFFC36A, 0xF28B1C, 0xA85A0A),
    "badge_3": lambda: store_badge(0xFF8A7A, 0xE5483C, 0xA32A22),
    "corner_piece": corner_piece,
}


if __name__ == "__main__":
    sys.exit(write_sprites(OUT, SPRITES, sys.argv[1:]))
