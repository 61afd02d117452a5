#!/usr/bin/env python3
"""Writes the island map scene ("selectlevel") into content/Scenes/: the sea
(with moving water, floating things and clouds from scenery.py), the strip
of six islands 21 units apart (one per box theme), the fifteen level nodes
of every island with the paths between them, the map dinosaur, the
first-level hint, the carousel, the controller and the back key.

The strip itself carries the map dinosaur's component, so that picking a
level switches every collider of the map off at once.

Run from the repository root:  python3 -m tools.scenegen.islandmap
Art: python3 -m tools.artgen.islandmapart
"""
import math
from functools import partial

from tools.scenegen import scenekit
from tools.scenegen import scenery  # the water with its floating things, the drifting clouds
from tools.scenegen.islandmap_layout import BATTLES, DECO_SPOTS, ISLAND_SIZE, NODES
from tools.scenegen.scenekit import camera, obj, on_layer, resort, write_scene
from tools.scenegen.hub import back_button  # the home button of a scene with a back key

T = "Textures/IslandMap/"
ISLAND_SPACING = 21.0
# How far an island's shore lies from its middle (the art's cliff and foam).
SHORE = 9.8
# The view reaches this far either side of the centred island's middle on
# every screen: a unit into the neighbours' shores, so that a child sees
# there is more to swipe to. A narrow screen (4:3) steps the camera back.
VIEW_REACH = ISLAND_SPACING - SHORE + 1.0
THEMES = range(1, 7)
LEVELS = range(1, 16)
# The two decorations of each island (their places: DECO_SPOTS).
DECOS = {1: ("tree", "flowers"), 2: ("cactus", "sandrock"), 3: ("snowpine", "snowman"),
         4: ("bigtree", "mushroom"), 5: ("volcano", "lavarock"), 6: ("lollipop", "cupcake")}
# Sparks of a node's bounce, per theme.
SPARKS = {1: [1, 0.9, 0.3, 1], 2: [1, 0.7, 0.3, 1], 3: [0.6, 0.9, 1, 1], 4: [0.8, 1, 0.4, 1],
          5: [1, 0.55, 0.25, 1], 6: [0.9, 0.6, 1, 1]}


# A renderer of the island map's own sprites (named without their folder).
sprite = partial(scenekit.sprite, prefix=T)


def battle_car(theme, level):
    """The car the player drives in a battle: one machine car per battle."""
    return "machinecar_%d" % ((theme - 1) * 3 + BATTLES.index(level) + 1)


def node(theme, level):
    key = "t%dl%d" % (theme, level)
    battle = level in BATTLES
    # Closed: a grey stone with a lock, which fades away when the level opens;
    # open: the island's coloured stone and the level's number (or, for a
    # battle, a red shield with a car), which fade in. The face is what
    # bounces, and the other two ride on it.
    if battle:
        face, face_size = "battle_open", [2.4, 2.3]
        sign = obj("Sign", [0, 0.1, 0], [sprite("battle_car", 11, [1.5, 1.12], [1, 1, 1, 0])], id=key + "b")
        closed = obj("Closed", None, [sprite("battle_closed", 12, [2.4, 2.3])], id=key + "c")
        collider = [2.2, 2.1]
    else:
        face, face_size = "node_open_%d" % theme, [2.0, 1.6]
        sign = obj("Number", None, [sprite("level_%d" % level, 11, [2.0, 1.6], [1, 1, 1, 0])], id=key + "b")
        closed = obj("Closed", None, [sprite("node_closed", 12, [2.0, 1.6])], id=key + "c")
        collider = [1.8, 1.3]
    body = obj("Face", None, [sprite(face, 10, face_size, [1, 1, 1, 0])], [sign, closed], id=key + "a")
    button = {"type": "LevelButton", "theme": theme, "level": level, "isBattle": battle,
              "nodeAnchor": "#" + key + "anchor", "fadePartA": "#" + key + "a", "fadePartB": "#" + key + "b",
              "tintPart": "#" + key + "c", "tintColor": [1, 1, 1, 0]}
    if battle:
        button["battleCarName"] = battle_car(theme, level)
    x, y = NODES[level]
    children = [obj("Anchor", None, [], [body], id=key + "anchor"),
                obj("Burst", [0, 0.2, -0.1], [{"type": "ParticleSystem", "playOnAwake": False, "loop": False,
                                                "duration": 0.12, "emissionRate": 150, "startSpeed": 3.0,
                                                "startLifetime": 0.45, "startSize": 0.16, "spreadAngle": 80,
                                                "startColor": SPARKS[theme], "sortingOrder": 20}],
                    id=key + "burst")]
    if theme == 1 and level == 1:
        children[0]["children"].append(dinosaur())
    return obj("Level_%d" % level, [x, y, 0], [
        button,
        {"type": "LevelNodeBounce", "bounceTarget": "#" + key + "a", "burst": "#" + key + "burst",
         "pressSounds": ["button_click"]},
        {"type": "BoxCollider2D", "size": collider}], children, id=key)


