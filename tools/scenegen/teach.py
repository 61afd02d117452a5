#!/usr/bin/env python3
"""Writes the first-run tutorial scene "teach" into content/Scenes/.

The scene teaches four things in a row, each on a stage of its own, and
ends with a gift box:
  1. the pile lesson, 2. the cut lesson, 3. the car lesson (the stages of
     teachlessons.py, with the tutorial's grid, blocks, line-cut tool,
     skateboard and hand guides);
  4. the battle lesson: two cars on a field of their own, the question
     board with "1 + 1 = ?" and the cards 1, 2 and 3, a hand that points at
     the right card;
  5. the gift box that drops between the cars and, opened, shows car 15 in
     a sunburst with confetti.
The director switches the stages behind a red curtain. The curtain hangs
from a rail at the camera's centre: at local (0, 0) it covers the view,
raised to (0, 20) its fringe shows along the top of the screen.

Everything is seen by one camera, the box levels' (the grid's rows fill
it). The battle's cars stand on the field's grass at y = 0.2 (where the
battle cars always drive); the board lies in the soil below it. The
battle's anchor carries the board: it waits out of sight and the director
puts it at (0, 9.8) as the battle lesson is shown.

Run from the repository root:  python3 -m tools.scenegen.teach
"""
import math
from functools import partial

from tools.scenegen import battle  # the cars, drivers and answer cards of the battles
from tools.scenegen import scenekit
from tools.scenegen import teachlessons  # the three block lessons
from tools.scenegen.scenegen import BOX_CAMERA_SIZE, BOX_CAMERA_Y, GROUND_LINE, SKY, sr
from tools.scenegen.scenekit import camera, obj, particles, skeleton, write_scene

# The tutorial's renderers list their sorting order first, as the battles' do.
sprite = partial(scenekit.sprite, fields=scenekit.ORDER_FIRST)

BT = "Textures/Battle/"
BX = "Textures/BoxLevel/"
TE = "Textures/Teach/"
IM = "Textures/IslandMap/"
THEME = 1
# Wider than the widest screen (19.5:9) at the camera's height.
HALF_WIDTH = BOX_CAMERA_SIZE * 19.5 / 9 + 1

PLAYER_CAR = 1
ENEMY_CAR = 2
REWARD_CAR = 15
ANCHOR_PLACE = [0, 9.8, 0]          # where the director puts the battle's anchor
FIELD_Y = 0.2                       # where the battle cars stand (BattleCar's start places)
# The board: the cards near the bottom of the screen, the question raised
# 3 units above them; it comes in from below the screen.
CARDS_Y = BOX_CAMERA_Y - BOX_CAMERA_SIZE + 1.7
BOARD_REST = CARDS_Y - ANCHOR_PLACE[1]
BOARD_HIDDEN = BOARD_REST - 7.0
CARD_XS = [-4.2, 0, 4.2]
HINT_REACH = 1.9

GIFT_PLACE = [0, 4.3, 0]
ORDER_CURTAIN = 900
ORDER_GIFT = 70
ORDER_REWARD = 80


def prefixed(tree, prefix):
    """A copy of an object tree whose ids (and the "#id" references to them)
    carry `prefix`, so that two copies of one template can share a scene."""
    ids = set()

    def collect(o):
        if "id" in o:
            ids.add(o["id"])
        for child in o.get("children", []):
            collect(child)

    def ref(v):
        if isinstance(v, str) and v.startswith("#") and v[1:] in ids:
            return "#" + prefix + v[1:]
        if isinstance(v, list):
            return [ref(x) for x in v]
        return v

    def copy(o):
        out = {k: v for k, v in o.items() if k not in ("components", "children")}
        if "id" in o:
            out["id"] = prefix + o["id"]
        out["components"] = [{k: ref(v) for k, v in c.items()} for c in o["components"]]
        if "children" in o:
            out["children"] = [copy(child) for child in o["children"]]
        return out

    collect(tree)
    return copy(tree)


