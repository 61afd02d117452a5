#!/usr/bin/env python3
"""Writes the free arena's scenes "pkscenefreedom_1" … "pkscenefreedom_5"
into content/Scenes/. They share the island battles' layout (tools/scenegen/
battle.py: the battle camera, the board camera on layer 5 around (0, -100)
that draws the question board and the result panel over the fight, the
claws, the drivers and the cars "machinecar_<n>" it writes) and differ in
their backdrops: a stadium, a red canyon, a city at night, a moon base and a
fairground (tools/artgen/arenaart.py).

What the arena adds: the arena board (ArenaQuiz, no pictures), cars of 5
lives, the opponent's driver badge at the top right (one stage object per
driver of the pool), the round banner that sweeps across the board camera
between rounds, the result rows for the rounds won and the overall
accuracy, and the spare-part bar with its gift box (tools/scenegen/reward.py).

Run from the repository root:  python3 -m tools.scenegen.arena
"""
import copy
from functools import partial

from tools.scenegen import battle  # the island battles' pieces
from tools.scenegen import reward  # the spare-part bar and the gift box
from tools.scenegen import scenekit
from tools.scenegen.battle import BOARD_LAYER, BOARD_Y, CLAW_X, DRIVER_SKINS, PLAYER_SKIN
from tools.scenegen.scenekit import obj, on_layer, write_scene
from tools.scenegen.hub import back_button  # the home button of a scene with a back key

# The arenas' renderers list their sorting order first, as the battles' do.
sprite = partial(scenekit.sprite, fields=scenekit.ORDER_FIRST)

AT = "Textures/Arena/"
BT = "Textures/Battle/"
ARENAS = range(1, 6)
CAR_LIFE = 5
# The camera's clear colour behind the sky sprite: each arena's sky top.
SKY_COLOURS = {1: [0.37, 0.71, 0.94, 1], 2: [0.97, 0.69, 0.36, 1], 3: [0.08, 0.11, 0.27, 1],
               4: [0.07, 0.04, 0.18, 1], 5: [0.56, 0.85, 1.0, 1]}
# The arenas under a day sky, where clouds drift above the stands (the city
# at night and the moon have none; no arena lies by the sea).
DAY_ARENAS = (1, 2, 5)
# Where the banner starts and ends its sweep, beyond both sides of any phone's screen.
BANNER_FROM, BANNER_TO = -26.0, 26.0
# The drivers' badges stand near the top corners, under the spare-part bar,
# where a 4:3 tablet (9.6 units either side at this camera size) still shows
# them whole.
BADGE_AT = [8.3, BOARD_Y + 4.3, 0]
BADGE_SIZE = [2.0, 2.0]


def backdrop(k):
    items = [obj("Sky", [0, 1, 6], [sprite(AT + "arena_sky_%d" % k, -100, [120, 19])])]
    for i, x in enumerate((-40.5, -13.5, 13.5, 40.5)):
        items.append(obj("Ground_%d" % i, [x, -0.95, 4], [sprite(AT + "arena_ground_%d" % k, -50, [27, 2.3])]))
    items.append(obj("Soil", [0, -5.6, 4.5], [sprite(AT + "arena_soil_%d" % k, -55, [120, 7])]))
    for i, x in enumerate((-40.5, -13.5, 13.5, 40.5)):
        items.append(obj("Back_%d" % i, [x, 0.2 + 2.95 - 0.05, 5], [sprite(AT + "arena_back_%d" % k, -60, [27, 5.9])]))
    return obj("Backdrop", None, [], items)


def quiz_panel():
    panel = battle.quiz_panel()
    for c in panel["components"]:
        if c["type"] == "BoxLevelQuiz":
            c["type"] = "ArenaQuiz"
    board = panel["children"][0]
    board["children"] = [ch for ch in board["children"] if ch["name"] != "Pictures"]
    for c in board["components"]:
        if c["type"] == "EquationDisplay":
            c.pop("_preparedObjects", None)
            c.pop("_preparedNumbers", None)
    return panel