def path(theme, level):
    """The road from the node of `level` to the next one; its waypoints are
    the two nodes themselves, which stand in the island's space."""
    return {"type": "PathAnimation", "waypoints": ["#t%dl%d" % (theme, level), "#t%dl%d" % (theme, level + 1)],
            "duration": 1.5, "ease": 1, "loops": 1}


# Where the glove's fingertip lies in the hint's own space: the tip is at
# the bottom middle of its picture (1.4 x 1.7 units, the finger a little
# left of centre).
HINT_TIP = (-0.08, -0.8)
# Where the fingertip points, from the centre of node 1: inside the node's
# collider (1.8 x 1.3), to the right of the dinosaur's feet, so that a tap
# where the hand points opens the level.
HINT_TARGET = (0.6, -0.25)
HINT_TURN = -35.0
# The size the guide grows to when it shows (FingerGuide).
HINT_SCALE = 1.0
# Under the map dinosaur (40), over the nodes (10..12) and their sparks (20).
HINT_RING_ORDER, HINT_HAND_ORDER = 32, 33


def hint_origin():
    """The hint's place from the centre of node 1: the fingertip, turned and
    scaled with the hint, lands on HINT_TARGET."""
    a = math.radians(HINT_TURN)
    tx, ty = HINT_TIP
    dx = (tx * math.cos(a) - ty * math.sin(a)) * HINT_SCALE
    dy = (tx * math.sin(a) + ty * math.cos(a)) * HINT_SCALE
    return round(HINT_TARGET[0] - dx, 3), round(HINT_TARGET[1] - dy, 3)


def hint(theme):
    """The hand that points at level 1 while it is the only level reached;
    its rings spread from the fingertip."""
    x, y = NODES[1]
    ox, oy = hint_origin()
    rings = [obj("Ring%d" % i, [HINT_TIP[0], HINT_TIP[1], 0], [
        sprite("hint_ring", HINT_RING_ORDER, [0.9, 0.9]),
        {"type": "TweenScale", "enabled": False, "from": [0.3, 0.3, 1], "to": [s, s, 1], "duration": 1.0,
         "delay": d, "style": 1},
        {"type": "TweenAlpha", "enabled": False, "from": 1, "to": 0, "duration": 1.0, "delay": d, "style": 1}],
        id="t%dring%d" % (theme, i)) for i, s, d in ((1, 1.9, 0.25), (2, 2.2, 0.5), (3, 2.5, 0.75))]
    hand = obj("Hand", None, [sprite("hint_hand", HINT_HAND_ORDER, [1.4, 1.7]),
                              {"type": "TweenScale", "enabled": False, "from": [1, 1, 1], "to": [0.85, 0.85, 1],
                               "duration": 0.4, "style": 2, "method": 3}], id="t%dhand" % theme)
    return obj("FirstLevelHint", [x + ox, y + oy, 0], [
        {"type": "FingerGuide", "showDelay": 0.8, "scaleChild": "#t%dhand" % theme,
         "pulseChild1": "#t%dring1" % theme, "pulseChild2": "#t%dring2" % theme,
         "pulseChild3": "#t%dring3" % theme}], [hand] + rings, id="t%dhint" % theme, active=False,
        rot=[0, 0, HINT_TURN], scale=[HINT_SCALE, HINT_SCALE, 1])


def dinosaur():
    # The marker and the walker: seated on a node, walked along the paths.
    return obj("Dinosaur", None, [], [
        obj("Skeleton", [0, 0.62, -0.2], [{"type": "SkeletonAnimation", "skeletonData": "Animations/map_dinosaur",
                                           "animationName": "idle", "loop": True, "sortingOrder": 40}],
            id="dinoskel", scale=[1.1, 1.1, 1])], id="dino")


