"""What every scene script builds with: objects and their common
components (sprites, texts, skeletons, particles, widget textures), cameras,
texts in every language, layers and sorting orders, and the files the
scenes and templates are written to.

Everything returns plain dicts in the form of content/Scenes/*.scene.json;
the writers put them where tools/outputs.py says. Scripts import from here,
never from one another's helpers.

The files list a component's fields in the order its script has always
written them, and writing a scene again must not reorder its lines: the
sprite renderers of the box levels (BOX_LEVEL_FIELDS) and of the battles,
the arenas and the tutorial (ORDER_FIRST) put the sorting order first, the
other scenes' the sprite (SPRITE_FIELDS).
"""

import json
import os

from tools.outputs import RESOURCES, output

SCENES = output("content", "Scenes")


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


def _component(kind, fields, values):
    """A component of `kind` with `values` in the order of `fields`; a value
    that is None is left out."""
    c = {"type": kind}
    for key in fields:
        if values[key] is not None:
            c[key] = values[key]
    return c


# --------------------------------------------------------------------------
# Components

SPRITE_FIELDS = ("sprite", "sortingOrder", "size", "color", "enabled")
ORDER_FIRST = ("sortingOrder", "sprite", "size", "color", "enabled")
BOX_LEVEL_FIELDS = ("sortingOrder", "sprite", "enabled", "color", "size")


def sprite(path, order, size=None, color=None, enabled=True, prefix="", fields=SPRITE_FIELDS):
    """A sprite renderer showing `prefix + path` (nothing when path is
    empty) at sorting order `order`, `size` units large."""
    return _component("SpriteRenderer", fields, {
        "sprite": prefix + path if path else None, "sortingOrder": order, "size": size or None,
        "color": color or None, "enabled": None if enabled else False})


TEXT_FIELDS = ("text", "fontSize", "characterSize", "anchor", "alignment", "color", "sortingOrder")


def text_mesh(words, font_size, char_size, color, order, anchor=4, alignment=1, fields=TEXT_FIELDS):
    """A line of world text: a line is font_size x char_size / 10 units tall
    (anchor 4: middle centre, 3: middle left, 5: middle right; alignment
    None leaves the text's own)."""
    return _component("TextMesh", fields, {
        "text": words, "fontSize": font_size, "characterSize": char_size, "anchor": anchor, "alignment": alignment,
        "color": color, "sortingOrder": order})


def text(words, height, color, order, anchor=4, alignment=1):
    """A line of world text `height` units tall."""
    return text_mesh(words, 10, height, color, order, anchor, alignment,
                     ("text", "fontSize", "characterSize", "color", "anchor", "alignment", "sortingOrder"))


def hexc(v, a=1.0):
    """A colour of the files ([r, g, b, a], 0 to 1) from 0xRRGGBB."""
    return [round(((v >> 16) & 255) / 255.0, 4), round(((v >> 8) & 255) / 255.0, 4), round((v & 255) / 255.0, 4), a]


def skeleton(data, clip, order, loop=True, skin=None, time_scale=None):
    """A skeleton animation of Animations/<data> playing `clip`."""
    c = {"type": "SkeletonAnimation", "skeletonData": "Animations/" + data, "animationName": clip, "loop": loop,
         "sortingOrder": order}
    if skin:
        c["skin"] = skin
    if time_scale is not None:
        c["timeScale"] = time_scale
    return c


def particles(color, speed, lifetime, size, rate, order, loop=True, play=True, duration=1.0, spread=30.0):
    return {"type": "ParticleSystem", "startColor": color, "startSpeed": speed, "startLifetime": lifetime,
            "startSize": size, "emissionRate": rate, "duration": duration, "spreadAngle": spread, "loop": loop,
            "playOnAwake": play, "maxParticles": 200, "sortingOrder": order}


# --------------------------------------------------------------------------
# Widgets: a widget root is 1280 units across any screen

UI_WIDTH = 1280


def texture(path, width, height, depth, color=None):
    """A widget's picture (nothing when path is empty)."""
    c = {"type": "UITexture", "width": width, "height": height, "depth": depth}
    if path:
        c["texture"] = path
    if color:
        c["color"] = color
    return c


def ui_root(name, children, depth=10):
    """A widget root of its own (no camera)."""
    return obj(name, None, [{"type": "UIRoot", "manualWidth": UI_WIDTH}, {"type": "UIPanel", "depth": depth}],
               children)


# --------------------------------------------------------------------------
# Cameras

def camera_settings(size=7.2, background=None, depth=None, clear_flags=None, mask=None):
    """An orthographic camera `size` units high from its centre to the top."""
    return _component("Camera", ("orthographic", "orthographicSize", "backgroundColor", "depth", "clearFlags",
                                 "cullingMask"),
                      {"orthographic": True, "orthographicSize": size, "backgroundColor": background, "depth": depth,
                       "clearFlags": clear_flags, "cullingMask": mask})


def camera(background, y=0, size=7.2, ui_events=False):
    """The scene's main camera, at height `y`; with `ui_events` it also takes
    the touches."""
    comps = [camera_settings(size, background)]
    if ui_events:
        comps.append({"type": "UIEventCamera"})
    return obj("Main Camera", [0, y, -10], comps, tag="MainCamera")


# --------------------------------------------------------------------------
# Texts in every language

# The language groups in the order of LanguageSwitch's lists.
LANGS = ["zh", "zh_t", "en", "ja", "ko"]
SWITCH_LISTS = {"zh": "chineseSimplifiedObjects", "zh_t": "chineseTraditionalObjects",
                "en": "otherLanguageObjects", "ja": "japaneseObjects", "ko": "koreanObjects"}


class Languages:
    """Collects the objects of each language group for one LanguageSwitch."""

    def __init__(self):
        self.lists = {lang: [] for lang in LANGS}

    def variants(self, key, pos, texts, height, color, order, anchor=4, align=1):
        """Five inactive text objects, one a language; the switch turns one on."""
        out = []
        for lang in LANGS:
            oid = "%s_%s" % (key, lang)
            self.lists[lang].append("#" + oid)
            out.append(obj("Text_" + lang, pos, [text(texts[lang], height, color, order, anchor, align)], id=oid,
                           active=False))
        return out

    def component(self):
        c = {"type": "LanguageSwitch"}
        for lang in LANGS:
            c[SWITCH_LISTS[lang]] = self.lists[lang]
        return c


# --------------------------------------------------------------------------
# Layers and sorting orders of whole trees

def on_layer(o, layer):
    """Puts an object and everything under it on `layer`."""
    o["layer"] = layer
    for child in o.get("children", []):
        on_layer(child, layer)
    return o


def resort(objects, orders):
    """Gives the renderers of ready-made pieces (the scenery's sea, say) the
    sorting orders of this scene: `orders` maps their order to the new one."""
    for o in objects:
        for c in o["components"]:
            for key in ("sortingOrder", "lineSortingOrder"):
                if key in c and c[key] in orders:
                    c[key] = orders[c[key]]
        resort(o.get("children", []), orders)
    return objects


# --------------------------------------------------------------------------
# Files

def write_json(path, doc):
    """Writes a scene or template document at `path` (under the output root)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


def write_scene(name, doc):
    """content/Scenes/<name>.scene.json: the scene "name"."""
    write_json(os.path.join(SCENES, name + ".scene.json"), doc)


def write_template(path, doc):
    """content/Resources/<path>.template.json: the template the game makes
    by the name `path` (e.g. "Prefabs/Battle/HitBurst")."""
    write_json(os.path.join(RESOURCES, path + ".template.json"), doc)
