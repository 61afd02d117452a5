#!/usr/bin/env python3
"""The developer tools: the box-level editor scene "leveleditor" with its
box and group templates (content/Resources/Prefabs/Devtools/), and the
debug console template. The editor is not on the player's road: open it
with `dinomath --scene leveleditor`.

The field is the box levels' grid (12 columns, 11 rows of 1.5 units) and is
seen and touched through a camera of its own (layer 8), drawn first: the
widget toolkit asks the camera drawn last first, so a press on a placed box
or a button (the main camera's) is never taken for a press on the field.

Run from the repository root:  python3 -m tools.scenegen.devtools
"""
from tools.scenegen.scenekit import camera_settings, obj, sprite, text_mesh, write_scene, write_template

D = "Textures/Devtools/"
B = "Textures/BoxLevel/"

FIELD_LAYER = 8
INK = [0.12, 0.2, 0.36, 1]
CAMERA_SIZE = 8.8
CAMERA_Y = 1.0


def text(value, size=0.32, color=INK, order=150, anchor=4):
    """A caption `size` units tall."""
    return text_mesh(value, int(round(size * 100)), 0.1, color, order, anchor)


def button(name, pos, art, size=1.4, id=None):
    return obj(name, pos, [sprite(D + art, 160, [size, size]), {"type": "BoxCollider2D", "size": [size, size]}],
               tag="Button", id=id)


def counter(prefix, x, top, caption, id_prefix):
    """A caption, a plus button, the digits and a minus button, top to bottom."""
    return [
        obj(prefix + "Caption", [x, top, 0], [text(caption, 0.44)]),
        button(prefix + "Plus", [x, top - 1.0, 0], "button_plus", 1.2, id=id_prefix + "plus"),
        obj(prefix + "Number", [x, top - 2.15, 0], [sprite(B + "num_1", 160, [1.0, 1.0])], id=id_prefix + "number"),
        button(prefix + "Minus", [x, top - 3.3, 0], "button_minus", 1.2, id=id_prefix + "minus"),
    ]


def editor_box():
    return {"objects": [obj("Box", None, [
        sprite(B + "box_tier1", 100, [1.5, 1.5]),
        {"type": "BoxCollider2D", "size": [1.5, 1.5]},
        {"type": "EditorBlock", "_label": "#label"},
    ], [
        # The edge pieces by child index: 0 no box below, 1 a box to the left, 2 a box below.
        obj("EdgeFloor", [0, -0.82, 0], [sprite(B + "box_shadow", 99, [1.5, 0.4])]),
        obj("SeamLeft", [-0.75, 0, 0], [sprite(B + "box_seam", 101, [1.5, 0.1])], rot=[0, 0, 90]),
        obj("ContactBelow", [0, -0.75, 0], [sprite(B + "box_contact", 101, [1.5, 0.1])]),
        obj("Label", [0, -0.5, 0], [text("", 0.24, [0.1, 0.16, 0.32, 1], 103)], id="label"),
    ])]}


def box_group():
    return {"objects": [obj("Group", None, [
        {"type": "BoxGroupBounds", "_label": "#glabel", "_countRenderer": "#count",
         "_countSprites": [B + "count_%d" % n for n in range(1, 41)]},
    ], [
        obj("Count", [0, 0.02, 0], [sprite(B + "count_1", 104, [0.7, 0.7])], id="count"),
        obj("Label", [0, 0.55, 0], [text("", 0.26, [0.7, 0.08, 0.1, 1], 102)], id="glabel"),
    ])]}


def debug_console():
    return {"objects": [obj("DebugConsole", None, [{"type": "DebugConsole"}])]}


