#!/usr/bin/env python3
"""Writes the island battle scenes ("pkscene_<theme>") into content/Scenes/
and the templates they make at run time into content/Resources/Prefabs/:
the twenty battle cars "machinecar_<n>" and, under Battle/, the shells of
the three weapons and the burst of a hit. The six islands share one layout
and differ in their sky, ground and scenery. Beyond the field lies the sea
with its floating things and a sailing boat, and clouds drift across the sky
(tools/scenegen/scenery.py makes both).

Everything the question board and the result panel show lives on layer 5,
around (0, -100), seen by a camera of its own that draws over the battle and
takes the touches; the battle camera glides and shakes without moving them.

Run from the repository root:  python3 -m tools.scenegen.battle
"""
from functools import partial

from tools.artgen.battleart import PICTURE_ANSWERS
from tools.riggen import machinecars  # the cars' bodies, weapons, seats and muzzles
from tools.scenegen import scenekit
from tools.scenegen import scenery  # the sea with its floating things, the drifting clouds
from tools.scenegen.scenegen import SKY
from tools.scenegen.scenekit import (camera_settings, obj, on_layer, particles, resort, text_mesh, write_scene,
                                     write_template)
from tools.scenegen.scenekit import skeleton as skel
from tools.scenegen.hub import back_button  # the home button of a scene with a back key

BT = "Textures/Battle/"
BX = "Textures/BoxLevel/"

BOARD_LAYER = 5
BOARD_Y = -100.0          # where the board's world lies
MAIN_MASK = -1 & ~(1 << BOARD_LAYER)
# How far a normal attack pushes the hit car in an island battle (a strong
# one twice as far). A hit moves the fight half its push toward the hit car
# once both cars are back at their spots, so the ten life points of a battle
# carry it at most about 5 units: with the claws at CLAW_X a battle answered
# at any pace, or not at all, keeps its cars well short of them and ends on
# its life bar. Only a fight that drifts further than its life allows is
# taken by a claw.
ISLAND_PUSH = 1
CLAW_X = 17.5             # the claws hang beyond the cars' reach until a fight drifts far
DRIVER_SKINS = ["blue", "orange", "purple", "pink"]
# The child's own driver, the green dinosaur: the same one at the wheel of
# every car on the vehicle choice (picker.py) and in every battle.
PLAYER_SKIN = "default"


# The battles' renderers list their sorting order first.
sprite = partial(scenekit.sprite, fields=scenekit.ORDER_FIRST)


# --------------------------------------------------------------------------
# Shells and the burst

def hit_burst():
    return {"objects": [obj("HitBurst", None, [
        sprite(BT + "burst", 35, [1.6, 1.6]),
        {"type": "TweenScale", "from": [0.3, 0.3, 0.3], "to": [1.2, 1.2, 1.2], "duration": 0.25, "method": 2},
        {"type": "TweenAlpha", "from": 1, "to": 0, "duration": 0.3, "delay": 0.15},
    ], [obj("Sparks", None, [particles([1, 0.8, 0.3, 1], 4.0, 0.4, 0.16, 80, 36, loop=False, duration=0.15,
                                      spread=180)])])]}


