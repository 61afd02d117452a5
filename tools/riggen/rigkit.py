"""What riggen builds with: rigs (bones, slots, skins, clips) written as
skeleton files, and the keys of repeating motions.

The rigs' parts are drawn with the shapes and canvas of
tools/artgen/artkit.py, so both tools draw alike, and packed into atlases
by its Sheet (at PPU pixels a world unit).
"""

import json
import math
import os

from tools.artgen.artkit import num

PPU = 100  # texture pixels per world unit, for every sprite of the rigs


# --------------------------------------------------------------------------
# Rigs

class Clip:
    def __init__(self, name, duration):
        self.name = name
        self.duration = duration
        self.events = []
        self.bones = {}   # bone -> {"rotate"/"translate"/"scale": [keys]}
        self.slots = {}   # slot -> {"attachment"/"color": [keys]}

    @staticmethod
    def _curve(key, curve):
        if curve and curve != "linear":
            key["curve"] = curve
        return key

    def _keys(self, keys, default_curve):
        for k in keys:
            yield k, (k[-1] if isinstance(k[-1], str) else default_curve)

    def rotate(self, bone, keys, curve="eased"):
        """keys: (time, degrees[, curve]) added to the setup rotation."""
        out = self.bones.setdefault(bone, {}).setdefault("rotate", [])
        for k, c in self._keys(keys, curve):
            out.append(self._curve({"time": num(k[0]), "angle": num(k[1])}, c))
        return self

    def move(self, bone, keys, curve="eased"):
        """keys: (time, dx, dy[, curve]) added to the setup position."""
        out = self.bones.setdefault(bone, {}).setdefault("translate", [])
        for k, c in self._keys(keys, curve):
            out.append(self._curve({"time": num(k[0]), "x": num(k[1]), "y": num(k[2])}, c))
        return self

    def scale(self, bone, keys, curve="eased"):
        """keys: (time, sx, sy[, curve]) multiplying the setup scale."""
        out = self.bones.setdefault(bone, {}).setdefault("scale", [])
        for k, c in self._keys(keys, curve):
            out.append(self._curve({"time": num(k[0]), "x": num(k[1]), "y": num(k[2])}, c))
        return self

    def show(self, slot, keys):
        """keys: (time, attachment name or None)."""
        out = self.slots.setdefault(slot, {}).setdefault("attachment", [])
        for t, name in keys:
            out.append({"time": num(t), "name": name})
        return self

    def tint(self, slot, keys, curve="linear"):
        """keys: (time, (r, g, b, a)[, curve])."""
        out = self.slots.setdefault(slot, {}).setdefault("color", [])
        for k, c in self._keys(keys, curve):
            out.append(self._curve({"time": num(k[0]), "color": [num(v) for v in k[1]]}, c))
        return self

    def event(self, name, t):
        self.events.append({"name": name, "time": num(t)})
        return self

    def doc(self):
        d = {"name": self.name, "duration": num(self.duration)}
        if self.events:
            d["events"] = sorted(self.events, key=lambda e: e["time"])
        for owner in (self.bones, self.slots):
            for name, lines in owner.items():
                for kind, keys in lines.items():
                    keys.sort(key=lambda k: k["time"])
                    late = [k["time"] for k in keys if k["time"] > self.duration + 1e-6]
                    assert not late, "%s: %s %s keyed past the end: %s" % (self.name, name, kind, late)
        assert all(e["time"] <= self.duration for e in self.events), self.name
        if self.bones:
            d["bones"] = self.bones
        if self.slots:
            d["slots"] = self.slots
        return d