def level_editor():
    lx, rx = -10.6, 10.6
    toggles = [
        obj("ConsoleToggle", [rx, -2.4, 0], [sprite(D + "toggle_console", 160, [1.4, 1.4], enabled=False),
                                             {"type": "BoxCollider2D", "size": [1.4, 1.4], "enabled": False},
                                             {"type": "EditorToggle", "_panel": "#console"}], tag="Button",
            id="toggle1"),
        obj("BoardToggle", [rx, -4.4, 0], [sprite(D + "toggle_board", 160, [1.4, 1.4], enabled=False),
                                           {"type": "BoxCollider2D", "size": [1.4, 1.4], "enabled": False},
                                           {"type": "EditorToggle", "_panel": "#board"}], tag="Button",
            id="toggle2"),
    ]
    objects = [
        # The field's camera first: it clears the screen and sees only the field.
        obj("Field Camera", [0, CAMERA_Y, -10], [
            {"type": "Camera", "orthographic": True, "orthographicSize": CAMERA_SIZE, "depth": -1,
             "cullingMask": 1 << FIELD_LAYER, "backgroundColor": [0.93, 0.95, 0.98, 1]},
            {"type": "UIEventCamera", "eventMask": 1 << FIELD_LAYER}]),
        obj("Main Camera", [0, CAMERA_Y, -10], [
            camera_settings(CAMERA_SIZE, depth=0, clear_flags=1, mask=-1 & ~(1 << FIELD_LAYER)),
            {"type": "UIEventCamera"}], tag="MainCamera"),
        obj("Gestures", None, [{"type": "GestureRecognizer"}]),
        obj("Scene", None, [{"type": "MgrScene"}]),
        dict(obj("Field", [0, 1.0, 1], [sprite(D + "field", -100, [18, 16.5]),
                                        {"type": "BoxCollider2D", "size": [18, 16.5]}], id="field"), layer=FIELD_LAYER),
    ]
    objects += counter("Mark", lx, 8.6, "Mark", "mark")
    objects += counter("Level", lx, 4.0, "Level", "level")
    objects += counter("Sub", lx, -0.6, "Part", "sub")
    objects += [
        obj("ShotCaption", [rx, 8.6, 0], [text("Shot", 0.44)]),
        button("Screenshot", [rx, 7.3, 0], "button_camera", 1.5, id="shot"),
        obj("LabelsCaption", [rx, 5.7, 0], [text("Labels", 0.44)]),
        # As tall as a fingertip (48 px at 1280x720), as the other buttons are.
        obj("LabelsSwitch", [rx, 4.7, 0], [sprite(D + "switch_frame", 160, [1.8, 1.2]),
                                          {"type": "BoxCollider2D", "size": [1.8, 1.2]}],
            [obj("Knob", None, [sprite(D + "switch_knob", 161, [1.35, 1.33])], id="markersknob",
                 scale=[0.8, 0.6, 0])],
            tag="Button", id="markers"),
        obj("LabelsShown", [rx, 3.7, 0], [text("(x,y)", 0.28, [0.7, 0.08, 0.1, 1])], id="markersobj"),
        obj("ViewCaption", [rx, 2.6, 0], [text("Tools", 0.44)]),
        obj("ViewSwitch", [rx, 1.4, 0], [sprite(D + "view_frame", 160, [1.4, 1.4]),
                                        {"type": "BoxCollider2D", "size": [1.4, 1.4]}],
            [obj("Knob", None, [sprite(D + "view_knob", 161, [1.0, 1.0])], id="viewknob", scale=[0.4, 0.4, 0])],
            tag="Button", id="view"),
    ] + toggles + [
        # The panels the toggles open: the log on screen, and where the car of
        # a box level stands over the piles.
        # Its log lies over the field, clear of the counters and buttons either side.
        obj("ConsolePanel", None, [{"type": "DebugConsole", "_WindowOver": "#field"}], id="console", active=False),
        obj("BoardGuide", [0, 2.3, 0], [], [
            obj("Car", [0, -0.8, 0], [sprite(B + "car", 20, [11, 1.6], [1, 1, 1, 0.45])]),
            obj("Slots", None, [], [obj("Slot_%d" % i, [x, 0, 0], [sprite(B + "slot", 21, [1.4, 0.2], [1, 1, 1, 0.6])])
                                     for i, x in enumerate([-4.5, -3.0, -1.5, 0.0, 1.5, 3.0, 4.5])]),
        ], id="board", active=False),
        obj("Flash", [0, CAMERA_Y, -1], [sprite(D + "flash", 500, [60, 20], [1, 1, 1, 0])], id="flash"),
        obj("LevelEditor", None, [{
            "type": "LevelEditor",
            "markNumberSprite": "#marknumber", "levelNumberSprite": "#levelnumber", "subNumberSprite": "#subnumber",
            "numberSprites": [B + "num_%d" % n for n in range(1, 21)],
            "markMinusButton": "#markminus", "markPlusButton": "#markplus",
            "levelMinusButton": "#levelminus", "levelPlusButton": "#levelplus",
            "subMinusButton": "#subminus", "subPlusButton": "#subplus",
            "screenshotButton": "#shot", "markersButton": "#markers", "markersKnob": "#markersknob",
            "markersObject": "#markersobj", "viewButton": "#view", "viewKnob": "#viewknob",
            "viewToggles": ["#toggle1", "#toggle2"], "flashObject": "#flash",
            "boxTemplate": "Prefabs/Devtools/EditorBox", "groupTemplate": "Prefabs/Devtools/BoxGroup"}]),
    ]
    return {"objects": objects}


def main():
    write_template("Prefabs/Devtools/EditorBox", editor_box())
    write_template("Prefabs/Devtools/BoxGroup", box_group())
    write_template("Prefabs/Devtools/DebugConsole", debug_console())
    write_scene("leveleditor", level_editor())


if __name__ == "__main__":
    main()