def shell(weapon):
    trail = None
    if weapon == "cannon":
        comps = [{"type": "Rigidbody2D", "gravityScale": 0.3, "constraints": 4},
                 {"type": "CircleCollider2D", "radius": 0.28, "isTrigger": True},
                 sprite(BT + "shell_cannon", 30, [0.62, 0.62])]
        fields = {"launchVelocity": [9, 1.5], "launchForce": [25, 0], "accelerating": True,
                  "launchSounds": ["shell_launch"], "hitSounds": ["shell_hit1", "shell_hit2"]}
        trail = particles([0.85, 0.85, 0.9, 0.8], 0.3, 0.4, 0.22, 30, 29)
    elif weapon == "laser":
        comps = [{"type": "Rigidbody2D", "gravityScale": 0, "constraints": 4},
                 {"type": "BoxCollider2D", "size": [1.0, 0.34], "isTrigger": True},
                 sprite(BT + "shell_laser", 30, [1.2, 0.4])]
        fields = {"launchVelocity": [16, 0], "launchForce": [40, 0], "accelerating": True,
                  "launchSounds": ["laser_shot"], "hitSounds": ["shell_hit1", "shell_hit2"]}
        trail = particles([0.45, 0.95, 1, 0.8], 0.2, 0.25, 0.16, 40, 29)
    else:
        # The fist carries its shell: a touch zone that rides on the glove.
        comps = [{"type": "Rigidbody2D", "bodyType": 1},
                 {"type": "CircleCollider2D", "radius": 0.45, "isTrigger": True}]
        fields = {"launchVelocity": [0, 0], "launchForce": [0, 0], "accelerating": False,
                  "hitSounds": ["fist_hit"]}
    s = {"type": "Shell", "hitEffect": "Prefabs/Battle/HitBurst", "hitEffectLifetime": 1.0}
    s.update(fields)
    children = []
    if trail:
        s["trail"] = "#trail"
        children.append(obj("Trail", None, [trail], id="trail"))
    return {"objects": [obj("Shell_" + weapon, None, comps + [s], children or None)]}


# --------------------------------------------------------------------------
# The cars

def life_display(name, pips, frame, prefix):
    step = 0.42
    items = [obj("Frame", None, [sprite(BT + frame, 44, [step * pips + 0.2, 0.56])])]
    for i in range(pips):
        # pip 0 is the first to go: it sits at the end toward the opponent
        x = ((pips - 1) / 2.0 - i) * step
        items.append(obj("Pip_%d" % i, [round(x, 4), 0, 0], [
            sprite(BT + "life_pip", 45, [0.4, 0.4]),
            {"type": "TweenAlpha", "enabled": False, "from": 1, "to": 0, "duration": 0.3}], id="%s%d" % (prefix, i)))
    return obj(name, None, [], items)


