#!/usr/bin/env python3
"""Art of the more-apps page and a sample advert server.

Into content/Resources/Ad/ it draws the page's own pieces: the white square
that the feed's colour tints, the close button, the divider between
entries, the placeholder an entry shows while its picture loads and the
loading mark. Into tests/fixtures/adverts/ad/ it writes a sample feed
("AdConfig.json") of four made-up apps and their pictures under "Texture/":
each app's more-apps button picture (".png", shown at half its size) and its
list picture (".jpg"; the files hold PNG data, which the game's decoder reads
by content, since the standard library writes no JPEG). The tests serve that
folder from a local HTTP server, and so can a developer:

    python3 -m http.server --bind 127.0.0.1 --directory tests/fixtures/adverts 8765
    ./build/release/dinomath --scene moreappsdemo --ad-server http://127.0.0.1:8765/ad/

Drawn with the shapes of artkit.py; the same bytes come out on every run.
Run from the repository root:  python3 -m tools.artgen.advertart
"""

import json
import math
import os
import sys

from tools.artgen.artkit import (WHITE, Canvas, capsule, circle, ellipse, flat, polygon, rgb, rrect, vgrad,
                                 write_png, write_sprites)
from tools.outputs import RESOURCES, output

PAGE = os.path.join(RESOURCES, "Ad")
SERVER = output("tests", "fixtures", "adverts", "ad")


def close():
    cv = Canvas(120, 120)
    cv.draw(circle(60, 64, 54), rgb(0xA32A22))
    cv.draw(circle(60, 58, 54), vgrad(rgb(0xFF8A7A), rgb(0xE5483C), 4, 112), rgb(0xA32A22), 4.0)
    cross = [capsule(38, 36, 82, 80, 9), capsule(82, 36, 38, 80, 9)]
    for s in cross:
        cv.draw(s.grow(5), rgb(0xA32A22))
    for s in cross:
        cv.draw(s, WHITE)
    return cv


def divider():
    cv = Canvas(900, 14)
    cv.draw(capsule(8, 7, 892, 7, 4), rgb(0xFFFFFF, 0.85))
    for x in range(60, 900, 120):
        cv.draw(circle(x, 7, 5.5), rgb(0xFFC928))
    return cv


def placeholder():
    cv = Canvas(240, 120)
    cv.draw(rrect(2, 2, 238, 118, 22), rgb(0xFFFFFF, 0.75), rgb(0xD9C7A0), 3.0)
    return cv


def loading():
    cv = Canvas(100, 100)
    for i in range(8):
        a = i * math.pi / 4
        cv.draw(circle(50 + 34 * math.cos(a), 50 + 34 * math.sin(a), 6 + i), rgb(0x3A8DF0, 0.3 + 0.09 * i))
    return cv


# --------------------------------------------------------------------------
# The made-up apps of the sample feed.

APPS = [
    # id, name, theme colours (top, bottom), motif
    (201, "DinoColours", (0xFF9BC8, 0xD9558F), "colours"),
    (202, "DinoShapes", (0x8ED4F6, 0x3A8DF0), "shapes"),
    (203, "DinoMusic", (0xFFE27A, 0xF0A020), "music"),
    (204, "DinoGarden", (0xA6E58F, 0x3FA34D), "garden"),
]


def dino_head(cv, x, y, s, colour):
    """A friendly dinosaur peeking in: head, eye, smile and three back spikes."""
    for k in range(3):
        cv.draw(polygon([(x - 30 * s + k * 26 * s, y - 34 * s), (x - 18 * s + k * 26 * s, y - 62 * s),
                         (x - 6 * s + k * 26 * s, y - 34 * s)]), rgb(0xFFB347), rgb(0xC97A1E), 2.0)
    cv.draw(ellipse(x, y, 56 * s, 40 * s), rgb(colour), rgb(0x2E7D32), 3.0)
    cv.draw(circle(x + 16 * s, y - 10 * s, 9 * s), WHITE, rgb(0x1E2B3A), 2.0)
    cv.draw(circle(x + 19 * s, y - 10 * s, 4 * s), rgb(0x1E2B3A))
    cv.draw(capsule(x + 14 * s, y + 16 * s, x + 40 * s, y + 10 * s, 3 * s), rgb(0x1E2B3A))


