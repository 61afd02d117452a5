#!/usr/bin/env python3
"""Writes the garage ("carport") into content/Scenes/carport.scene.json.

The twenty machine cars stand in numbered bays, five to a row, four rows,
car 1 at the top left, on a back wall of planks under a beam of lamps. A
locked car is dimmed with a padlock over it (the car buttons do that from
the stored progress); an earned one is unveiled on the visit after it was
earned: the padlock hops, its shackle lifts, the car lights up and the lock
fades. A tap on any car chooses it for the vehicle choice ("selectmachine").

The row is 24.2 units wide: the whole of it shows on a 16:9 screen (25.6
units), where it stands still. On a narrower screen (4:3 shows 19.2 units)
the screen lets it be pulled up to 3 units either way (and 2.5 further,
springing back), so the outer bays come into view; a finger on the wall
(anywhere but a car or the return button) pulls it, and it glides in from
the right when the garage opens. The return button (the learning report's)
goes back to the hub menu, as the back key does; the screen puts it one
unit in from the left edge at the top.

Run from the repository root:  python3 -m tools.scenegen.carport
Art: python3 -m tools.artgen.carportart; the car rigs: tools/riggen/machinecars.py.
"""
from tools.riggen import machinecars
from tools.scenegen.hub import BROWN, HUB_LABELS  # the garage's title is its door's in the hub
from tools.scenegen.scenekit import Languages, camera, hexc, obj, sprite, text, write_scene

C = "Textures/Carport/"
CARS = 20
COLUMNS = 5
PITCH_X = 4.9
ROW_Y = [3.9, 0.75, -2.4, -5.55]     # the bays' centres, top row first
BAY_SIZE = [4.6, 3.0]
FLOOR_Y = -1.0                       # where a car's wheels stand in its bay
CAR_SCALE = 0.78
NUMBER_INK = hexc(0x1F3F7A)

# Sorting orders, back to front.
ORDER_WALL, ORDER_BAY, ORDER_CAR, ORDER_GEAR = -100, -20, 20, 21
ORDER_BADGE, ORDER_NUMBER, ORDER_SHACKLE, ORDER_LOCK = 30, 31, 40, 41
ORDER_TITLE, ORDER_RETURN = 50, 60


def bay_position(n):
    i = n - 1
    return [round((i % COLUMNS - (COLUMNS - 1) / 2) * PITCH_X, 4), ROW_Y[i // COLUMNS], 0]


def lock(n):
    """The padlock over car n: its body (the first piece, hidden once the car
    is unlocked) and the shackle in it. The unveiling plays both position
    tweens forward: the body hops, the shackle lifts out of it."""
    key = "car%d" % n
    shackle = obj("Shackle", [0, 0.5, 0], [
        sprite(C + "lock_shackle", ORDER_SHACKLE, [0.9, 0.9]),
        {"type": "TweenPosition", "enabled": False, "from": [0, 0.5, 0], "to": [0, 0.95, 0], "duration": 0.3,
         "method": 2}], id=key + "shackle")
    return obj("Lock", [0, -0.15, 0], [
        sprite(C + "lock_body", ORDER_LOCK, [1.2, 1.0]),
        {"type": "TweenPosition", "enabled": False, "from": [0, -0.15, 0], "to": [0, 0.15, 0], "duration": 0.25,
         "method": 2}], [shackle], id=key + "lock")


def car_button(n):
    key = "car%d" % n
    family = machinecars.CARS[n - 1][0]
    car = obj("Car", [0, FLOOR_Y, 0], [
        {"type": "SkeletonAnimation", "skeletonData": "Animations/machinecar_%d" % n, "animationName": "9_stand",
         "loop": True, "sortingOrder": ORDER_CAR}], [
        # The wheels stand still in the garage: the gear's setup pose.
        obj("Gear", None, [{"type": "SkeletonAnimation", "skeletonData": "Animations/machinecar_gear_" + family,
                            "sortingOrder": ORDER_GEAR}]),
    ], id=key + "skel", scale=[CAR_SCALE, CAR_SCALE, 1])
    return obj("Car_%d" % n, bay_position(n), [
        {"type": "MachineCarButton", "OwnerScreen": "#screen", "CarNumber": n, "Body": "#%sbody" % key,
         "Skeleton": "#%sskel" % key, "ClickClip": "10_zhendong", "LockPieces": ["#%slock" % key, "#%sshackle" % key]},
        {"type": "BoxCollider2D", "size": [BAY_SIZE[0] - 0.1, BAY_SIZE[1] - 0.1]},
    ], [
        obj("Bay", None, [sprite(C + "bay", ORDER_BAY, BAY_SIZE)]),
        obj("Badge", [-1.78, 0.98, 0], [sprite(C + "badge", ORDER_BADGE, [0.8, 0.8])], [
            obj("Number", [0, 0.02, 0], [text(str(n), 0.44, NUMBER_INK, ORDER_NUMBER)]),
        ]),
        obj("Body", None, [], [car], id=key + "body"),
        lock(n),
    ], id=key)


def carport():
    langs = Languages()
    title = obj("Title", [0, 6.45, 0], [sprite("Textures/Hub/plate", ORDER_TITLE, [4.6, 1.1])],
                langs.variants("title", [0, 0.02, 0], HUB_LABELS["carport"], 0.55, BROWN, ORDER_TITLE + 1))
    row = obj("Cars", None, [
        # Played on a narrow screen as the garage opens (from the right into
        # place), and the glide back after a pull.
        {"type": "TweenPosition", "enabled": False, "from": [3, 0, 0], "to": [0, 0, 0], "duration": 0.5,
         "method": 2},
    ], [car_button(n) for n in range(1, CARS + 1)], id="cars")
    return {"objects": [
        camera(hexc(0xE9C895), ui_events=True),
        obj("Scene", None, [{"type": "CarportScene", "carButtons": ["#car%d" % n for n in range(1, CARS + 1)]},
                            {"type": "BackKeyHandler", "_BackType": 5}]),
        obj("Wall", [0, 0, 5], [sprite(C + "backdrop", ORDER_WALL, [40, 16])]),
        title,
        row,
        # Its place is the screen's: 1 unit in from the left edge, at 6.7.
        obj("Return", [-11.8, 6.7, 0], [sprite("Textures/Report/return", ORDER_RETURN, [1.0, 1.0]),
                                       {"type": "BoxCollider2D", "size": [1.4, 1.4]}], id="return"),
        # Made after the cars and the return button, so that its collider,
        # over the whole screen, takes only the touches that miss them.
        obj("Pull", None, [
            {"type": "ElasticDragArea", "direction": 1, "active": True, "target": "#cars", "elasticMargin": 2.5,
             "minBounds": [0, 0], "maxBounds": [0, 0]},
            {"type": "BoxCollider2D", "size": [80, 20]},
        ], id="pull"),
        obj("Carport", None, [{
            "type": "CarportScreen", "_ReturnButton": "#return", "_DragAreas": ["#pull"],
            "_CarButtons": ["#car%d" % n for n in range(1, CARS + 1)]}], id="screen"),
        obj("Languages", None, [langs.component()]),
    ]}


def main():
    write_scene("carport", carport())


if __name__ == "__main__":
    main()
