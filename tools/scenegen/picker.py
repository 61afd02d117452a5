#!/usr/bin/env python3
"""Writes the vehicle choice screen ("selectmachine") into content/Scenes/.

A showroom: the twenty machine cars' slots on a shelf in the lower half
(three rows: cars 1 to 7, 8 to 14, and 15 to 20, the cars earned in the
arena), each slot a card with the car's picture, its padlock while the car
is not yet earned and a glow while it is selected. Each slot has its own
panel in the upper half: the car itself on a stage with the child's own
driver at the wheel, the green dinosaur who drives it in every battle (a
tap on the stage is the panel's go button) and, for a car still to be
earned, a dialog bubble with the spare parts collected ("3/10") that leads
to where the car is earned. The big green choose button stands at the
right. The shelf's rows fit a 4:3 screen; on a narrow screen they can be
pulled sideways a little and slide in once.

The two-tap home button (the hub's) in the top left corner and the back
key lead to the hub menu.

Run from the repository root:  python3 -m tools.scenegen.picker
Art: python3 -m tools.artgen.pickerart (its sizes follow SIZES here).
"""
import sys

from tools.riggen import machinecars
from tools.scenegen.battle import PLAYER_SKIN  # the child's driver in the battles
from tools.scenegen.hub import home_button  # the hub's two-tap home button
from tools.scenegen.scenekit import camera, hexc, obj, sprite, text, write_scene

P = "Textures/Picker/"

# Sizes in world units of the art (pickerart.py draws them at these sizes).
SIZES = {"backdrop": [36.0, 14.6], "shelf": [19.5, 7.3], "stage": [6.2, 1.1], "slot_frame": [2.3, 2.1],
         "slot_glow": [2.9, 2.7], "lock": [1.1, 1.2], "car": [2.8, 1.21], "choose_button": [2.8, 2.8],
         "choose_burst": [4.2, 4.2], "bubble": [4.2, 2.7], "part_icon": [1.1, 1.1], "flag_icon": [1.2, 1.2]}

COLUMNS = 7
SLOT_STEP = 2.6
ROW_YS = [-1.15, -3.5, -5.85]
SLOT_COLLIDER = [2.3, 2.1]
# The slot's picture: the car icon scaled into the card.
ICON_SCALE = 0.79

PANEL_AT = [-1.4, 1.55, 0]
CAR_SCALE = 0.9          # the car on the stage, inside the go button (shown at 1.5 times)
BUBBLE_AT = [4.7, 4.6, 0]     # in the world; the bubble is placed from the panel
CHOOSE_AT = [7.3, 1.9, 0]
# The parts a car of the arena needs, cars 16 to 20 (the spare-part reward's table).
PARTS_NEEDED = {16: 10, 17: 10, 18: 20, 19: 25, 20: 30}
INK = hexc(0x2B2540)


def slot_xy(n):
    row = (n - 1) // COLUMNS
    col = (n - 1) % COLUMNS
    count = COLUMNS if row < 2 else 20 - 2 * COLUMNS
    return [round((col - (count - 1) / 2.0) * SLOT_STEP, 3), ROW_YS[row], 0]


def slot(n):
    w, h = SIZES["car"]
    return obj("Slot_%d" % n, slot_xy(n), [
        {"type": "VehicleSlot", "carNumber": n, "picker": "#picker", "frameRenderer": "#frame%d" % n,
         "highlight": "#glow%d" % n, "iconRenderer": "#icon%d" % n, "lockRenderer": "#lock%d" % n,
         "panel": "#panel%d" % n, "locked": n >= 15},
        {"type": "BoxCollider2D", "size": SLOT_COLLIDER},
    ], [
        obj("Glow", None, [sprite(P + "slot_glow", 10, SIZES["slot_glow"], [1, 1, 1, 0])], id="glow%d" % n),
        obj("Frame", None, [sprite(P + "slot_frame", 11, SIZES["slot_frame"])], id="frame%d" % n),
        obj("Icon", [0, -0.05, 0], [sprite(P + "car_%d" % n, 12, [round(w * ICON_SCALE, 3), round(h * ICON_SCALE, 3)],
                                           [1, 1, 1, 0.8])], id="icon%d" % n),
        obj("Lock", [0.6, -0.42, 0], [sprite(P + "lock", 13, [0.8, 0.87])], id="lock%d" % n),
    ], id="slot%d" % n)


