#!/usr/bin/env python3
"""The three block lessons of the first-run tutorial "teach", as object trees
for the scene tool: pile_stage(), cut_stage() and car_stage(), each with its
number blocks (built box by box), its hint and its hand guide; the car stage
with the skateboard. shared_objects() gives the tutorial grid and the
line-cut tool, which stand beside the stages (the grid must be there before
any block starts; the cut tool is switched on and off by the director).
teach.py puts them all into the scene "teach"; every id here starts with
"teach_".

The lessons, on the box levels' grid (columns 1.5 wide about x = 0, floor
rows -6.5 ... 1):
  pile: a 1 and a 2 stand on the ground; the hand drags the 1 onto the 2;
  cut:  a 3 stands in the middle of the screen; the hand draws a line down
        between two of its boxes;
  car:  a 1 stands on the ground; the skateboard rides in above it and the
        hand drags the 1 up onto it.

Run from the repository root:  python3 -m tools.scenegen.teachlessons
(it writes the block template the cut tool makes new blocks from,
content/Resources/Prefabs/Teach/TeachBlock.template.json).
"""
from tools.scenegen.scenekit import obj, sprite, write_template

T = "Textures/BoxLevel/"
TE = "Textures/Teach/"
BLOCK_TEMPLATE = "Prefabs/Teach/TeachBlock"

CUT_TOOL = "#teach_cuttool"
SKATEBOARD = "#teach_skateboard"
GRID = "#teach_grid"
DIRECTOR = "#teach_director"

FLOOR = -6.5                 # the lowest floor row, on the grass
SKATE_Y = 3.5                # the skateboard's slots
SLOT_XS = [-4.5, -3.0, -1.5, 0.0, 1.5, 3.0, 4.5]
# Sorting orders: the hands above everything of a lesson (a held block draws
# at 120 ... 132, the cut line at 200), below the curtain.
ORDER_HINT = 60
ORDER_HAND = 300


# --------------------------------------------------------------------------
# Blocks

def cell(ids, i, x, y, value=1):
    """One unit box at world (x, y): the box's body (lifted 0.5 at the start,
    so that it drops into place) with its four side renderers, its shadow,
    and the collider that takes presses and the cut line's ray."""
    p = "%s_c%d" % (ids, i)

    def edge(name, pos, rot=None):
        return obj(name, pos, [{"type": "SpriteRenderer", "sortingOrder": 102}], id=p + "_" + name.lower(), rot=rot)
    body = obj("Body", [0, 0.5, 0], [sprite(T + "box_tier1", 100)], [
        edge("Top", [0, 0.7, 0]), edge("Bottom", [0, -0.7, 0]),
        edge("Left", [-0.7, 0, 0], [0, 0, 90]), edge("Right", [0.7, 0, 0], [0, 0, 90])], id=p + "_body")
    shadow = obj("Shadow", [0, -0.75, 0], [sprite(T + "box_shadow", 90)], id=p + "_shadow")
    return obj("Box_%d" % i, [x, y, 0], [
        {"type": "TutorialBoxCell", "value": value, "body": "#" + p + "_body", "shadow": "#" + p + "_shadow",
         "contactSprite": T + "box_contact", "seamSprite": T + "box_seam",
         "edgeTop": "#" + p + "_top", "edgeBottom": "#" + p + "_bottom",
         "edgeLeft": "#" + p + "_left", "edgeRight": "#" + p + "_right"},
        {"type": "BoxCollider2D", "size": [1.5, 1.5]}], [shadow, body], tag="MathBox")


def dust(name, id):
    return obj(name, None, [{"type": "ParticleSystem", "startColor": [0.85, 0.75, 0.6, 0.8], "startSpeed": 1.2,
                             "startLifetime": 0.4, "startSize": 0.35, "emissionRate": 40, "duration": 0.25,
                             "spreadAngle": 120, "loop": False, "playOnAwake": False, "maxParticles": 16}], id=id)


def block_parts(ids):
    """The block's component fields and children shared by the scene's blocks
    and the template: the number badge with its digit, the two dust puffs."""
    fields = {"type": "TutorialNumberBlock", "badge": "#%s_badge" % ids, "digit": "#%s_digit" % ids,
              "digitSprites": [T + "num_%d" % n for n in range(1, 41)],
              "dustLeft": "#%s_dustl" % ids, "dustRight": "#%s_dustr" % ids}
    badge = obj("Badge", None, [sprite(T + "badge", 110)], [
        obj("Digit", None, [{"type": "SpriteRenderer", "sortingOrder": 112}], id="%s_digit" % ids)],
        id="%s_badge" % ids, scale=[1.1, 1.1, 1])
    return fields, [badge, dust("DustLeft", "%s_dustl" % ids), dust("DustRight", "%s_dustr" % ids)]


