#!/usr/bin/env python3
"""The physics scenery: the ready-made pieces a scene script places with one
call (a sea strip with floating things, a cloud layer, a spawner that drops
balls into the water, a rope between two posts), the templates the game
makes at run time (the splash, the dropped ball, and the same pieces as
templates), and the demo scene "scenerydemo", which shows the five water
shapes, floaters bobbing upright, splashes, ropes and drifting clouds.

A scene script uses it like this:

    from tools.scenegen import scenery
    objects += scenery.sea_strip("Sea", [0, -5.5, 0], width=40, height=3)
    objects += scenery.cloud_layer("Clouds", y=4.5, count=4)
    objects.append(scenery.ball_spawner("Spawner", [2, 9, 0]))

Each function returns plain scene objects (dicts) in the form of
content/Scenes/*.scene.json. Run from the repository root:

    python3 -m tools.scenegen.scenery
"""
from tools.scenegen.scenekit import camera, obj, sprite, write_scene, write_template

T = "Textures/Scenery/"

# Sorting orders, back to front.
ORDER_SKY, ORDER_SUN, ORDER_CLOUD = -100, -95, -90
ORDER_SEABED, ORDER_WATER, ORDER_FLOATER, ORDER_BASIN = -20, 10, 11, 12
ORDER_POST, ORDER_ROPE = 20, 21

WATER_TOP = [0.62, 0.88, 1.0, 0.78]
WATER_BOTTOM = [0.12, 0.45, 0.86, 0.96]
SPLASH_COLOR = [0.88, 0.96, 1.0, 0.95]

# Kinds of floating things: sprite size, mass and the box that is both the
# collider and the buoyancy box (offset from the object, size). The two must
# be one box: a collider that rose clear of the water while its buoyancy box
# was still under would leave the water's trigger and bounce on its surface.
FLOATERS = {
    "duck": {"size": [1.4, 1.2], "box": [1.1, 0.7], "offset": [0, -0.2], "mass": 1.0},
    "crate": {"size": [1.1, 1.1], "box": [1.0, 1.0], "offset": [0, 0], "mass": 1.2},
    "ball": {"size": [1.0, 1.0], "box": [0.96, 0.96], "offset": [0, 0], "radius": 0.48, "mass": 0.6},
    "barrel": {"size": [1.1, 1.3], "box": [0.95, 1.2], "offset": [0, 0], "mass": 1.4},
    "lily": {"size": [1.6, 0.7], "box": [1.5, 0.4], "offset": [0, -0.05], "mass": 0.4},
    "buoy": {"size": [1.1, 1.4], "box": [0.9, 0.9], "offset": [0, -0.2], "mass": 1.0},
    "boat": {"size": [3.0, 2.4], "box": [2.5, 0.6], "offset": [0, -0.85], "mass": 3.0},
}


def water(name, pos, shape=0, size=(5, 2), segments=16, waves=1, amplitude=0.004, speed=6.0, mode=1,
          splash_chance=0.15, scale=None, order=ORDER_WATER):
    """A water body; shape 0 Rectangle, 1 BottomEllipse, 2 RightHalfBottomEllipse,
    3 LeftHalfBottomEllipse, 4 TopEllipse. Its layout is built when it starts."""
    return obj(name, pos, [
        {"type": "MeshFilter"},
        {"type": "MeshRenderer", "texture": T + "water", "sortingOrder": order},
        {"type": "WaterBody", "mode": mode, "shape": shape, "size": list(size), "segments": segments,
         "topColor": WATER_TOP, "bottomColor": WATER_BOTTOM, "material": T + "water",
         "waveCount": waves, "waveAmplitude": amplitude, "waveSpeed": speed,
         "splashTemplate": "Prefabs/Scenery/Splash", "splashColor": SPLASH_COLOR, "splashChance": splash_chance,
         "splashSounds": ["Audios/water_splash_1", "Audios/water_splash_2"], "entrySounds": ["Audios/water_plop"],
         "splashVelocityScale": [0.25, 0.25], "waterDrag": 2.5, "waterAngularDrag": 0.3},
    ], scale=scale)


def floater(name, kind, pos, rot=None, upright=True, bob=True, density=0.4, extra=None, children=None, drag=0.0):
    """A floating thing of one of the kinds above; it falls into the water below it."""
    k = FLOATERS[kind]
    comps = [
        {"type": "Rigidbody2D", "mass": k["mass"], "angularDrag": 0.5, "drag": drag},
        {"type": "CircleCollider2D", "radius": k["radius"], "offset": k["offset"]} if "radius" in k else
        {"type": "BoxCollider2D", "size": k["box"], "offset": k["offset"]},
        sprite(T + kind, ORDER_FLOATER, k["size"]),
        {"type": "Floater", "boxOffset": k["offset"], "boxSize": k["box"], "density": density,
         "keepUpright": upright, "bob": bob},
    ] + (extra or [])
    return obj(name, pos, comps, children=children, rot=rot)