# --------------------------------------------------------------------------
# The frame: backdrop, curtain

def backdrop():
    # The lessons' sky and grass, as the box levels of the first island.
    return obj("Backdrop", None, [], [
        obj("Sky", [0, BOX_CAMERA_Y, 5], [sr("sky_%d" % THEME, -100, size=[2 * HALF_WIDTH, 2 * BOX_CAMERA_SIZE + 1])]),
        obj("Ground", [0, GROUND_LINE + 0.15 - 1.1, 0], [sr("ground_%d" % THEME, -50, size=[2 * HALF_WIDTH, 2.2])]),
    ])


def curtain():
    # The rail at the camera's centre; the curtain (23.8 high) covers the view
    # (19.2 high) at local (0, 0); raised to (0, 20) its braid and fringe
    # show along the top of the screen, above the grid's top row of boxes.
    return obj("CurtainRail", [0, BOX_CAMERA_Y, 0], [], [
        obj("Curtain", [0, 20, 0], [sprite(TE + "stage_curtain", ORDER_CURTAIN, [2 * HALF_WIDTH + 4, 23.8])],
            id="teach_curtain")])


# --------------------------------------------------------------------------
# The battle lesson

def battle_field():
    items = []
    for i, x in enumerate((-40.5, -13.5, 13.5, 40.5)):
        items.append(obj("Grass_%d" % i, [x, FIELD_Y - 1.15, 4], [sprite(BX + "ground_%d" % THEME, -45, [27, 2.3])]))
    # The soil under the field hides the lessons' grass; the board lies on it.
    items.append(obj("Soil", [0, FIELD_Y - 2.3 - 4, 4.5], [sprite(BT + "soil_%d" % THEME, -47,
                                                                 [2 * HALF_WIDTH, 8.2])]))
    for i, (kind, x) in enumerate(((1, -13), (5, -9.5), (6, 9.5), (1, 13.5))):
        size = 2.6 if kind == 1 else 1.9
        items.append(obj("Scenery_%d" % i, [x, FIELD_Y + size / 2 - 0.15, 5],
                         [sprite(BX + "extra_%d" % kind, -46, [size, size])]))
    return obj("Field", None, [], items)


def battle_car(n, prefix):
    root = prefixed(battle.car(n)["objects"][0], prefix)
    root["id"] = prefix + "car"
    # The battle puts each car at its start place; until then they wait out of view.
    root["transform"] = {"position": [0, -30, 0]}
    return root


def tutorial_question():
    """1 + 1 = ?: the board's question, drawn as the scene's own object."""
    return obj("TutorialQuestion", [0, 0, 0], [], [
        obj("First", [-3.4, 0, 0], [sprite(BT + "eq_1", 12, [1.5, 1.5])]),
        obj("Plus", [-1.7, 0, 0], [sprite(BT + "eq_plus", 12, [1.1, 1.1])]),
        obj("Second", [0, 0, 0], [sprite(BT + "eq_1", 12, [1.5, 1.5])]),
        obj("Equals", [1.7, 0, 0], [sprite(BT + "eq_equals", 12, [1.1, 1.1])]),
        obj("?", [3.4, 0, 0], [sprite(BT + "eq_question", 12, [1.5, 1.5])])], id="teach_question")


def question_board():
    # The display points its answer place at the question's "?"; its own
    # row of sums is never shown.
    row = obj("Row", None, [], [
        obj("Unknown", [3.4, 0, 0], [sprite(BT + "eq_question", 12, [1.5, 1.5])], id="teach_unknown")],
        id="teach_row", active=False)
    display = {"type": "EquationDisplay", "_unknownRenderer": "#teach_unknown", "_unknownMarker": "#teach_marker",
               "_normalBoardSprite": BT + "board_normal", "_wrongBoardSprite": BT + "board_wrong",
               "_numberSprites": battle.number_sprites(), "_plusSprite": BT + "eq_plus",
               "_minusSprite": BT + "eq_minus", "_questionSprite": BT + "eq_question", "_rowObject": "#teach_row"}
    return obj("QuestionBoard", [0, 0.3, 0], [sprite(BT + "board_normal", 10, [11.5, 2.6]), display], [
        row, tutorial_question(),
        obj("Marker", [3.4, -0.9, 0], [sprite(BT + "eq_marker", 13, [1.3, 0.3], [1, 1, 1, 0])],
            id="teach_marker")], id="teach_board")