class Rig:
    def __init__(self, name, sheet, default_mix=0.15):
        self.name = name
        self.sheet = sheet
        self.default_mix = default_mix
        self.bones = []
        self.bone_names = set()
        self.slots = []
        self.slot_names = set()
        self.skins = {}
        self.skin_order = []
        self.clips = []
        self.mixes = []

    def bone(self, name, parent=None, x=0.0, y=0.0, rot=0.0, sx=1.0, sy=1.0):
        assert name not in self.bone_names, name
        assert parent is None or parent in self.bone_names, (name, parent)
        b = {"name": name}
        if parent:
            b["parent"] = parent
        for k, v, rest in (("x", x, 0), ("y", y, 0), ("rotation", rot, 0), ("scaleX", sx, 1), ("scaleY", sy, 1)):
            if num(v) != rest:
                b[k] = num(v)
        self.bones.append(b)
        self.bone_names.add(name)
        return self

    def slot(self, name, bone, attachment=None, color=None):
        assert bone in self.bone_names, (name, bone)
        assert name not in self.slot_names, name
        s = {"name": name, "bone": bone}
        if attachment:
            s["attachment"] = attachment
        if color:
            s["color"] = [num(c) for c in color]
        self.slots.append(s)
        self.slot_names.add(name)
        return self

    def attach(self, skin, slot, name, sprite=None, x=0.0, y=0.0, rot=0.0, scale=1.0, color=None, w=None, h=None):
        """An attachment of a sprite of the sheet, its pivot at (x, y) of the bone."""
        assert slot in self.slot_names, (slot, name)
        sprite = sprite or name
        sw, sh, pivot = self.sheet.size_of(sprite)
        a = {"sprite": sprite}
        if num(x):
            a["x"] = num(x)
        if num(y):
            a["y"] = num(y)
        if num(rot):
            a["rotation"] = num(rot)
        a["width"] = num(w if w is not None else sw * scale)
        a["height"] = num(h if h is not None else sh * scale)
        a["pivot"] = [num(pivot[0]), num(pivot[1])]
        if color:
            a["color"] = [num(c) for c in color]
        if skin not in self.skins:
            self.skins[skin] = {}
            self.skin_order.append(skin)
        self.skins[skin].setdefault(slot, {})[name] = a
        return self

    def clip(self, name, duration):
        c = Clip(name, duration)
        assert all(o.name != name for o in self.clips), name
        self.clips.append(c)
        return c

    def mix(self, a, b, duration):
        self.mixes.append({"from": a, "to": b, "duration": num(duration)})

    def doc(self):
        skins = []
        order = sorted(self.skin_order, key=lambda s: (s != "default", self.skin_order.index(s)))
        for s in order:
            skins.append({"name": s, "attachments": self.skins[s]})
        d = {"name": self.name, "atlas": "Atlases/" + self.sheet.name, "defaultMix": num(self.default_mix),
             "bones": self.bones, "slots": self.slots, "skins": skins, "clips": [c.doc() for c in self.clips]}
        if self.mixes:
            d["mixes"] = self.mixes
        return d

    def write(self, folder):
        os.makedirs(folder, exist_ok=True)
        text = dump(self.doc())
        with open(os.path.join(folder, self.name + ".skeleton.json"), "w") as f:
            f.write(text)


def dump(doc):
    """JSON with one line per bone, slot, attachment, timeline and event, so
    that the files read and compare line by line."""
    def inline(v):
        return json.dumps(v, separators=(", ", ": "), ensure_ascii=False)

    out = ["{"]
    keys = list(doc.keys())
    for i, k in enumerate(keys):
        comma = "," if i + 1 < len(keys) else ""
        v = doc[k]
        if k in ("bones", "slots", "mixes"):
            out.append('  "%s": [' % k)
            out += ["    " + inline(x) + ("," if j + 1 < len(v) else "") for j, x in enumerate(v)]
            out.append("  ]" + comma)
        elif k == "skins":
            out.append('  "skins": [')
            for j, skin in enumerate(v):
                out.append('    {"name": %s, "attachments": {' % inline(skin["name"]))
                slots = list(skin["attachments"].items())
                for m, (slot, atts) in enumerate(slots):
                    out.append("      %s: {" % inline(slot))
                    items = list(atts.items())
                    out += ["        %s: %s%s" % (inline(n), inline(a), "," if q + 1 < len(items) else "")
                            for q, (n, a) in enumerate(items)]
                    out.append("      }" + ("," if m + 1 < len(slots) else ""))
                out.append("    }}" + ("," if j + 1 < len(v) else ""))
            out.append("  ]" + comma)
        elif k == "clips":
            out.append('  "clips": [')
            for j, c in enumerate(v):
                out.append('    {"name": %s, "duration": %s%s' % (inline(c["name"]), inline(c["duration"]),
                                                                  "," if len(c) > 2 else ""))
                rest = [(ck, cv) for ck, cv in c.items() if ck not in ("name", "duration")]
                for m, (ck, cv) in enumerate(rest):
                    last = m + 1 == len(rest)
                    if ck == "events":
                        out.append('     "events": %s%s' % (inline(cv), "" if last else ","))
                        continue
                    out.append('     "%s": {' % ck)
                    items = list(cv.items())
                    for q, (name, lines) in enumerate(items):
                        out.append("       %s: {" % inline(name))
                        li = list(lines.items())
                        out += ["         %s: %s%s" % (inline(lk), inline(lv), "," if r + 1 < len(li) else "")
                                for r, (lk, lv) in enumerate(li)]
                        out.append("       }" + ("," if q + 1 < len(items) else ""))
                    out.append("     }" + ("" if last else ","))
                out.append("    }" + ("," if j + 1 < len(v) else ""))
            out.append("  ]" + comma)
        else:
            out.append("  %s: %s%s" % (inline(k), inline(v), comma))
    out.append("}")
    return "\n".join(out) + "\n"


# --------------------------------------------------------------------------
# Motion helpers: keys of a repeating wave over a clip

def wave(duration, amp, base=0.0, cycles=1, phase=0.0, steps=4, curve="eased"):
    """Keys (t, value) of a smooth wave: base + amp * sin, `steps` keys a cycle."""
    n = steps * cycles
    out = []
    for i in range(n + 1):
        t = duration * i / n
        out.append((t, base + amp * math.sin(2 * math.pi * (cycles * i / n) + phase), curve))
    return out


def pairs(keys, make):
    """Keys (t, v) mapped to (t, *make(v)) tuples, keeping their curve."""
    out = []
    for k in keys:
        vals = make(k[1])
        out.append((k[0],) + tuple(vals) + ((k[2],) if len(k) > 2 else ()))
    return out