def result_panel():
    """The island result panel with two more rows: the rounds won and the
    accuracy over every arena match. The five rows stand in two columns
    right of the dinosaur, the score above them."""
    panel = copy.deepcopy(battle.result_panel())
    navy = [0.12, 0.24, 0.54, 1]
    kept = [ch for ch in panel["children"] if not ch["name"].startswith(("Icon_", "Text_", "Score"))]
    rows = [("wins", AT + "icon_wins", "wins", -1.0, -1.2), ("answers", BT + "icon_answers", "answers", -1.0, -2.3),
            ("time", BT + "icon_time", "time", -1.0, -3.4), ("accuracy", BT + "icon_accuracy", "accuracy", 2.6, -2.3),
            ("overall", AT + "icon_overall", "overall", 2.6, -3.4)]
    for kind, icon, id, x, y in rows:
        kept.append(obj("Icon_" + kind, [x, y, 0], [sprite(icon, 55, [0.9, 0.9])]))
        kept.append(battle.text("Text_" + kind, [x + 0.75, y, 0], "", 0.13, navy, 3, id))
    kept.append(battle.text("Score", [3.6, -1.15, 0], "", 0.26, [0.85, 0.45, 0.05, 1], 4, "score"))
    panel["children"] = kept
    return panel


def round_banner():
    return obj("RoundBanner", [BANNER_FROM, BOARD_Y + 2.2, 0], [
        sprite(AT + "round_banner", 60, [7.0, 2.4]),
        {"type": "TweenPosition", "enabled": False, "from": [BANNER_FROM, BOARD_Y + 2.2, 0],
         "to": [BANNER_TO, BOARD_Y + 2.2, 0], "duration": 2.2, "method": 3}], id="roundbanner")


def driver_badges():
    badges = [obj("Badge_%s" % skin, BADGE_AT, [sprite(AT + "driver_badge_%s" % skin, 8, BADGE_SIZE)],
                  id="badge%d" % (i + 1), active=False)
              for i, skin in enumerate(DRIVER_SKINS)]
    player = obj("Badge_player", [-BADGE_AT[0], BADGE_AT[1], 0], [sprite(AT + "driver_badge_green", 8, BADGE_SIZE)])
    return [player] + badges


def arena_scene(k):
    enemies = [battle.driver("EnemyDriver_%d" % (i + 1), skin, False, "edriver%d" % (i + 1))
               for i, skin in enumerate(DRIVER_SKINS)]
    board_items = [quiz_panel(), result_panel(), round_banner()] + driver_badges()
    board = on_layer(obj("Board", None, [], board_items), BOARD_LAYER)
    arena = {
        "type": "ArenaBattleScene", "gameMode": 1, "lifeCount": CAR_LIFE, "battleCamera": "#maincam",
        "musicPlayer": "#music", "playerDriver": "#pdriver",
        "enemyDriverChoices": ["#edriver%d" % (i + 1) for i in range(len(DRIVER_SKINS))],
        "driverStageObjects": ["#badge%d" % (i + 1) for i in range(len(DRIVER_SKINS))],
        "resultPanel": "#result", "victoryObjects": ["#win"], "defeatObjects": ["#lose"],
        "resultStars": ["#star0", "#star1", "#star2"], "resultDinosaur": "#resdino", "scoreText": "#score",
        "answerCountText": "#answers", "accuracyText": "#accuracy", "durationText": "#time",
        "winCountText": "#wins", "overallAccuracyText": "#overall", "arenaQuiz": "#quiz",
        "roundTween": "#roundbanner", "sparePartReward": "#reward"}
    objects = [
        # The spare-part bar rides with the main camera, at the top right of the screen.
        battle.main_camera(SKY_COLOURS[k], [reward.spare_part_reward()]),
        battle.board_camera(),
        obj("Scene", None, [{"type": "BackKeyHandler", "_BackType": 4}]),
        back_button(),
        obj("Music", None, [{"type": "SoundPlayer", "clipName": "battle_music"}], id="music"),
        obj("Arena", None, [arena], id="battle"),
        backdrop(k),
    ] + (battle.clouds() if k in DAY_ARENAS else []) + [
        battle.claw("ClawLeft", -CLAW_X),
        battle.claw("ClawRight", CLAW_X),
        obj("Drivers", None, [], [battle.driver("PlayerDriver", PLAYER_SKIN, True, "pdriver")] + enemies),
        board,
    ]
    return {"objects": objects}


def main():
    for k in ARENAS:
        write_scene("pkscenefreedom_%d" % k, arena_scene(k))


if __name__ == "__main__":
    main()
