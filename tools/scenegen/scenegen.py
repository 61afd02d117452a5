#!/usr/bin/env python3
"""Writes the scene files of the box levels ("boxlevel_<theme>") and the
machine assembly scenes ("machineassemble_<theme>") into content/Scenes/. The
six islands share one layout and differ only in their art, so the layout
lives here once. Other scenes have scripts of their own beside this one;
all of them build with scenekit.py.

Run from the repository root:  python3 -m tools.scenegen.scenegen
"""
from functools import partial

from tools.scenegen.scenekit import BOX_LEVEL_FIELDS, camera, obj, sprite, write_scene, write_template
from tools.scenegen.hub import back_button  # the home button of a scene with a back key

T = "Textures/BoxLevel/"

SKY = {1: [0.78, 0.92, 1.0, 1], 2: [1.0, 0.93, 0.78, 1], 3: [0.86, 0.94, 1.0, 1],
       4: [0.80, 0.93, 0.84, 1], 5: [0.98, 0.84, 0.78, 1], 6: [1.0, 0.88, 0.95, 1]}
# One stroke colour per island for the cutting line.
LINE_COLOURS = [[0.95, 0.35, 0.2, 1], [0.9, 0.55, 0.1, 1], [0.2, 0.5, 0.95, 1],
                [0.1, 0.6, 0.3, 1], [0.85, 0.2, 0.25, 1], [0.8, 0.3, 0.75, 1]]
SLOT_XS = [-4.5, -3.0, -1.5, 0.0, 1.5, 3.0, 4.5]
# One decoration a level (tree, flag, cloud, rock, flower, bush, mushroom, sun,
# palm): the things that grow or stand do so on the grass beside the piles,
# the cloud and the sun are high in the sky, beside the car's room and clear
# of the home button. Every 4:3 screen shows them.
EXTRA_SPOTS = [[-10.5, -6.3], [10.5, -6.3], [-7.6, 7.4], [10.0, -6.35], [-10.0, -6.3],
               [10.5, -6.35], [-10.5, -6.3], [8.6, 7.6], [10.5, -6.3]]


# A renderer of the box levels' own sprites (named without their folder).
sr = partial(sprite, prefix=T, fields=BOX_LEVEL_FIELDS)


# The box level's camera. The ground's rows (cells at -6.5 ... -0.5, each
# 1.5 high: GROUND_ROWS rows, as tall as every pile of a question stacked
# on one another) fill the bottom; the car rides just above its top row,
# and the screen shows ROWS_ABOVE_CAR rows of boxes over the car's bed, so
# that a block on the car, even on top of car boxes, is seen whole
# (docs/levels.md). Nothing else claims height, so the boxes are as big as
# that allows; the camera's height is fixed, so every landscape shape shows
# the same rows, and the narrowest (4:3) still shows the decorations beside
# the piles.
GROUND_LINE = -7.25            # where the lowest row's boxes stand
GROUND_ROWS = 5
CAR_BED = round(GROUND_LINE + 1.5 * GROUND_ROWS + 0.1 + 1.65, 3)   # the slots, the top of the car
# A held block whose lowest cell is above this line is judged against the
# car: one row under the bed, as high over the ground's top row as the car.
BOARD_JUDGE_Y = CAR_BED - 1.5
ROWS_ABOVE_CAR = 5
LEVEL_VIEW_BOTTOM = GROUND_LINE - 0.6    # a strip of ground under the boxes
LEVEL_VIEW_TOP = CAR_BED + 1.5 * ROWS_ABOVE_CAR + 0.15
LEVEL_CAMERA_Y = (LEVEL_VIEW_TOP + LEVEL_VIEW_BOTTOM) / 2
LEVEL_CAMERA_SIZE = (LEVEL_VIEW_TOP - LEVEL_VIEW_BOTTOM) / 2
# The taller view of a six-row ground with its carrier bed at 3.5 and five
# rows above it (y -8 to 11.2), which the tutorial's block lessons are laid
# out for (tools/scenegen/teach.py).
BOX_CAMERA_Y = (3.5 + 1.5 * 5 + 0.2 + GROUND_LINE - 0.75) / 2
BOX_CAMERA_SIZE = (3.5 + 1.5 * 5 + 0.2 - (GROUND_LINE - 0.75)) / 2
# The assembly scene: its camera a little higher than the default (the
# screen shows y -6.7 ... 7.7, and x -9.6 ... 9.6 at 4:3). The skateboard
# stands on the grass, with a long deck that carries the five shapes side by
# side; the "next" button stands right of the deck, low, where a thumb is.
ASSEMBLY_CAMERA_Y = 0.5
ASSEMBLY_GRASS = -6.0
BOARD_WHEEL_Y, BOARD_WHEEL_SIZE = -0.9, 1.1
BOARD_Y = ASSEMBLY_GRASS - BOARD_WHEEL_Y + BOARD_WHEEL_SIZE / 2   # the wheels on the grass
DECK_X, DECK_WIDTH = -1.3, 15.0        # the deck: x -8.8 ... 6.2
HOLDER_SPACING = 2.9                   # five places of 2.7 units, a little apart
FIRST_HOLDER_X = DECK_X - 2 * HOLDER_SPACING
NEXT_SIZE = [2.7, 1.48]                # 135 x 74 pixels at 1280x720
NEXT_AT = [7.8, ASSEMBLY_GRASS + 1.4]  # 0.45 units inside the 4:3 screen's right edge
STAR = "Textures/Battle/result_star"