def island(theme):
    # Few levels of depth, the roads' dots in the island's art: each level is
    # a matrix product for each sprite below it, every frame. What the
    # island shows sits in "Content", which sleeps while the island is out of
    # view; it stands at the island's origin, so the nodes' local positions
    # (the paths' waypoints) are in the island's space.
    key = "t%d" % theme
    decos = [obj("Deco_%d" % (i + 1), [x, y, 0], [sprite("deco_" + kind, 3, [2.2, 2.2])])
             for i, (kind, (x, y)) in enumerate(zip(DECOS[theme], DECO_SPOTS))]
    content = obj("Content", None, [], decos + [node(theme, n) for n in LEVELS] + [hint(theme)], id=key + "content")
    return obj("Island_%d" % theme, [(theme - 1) * ISLAND_SPACING, 0, 0], [
        {"type": "SpriteRenderer", "sprite": T + "island_%d" % theme, "sortingOrder": 0, "size": list(ISLAND_SIZE)},
        {"type": "ThemeIsland", "carousel": "#carousel", "theme": theme, "firstLevelHint": "#%shint" % key,
         "levelButtons": ["#t%dl%d" % (theme, n) for n in LEVELS],
         "levelBounces": ["#t%dl%d" % (theme, n) for n in LEVELS],
         "levelPaths": [{"id": key, "index": n - 1} for n in LEVELS if n < 15]},
        {"type": "BoxCollider2D", "size": [2 * SHORE + 0.6, 11.4]}] + [path(theme, n) for n in LEVELS if n < 15],
        [content], id=key)


# The moving sea: a strip of water along the bottom of the screen, its
# surface under the islands' lower shore, with things floating in it, and
# clouds drifting along the top. All of it sorts behind the islands (0;
# the clouds keep their -90), so it never covers a node, and lies on the layer that touches ignore
# (IGNORE_TOUCH), so it never takes a tap meant for a node or an island.
IGNORE_TOUCH = 2
SEA_TOP = -5.9
SEA_HEIGHT = 2.6
SEA_ORDERS = {scenery.ORDER_WATER: -98, scenery.ORDER_FLOATER: -97}
# Along the shore, the outer ones seen where the screen is wide.
FLOATS = [("ball", -11.8), ("duck", -8.2), ("buoy", -5.0), ("lily", -1.0), ("duck", 4.6), ("crate", 8.3),
          ("ball", 11.9)]
# The clouds come back after a wrap in the band of sea above the islands.
CLOUD_HEIGHTS = [5.9, 6.7]
CLOUD_BAND = 30.0


def moving_sea():
    # Segments of 1.5 units: each is a trigger collider that every physics
    # step (and every look-up under the finger) brings up to date, and the
    # ripples are a few pixels high; the six columns at either end stay
    # still, so this leaves the middle 20 units to ripple.
    water = scenery.sea_strip("Water", [0, SEA_TOP - SEA_HEIGHT / 2, 0], width=36, height=SEA_HEIGHT, segments=24,
                              floaters=FLOATS, seabed=False)
    clouds = scenery.cloud_layer("Cloud", y=6.0, count=4, spread=CLOUD_BAND, wrap=CLOUD_BAND, speeds=(0.2, 0.4))
    for o in clouds:
        for c in o["components"]:
            if c["type"] == "DriftingCloud":
                c["heightRange"] = CLOUD_HEIGHTS
    return [on_layer(o, IGNORE_TOUCH) for o in resort(scenery.float_through(water) + clouds, SEA_ORDERS)]


def select_level():
    islands = [island(t) for t in THEMES]
    return {"objects": [
        camera([0.2, 0.56, 0.82, 1], ui_events=True),
        obj("Gestures", None, [{"type": "GestureRecognizer"}]),
        obj("Scene", None, [{"type": "BackKeyHandler", "_BackType": 5}]),
        back_button(),
        # The sea stays where it is while the islands slide over it.
        obj("Sea", [0, 0, 5], [sprite("sea", -100, [36, 19])]),
    ] + moving_sea() + [
        obj("IslandMap", None, [{"type": "IslandMapScene", "viewReach": round(VIEW_REACH, 3),
                                 "islands": ["#t%d" % t for t in THEMES],
                                 "levelButtons": ["#t%dl%d" % (t, n) for t in THEMES for n in LEVELS]}]),
        obj("Carousel", None, [{"type": "IslandCarousel", "strip": "#strip",
                                "islands": ["#t%d" % t for t in THEMES],
                                "islandContents": ["#t%dcontent" % t for t in THEMES], "contentReach": 9.5}],
            id="carousel"),
        # The strip carries the dinosaur's component: everything the map's
        # fingers reach lies under it, for DisableMapInput.
        obj("Strip", None, [{"type": "MapDinosaur", "carousel": "#carousel", "marker": "#dino", "walker": "#dino",
                             "skeleton": "#dinoskel"}], islands, id="strip"),
    ]}


def main():
    write_scene("selectlevel", select_level())


if __name__ == "__main__":
    main()