def car(n):
    family, _colour, weapon = machinecars.CARS[n - 1]
    fam = machinecars.FAMILIES[family]
    x0, _, x1, _ = fam["box"]
    sx, sy = fam["seat"]
    mx, my = fam["mount"]
    gun_at, tip = machinecars.WEAPONS[weapon]
    muzzle = [round(mx + gun_at[0] + tip[0], 4), round(my + gun_at[1] + tip[1], 4), 0]
    ex, ey = fam["exhaust"]
    fist, laser = weapon == "fist", weapon == "laser"
    children = [
        obj("Body", None, [skel("machinecar_%d" % n, "1_idle", 20)], id="body"),
        obj("Gear", None, [skel("machinecar_gear_" + family, "run", 21, time_scale=0)], id="gear"),
        obj("DriverSeat", [sx, sy, 0], [], id="seat"),
        obj("FirePoint", muzzle, [], id="fire"),
        obj("ComboHolder", [0, 3.9, 0], [], [
            obj("ComboDisplay", None, [sprite(None, 40, [2.4, 1.12])], id="combo", scale=[0, 0, 0])]),
        obj("LifeBar", [0, 3.25, 0], [], [life_display("Life_10", 10, "life_frame_10", "p10_"),
                                          life_display("Life_5", 5, "life_frame_5", "p5_")], id="lifebar"),
        obj("Damage", None, [], [
            obj("Smoke1", [-1.0, 1.5, 0], [sprite(BT + "damage_smoke", 25, [1.2, 1.0])], id="smoke1", active=False),
            obj("Crack", [0.5, 0.85, 0], [sprite(BT + "damage_crack", 24, [0.8, 0.8])], id="crack", active=False),
            obj("Smoke2", [0.4, 1.8, 0], [sprite(BT + "damage_smoke", 25, [1.0, 0.85])], id="smoke2", active=False),
            obj("Flame", [1.1, 1.45, 0], [sprite(BT + "damage_flame", 26, [0.9, 1.08])], id="flame", active=False),
            obj("Smoke3", [-0.3, 2.2, 0], [sprite(BT + "damage_smoke", 25, [1.3, 1.1])], id="smoke3", active=False)]),
        obj("DamageSparks", [0, 1.2, 0], [particles([1, 0.7, 0.2, 1], 3.5, 0.5, 0.16, 90, 27, loop=False, play=False,
                                                    duration=0.25, spread=140)], id="sparks"),
        obj("Exhaust", [ex - 0.1, ey, 0], [particles([0.8, 0.8, 0.82, 0.7], 0.6, 0.8, 0.2, 4, 19, spread=25)],
            id="exhaust", rot=[0, 0, 60]),
    ]
    if fist:
        children.append(obj("Fist", [3, 2.22, 0], [], [
            obj("FistSkin", None, [skel("fist", "idle", 23)], id="fistskin", active=False)], id="fist"))
        children.append(obj("FistAim", None, [], id="aim"))
    if laser:
        children.append(obj("Laser", muzzle, [], [obj("Beam", [1, 0, 0], [skel("laser", "2_xiaoshi", 23, loop=False)],
                                                      id="beam")]))
    battle_car = {
        "type": "BattleCar", "carSkeleton": "#body", "driveSkeleton": "#gear", "driveEase": 3,
        "carParticles": ["#exhaust"], "driverSeat": "#seat", "firePoint": "#fire",
        "shellTemplate": "Prefabs/Battle/Shell_" + weapon,
        "normalShots": machinecars.NORMAL_SHOTS, "strongShots": machinecars.STRONG_SHOTS,
        "hasLaser": laser, "hasFist": fist, "hasBarrel": weapon == "cannon", "hasAttackVoice": n % 2 == 0,
        "comboDisplay": "#combo", "comboSprites": [BT + "combo_%d" % k for k in (1, 2, 3)],
        "lifeBar": "#lifebar", "lifePips5": ["#p5_%d" % i for i in range(5)],
        "lifePips10": ["#p10_%d" % i for i in range(10)], "damageParticles": "#sparks",
        "damageGroup1": ["#smoke1"], "damageGroup2": ["#crack", "#smoke2"], "damageGroup3": ["#flame", "#smoke3"],
    }
    if laser:
        battle_car.update({"laserSkeleton": "#beam", "laserBeam": "#beam", "laserDelay": 0.25, "laserDuration": 0.8,
                           "strongLaserDelay": 0.6, "strongLaserDuration": 0.7, "laserFollowSpeed": 5})
    if fist:
        battle_car.update({"fistSkeleton": "#fistskin", "fist": "#fist", "fistAim": "#aim"})
    root = obj("machinecar_%d" % n, None, [
        {"type": "Rigidbody2D", "bodyType": 1},
        {"type": "BoxCollider2D", "size": [round(x1 - x0, 4), 2.8], "offset": [round((x0 + x1) / 2, 4), 1.4]},
        battle_car], children)
    return {"objects": [root]}


# --------------------------------------------------------------------------
# The scene

SCENERY = {  # (artgen extra kind, x) along the back of each island's field
    1: [(1, -24), (5, -19), (6, -14), (1, -9), (5, -3), (6, 3), (1, 9), (5, 14), (1, 20), (6, 25)],
    2: [(9, -24), (4, -18), (9, -12), (6, -6), (4, 2), (9, 8), (6, 13), (9, 19), (4, 24)],
    3: [(4, -24), (1, -17), (4, -11), (7, -5), (4, 4), (1, 11), (7, 17), (4, 23)],
    4: [(1, -25), (1, -20), (7, -15), (6, -10), (1, -4), (7, 4), (1, 10), (6, 15), (1, 21), (7, 25)],
    5: [(4, -24), (7, -18), (4, -12), (2, -6), (4, 5), (7, 11), (4, 17), (2, 23)],
    6: [(5, -24), (7, -19), (5, -13), (6, -7), (5, 1), (7, 7), (5, 13), (6, 19), (5, 24)],
}

