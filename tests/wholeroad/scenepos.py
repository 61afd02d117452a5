"""Where a scene file draws its objects on the screen.

Reads a scene file of content/Scenes/, follows an object's parents (position
and scale; the scenes the road plays rotate none of the objects it presses)
and projects the world point through the scene's main camera: orthographic,
its size half the view's height, so the width follows the screen's shape.
Screen pixels have their origin at the bottom-left, as the input scripts do.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENES = os.path.join(ROOT, "content", "Scenes")

_cache = {}


def _load(scene):
    if scene not in _cache:
        with open(os.path.join(SCENES, scene + ".scene.json"), encoding="utf-8") as f:
            _cache[scene] = json.load(f)["objects"]
    return _cache[scene]


def _find(objects, key, chain):
    """Depth-first search for the object whose id, or name path
    ("Parent/Child"), is key; returns the chain of objects from the root."""
    for o in objects:
        here = chain + [o]
        names = "/".join(x.get("name", "") for x in here)
        if o.get("id") == key or names == key or names.endswith("/" + key):
            return here
        found = _find(o.get("children", []), key, here)
        if found:
            return found
    return None


def world(scene, key):
    """World position (x, y) of an object of the scene file."""
    chain = _find(_load(scene), key, [])
    if chain is None:
        raise KeyError(f"{scene}: no object {key!r}")
    x = y = 0.0
    sx = sy = 1.0
    for o in chain:
        t = o.get("transform", {})
        p = t.get("position", [0, 0, 0])
        s = t.get("scale", [1, 1, 1])
        x += sx * p[0]
        y += sy * p[1]
        sx *= s[0]
        sy *= s[1]
    return x, y


def camera(scene):
    for o in _load(scene):
        for c in o.get("components", []):
            if c.get("type") == "Camera" and o.get("tag") == "MainCamera":
                p = o.get("transform", {}).get("position", [0, 0, 0])
                return p[0], p[1], c["orthographicSize"]
    raise KeyError(f"{scene}: no main camera")


def to_screen(scene, wx, wy, size, cam=None):
    """Screen pixel (bottom-left origin) of a world point; cam overrides the
    scene's camera (x, y, half-height) where a scene moves its camera."""
    w, h = size
    cx, cy, half = cam if cam else camera(scene)
    px = w / 2 + (wx - cx) * (h / 2) / half
    py = h / 2 + (wy - cy) * (h / 2) / half
    return [round(px), round(py)]


def screen(scene, key, size, dx=0.0, dy=0.0, cam=None):
    """Screen pixel of an object (plus a world offset)."""
    wx, wy = world(scene, key)
    return to_screen(scene, wx + dx, wy + dy, size, cam)


def _chain(scene, key):
    chain = _find(_load(scene), key, [])
    if chain is None:
        raise KeyError(f"{scene}: no object {key!r}")
    return chain


def _component(obj, kind):
    for c in obj.get("components", []):
        if c.get("type") == kind:
            return c
    return None


# Corners and edge middles of a widget anchor's side, as fractions of the
# screen (the order of the engine's UIAnchor sides).
_SIDES = [(0.0, 0.0), (0.0, 0.5), (0.0, 1.0), (0.5, 1.0), (1.0, 1.0), (1.0, 0.5), (1.0, 0.0), (0.5, 0.0), (0.5, 0.5)]


def ui(scene, key, size):
    """Screen pixel of a widget under a widget root: its anchor's side of
    the screen plus the anchor's pixel offset, which grows with the root
    (screen width / the root's manual width)."""
    chain = _chain(scene, key)
    w, h = size
    root = next((c for o in chain if (c := _component(o, "UIRoot"))), None)
    anchor = next((c for o in reversed(chain) if (c := _component(o, "UIAnchor"))), None)
    if root is None or anchor is None:
        raise KeyError(f"{scene}: {key!r} is no anchored widget")
    scale = w / root["manualWidth"] if root.get("manualWidth", 0) > 0 else 1.0
    fx, fy = _SIDES[anchor.get("side", 8)]
    rx, ry = anchor.get("relativeOffset", [0, 0])
    ox, oy = anchor.get("pixelOffset", [0, 0])
    return [round((fx + rx) * w + ox * scale), round((fy + ry) * h + oy * scale)]


def tween_to(scene, key):
    """Where an object's position tween takes it (its local 'to')."""
    tween = _component(_chain(scene, key)[-1], "TweenPosition")
    if tween is None:
        raise KeyError(f"{scene}: {key!r} has no position tween")
    return tween["to"]


def camera_of(scene, name):
    """(x, y, half-height) of a named camera object of the scene."""
    chain = _chain(scene, name)
    cam = _component(chain[-1], "Camera")
    if cam is None:
        raise KeyError(f"{scene}: {name!r} is no camera")
    x, y = world(scene, name)
    return x, y, cam["orthographicSize"]