def sea_strip(name, pos, width=40.0, height=3.0, segments=64, floaters=(("duck", -6), ("ball", -2.5),
              ("crate", 1.5), ("barrel", 5.5), ("buoy", 9.0)), seabed=True, splash_chance=0.15):
    """A strip of sea with waves and the given floaters [(kind, x)], dropped in
    from just above its surface, and sand under it. Returns a list of objects."""
    x, y = pos[0], pos[1]
    out = [water(name, [x, y, 0], 0, (width, height), segments, waves=4, amplitude=0.008, speed=8.0,
                 splash_chance=splash_chance)]
    if seabed:
        out.append(obj(name + "Bed", [x, y - height / 2 - 0.55, 0], [sprite(T + "seabed", ORDER_SEABED,
                                                                             [width, 1.6])]))
    top = y + height / 2
    for i, (kind, fx) in enumerate(floaters):
        out.append(floater("%s_%s_%d" % (name, kind, i), kind, [x + fx, top + 0.6 + 0.25 * (i % 3), 0],
                           rot=[0, 0, (-12, 8, 15, -6)[i % 4]]))
    return out


def cloud(name, pos, kind=1, wrap=80.0, speeds=(0.1, 0.5)):
    return obj(name, pos, [sprite(T + "cloud_%d" % kind, ORDER_CLOUD, [3.6, 2.0]),
                           {"type": "DriftingCloud", "wrapWidth": wrap, "minSpeed": speeds[0],
                            "maxSpeed": speeds[1]}])


def cloud_layer(name, y=4.5, count=4, spread=24.0, wrap=80.0, speeds=(0.1, 0.5)):
    """Clouds drifting right across the sky and wrapping round the camera."""
    return [cloud("%s_%d" % (name, i), [-spread / 2 + spread * (i + 0.5) / count, y + (0.8, -0.6, 0.3, -0.2)[i % 4], 0],
                  kind=1 + i % 3, wrap=wrap, speeds=speeds) for i in range(count)]


def ball_spawner(name, pos, sweep=0.0, sweep_time=9.0):
    """Drops a ball from `pos` now and then (every 0 to 5 s); each ball splashes
    into the water below, floats a while and goes after 10 s. With a sweep the
    spawner glides `sweep` units to either side and back, so that the balls
    land apart."""
    comps = [{"type": "RandomSpawner", "spawnTemplate": "Prefabs/Scenery/DropBall"}]
    if sweep and pos:
        comps.append({"type": "TweenPosition", "from": [pos[0] - sweep, pos[1], 0], "to": [pos[0] + sweep, pos[1], 0],
                      "duration": sweep_time, "style": 2, "method": 3})
    return obj(name, pos, comps)


def rope(name, start, end, links=9, sag=1.2, sway=0.25, width=0.09, color=(0.48, 0.32, 0.16, 1)):
    """A rope hanging between two posts, its links swaying; drawn as one line."""
    (x0, y0), (x1, y1) = start, end
    link_objs = []
    for i in range(links):
        t = i / (links - 1)
        px = x0 + (x1 - x0) * t
        py = y0 + (y1 - y0) * t - sag * 4 * t * (1 - t)
        amount = sway * 4 * t * (1 - t)
        comps = [sprite(T + "rope_link", ORDER_ROPE, [0.25, 0.25])]
        if 0 < i < links - 1:
            comps.append({"type": "TweenPosition", "from": [px - amount, py, 0], "to": [px + amount, py - amount * 0.3, 0],
                          "duration": 1.6, "style": 2, "method": 3})
        link_objs.append(obj("Link_%d" % i, [px, py, 0], comps))
    return [
        obj(name + "PostL", [x0, y0 - 1.2, 0], [sprite(T + "post", ORDER_POST, [0.6, 2.8])]),
        obj(name + "PostR", [x1, y1 - 1.2, 0], [sprite(T + "post", ORDER_POST, [0.6, 2.8])]),
        obj(name, None, [{"type": "Rope", "useLine": True, "lineWidth": width, "lineSortingOrder": ORDER_ROPE,
                          "lineMaterial": list(color)}], link_objs),
    ]


def float_through(objects):
    """Makes the floaters' colliders triggers: they float all the same, and
    nothing that passes in front of them (a car driving by, an island
    sliding over the sea) shoves them about."""
    for o in objects:
        if any(c["type"] == "Floater" for c in o["components"]):
            for c in o["components"]:
                if c["type"] in ("BoxCollider2D", "CircleCollider2D"):
                    c["isTrigger"] = True
    return objects