# The sea beyond the field: its surface a little above the grass line (0.2,
# where the cars drive), the part under the grass hidden by the ground. It
# sorts behind the things on the field's back edge (-60) and in front of
# the sky, the sun and the clouds.
SEA_TOP = 1.3
SEA_HEIGHT = 2.0
SEA_WIDTH = 56.0           # the camera shows x -27 ... 27
# Each segment is a trigger collider that every physics step (and every
# look-up under the finger) brings up to date, about a microsecond each a
# frame; the sea's ripples are a few pixels high this far off, and segments
# of about 2.3 units show them as well as a pond's 0.6. The six columns at
# either end stay still, which leaves the middle 30 units to ripple.
SEA_SEGMENTS = 24
SEA_ORDERS = {scenery.ORDER_WATER: -72, scenery.ORDER_FLOATER: -71, scenery.ORDER_FLOATER + 1: -70}
# What floats on each island's sea, (kind, x); the boat sails at BOATS.
# The cars start 4 units either side of the middle and fight about there, so
# one thing floats between them and the rest beyond their spots.
FLOATS = {
    1: [("duck", -24), ("ball", -17), ("buoy", -10.5), ("duck", 0), ("ball", 11), ("buoy", 19.5)],
    2: [("barrel", -23), ("buoy", -16.5), ("ball", -11), ("ball", 0.2), ("duck", 10.5), ("crate", 22)],
    3: [("buoy", -23.5), ("crate", -15), ("duck", -10), ("ball", 0), ("barrel", 11.5), ("duck", 21)],
    4: [("duck", -24), ("lily", -14), ("ball", -10.5), ("duck", -0.2), ("lily", 10.5), ("ball", 21.5)],
    5: [("barrel", -23), ("ball", -16), ("buoy", -11), ("duck", 0), ("crate", 10.5), ("barrel", 23.5)],
    6: [("ball", -24), ("buoy", -17.5), ("duck", -10.5), ("ball", 0), ("duck", 11), ("buoy", 20)],
}
BOATS = {1: 15, 2: -20, 3: 16.5, 4: -19, 5: 16, 6: -21}
# A deeper blue than a pond's, so that the sea reads against every island's
# pale sky.
SEA_COLOURS = {"topColor": [0.36, 0.72, 0.97, 1.0], "bottomColor": [0.13, 0.46, 0.86, 1.0]}
# The clouds drift across the sky above the life bars (which reach about
# 4.7) and, after a wrap, come back at a height in CLOUD_HEIGHTS above the
# camera; their band is just wider than a 4:3 screen (the camera's aspect
# widens it).
CLOUD_Y = 5.3
CLOUD_HEIGHTS = [4.9, 6.1]
CLOUD_BAND = 30.0


def sea(theme):
    # Nothing in a battle should splash: the cars' bodies touch the water's
    # triggers as they drive in front of it, and only the floaters' first
    # drop would make a splash worth seeing.
    objects = scenery.sea_strip("Sea", [0, SEA_TOP - SEA_HEIGHT / 2, 0], width=SEA_WIDTH, height=SEA_HEIGHT,
                                segments=SEA_SEGMENTS, floaters=FLOATS[theme], seabed=False, splash_chance=0.0)
    objects.append(scenery.boat_with_rope("Sea_boat", [BOATS[theme], SEA_TOP + 1.2, 0]))
    for c in objects[0]["components"]:
        if c["type"] == "WaterBody":
            c.update(SEA_COLOURS)
    return scenery.float_through(resort(objects, SEA_ORDERS))


def clouds():
    layer = scenery.cloud_layer("Cloud", y=CLOUD_Y, count=5, spread=CLOUD_BAND, wrap=CLOUD_BAND, speeds=(0.2, 0.45))
    for o in layer:
        for c in o["components"]:
            if c["type"] == "DriftingCloud":
                c["heightRange"] = CLOUD_HEIGHTS
    return layer