def common(theme, back_type, camera_y=-0.25, camera_size=7.2, ground_top=-6.0):
    # The sky and the ground reach past the widest screen (19.5:9).
    half_width = camera_size * 19.5 / 9 + 1
    return [
        camera(SKY[theme], camera_y, camera_size, ui_events=True),
        obj("Gestures", None, [{"type": "GestureRecognizer"}]),
        # The scene base is the scene's own controller (BoxLevelController,
        # MachineAssembleScene), placed with the scene's objects below.
        obj("Scene", None, [{"type": "BackKeyHandler", "_BackType": back_type}]),
        back_button(),
        obj("Sky", [0, camera_y, 5], [sr("sky_%d" % theme, -100, size=[2 * half_width, 2 * camera_size + 1])]),
        # The grass's top edge lies at ground_top; the ground reaches below
        # the screen's bottom.
        obj("Ground", [0, ground_top - 1.1, 0], [sr("ground_%d" % theme, -50, size=[2 * half_width, 2.2])]),
    ]


def wheel(name, x, y, size=1.1):
    return obj(name, [x, y, 0], [sr("wheel", 44, size=[size, size]),
                                 {"type": "TweenRotation", "enabled": False, "from": [0, 0, 0], "to": [0, 0, -360],
                                  "duration": 0.6, "style": 1}], id=name.lower())


def number_board():
    slots = []
    for i, x in enumerate(SLOT_XS):
        slots.append(obj("Slot_%d" % i, [x, 0, 0], [sr("slot", 42, size=[1.4, 0.2])],
                         [obj("Mark", None, [sr(None, 43, size=[1.4, 0.2])], id="mark%d" % i)], id="slot%d" % i))
    # The board's origin is the car's bed; body, wheels and signs hang below
    # it, so the car's lowest point (its wheels' bottom) lies 1.65 under the
    # bed, clear of the ground grid's top row.
    return obj("NumberBoard", [-25, CAR_BED, 0], [
        {"type": "NumberBoard", "_numberRenderer": "#sign",
         "_numberSprites": [T + "board_%d" % n for n in range(1, 21)],
         "_arrivalFades": ["#sign"], "_boxContainer": "#container",
         "_slots": ["#slot%d" % i for i in range(len(SLOT_XS))],
         "_slotRenderers": ["#mark%d" % i for i in range(len(SLOT_XS))],
         "_occupiedSprite": T + "occupied", "_wheelSpins": ["#wheel_l", "#wheel_r"],
         "_carBoxGroupTemplate": "Prefabs/BoxLevel/CarBoxGroup", "_carBoxTemplate": "Prefabs/BoxLevel/LinkedBox"}],
        [obj("CarBody", [0, -0.6, 0], [sr("car", 40, size=[11, 1.2])]),
         # A glowing rim around the car in the tint's colour: it lies on the
         # sky, so it shows whatever the car's own colour.
         obj("CarTint", [0, -0.6, 0], [sr("car_tint", 39, color=[0, 0, 0, 0], size=[11.8, 2.0])], id="cartint"),
         wheel("Wheel_L", -4.0, -1.15, 1.0), wheel("Wheel_R", 4.0, -1.15, 1.0),
         obj("NumberSign", [-6.3, -0.55, 0], [sr("board_1", 45, size=[1.6, 1.1]),
                                           {"type": "TweenAlpha", "enabled": False, "from": 0, "to": 1,
                                            "duration": 0.3}], id="sign"),
         # Right or wrong as a shape, for children who cannot tell the rim's
         # colours apart.
         obj("CarMark", [6.4, -0.55, 0], [sr(None, 46, size=[1.5, 1.5])], id="carmark"),
         obj("Slots", None, [], slots),
         obj("Container", None, [], id="container")], id="board")


