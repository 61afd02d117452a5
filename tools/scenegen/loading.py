#!/usr/bin/env python3
"""Writes the loading screen "Loading" into content/Scenes/: the scene that
shows while the next one loads. The green dinosaur drives its red buggy
along a road, its wheels turning and the car bobbing, the road's dashes and
the hills running past, and three dots bounce over it; every movement
loops, so the screen is alive for as long as the load takes. No words: the
children cannot read yet, and the first text of a run would load the fonts.

The camera's height is fixed (10 units); the sky, the hills and the road
reach past the widest screen (20:9 shows 22.3 units), the car and the dots
stay in the middle of the narrowest (4:3 shows 13.3).

Run from the repository root:  python3 -m tools.scenegen.loading
Art: python3 -m tools.artgen.loadingart
"""
from tools.artgen.loadingart import (CAR_BOX, CLOUD_SIZE, DASH_SIZE, HILLS_SIZE, ROAD_HEIGHT, WHEEL_RADIUS,
                                     WHEELS)
from tools.scenegen.scenekit import camera, hexc, obj, sprite, write_scene

L = "Textures/Loading/"
F = "Textures/Front/"

HALF_HEIGHT = 5.0
HALF_WIDTH = 12.5            # past half of the widest screen, 11.1 units
ROAD_TOP = -1.9              # the verge's top edge
DASH_Y = -4.05
DASH_PITCH = 2.2
CAR_SCALE = 1.25             # the car picture is in car units; 5.5 units wide on screen
CAR_AT = [0.4, -3.45]        # the car's origin: on the tarmac, under its middle
DOTS_Y = 2.7

# UITweener styles and methods.
LOOP, PING_PONG = 1, 2
LINEAR, EASE_OUT, EASE_IN_OUT = 0, 2, 3


def mover(start, end, seconds, style=LOOP, method=LINEAR, delay=0.0):
    t = {"type": "TweenPosition", "from": start, "to": end, "duration": seconds, "style": style, "method": method}
    if delay:
        t["delay"] = delay
    return t


def hills():
    # Three tiles side by side run left by one tile and start again: the
    # tiles' ends meet, so the jump back does not show.
    w, h = HILLS_SIZE
    y = ROAD_TOP + h / 2 - 0.15
    tiles = [obj("Tile_%d" % (i + 1), [(i - 1) * w, 0, 0], [sprite(L + "hills", -80, [w + 0.02, h])])
             for i in range(3)]
    return obj("Hills", [0, y, 0], [mover([0, y, 0], [-w, y, 0], 9.0)], tiles)


def dashes():
    count = int(2 * HALF_WIDTH / DASH_PITCH) + 2
    marks = [obj("Dash_%d" % (i + 1), [-HALF_WIDTH + i * DASH_PITCH, 0, 0], [sprite(L + "dash", -55, list(DASH_SIZE))])
             for i in range(count)]
    return obj("Dashes", [0, DASH_Y, 0], [mover([0, DASH_Y, 0], [-DASH_PITCH, DASH_Y, 0], 0.3)], marks)


def car():
    x0, y0, x1, y1 = CAR_BOX
    picture = obj("Picture", [(x0 + x1) / 2, (y0 + y1) / 2, 0], [sprite(L + "car", 10, [x1 - x0, y1 - y0])])
    wheels = []
    for i, (x, y) in enumerate(WHEELS):
        wheels.append(obj("Wheel_%d" % (i + 1), [x, y, 0], [
            sprite(L + "wheel", 12, [2 * WHEEL_RADIUS + 0.05, 2 * WHEEL_RADIUS + 0.05]),
            {"type": "TweenRotation", "from": [0, 0, 0], "to": [0, 0, -360], "duration": 0.5, "style": LOOP}]))
    x, y = CAR_AT
    # The body bobs on the road; the wheels turn under it.
    body = obj("Body", None, [mover([0, 0, 0], [0, 0.07, 0], 0.18, PING_PONG, EASE_IN_OUT)], [picture])
    shadow = obj("Shadow", [0, 0.02, 0], [sprite(L + "dash", 5, [4.6, 0.3], color=[0.2, 0.2, 0.25, 0.35])])
    return obj("Car", [x, y, 0], [], [shadow, body] + wheels, scale=[CAR_SCALE, CAR_SCALE, 1])


def dots():
    out = []
    for i, colour in enumerate(("red", "yellow", "green")):
        x = (i - 1) * 1.1
        out.append(obj("Dot_%d" % (i + 1), [x, DOTS_Y, 0], [
            sprite(F + "dot_" + colour, 20, [0.75, 0.75]),
            mover([x, DOTS_Y, 0], [x, DOTS_Y + 0.55, 0], 0.3, PING_PONG, EASE_OUT, 0.12 * i)]))
    return obj("Dots", None, [], out)


def loading():
    w = 2 * HALF_WIDTH
    cw, ch = CLOUD_SIZE
    clouds = [obj("Cloud_%d" % (i + 1), [x, y, 0], [sprite(L + "cloud", -90, [cw * s, ch * s])])
              for i, (x, y, s) in enumerate(((-7.5, 3.6, 1.0), (-3.2, 4.2, 0.75), (4.6, 3.9, 1.1), (9.4, 3.3, 0.8)))]
    return {"objects": [
        camera(hexc(0xBFE6FA), 0, HALF_HEIGHT),
        obj("Sky", [0, 0, 5], [sprite(L + "sky", -100, [w, 2 * HALF_HEIGHT + 0.2])]),
        obj("Clouds", None, [], clouds),
        hills(),
        obj("Road", [0, ROAD_TOP - ROAD_HEIGHT / 2, 0], [sprite(L + "road", -60, [w, ROAD_HEIGHT])]),
        dashes(),
        car(),
        dots(),
    ]}


def main():
    write_scene("Loading", loading())


if __name__ == "__main__":
    main()