def block(ids, name, boxes, guide=None, hint=None):
    """A number block whose boxes stand at the given world points; its pivot
    is worked out by the block itself when it starts."""
    fields, children = block_parts(ids)
    fields["director"] = DIRECTOR
    if guide:
        fields["handGuide"] = guide
    if hint:
        fields["hint"] = hint
    xs = [b[0] for b in boxes]
    ys = [b[1] for b in boxes]
    centre = [(min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2, 0]
    cells = [cell(ids, i, b[0] - centre[0], b[1] - centre[1]) for i, b in enumerate(boxes)]
    return obj(name, centre, [fields], children + cells, id=ids)


def block_template():
    """The block the cut tool puts the cut-off boxes into."""
    fields, children = block_parts("block")
    return {"objects": [obj("TeachBlock", None, [fields], children)]}


# --------------------------------------------------------------------------
# Hand guides and hints

def hand_guide(ids, start, target, depth_offset=-0.12, move=1.0):
    """A hand that presses at world `start` and glides to world `target`.
    Its fingertip lies on the guide's origin; the shadow under it comes in
    as it presses (the depth tween); the touch point grows under the tip."""
    p = ids
    art = obj("Art", [0.22, -1.14, 0], [sprite(TE + "hand", ORDER_HAND + 2, [2.0, 2.6])])
    shadow_from = [0.3, -0.35, 0]
    hand = obj("Hand", None, [], [
        obj("Shadow", shadow_from, [sprite(TE + "hand_shadow", ORDER_HAND - 1, [2.0, 2.6]),
                                    {"type": "TweenPosition", "enabled": False, "from": shadow_from,
                                     "to": [0, depth_offset, 0], "duration": move}],
            [], id=p + "_shadow"),
        obj("Point", None, [sprite(TE + "touch_point", ORDER_HAND, [1.3, 1.3])], id=p + "_point"),
        obj("FingerPivot", None, [], [obj("Finger", None, [], [art], id=p + "_finger")]),
    ], id=p + "_hand")
    return obj("HandGuide", [start[0], start[1], 0], [
        {"type": "TutorialHandGuide", "targetPosition": [target[0] - start[0], target[1] - start[1]],
         "depthOffset": depth_offset, "moveDuration": move,
         "fingers": [{"hand": "#%s_hand" % p, "depthTween": "#%s_shadow" % p, "finger": "#%s_finger" % p,
                      "fingerPoint": "#%s_point" % p}]}], [hand], id=p)


def hint(ids, path, pos, size, order=ORDER_HINT):
    """A lesson's hint picture, blinking gently until the lesson is done."""
    return obj("Hint", [pos[0], pos[1], 0], [
        sprite(TE + path, order, size),
        {"type": "TweenAlpha", "from": 1.0, "to": 0.45, "duration": 0.8, "style": 2, "method": 3}], id=ids)


# --------------------------------------------------------------------------
# The stages

def pile_stage():
    a = [(-3.75, FLOOR)]
    b = [(2.25, FLOOR), (3.75, FLOOR)]
    # The hand presses on the upper right of the box, clear of its number.
    guide = hand_guide("teach_pile_guide", (a[0][0] + 0.4, a[0][1] + 0.45), (3.4, FLOOR + 2.0))
    return obj("PileStage", None, [], [
        hint("teach_pile_hint", "hint_pile", (-0.35, FLOOR + 2.6), [6.3, 3.0]),
        block("teach_pile_one", "BlockOne", a, "#teach_pile_guide", "#teach_pile_hint"),
        block("teach_pile_two", "BlockTwo", b, "#teach_pile_guide", "#teach_pile_hint"),
        guide,
    ])


CUT_Y = -2.0


def cut_stage():
    boxes = [(-1.5, CUT_Y), (0.0, CUT_Y), (1.5, CUT_Y)]
    # The line runs down between the middle box and the right one.
    guide = hand_guide("teach_cut_guide", (0.45, CUT_Y + 2.6), (0.45, CUT_Y - 2.8))
    return obj("CutStage", None, [], [
        # Drawn over the boxes (100), under the badge's digit (112).
        hint("teach_cut_hint", "hint_cut", (0.75, CUT_Y), [0.5, 3.6], 105),
        block("teach_cut_three", "BlockThree", boxes, "#teach_cut_guide", "#teach_cut_hint"),
        # The cut tool makes the cut-off block here, so that it goes with the stage.
        obj("CutBlocks", None, [], id="teach_cutblocks"),
        guide,
    ])


def wheel(name, x, y, size=1.1):
    return obj(name, [x, y, 0], [sprite(T + "wheel", 44, [size, size]),
                                 {"type": "TweenRotation", "enabled": False, "from": [0, 0, 0], "to": [0, 0, -360],
                                  "duration": 0.6, "style": 1}], id="teach_" + name.lower())


def skateboard():
    slots = [obj("Slot_%d" % i, [x, 0, 0], [sprite(T + "slot", 42, [1.4, 0.2])],
                 [obj("Mark", None, [{"type": "SpriteRenderer", "sortingOrder": 43, "size": [1.4, 0.2]}],
                      id="teach_mark%d" % i)], id="teach_slot%d" % i) for i, x in enumerate(SLOT_XS)]
    return obj("Skateboard", [-25, SKATE_Y, 0], [
        {"type": "Skateboard", "fadeTweens": ["#teach_deckfade"], "carrier": "#teach_carrier",
         "slots": ["#teach_slot%d" % i for i in range(len(SLOT_XS))],
         "slotMarkers": ["#teach_mark%d" % i for i in range(len(SLOT_XS))],
         "occupiedSprite": T + "occupied", "spinTweens": ["#teach_wheel_l", "#teach_wheel_r"],
         "fadesOnArrival": True}],
        [obj("Deck", [0, -0.3, 0], [sprite(T + "skateboard", 40, [11, 0.6]),
                                    {"type": "TweenAlpha", "enabled": False, "from": 0.6, "to": 1, "duration": 0.3}],
             id="teach_deckfade"),
         # The drop zone glows green or red around the deck while a block is held above it.
         obj("DropZone", [0, -0.3, 0], [sprite(TE + "drop_zone", 39, [12.0, 2.4], [0, 0, 0, 0])], id="teach_dropzone"),
         # Right or wrong as a shape too, for children who cannot tell the colours apart.
         obj("DropMark", [6.6, 0.4, 0], [{"type": "SpriteRenderer", "sortingOrder": 46, "size": [1.4, 1.4]}],
             id="teach_dropmark"),
         wheel("Wheel_L", -4.0, -0.9), wheel("Wheel_R", 4.0, -0.9),
         obj("Slots", None, [], slots),
         obj("Carrier", None, [], id="teach_carrier")], id="teach_skateboard", active=False)


def car_stage():
    one = [(-5.25, FLOOR)]
    guide = hand_guide("teach_car_guide", (one[0][0] + 0.4, one[0][1] + 0.45), (-2.6, SKATE_Y + 1.9))
    return obj("CarStage", None, [], [
        hint("teach_car_hint", "hint_up", (-5.25, FLOOR + 4.6), [1.6, 3.0]),
        block("teach_car_one", "BlockOne", one, "#teach_car_guide", "#teach_car_hint"),
        skateboard(),
        guide,
    ])


def shared_objects():
    grid = obj("TutorialGrid", None, [{
        "type": "TutorialBoxGrid", "blockInputEnabled": True, "showNumbers": True, "dropZone": "#teach_dropzone",
        "rightColor": [0.2, 0.85, 0.25, 1], "errorColor": [0.95, 0.15, 0.1, 1], "dropMark": "#teach_dropmark",
        "rightMark": T + "mark_right", "errorMark": T + "mark_wrong", "skateboard": SKATEBOARD}], id="teach_grid")
    cutter = obj("LineCutTool", None, [
        {"type": "LineRenderer", "sortingOrder": 200, "startWidth": 0.22, "endWidth": 0.1, "useWorldSpace": True,
         "startColor": [0.95, 0.35, 0.2, 1], "endColor": [0.95, 0.35, 0.2, 1]},
        {"type": "LineCutTool", "cutEnabled": False, "_lineRender": CUT_TOOL, "_blockTemplate": BLOCK_TEMPLATE,
         "_blockParent": "#teach_cutblocks"}], id="teach_cuttool")
    return [grid, cutter]


def main():
    write_template(BLOCK_TEMPLATE, block_template())


if __name__ == "__main__":
    main()