def boat_with_rope(name, pos):
    """A sailing boat whose bunting line runs from stern to mast top to bow."""
    pts = [(-1.25, -0.15), (-0.8, 0.35), (-0.35, 0.8), (0.0, 1.2), (0.35, 0.8), (0.8, 0.35), (1.25, -0.15)]
    links = [obj("Link_%d" % i, [x, y, 0], [sprite(T + "rope_link", ORDER_ROPE, [0.2, 0.2])]) for i, (x, y) in
             enumerate(pts)]
    line = obj("Bunting", None, [{"type": "Rope", "useLine": True, "lineWidth": 0.07, "lineSortingOrder": ORDER_FLOATER + 1,
                                  "lineMaterial": [0.9, 0.2, 0.25, 1]}], links)
    return floater(name, "boat", pos, children=[line])


def basin(name, pos, kind, scale=None):
    return obj(name, pos, [sprite(T + "basin_" + kind, ORDER_BASIN)], scale=scale)


def pool(name, pos, shape, kind, floaters=(), splash_chance=0.15):
    """A pool of one of the four basin shapes (5 x 2 units of water) with floaters [(kind, x)]."""
    x, y = pos[0], pos[1]
    out = [water(name, [x, y, 0], shape, (5, 2), 16, splash_chance=splash_chance),
           basin(name + "Basin", [x, y, 0], kind)]
    for i, (fk, fx) in enumerate(floaters):
        out.append(floater("%s_%s_%d" % (name, fk, i), fk, [x + fx, y + 1.5 + 0.3 * i, 0]))
    return out


def demo():
    objects = [
        camera([0.55, 0.8, 0.95, 1]),
        obj("Sky", [0, 0, 5], [sprite(T + "sky", ORDER_SKY, [40, 16])]),
        obj("Sun", [7.6, 5.4, 0], [sprite(T + "sun", ORDER_SUN, [2.2, 2.2])]),
    ]
    # Clouds on a band narrow enough to see them wrap in a minute.
    objects += cloud_layer("Cloud", y=5.6, count=4, spread=20, wrap=30.0, speeds=(0.8, 1.8))
    # A demo shows its splashes more often than a game scene would.
    chance = 0.35
    objects += pool("PondBowl", [-4.5, 3.0], 1, "bottom", [("duck", -1.2), ("lily", 0.4), ("ball", 1.5)], chance)
    objects += pool("PondDome", [4.5, 2.6], 4, "top", [("lily", 0.0)], chance)
    objects += pool("PondLeft", [-4.5, -1.2], 3, "left", [("buoy", 1.4), ("crate", -0.2)], chance)
    objects += pool("PondRight", [4.5, -1.2], 2, "right", [("barrel", -1.4), ("duck", 0.2)], chance)
    objects += sea_strip("Sea", [0, -5.4], width=40, height=3, segments=64,
                         floaters=(("duck", -8.2), ("ball", -5.9), ("crate", -3.6), ("lily", 4.2), ("barrel", 6.0),
                                   ("buoy", 7.8), ("ball", 10.4)), splash_chance=chance)
    objects.append(boat_with_rope("Boat", [1.0, -3.0, 0]))
    objects += rope("Swing", (-0.9, 2.9), (0.9, 2.9), links=9, sag=1.3, sway=0.3)
    objects.append(ball_spawner("Spawner", [0.0, 8.0, 0], sweep=8.0))
    return {"objects": objects}


def splash_template():
    # The root takes the rotation the water gives a splash (its forward axis
    # points the splash's way); the particles fly along their own up axis,
    # which the child turns onto the root's forward axis.
    return {"objects": [obj("Splash", None, [], [
        # A hair behind the water (the root's y axis points at the camera):
        # drops that fall back show through the water instead of over it.
        obj("Drops", [0, -0.05, 0], [{"type": "ParticleSystem", "startColor": SPLASH_COLOR, "startSize": 0.13,
                                      "emissionRate": 150, "duration": 0.06, "spreadAngle": 26, "loop": False,
                                      "playOnAwake": False, "maxParticles": 120, "gravity": 60,
                                      "sortingOrder": ORDER_WATER}], rot=[90, 0, 0])])]}


def drop_ball_template():
    # Air drag keeps a ball dropped from above the screen slow enough for
    # the water to stop it.
    return {"objects": [floater("DropBall", "ball", None, upright=False, density=0.4, drag=0.6,
                                extra=[{"type": "Lifetime", "seconds": 10}])]}


def main():
    write_template("Prefabs/Scenery/Splash", splash_template())
    write_template("Prefabs/Scenery/DropBall", drop_ball_template())
    # The ready-made pieces as templates, for code or a tool to instantiate.
    write_template("Prefabs/Scenery/SeaStrip", {"objects": [obj("SeaStrip", None, [], sea_strip("Sea", [0, 0]))]})
    write_template("Prefabs/Scenery/CloudLayer", {"objects": [obj("CloudLayer", None, [], cloud_layer("Cloud"))]})
    write_template("Prefabs/Scenery/BallSpawner", {"objects": [ball_spawner("BallSpawner", None)]})
    write_scene("scenerydemo", demo())


if __name__ == "__main__":
    main()