def bubble(n):
    """The dialog bubble of a car earned in the arena: the parts collected
    (cars 16 to 20) or the arena's flag (car 15). It starts collapsed."""
    if n > 15:
        content = [
            obj("Part", [-1.15, 0.4, 0], [sprite(P + "part_icon", 42, SIZES["part_icon"])]),
            obj("Count", [0.55, 0.4, 0], [text("0/%d" % PARTS_NEEDED[n], 0.95, INK, 43)], id="count%d" % n),
        ]
    else:
        content = [obj("Flag", [0, 0.4, 0], [sprite(P + "flag_icon", 42, [1.4, 1.4])])]
    earn = {"type": "EarnCarButton", "carNumber": n, "partsNeeded": PARTS_NEEDED.get(n, 0)}
    if n > 15:
        earn["partsText"] = "#count%d" % n
    at = [round(BUBBLE_AT[i] - PANEL_AT[i], 3) for i in range(3)]
    return obj("Bubble", at, [
        earn,
        {"type": "BoxCollider2D", "size": [4.0, 2.0], "offset": [0, 0.35]},
    ], [obj("Picture", None, [sprite(P + "bubble", 40, SIZES["bubble"])])] + content,
        id="bubble%d" % n, scale=[0, 0.3, 0])


def panel(n):
    family = machinecars.CARS[n - 1][0]
    sx, sy = machinecars.FAMILIES[family]["seat"]
    car = obj("Car", [0, 0, 0], [], [
        obj("Driver", [sx, sy, 0], [{"type": "SkeletonAnimation", "skeletonData": "Animations/driver_dinosaur",
                                     "animationName": "3_idle", "loop": True, "skin": PLAYER_SKIN,
                                     "sortingOrder": 28}], id="driver%d" % n),
        obj("Body", None, [{"type": "SkeletonAnimation", "skeletonData": "Animations/machinecar_%d" % n,
                            "animationName": "1_idle", "loop": True, "sortingOrder": 30}], id="body%d" % n),
        obj("Gear", None, [{"type": "SkeletonAnimation", "skeletonData": "Animations/machinecar_gear_" + family,
                            "animationName": "run", "loop": True, "timeScale": 0, "sortingOrder": 31}],
            id="gear%d" % n),
    ], scale=[CAR_SCALE, CAR_SCALE, 1])
    go = obj("GoButton", None, [{"type": "BoxCollider2D", "size": [6.2, 3.5], "offset": [0, 0.9]}], [
        obj("Stage", [0, -0.3, 0], [sprite(P + "stage", 20, SIZES["stage"])]),
        car,
    ], id="go%d" % n, active=False)
    comp = {"type": "VehiclePanel", "goButton": "#go%d" % n, "tintedSkeleton": "#body%d" % n,
            "extraTintedSkeleton": "#gear%d" % n, "dinosaur": "#driver%d" % n, "locked": n >= 15}
    children = [go]
    if n >= 15:
        comp["earnCarButton"] = "#bubble%d" % n
        children.append(bubble(n))
    return obj("Panel_%d" % n, PANEL_AT, [comp], children, id="panel%d" % n)


def slots_strip():
    """The shelf's three rows, dragged together. The drag takes presses
    between the slots: its collider is made after theirs, so a press on a
    slot goes to the slot."""
    pad = obj("DragPad", None, [
        {"type": "ElasticDragArea", "direction": 1, "target": "#slots", "active": True, "elasticMargin": 2.5,
         "minBounds": [0, 0], "maxBounds": [0, 0]},
        {"type": "BoxCollider2D", "size": SIZES["shelf"], "offset": [0, ROW_YS[1]]},
    ], id="dragpad")
    return obj("Slots", None, [
        {"type": "TweenPosition", "enabled": False, "from": [2.5, 0, 0], "to": [0, 0, 0], "duration": 0.6,
         "method": 2},
    ], [obj("Shelf", [0, ROW_YS[1], 0], [sprite(P + "shelf", 5, SIZES["shelf"])])] +
        [slot(n) for n in range(1, 21)] + [pad], id="slots")


def choose_button():
    return obj("ChooseButton", CHOOSE_AT, [{"type": "CircleCollider2D", "radius": 1.35}], [
        obj("Burst", None, [sprite(P + "choose_burst", 44, SIZES["choose_burst"])], scale=[0, 0, 1]),
        obj("Face", None, [sprite(P + "choose_button", 45, SIZES["choose_button"])]),
    ], id="choose")


def select_machine():
    return {"objects": [
        camera(hexc(0x8A7BE0), ui_events=True),
        obj("Scene", None, [{"type": "BackKeyHandler", "_BackType": 5},
                            {"type": "SelectMachineScene", "slots": ["#slot%d" % n for n in range(1, 21)]}]),
        obj("Backdrop", [0, 0, 5], [sprite(P + "backdrop", -100, SIZES["backdrop"])]),
        slots_strip(),
        obj("Panels", None, [], [panel(n) for n in range(1, 21)]),
        choose_button(),
        obj("Picker", None, [{"type": "VehiclePicker", "chooseButton": "#choose",
                              "slots": ["#slot%d" % n for n in range(1, 21)], "dragAreas": ["#dragpad"],
                              "selectedSprite": P + "slot_frame_selected"}], id="picker"),
        home_button("selectgame"),
    ]}


def main(argv):
    if len(argv) != 1:
        print("usage: python3 -m tools.scenegen.picker", file=sys.stderr)
        return 2
    write_scene("selectmachine", select_machine())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