def motif(cv, kind, cx, cy, s):
    if kind == "colours":
        cv.draw(ellipse(cx, cy, 70 * s, 52 * s), rgb(0xF7E3C0), rgb(0x8A5A2B), 3.0)
        for i, c in enumerate((0xF0453A, 0x3A8DF0, 0xFFD23F, 0x38B44A)):
            a = -2.4 + i * 0.75
            cv.draw(circle(cx + 42 * s * math.cos(a), cy + 30 * s * math.sin(a), 11 * s), rgb(c))
        cv.draw(capsule(cx + 20 * s, cy + 20 * s, cx + 70 * s, cy + 60 * s, 7 * s), rgb(0x8A5A2B))
    elif kind == "shapes":
        cv.draw(polygon([(cx - 70 * s, cy + 40 * s), (cx - 30 * s, cy - 40 * s), (cx + 10 * s, cy + 40 * s)]),
                rgb(0xFFD23F), rgb(0xC98A10), 3.0)
        cv.draw(circle(cx + 40 * s, cy - 10 * s, 30 * s), rgb(0xF0453A), rgb(0xA8231C), 3.0)
        cv.draw(rrect(cx + 10 * s, cy + 14 * s, cx + 64 * s, cy + 58 * s, 6 * s), rgb(0x38B44A), rgb(0x1F7A2E), 3.0)
    elif kind == "music":
        for dx, dy in ((-40, 20), (20, 0)):
            cv.draw(ellipse(cx + dx * s, cy + dy * s + 30 * s, 18 * s, 13 * s, -0.4), rgb(0x1E2B3A))
            cv.draw(capsule(cx + dx * s + 15 * s, cy + dy * s + 28 * s, cx + dx * s + 15 * s, cy + dy * s - 40 * s,
                            4 * s), rgb(0x1E2B3A))
        cv.draw(capsule(cx - 25 * s, cy - 20 * s, cx + 35 * s, cy - 40 * s, 7 * s), rgb(0x1E2B3A))
    else:  # garden
        cv.draw(capsule(cx, cy + 60 * s, cx, cy - 10 * s, 5 * s), rgb(0x2E7D32))
        cv.draw(ellipse(cx + 22 * s, cy + 30 * s, 22 * s, 9 * s, -0.5), rgb(0x53BF4F))
        for i in range(6):
            a = i * math.pi / 3
            cv.draw(circle(cx + 24 * s * math.cos(a), cy - 20 * s + 24 * s * math.sin(a), 16 * s), rgb(0xFF9BC8),
                    rgb(0xD9558F), 2.0)
        cv.draw(circle(cx, cy - 20 * s, 14 * s), rgb(0xFFE04A), rgb(0xC98A10), 2.0)


def button_picture(app):
    _, _, (top, bottom), kind = app
    w, h = 300, 240
    cv = Canvas(w, h)
    cv.draw(rrect(6, 14, w - 6, h - 2, 40), rgb(0x000000, 0.2))
    cv.draw(rrect(6, 6, w - 6, h - 10, 40), vgrad(rgb(top), rgb(bottom), 6, h - 10), rgb(0xFFFFFF), 6.0)
    motif(cv, kind, 190, 110, 1.1)
    dino_head(cv, 82, 150, 0.9, 0x7ED957)
    return cv


def big_picture(app):
    _, _, (top, bottom), kind = app
    w, h = 960, 300
    cv = Canvas(w, h)
    cv.draw(rrect(0, 0, w, h, 36), vgrad(rgb(top), rgb(bottom), 0, h), rgb(0xFFFFFF), 6.0)
    cv.draw(ellipse(w / 2, h + 40, w * 0.6, 120), rgb(0xFFFFFF, 0.25))
    for i, x in enumerate((330, 560, 790)):
        motif(cv, kind, x, 140 + (i % 2) * 20, 1.3)
    dino_head(cv, 150, 180, 1.7, 0x7ED957)
    return cv


def feed():
    items = []
    for (app_id, name, _, kind) in APPS:
        items.append({
            "AppID": app_id, "Name": name, "SortID": app_id - 200, "RandomAd": True, "IcoName": kind + "_icon",
            "AppleAdd": "https://store.dinomath.example/apple/%d" % app_id,
            "GoogleAdd": "https://store.dinomath.example/google/%d" % app_id,
            "AmazonAdd": "https://store.dinomath.example/amazon/%d" % app_id,
            "HuaWeiAdd": "https://store.dinomath.example/huawei/%d" % app_id,
            "OthersAdd": "",
            "TitleButtonTexNameEn": kind + "_button_en", "TitleButtonTexNameCn": kind + "_button_cn",
            "BigAdTexNameEn": kind + "_big_en", "BigAdTexNameCn": kind + "_big_cn",
            "BigAdTexHeightEn": 300, "BigAdTexHeightCn": 300,
        })
    ids = [a[0] for a in APPS]
    return {
        "Type": 0, "BGColor": {"r": 255, "g": 236, "b": 180, "a": 0},
        "AppMaxNum": 3, "GoogleMaxNum": 3, "AmazonMaxNum": 3, "HuaWeiMaxNum": 3, "OthersMaxNum": 0,
        "GoogleList": [202, 201, 203, 204], "AppleList": ids, "AmazonList": ids, "HuaWeiList": ids, "OthersList": [],
        "ADItemMessages": items,
    }


def main():
    write_sprites(PAGE, {"white": lambda: flat(4, 4, WHITE), "close": close, "divider": divider,
                         "placeholder": placeholder, "loading": loading})
    textures = os.path.join(SERVER, "Texture")
    for app in APPS:
        kind = app[3]
        button = button_picture(app).png()
        big = big_picture(app).png()
        for lang in ("en", "cn"):
            write_png(os.path.join(textures, "%s_button_%s.png" % (kind, lang)), button)
            write_png(os.path.join(textures, "%s_big_%s.jpg" % (kind, lang)), big)
    with open(os.path.join(SERVER, "AdConfig.json"), "w", encoding="utf-8") as f:
        json.dump(feed(), f, indent=1)
        f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
