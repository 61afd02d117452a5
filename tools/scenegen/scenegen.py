#!/usr/bin/env python3
"""Writes the scene files of the box levels ("boxlevel_<theme>"), the machine
assembly scenes ("machineassemble_<theme>") and the level selection stand-in
("selectlevel") into content/Scenes/. The six islands share one layout and
differ only in their art, so the layout lives here once.

Run from the repository root:  python3 tools/scenegen/scenegen.py
"""
import json
import os

T = "Textures/BoxLevel/"
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "Scenes")

SKY = {1: [0.78, 0.92, 1.0, 1], 2: [1.0, 0.93, 0.78, 1], 3: [0.86, 0.94, 1.0, 1],
       4: [0.80, 0.93, 0.84, 1], 5: [0.98, 0.84, 0.78, 1], 6: [1.0, 0.88, 0.95, 1]}
# One stroke colour per island for the cutting line.
LINE_COLOURS = [[0.95, 0.35, 0.2, 1], [0.9, 0.55, 0.1, 1], [0.2, 0.5, 0.95, 1],
                [0.1, 0.6, 0.3, 1], [0.85, 0.2, 0.25, 1], [0.8, 0.3, 0.75, 1]]
SLOT_XS = [-4.5, -3.0, -1.5, 0.0, 1.5, 3.0, 4.5]
EXTRA_SPOTS = [[-10.5, 5.0], [10.0, 5.2], [-7.0, 6.0], [7.5, 5.8], [-11.0, -1.5],
               [11.0, -1.0], [-9.0, 4.0], [9.5, 6.2], [11.0, 3.0]]


def sr(sprite=None, order=0, enabled=True, color=None, size=None):
    c = {"type": "SpriteRenderer", "sortingOrder": order}
    if sprite:
        c["sprite"] = T + sprite
    if not enabled:
        c["enabled"] = False
    if color:
        c["color"] = color
    if size:
        c["size"] = size
    return c


def obj(name, pos=None, comps=None, children=None, id=None, rot=None, scale=None, active=None, tag=None):
    o = {"name": name}
    if id:
        o["id"] = id
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    tr = {}
    if pos:
        tr["position"] = pos
    if rot:
        tr["rotation"] = rot
    if scale:
        tr["scale"] = scale
    if tr:
        o["transform"] = tr
    o["components"] = comps or []
    if children:
        o["children"] = children
    return o


def common(theme, back_type):
    return [
        # A little below the centre, so that the ground row is seen whole.
        obj("Main Camera", [0, -0.25, -10], [
            {"type": "Camera", "orthographic": True, "orthographicSize": 7.2, "backgroundColor": SKY[theme]},
            {"type": "UIEventCamera"}], tag="MainCamera"),
        obj("Gestures", None, [{"type": "GestureRecognizer"}]),
        # The scene base is the scene's own controller (BoxLevelController,
        # MachineAssembleScene), placed with the scene's objects below.
        obj("Scene", None, [{"type": "BackKeyHandler", "_BackType": back_type}]),
        obj("Sky", [0, 0, 5], [sr("sky_%d" % theme, -100, size=[30, 16])]),
        obj("Ground", [0, -7.1, 0], [sr("ground_%d" % theme, -50, size=[30, 2.2])]),
    ]


def wheel(name, x, y):
    return obj(name, [x, y, 0], [sr("wheel", 44, size=[1.1, 1.1]),
                                 {"type": "TweenRotation", "enabled": False, "from": [0, 0, 0], "to": [0, 0, -360],
                                  "duration": 0.6, "style": 1}], id=name.lower())


def number_board():
    slots = []
    for i, x in enumerate(SLOT_XS):
        slots.append(obj("Slot_%d" % i, [x, 0, 0], [sr("slot", 42, size=[1.4, 0.2])],
                         [obj("Mark", None, [sr(None, 43, size=[1.4, 0.2])], id="mark%d" % i)], id="slot%d" % i))
    return obj("NumberBoard", [-25, 2.3, 0], [
        {"type": "NumberBoard", "_numberRenderer": "#sign",
         "_numberSprites": [T + "board_%d" % n for n in range(1, 21)],
         "_arrivalFades": ["#sign"], "_boxContainer": "#container",
         "_slots": ["#slot%d" % i for i in range(len(SLOT_XS))],
         "_slotRenderers": ["#mark%d" % i for i in range(len(SLOT_XS))],
         "_occupiedSprite": T + "occupied", "_wheelSpins": ["#wheel_l", "#wheel_r"],
         "_carBoxGroupTemplate": "Prefabs/BoxLevel/BoxGroup", "_carBoxTemplate": "Prefabs/BoxLevel/LinkedBox"}],
        [obj("CarBody", [0, -0.8, 0], [sr("car", 40, size=[11, 1.6])]),
         obj("CarTint", [0, -0.8, 0], [sr("car_tint", 41, color=[0, 0, 0, 0], size=[11, 1.6])], id="cartint"),
         wheel("Wheel_L", -4.0, -1.7), wheel("Wheel_R", 4.0, -1.7),
         obj("NumberSign", [-6.3, -0.5, 0], [sr("board_1", 45, size=[1.6, 1.1]),
                                          {"type": "TweenAlpha", "enabled": False, "from": 0, "to": 1,
                                           "duration": 0.3}], id="sign"),
         obj("Slots", None, [], slots),
         obj("Container", None, [], id="container")], id="board")