def car_box_group():
    """The boxes the car brings along: their count on the middle box, in the
    badge the number blocks wear, over the boxes and under a held block."""
    badge = [1.35, 1.35, 1]
    return {"objects": [obj("CarBoxGroup", None, [
        {"type": "BoxGroup", "countBack": "#back", "countRenderer": "#count", "countOnBoxes": True,
         "countSprites": [T + "num_%d" % n for n in range(1, 21)]}],
        [obj("CountBack", None, [sr("badge", 67, enabled=False)], id="back", scale=badge),
         obj("Count", None, [sr(None, 68, enabled=False)], id="count", scale=badge)])]}


def dinosaur():
    # The rig's origin lies 2.25 above its feet, which stand on the grass.
    # It waits left of the widest screen (19.5:9), where it stays on the
    # levels it does not cheer.
    y = GROUND_LINE + 2.25
    return obj("CheerDinosaur", [-24, y, 0], [
        {"type": "TweenPosition", "enabled": False, "from": [-24, y, 0], "to": [-9.5, y, 0],
         "duration": 0.8, "method": 2},
        {"type": "CheerDinosaur", "_slideTween": "#dino", "_skeleton": "#dinoskel"}],
        [obj("Skeleton", None, [{"type": "SkeletonAnimation", "skeletonData": "Animations/cheer_dinosaur",
                                 "animationName": "idle", "loop": True, "size": [3, 3]}], id="dinoskel")],
        id="dino")


def box_level(theme):
    extras = [obj("LevelExtra_%d" % (i + 1), EXTRA_SPOTS[i] + [0], [sr("extra_%d" % (i + 1), -40, size=[2, 2])],
                  id="extra%d" % (i + 1), active=False) for i in range(9)]
    objects = common(theme, 3, LEVEL_CAMERA_Y, LEVEL_CAMERA_SIZE, GROUND_LINE + 0.15) + [
        obj("BoxLevel", None, [{"type": "BoxLevelController", "showBlockNumbers": True, "groundRows": GROUND_ROWS,
                                "boardJudgeY": BOARD_JUDGE_Y, "carTintRenderer": "#cartint",
                                "rightTint": [0.2, 0.85, 0.25, 1], "errorTint": [0.95, 0.15, 0.1, 1],
                                "carMarkRenderer": "#carmark", "rightMark": T + "mark_right",
                                "errorMark": T + "mark_wrong",
                                "blockTemplate": "Prefabs/BoxLevel/NumberBlock",
                                "cellTemplate": "Prefabs/BoxLevel/BoxCell", "numberBoard": "#board",
                                "levelExtras": ["#extra%d" % (i + 1) for i in range(9)],
                                "nextScenePrefix": "machineassemble_"}]),
        obj("LineCutter", None, [{"type": "LineRenderer", "sortingOrder": 200, "startWidth": 0.18, "endWidth": 0.08,
                                  "useWorldSpace": True},
                                 {"type": "LineCutter", "_lineRender": "#cutter", "lineRendererColors": LINE_COLOURS}],
            id="cutter"),
        number_board(),
        dinosaur(),
        obj("LevelExtras", None, [], extras),
    ]
    return {"objects": objects}