def card(i, x):
    c = prefixed(battle.answer_card(i, x), "teach_")
    for comp in c["components"]:
        if comp["type"] == "AnswerMark":
            comp["_quiz"] = "#teach_quiz"
    return c


def card_hint():
    """The hand that points at the right card (the middle one, showing 2)."""
    rings = [obj("Ring%d" % i, [0, -HINT_REACH, 0], [
        sprite(IM + "hint_ring", 45, [0.9, 0.9]),
        {"type": "TweenScale", "enabled": False, "from": [0.3, 0.3, 1], "to": [s, s, 1], "duration": 1.0,
         "delay": d, "style": 1},
        {"type": "TweenAlpha", "enabled": False, "from": 1, "to": 0, "duration": 1.0, "delay": d, "style": 1}],
        id="teach_ring%d" % i) for i, s, d in ((1, 1.9, 0.25), (2, 2.2, 0.5), (3, 2.5, 0.75))]
    hand = obj("Hand", None, [sprite(IM + "hint_hand", 46, [1.8, 2.2]),
                              {"type": "TweenScale", "enabled": False, "from": [1, 1, 1], "to": [0.85, 0.85, 1],
                               "duration": 0.4, "style": 2, "method": 3}], id="teach_hand")
    # The rings' centre, HINT_REACH down the tilted hand, lands on the card's
    # middle; the hand itself stays off the card's number.
    tilt = math.radians(35)
    return obj("CardHint", [round(CARD_XS[1] + HINT_REACH * math.sin(tilt), 4),
                            round(HINT_REACH * math.cos(tilt), 4), 0], [
        {"type": "FingerGuide", "showDelay": 1.8, "scaleChild": "#teach_hand", "pulseChild1": "#teach_ring1",
         "pulseChild2": "#teach_ring2", "pulseChild3": "#teach_ring3"}], [hand] + rings, id="teach_cardhint",
        rot=[0, 0, -35])


def quiz_panel():
    return obj("QuizPanel", [0, BOARD_HIDDEN, 0], [
        {"type": "TweenPosition", "enabled": False, "from": [0, BOARD_HIDDEN, 0], "to": [0, BOARD_REST, 0],
         "duration": 0.5, "method": 2},
        {"type": "TutorialQuiz", "battleScene": "#teach_battle", "equationObject": "#teach_board",
         "answerCards": ["#teach_card%d" % i for i in range(3)], "tutorialQuestion": "#teach_question"}],
        [question_board(), obj("Tray", None, [sprite(BT + "board_tray", 20, [20, 3.2])])] +
        [card(i, x) for i, x in enumerate(CARD_XS)] + [card_hint()], id="teach_quiz")


def battle_stage():
    drivers = obj("Drivers", None, [], [battle.driver("PlayerDriver", None, True, "teach_pdriver"),
                                       battle.driver("EnemyDriver", "orange", False, "teach_edriver")])
    return obj("BattleStage", None, [], [
        battle_field(),
        obj("Battle", None, [{
            "type": "TutorialBattleScene", "gameMode": 2, "lifeCount": 10, "playerCar": "#teach_pcar",
            "enemyCar": "#teach_ecar", "playerDriver": "#teach_pdriver", "enemyDriverChoices": ["#teach_edriver"],
            "quiz": "#teach_quiz", "fingerGuide": "#teach_cardhint", "director": "#teach_director"}],
            id="teach_battle"),
        battle_car(PLAYER_CAR, "teach_p"),
        battle_car(ENEMY_CAR, "teach_e"),
        drivers,
        # Out of sight until the director places it.
        obj("BattleAnchor", [0, 40, 0], [], [quiz_panel()], id="teach_anchor"),
    ], id="teach_battlestage", active=False)