def dinosaur():
    return obj("CheerDinosaur", [-17, -3.6, 0], [
        {"type": "TweenPosition", "enabled": False, "from": [-17, -3.6, 0], "to": [-9.5, -3.6, 0],
         "duration": 0.6, "method": 2},
        {"type": "CheerDinosaur", "_slideTween": "#dino", "_skeleton": "#dinoskel"}],
        [obj("Skeleton", None, [{"type": "SkeletonAnimation", "skeletonData": "Animations/cheer_dinosaur",
                                 "animationName": "idle", "loop": True, "size": [3, 3]}], id="dinoskel")],
        id="dino")


def box_level(theme):
    extras = [obj("LevelExtra_%d" % (i + 1), EXTRA_SPOTS[i] + [0], [sr("extra_%d" % (i + 1), -40, size=[2, 2])],
                  id="extra%d" % (i + 1), active=False) for i in range(9)]
    objects = common(theme, 3) + [
        obj("BoxLevel", None, [{"type": "BoxLevelController", "showBlockNumbers": True, "carTintRenderer": "#cartint",
                                "rightTint": [0.3, 1, 0.3, 0.45], "errorTint": [1, 0.25, 0.25, 0.45],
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
    holders = [obj("Holder_%d" % (i + 1), [-14, 4.5, 0], [], id="holder%d" % (i + 1)) for i in range(5)]
    board = obj("Skateboard", [-25, -3.0, 0], [
        {"type": "Skateboard", "fadeTweens": ["#deckfade"], "carrier": "#carrier",
         "slots": ["#slot%d" % i for i in range(len(SLOT_XS))],
         "slotMarkers": ["#mark%d" % i for i in range(len(SLOT_XS))],
         "occupiedSprite": T + "occupied", "spinTweens": ["#wheel_l", "#wheel_r"]}],
        [obj("Deck", [0, -0.3, 0], [sr("skateboard", 40, size=[11, 0.6]),
                                    {"type": "TweenAlpha", "enabled": False, "from": 0.6, "to": 1, "duration": 0.3}],
             id="deckfade"),
         wheel("Wheel_L", -4.0, -0.9), wheel("Wheel_R", 4.0, -0.9),
         obj("Slots", None, [], slots),
         obj("Carrier", None, [], id="carrier")])
    objects = common(theme, 3) + [
        board,
        obj("Holders", None, [], holders),
        obj("Next", [10.5, -5.5, 0], [sr("button_next", 150, size=[2.2, 1.2]), {"type": "BoxCollider2D", "size": [2.2, 1.2]}],
            id="next", active=False),
        obj("MachineAssemble", None, [{"type": "MachineAssembleScene", "skateboard": "#skateboard",
                                       "holders": ["#holder%d" % (i + 1) for i in range(5)],
                                       "groupTemplate": "Prefabs/BoxLevel/BoxGroup",
                                       "boxTemplate": "Prefabs/BoxLevel/LinkedBox",
                                       "nextButton": "#next", "nextScene": "selectlevel"}]),
    ]
    board["id"] = "skateboard"
    return {"objects": objects}


def select_level():
    return {"objects": [
        obj("Main Camera", [0, 0, -10], [{"type": "Camera", "orthographic": True, "orthographicSize": 7.2,
                                          "backgroundColor": SKY[1]}], tag="MainCamera"),
        obj("Scene", None, [{"type": "MgrScene"}]),
        obj("Title", [0, 0, 0], [{"type": "TextMesh", "text": "Select a level", "fontSize": 48,
                                  "characterSize": 0.1, "anchor": 4, "color": [0.1, 0.2, 0.4, 1]}]),
    ]}


def write(name, doc):
    path = os.path.join(OUT, name + ".scene.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    for theme in range(1, 7):
        write("boxlevel_%d" % theme, box_level(theme))
        write("machineassemble_%d" % theme, machine_assemble(theme))
    write("selectlevel", select_level())


if __name__ == "__main__":
    main()