def backdrop(theme):
    items = [obj("Sky", [0, 1, 6], [sprite(BX + "sky_%d" % theme, -100, [120, 19])])]
    for i, x in enumerate((-40.5, -13.5, 13.5, 40.5)):
        items.append(obj("Ground_%d" % i, [x, -0.95, 4], [sprite(BX + "ground_%d" % theme, -50, [27, 2.3])]))
    items.append(obj("Soil", [0, -5.6, 4.5], [sprite(BT + "soil_%d" % theme, -55, [120, 7])]))
    for i, (kind, x) in enumerate(SCENERY[theme]):
        size = 2.6 if kind in (1, 9) else 1.9
        items.append(obj("Scenery_%d" % i, [x, 0.2 + size / 2 - 0.15, 5], [sprite(BX + "extra_%d" % kind, -60,
                                                                                  [size, size])]))
    items.append(obj("Sun", [-16, 6.0, 5.5], [sprite(BX + "extra_8", -79, [2.2, 2.2])]))
    return obj("Backdrop", None, [], items)


def claw(name, x):
    return obj(name, [x, 8.2, 0], [], [
        obj("RopeTop", None, [], id=name.lower() + "top"),
        obj("Claw", [0, -5.0, 0], [
            skel("claw", "2_idle", 15),
            {"type": "Rigidbody2D", "bodyType": 1},
            {"type": "BoxCollider2D", "size": [1.1, 1.2], "offset": [0, -0.7], "isTrigger": True},
            {"type": "LineRenderer", "startWidth": 0.09, "endWidth": 0.09, "useWorldSpace": True,
             "startColor": [0.35, 0.3, 0.28, 1], "endColor": [0.45, 0.4, 0.36, 1]},
            {"type": "ClawHazard", "skeleton": "#" + name.lower(), "rope": "#" + name.lower(),
             "ropeStart": "#" + name.lower() + "top", "claw": "#" + name.lower()}], id=name.lower())])


def driver(name, skin, voice, id):
    return obj(name, [0, -30, 0], [skel("driver_dinosaur", "3_idle", 18, skin=skin),
                                   {"type": "DriverDinosaur", "skeleton": "#" + id, "parachute": "#" + id + "chute",
                                    "hasVoice": voice}],
               [obj("Parachute", None, [skel("parachute", "chixu", 17)], id=id + "chute", active=False)],
               id=id, active=False)


def number_sprites():
    return [BT + "eq_%d" % n for n in range(21)]


def equation_sprites():
    """The equation row's numbers: from 10 on on canvases as wide as their
    digits, so that the row draws them as tall as the one-digit ones."""
    return [BT + ("eq_%d" if n < 10 else "eq_wide_%d") % n for n in range(21)]


def question_board():
    row = [obj("First", [-3.4, 0, 0], [sprite(None, 12, [1.5, 1.5])], id="first"),
           obj("Sign1", [-1.7, 0, 0], [sprite(None, 12, [1.1, 1.1])], id="sign1"),
           obj("Second", [0, 0, 0], [sprite(None, 12, [1.5, 1.5])], id="second"),
           obj("Sign2", [0, 0, 0], [sprite(None, 12, [1.1, 1.1])], id="sign2", active=False),
           obj("Third", [1.5, 0, 0], [sprite(None, 12, [1.5, 1.5])], id="third", active=False),
           obj("Equals", [1.7, 0, 0], [sprite(BT + "eq_equals", 12, [1.1, 1.1])], id="equals"),
           obj("Unknown", [3.4, 0, 0], [sprite(BT + "eq_question", 12, [1.5, 1.5])], id="unknown", children=[
               obj("Marker", [0, -0.9, 0], [sprite(BT + "eq_marker", 13, [1.3, 0.3], [1, 1, 1, 0])], id="marker")])]
    pictures = [obj("Pic_%d" % i, [0, 0, 0], [sprite(BT + "pic_%d" % i, 11, [9, 2.2])],
                    [obj("?", [3.6, 0, 0], [sprite(None, 12, [1.5, 1.5])])], id="pic%d" % i, active=False)
                for i in range(20)]
    display = {"type": "EquationDisplay", "_unknownRenderer": "#unknown", "_unknownMarker": "#marker",
               "_normalBoardSprite": BT + "board_normal", "_wrongBoardSprite": BT + "board_wrong",
               "_numberSprites": equation_sprites(), "_plusSprite": BT + "eq_plus", "_minusSprite": BT + "eq_minus",
               "_questionSprite": BT + "eq_question", "_firstValueRenderer": "#first", "_firstSignRenderer": "#sign1",
               "_secondValueRenderer": "#second", "_secondSignRenderer": "#sign2", "_thirdValueRenderer": "#third",
               "_equalsRenderer": "#equals", "_rowObject": "#row",
               "_preparedObjects": ["#pic%d" % i for i in range(20)], "_preparedNumbers": PICTURE_ANSWERS}
    return obj("QuestionBoard", [0, 0.3, 0], [sprite(BT + "board_normal", 10, [11.5, 2.6]), display],
               [obj("Row", None, [], row, id="row", active=False), obj("Pictures", None, [], pictures)], id="board")


