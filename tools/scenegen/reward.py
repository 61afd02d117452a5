#!/usr/bin/env python3
"""The arena's spare-part reward as one object tree, for the arena scenes
("pkscenefreedom_<k>", written by arena.py) to hold.

`spare_part_reward()` returns the tree. It belongs under the arena's main
camera object (the battle camera), as a child: the reward's start puts the
bar 3.6 units left of the screen's right edge at height 6.7 through that
camera, and as the camera's child the bar then stays at the top right
however the camera glides and shakes. The flying parts share the bar's
local space (the tree's root), so a part shows 3 units above the screen's
middle and heads for the bar.

The gift box, its burst of light and the car it reveals are drawn over
everything else, the results included: they stand on a stage of their own,
GIFT_HEIGHT units above the camera (out of every other camera's sight), on
REWARD_LAYER, seen by a camera of the tree (depth 3, drawing nothing but
that layer and clearing nothing). The stage dims the screen behind the box.

Every id inside starts with "reward_"; the reward's own object is
"#reward". Run from the repository root:  python3 -m tools.scenegen.reward
(writes the test fixture scene that holds only a camera and the reward).
"""
from functools import partial

from tools.outputs import output
from tools.scenegen import scenekit
from tools.scenegen.scenekit import camera_settings, obj, on_layer, write_json

RT = "Textures/Reward/"
CARS = range(16, 21)
REWARD_LAYER = 6
GIFT_HEIGHT = 60.0        # the gift stage's height above the main camera
CAMERA_SIZE = 7.2         # the orthographic size of the arena's cameras
# The bar's sorting orders lie above everything of the battle field.
ORDER_GLOW, ORDER_FRAME, ORDER_FILL, ORDER_ICON, ORDER_PART = 120, 121, 122, 124, 130

# The bar: a frame 3.4 units long whose inner track (0.136 in from each
# end) holds the fill, with the car's badge over its left end, all hanging
# below the anchor so that the badge's top stays inside the screen.
BAR_Y = -0.45
FRAME_X, FRAME_W, FRAME_H = 1.5, 3.4, 0.816
TRACK_INSET = 0.136
TRACK_W, TRACK_H = FRAME_W - 2 * TRACK_INSET, 0.544
ICON_X, ICON_SIZE = -0.9, 1.7
GLOW_SIZE = [4.42, 1.84]
PART_SIZE = 1.6          # 80 pixels at 720, seen over a busy crowd


# A renderer of the reward's own sprites (named without their folder).
sprite = partial(scenekit.sprite, prefix=RT)


def bar():
    fill_left = FRAME_X - FRAME_W / 2 + TRACK_INSET
    return obj("Bar", None, [], [
        obj("Glow", [FRAME_X, BAR_Y, 0], [
            sprite("bar_glow", ORDER_GLOW, GLOW_SIZE, [1, 1, 1, 0]),
            # One flash a part; the reward makes it pulse while the bar is full.
            {"type": "TweenAlpha", "enabled": False, "from": 1, "to": 0, "duration": 0.6, "method": 2}],
            id="reward_glow"),
        obj("Frame", [FRAME_X, BAR_Y, 0], [sprite("bar_frame", ORDER_FRAME, [FRAME_W, FRAME_H])]),
        # Scaled in x by the fraction collected, from the track's left end.
        obj("Fill", [round(fill_left, 4), BAR_Y, 0], [], [
            obj("FillSprite", [round(TRACK_W / 2, 4), 0, 0], [sprite("bar_fill", ORDER_FILL, [TRACK_W, TRACK_H])])],
            id="reward_fill", scale=[0, 1, 1]),
        obj("Icon", [ICON_X, BAR_Y, 0], [sprite("icon_16", ORDER_ICON, [ICON_SIZE, ICON_SIZE])], id="reward_icon"),
    ], id="reward_bar")


def parts():
    # Active (the reward collects their sprites when it starts) and clear
    # until one flies.
    return [obj("Part_%d" % n, [0, 3, 0], [sprite("part_%d" % n, ORDER_PART, [PART_SIZE, PART_SIZE], [1, 1, 1, 0])],
                id="reward_part%d" % n) for n in CARS]


def confetti():
    return {"type": "ParticleSystem", "startColor": [1, 0.85, 0.3, 1], "startSpeed": 7.0, "startLifetime": 1.1,
            "startSize": 0.3, "gravity": -9.0, "emissionRate": 400, "duration": 0.25, "spreadAngle": 160.0,
            "loop": False, "playOnAwake": False, "maxParticles": 200, "sortingOrder": 215}


def gift_stage():
    box = obj("GiftBox", None, [], [
        # The results and the arena behind go darker, so the box stands out.
        obj("Dim", [0, 0, 2], [sprite("dim", 200, [80, 2 * CAMERA_SIZE + 2], [0.04, 0.07, 0.2, 0.6])]),
        obj("Box", [0, -2.6, 0], [{"type": "SkeletonAnimation", "skeletonData": "Animations/gift_box",
                                   "animationName": "chuxian", "loop": False, "sortingOrder": 210}],
            id="reward_boxskel"),
        obj("OpenEffect", [0, -1.4, 0], [confetti()], id="reward_effect"),
    ] + [obj("Reveal_%d" % n, [0, 2.4, 0], [sprite("reveal_%d" % n, 220, [6.4, 4.6])], id="reward_reveal%d" % n,
             active=False) for n in CARS], id="reward_giftbox", active=False)
    camera = obj("Reward Camera", [0, 0, -10], [
        camera_settings(CAMERA_SIZE, depth=3, clear_flags=2, mask=1 << REWARD_LAYER)])
    return on_layer(obj("GiftStage", [0, GIFT_HEIGHT, 0], [], [camera, box]), REWARD_LAYER)


def spare_part_reward():
    """The whole reward, to be a child of the arena's main camera object."""
    reward = {
        "type": "SparePartReward", "barAnchor": "#reward_bar", "carIcon": "#reward_icon",
        "carSprites": [RT + "icon_%d" % n for n in CARS], "barFill": "#reward_fill", "barGlow": "#reward_glow",
        "partObjects": ["#reward_part%d" % n for n in CARS], "giftBox": "#reward_giftbox",
        "giftBoxAnimation": "#reward_boxskel", "openEffect": "#reward_effect",
        "carReveals": ["#reward_reveal%d" % n for n in CARS],
    }
    # 10 units in front of the camera, where the battle field lies (z 0).
    return obj("SparePartReward", [0, 0, 10], [reward], [bar()] + parts() + [gift_stage()], id="reward")


FIXTURE = output("tests", "fixtures", "arena", "reward.scene.json")


def fixture():
    """A camera like the arena's holding the reward, over a plain sky, and a
    results panel on a camera of its own drawn over it, as the arena has."""
    board_layer = 5
    return {"objects": [
        obj("Main Camera", [0, 0, -10], [
            camera_settings(CAMERA_SIZE, [0.78, 0.92, 1.0, 1], mask=-1 & ~(1 << board_layer))],
            [spare_part_reward()], tag="MainCamera", id="maincam"),
        on_layer(obj("Board", None, [], [
            obj("Board Camera", [0, -100, -10], [
                camera_settings(CAMERA_SIZE, depth=1, clear_flags=2, mask=1 << board_layer)]),
            obj("ResultPanel", [0, -99.7, 0], [{"type": "SpriteRenderer", "sprite": "Textures/Battle/result_panel",
                                                "sortingOrder": 50, "size": [12, 8.6]}])]), board_layer),
    ]}


def main():
    write_json(FIXTURE, fixture())


if __name__ == "__main__":
    main()