def machine_assemble(theme):
    slots = [obj("Slot_%d" % i, [x, 0, 0], [], [obj("Mark", None, [sr(None, 43, size=[1.4, 0.2])], id="mark%d" % i)],
                 id="slot%d" % i) for i, x in enumerate(SLOT_XS)]
    # The controller puts each holder in its place on the deck (the middle of
    # its shape's bottom edge) and drops the delivered shapes onto them.
    holders = [obj("Holder_%d" % (i + 1), [FIRST_HOLDER_X + HOLDER_SPACING * i, BOARD_Y, 0], [],
                   id="holder%d" % (i + 1)) for i in range(5)]
    stars = [obj("Star_%d" % (i + 1), [FIRST_HOLDER_X + HOLDER_SPACING * i, 3.0, 0],
                 [sprite(STAR, 70, [1.4, 1.4], fields=BOX_LEVEL_FIELDS)], id="star%d" % (i + 1), active=False)
             for i in range(5)]
    board = obj("Skateboard", [-25, BOARD_Y, 0], [
        {"type": "Skateboard", "fadeTweens": ["#deckfade"], "carrier": "#carrier",
         "slots": ["#slot%d" % i for i in range(len(SLOT_XS))],
         "slotMarkers": ["#mark%d" % i for i in range(len(SLOT_XS))],
         "occupiedSprite": T + "occupied", "spinTweens": ["#wheel_l", "#wheel_r"]}],
        [obj("Deck", [DECK_X, -0.3, 0], [sr("skateboard", 40, size=[DECK_WIDTH, 0.6]),
                                         {"type": "TweenAlpha", "enabled": False, "from": 0.6, "to": 1,
                                          "duration": 0.3}],
             id="deckfade"),
         wheel("Wheel_L", DECK_X - 5.0, BOARD_WHEEL_Y, BOARD_WHEEL_SIZE),
         wheel("Wheel_R", DECK_X + 5.0, BOARD_WHEEL_Y, BOARD_WHEEL_SIZE),
         obj("Slots", None, [], slots),
         obj("Carrier", None, [], id="carrier")])
    objects = common(theme, 3, ASSEMBLY_CAMERA_Y, ground_top=ASSEMBLY_GRASS) + [
        board,
        obj("Holders", None, [], holders),
        obj("Stars", None, [], stars),
        obj("Next", NEXT_AT + [0], [sr("button_next", 150, size=NEXT_SIZE),
                                    {"type": "BoxCollider2D", "size": [NEXT_SIZE[0] + 0.2, NEXT_SIZE[1] + 0.2]}],
            id="next"),
        obj("MachineAssemble", None, [{"type": "MachineAssembleScene", "skateboard": "#skateboard",
                                       "holders": ["#holder%d" % (i + 1) for i in range(5)],
                                       "stars": ["#star%d" % (i + 1) for i in range(5)],
                                       "groupTemplate": "Prefabs/BoxLevel/BoxGroup",
                                       "boxTemplate": "Prefabs/BoxLevel/LinkedBox",
                                       "nextButton": "#next", "nextScene": "selectlevel",
                                       "firstHolderPlace": [FIRST_HOLDER_X, BOARD_Y, 0],
                                       "holderSpacing": HOLDER_SPACING, "shapeRoom": [2.7, 5.6],
                                       "maxShapeScale": 0.8, "starGap": 0.9, "leaveAfterSeconds": 6}]),
    ]
    board["id"] = "skateboard"
    return {"objects": objects}


def main():
    for theme in range(1, 7):
        write_scene("boxlevel_%d" % theme, box_level(theme))
        write_scene("machineassemble_%d" % theme, machine_assemble(theme))
    write_template("Prefabs/BoxLevel/CarBoxGroup", car_box_group())


if __name__ == "__main__":
    main()