def answer_card(i, x):
    layers = [obj("Normal", None, [sprite(BT + "card_normal", 31, [2.6, 2.6])], id="normal%d" % i),
              obj("Right", None, [sprite(BT + "card_right", 32, [2.6, 2.6], [1, 1, 1, 0])], id="right%d" % i),
              obj("Wrong", None, [sprite(BT + "card_wrong", 33, [2.6, 2.6], [1, 1, 1, 0])], id="wrong%d" % i),
              obj("Number", None, [sprite(BT + "eq_0", 34, [1.5, 1.5])], id="num%d" % i)]
    return obj("Card_%d" % i, [x, 0, 0], [
        {"type": "BoxCollider2D", "size": [2.6, 2.6]},
        {"type": "AnswerMark", "_quiz": "#quiz", "_numberRenderer": "#num%d" % i, "_numberSprites": number_sprites(),
         "_cardBody": "#body%d" % i, "_normalLayer": "#normal%d" % i, "_rightLayer": "#right%d" % i,
         "_wrongLayer": "#wrong%d" % i, "_tintObject": "#glow%d" % i,
         "_stateColors": [[1, 1, 1, 0], [0.45, 1, 0.45, 0.95], [1, 0.45, 0.4, 0.95]]}],
        [obj("Glow", None, [sprite(BT + "card_glow", 30, [3.5, 3.5], [1, 1, 1, 0])], id="glow%d" % i),
         obj("Body", None, [], layers, id="body%d" % i)], id="card%d" % i)


def quiz_panel():
    rest, hidden = BOARD_Y - 5.6, BOARD_Y - 12.5
    return obj("QuizPanel", [0, hidden, 0], [
        {"type": "TweenPosition", "enabled": False, "from": [0, hidden, 0], "to": [0, rest, 0], "duration": 0.5,
         "method": 2},
        {"type": "BoxLevelQuiz", "battleScene": "#battle", "equationObject": "#board",
         "answerCards": ["#card0", "#card1", "#card2"]}],
        [question_board(),
         obj("Tray", None, [sprite(BT + "board_tray", 20, [20, 3.2])]),
         answer_card(0, -4.2), answer_card(1, 0), answer_card(2, 4.2)], id="quiz")


def text(name, pos, value, size, color, anchor, id):
    """A text of the result panel."""
    return obj(name, pos, [text_mesh(value, 60, size, color, 56, anchor, alignment=None)], id=id)