# --------------------------------------------------------------------------
# The gift box and the reward

def gift_box():
    # It lands in the sky between the cars, above their life bars, so that
    # nothing hides it whatever the cars do.
    return obj("GiftBox", GIFT_PLACE, [
        skeleton("gift_box", "idle", ORDER_GIFT)], id="teach_giftbox", active=False, scale=[1.6, 1.6, 1])


def gift_hint():
    """A hand that points down at the landed gift box, bobbing, for a child
    who has not opened it after a few seconds."""
    tip = [GIFT_PLACE[0] + 0.9, GIFT_PLACE[1] + 1.2, 0]
    return obj("GiftHint", tip, [
        {"type": "TweenPosition", "from": tip, "to": [tip[0] + 0.25, tip[1] + 0.35, 0], "duration": 0.5,
         "style": 2, "method": 3}], [
        obj("Art", [0.22, -1.14, 0], [sprite(TE + "hand", ORDER_GIFT + 5, [2.0, 2.6])]),
    ], id="teach_gifthint", active=False, rot=[0, 0, 150])


def reward_display():
    fam_gear = "machinecar_gear_tank"
    # Car 15 comes out of the box: it stands over the opened box in its sunburst.
    return obj("RewardDisplay", [0, GIFT_PLACE[1] + 2.4, 0], [], [
        obj("Rays", [0, 1.2, 0], [sprite(TE + "reward_rays", ORDER_REWARD, [10, 10]),
                                  {"type": "Rotator"}]),
        obj("Car", [0, 0, 0], [skeleton("machinecar_%d" % REWARD_CAR, "1_idle", ORDER_REWARD + 2)], [
            obj("Gear", None, [skeleton(fam_gear, "run", ORDER_REWARD + 3)])], scale=[1.3, 1.3, 1]),
        obj("Confetti", [0, -1.0, 0], [particles([1, 0.85, 0.25, 1], 6.0, 1.4, 0.22, 160, ORDER_REWARD + 4,
                                                loop=False, play=False, duration=0.5, spread=160)],
            id="teach_confetti"),
    ], id="teach_reward", active=False)


# --------------------------------------------------------------------------
# The scene

def director():
    return obj("Director", None, [{
        "type": "TutorialDirector", "cutTool": teachlessons.CUT_TOOL, "curtain": "#teach_curtain",
        "battleAnchor": "#teach_anchor", "pileStage": "#teach_pilestage", "cutStage": "#teach_cutstage",
        "carStage": "#teach_carstage", "skateboard": teachlessons.SKATEBOARD,
        "battleStage": "#teach_battlestage", "giftBox": "#teach_giftbox", "giftBoxSkeleton": "#teach_giftbox", "giftHint": "#teach_gifthint",
        "rewardParticles": "#teach_confetti", "rewardDisplay": "#teach_reward"}], id="teach_director")


def teach():
    pile, cut, car = teachlessons.pile_stage(), teachlessons.cut_stage(), teachlessons.car_stage()
    pile["id"], cut["id"], car["id"] = "teach_pilestage", "teach_cutstage", "teach_carstage"
    pile["active"], cut["active"], car["active"] = True, False, False
    objects = [camera(SKY[THEME], BOX_CAMERA_Y, BOX_CAMERA_SIZE, ui_events=True),
               obj("Gestures", None, [{"type": "GestureRecognizer"}]), backdrop()]
    objects += teachlessons.shared_objects()
    objects += [pile, cut, car, battle_stage(), gift_box(), gift_hint(), reward_display(), curtain(), director()]
    return {"objects": objects}


def main():
    write_scene("teach", teach())


if __name__ == "__main__":
    main()