def result_panel():
    navy = [0.12, 0.24, 0.54, 1]
    spots = [(-2.3, 1.3), (0, 1.7), (2.3, 1.3)]
    stars = []
    for i, (x, y) in enumerate(spots):
        stars.append(obj("StarSlot_%d" % i, [x, y, 0], [sprite(BT + "result_star_empty", 53, [1.9, 1.9])]))
        stars.append(obj("Star_%d" % i, [x, y, 0], [sprite(BT + "result_star", 54, [1.9, 1.9]),
                                                    {"type": "TweenScale", "enabled": False, "from": [0, 0, 0],
                                                     "to": [1, 1, 1], "duration": 0.4, "method": 5}],
                         id="star%d" % i, scale=[0, 0, 0]))
    rows = []
    for i, (kind, id) in enumerate((("answers", "answers"), ("accuracy", "accuracy"), ("time", "time"))):
        y = -1.35 - i * 1.05
        rows.append(obj("Icon_" + kind, [0.0, y, 0], [sprite(BT + "icon_" + kind, 55, [0.9, 0.9])]))
        rows.append(text("Text_" + kind, [0.75, y, 0], "", 0.13, navy, 3, id))
    return obj("ResultPanel", [0, BOARD_Y + 0.3, 0], [], [
        obj("Panel", None, [sprite(BT + "result_panel", 50, [12, 8.6])]),
        obj("Win", [0, 3.35, 0], [sprite(BT + "result_win", 52, [4.4, 2.36])], id="win", active=False),
        obj("Lose", [0, 3.35, 0], [sprite(BT + "result_lose", 52, [3.3, 2.36])], id="lose", active=False),
        obj("Dinosaur", [-3.6, -3.7, 0], [skel("result_dinosaur", "kaixin", 55)], id="resdino"),
        text("Score", [3.6, -1.5, 0], "", 0.3, [0.85, 0.45, 0.05, 1], 4, "score"),
    ] + stars + rows, id="result", active=False)


def main_camera(background, children=None):
    """The battle camera: it follows the fight and sees all but the board's layer."""
    return obj("Main Camera", [0, 0, -10], [
        camera_settings(7.2, background, mask=MAIN_MASK),
        {"type": "BattleCamera", "followSpeed": 2, "sceneRange": [-27, 27]}], children, tag="MainCamera",
        id="maincam")


def board_camera():
    """The camera of the board's layer, drawn over the battle; it takes the touches."""
    return on_layer(obj("Board Camera", [0, BOARD_Y, -10], [
        camera_settings(7.2, depth=1, clear_flags=2, mask=1 << BOARD_LAYER), {"type": "UIEventCamera"}]),
        BOARD_LAYER)


def pk_scene(theme):
    enemies = [driver("EnemyDriver_%d" % (i + 1), skin, False, "edriver%d" % (i + 1))
               for i, skin in enumerate(DRIVER_SKINS)]
    board = on_layer(obj("Board", None, [], [quiz_panel(), result_panel()]), BOARD_LAYER)
    objects = [
        main_camera(SKY[theme]),
        board_camera(),
        obj("Scene", None, [{"type": "BackKeyHandler", "_BackType": 3}]),
        back_button(),
        obj("Music", None, [{"type": "SoundPlayer", "clipName": "battle_music"}], id="music"),
        obj("Battle", None, [{
            "type": "IslandBattleScene", "gameMode": 0, "sceneTheme": theme, "attackPush": ISLAND_PUSH,
            "battleCamera": "#maincam",
            "musicPlayer": "#music", "playerDriver": "#pdriver",
            "enemyDriverChoices": ["#edriver%d" % (i + 1) for i in range(len(DRIVER_SKINS))],
            "resultPanel": "#result", "victoryObjects": ["#win"], "defeatObjects": ["#lose"],
            "resultStars": ["#star0", "#star1", "#star2"], "resultDinosaur": "#resdino", "scoreText": "#score",
            "answerCountText": "#answers", "accuracyText": "#accuracy", "durationText": "#time",
            "boxLevelQuiz": "#quiz"}], id="battle"),
        backdrop(theme),
    ] + sea(theme) + clouds() + [
        claw("ClawLeft", -CLAW_X),
        claw("ClawRight", CLAW_X),
        obj("Drivers", None, [], [driver("PlayerDriver", PLAYER_SKIN, True, "pdriver")] + enemies),
        board,
    ]
    return {"objects": objects}


def main():
    for n in range(1, len(machinecars.CARS) + 1):
        write_template("Prefabs/machinecar_%d" % n, car(n))
    for weapon in ("cannon", "fist", "laser"):
        write_template("Prefabs/Battle/Shell_" + weapon, shell(weapon))
    write_template("Prefabs/Battle/HitBurst", hit_burst())
    for theme in range(1, 7):
        write_scene("pkscene_%d" % theme, pk_scene(theme))


if __name__ == "__main__":
    main()
