#!/usr/bin/env python3
"""Writes the hub menu ("selectgame") and the learning report ("report")
into content/Scenes/.

The hub menu: a meadow under the sky with three big doors (the island map,
the car battle of the free arena, the garage) on a strip the child can pull
sideways (it springs back), the small report door in the top right corner
(the menu itself puts it there for every screen shape), the two-tap home
button in the top left corner, and a dinosaur's car that drives along the
road in front. Each door's name is written on its plate in the system
language. The back key leads to the title.

The learning report: the islands' board on the left (a pillar per island;
a press opens the island's detail panel at the top of the board), the free
arena's board on the right (three figures and the chart of the last 20
battles, seen through a window in the board that shows the newest 10:
points that the chart scrolls past slide under the wall beside it, and a
battle not yet played has no point), the return button in the top left
corner. The back key leads to the hub menu, as the return button does.

Run from the repository root:  python3 -m tools.scenegen.hub
Art: python3 -m tools.artgen.hubart (it holds the report's layout, LAYOUT,
which this script follows).

    python3 -m tools.scenegen.hub --report-data DIR

writes instead a data folder with the statistics of a child who has played
for some weeks, to look at the report with:
dinomath --headless --scene report --data-dir DIR --seconds 2.5 --screenshot 2:report.png
"""
import os
import sqlite3
import sys

from tools.artgen.hubart import LAYOUT, REPORT_BG
from tools.artgen.islandlooks import NODE_COLOURS
from tools.riggen import machinecars
from tools.scenegen.scenekit import LANGS, Languages, camera, hexc, obj, sprite, text, ui_root, write_scene

H = "Textures/Hub/"
R = "Textures/Report/"

# Title and text colours.
INK = [0.17, 0.15, 0.28, 1]
BROWN = [0.35, 0.2, 0.08, 1]
MUTED = [0.42, 0.42, 0.5, 1]
RATING = [0.86, 0.36, 0.08, 1]


def digits(key, scale, order):
    """A SpriteNumber with its four slots. Its digits have twice the pixels
    of their size on screen: `scale` 0.5 shows them 0.22 units wide."""
    slots = [obj("Slot%d" % i, None, [{"type": "SpriteRenderer", "enabled": False, "sortingOrder": order}],
                 id="%s_s%d" % (key, i)) for i in range(4)]
    return obj("Number", None, [{
        "type": "SpriteNumber", "digitSprites": [R + "digit_%d" % d for d in range(10)],
        "unitSprite": R + "percent", "renderers": ["#%s_s%d" % (key, i) for i in range(4)], "spacing": 0.44}],
        slots, id=key, scale=[scale, scale, 1])


# --------------------------------------------------------------------------
# The hub menu

HUB_LABELS = {
    "level": {"zh": "岛屿冒险", "zh_t": "島嶼冒險", "ja": "しまのぼうけん", "ko": "섬 모험", "en": "Islands"},
    "machine": {"zh": "赛车对战", "zh_t": "賽車對戰", "ja": "くるまバトル", "ko": "자동차 배틀", "en": "Car battle"},
    "carport": {"zh": "我的车库", "zh_t": "我的車庫", "ja": "ガレージ", "ko": "차고", "en": "Garage"},
    "report": {"zh": "学习报告", "zh_t": "學習報告", "ja": "レポート", "ko": "학습 보고서", "en": "Report"},
}
DOOR_X = {"level": -6.4, "machine": 0.0, "carport": 6.4}
DOOR_Y = 0.5
DOOR_SIZE = [5.5, 6.0]
# A door takes taps on its picture and its plate.
DOOR_COLLIDER = {"size": [5.5, 7.5], "offset": [0, -0.75]}
ROAD_Y = -6.55      # where the car's wheels touch the road
CAR = 1             # the car that drives by: machinecar_1, a red buggy


def door(kind, langs):
    key = "door" + kind
    plate = obj("Plate", [0, -3.55, 0], [sprite(H + "plate", 11, [4.6, 1.1])],
                langs.variants(key + "label", [0, 0.02, 0], HUB_LABELS[kind], 0.55, BROWN, 12))
    return obj("Door_" + kind, [DOOR_X[kind], DOOR_Y, 0], [{"type": "BoxCollider2D", **DOOR_COLLIDER}], [
        obj("Picture", None, [sprite(H + "door_" + kind, 10, DOOR_SIZE)]), plate], id=key)


def doors_strip(langs):
    """The row of doors on its meadow. A finger on the meadow (not on a
    door) pulls the row sideways; it springs back on release. The row's
    colliders lie only where no door is: a point inside two colliders goes
    to the one made first, which would be the row's."""
    gap = (DOOR_X["machine"] - DOOR_X["level"]) - DOOR_SIZE[0]
    half_row = DOOR_X["carport"] + DOOR_SIZE[0] / 2
    door_bottom = DOOR_Y + DOOR_COLLIDER["offset"][1] - DOOR_COLLIDER["size"][1] / 2
    door_top = door_bottom + DOOR_COLLIDER["size"][1]
    band_h = door_top - door_bottom
    mid = (door_top + door_bottom) / 2
    colliders = [
        {"type": "BoxCollider2D", "size": [80, round(door_bottom + 8 - 0.05, 3)],
         "offset": [0, round((door_bottom - 0.05 - 8) / 2, 3)]},
        {"type": "BoxCollider2D", "size": [round(gap - 0.1, 3), band_h],
         "offset": [round((DOOR_X["level"] + DOOR_X["machine"]) / 2, 3), mid]},
        {"type": "BoxCollider2D", "size": [round(gap - 0.1, 3), band_h],
         "offset": [round((DOOR_X["machine"] + DOOR_X["carport"]) / 2, 3), mid]},
        {"type": "BoxCollider2D", "size": [30, band_h], "offset": [round(-(half_row + 0.05) - 15, 3), mid]},
        {"type": "BoxCollider2D", "size": [30, band_h], "offset": [round(half_row + 0.05 + 15, 3), mid]},
    ]
    return obj("Doors", None, [
        {"type": "ElasticDragArea", "direction": 1, "active": True, "elasticMargin": 2.5,
         "minBounds": [0, 0], "maxBounds": [0, 0]},
        {"type": "TweenPosition", "enabled": False, "from": [0, 0, 0], "to": [0, 0, 0], "duration": 0.4,
         "method": 2},
    ] + colliders, [
        obj("Meadow", [0, -3.4, 0], [sprite(H + "meadow", -20, [44, 2.9])]),
        door("level", langs), door("machine", langs), door("carport", langs),
    ], id="doors")


def car():
    family = machinecars.CARS[CAR - 1][0]
    sx, sy = machinecars.FAMILIES[family]["seat"]
    return obj("Car", [-22, ROAD_Y, 0], [], [
        obj("Driver", [sx, sy, 0], [{"type": "SkeletonAnimation", "skeletonData": "Animations/driver_dinosaur",
                                     "animationName": "2_kaiche", "loop": True, "sortingOrder": 18}]),
        obj("Body", None, [{"type": "SkeletonAnimation", "skeletonData": "Animations/machinecar_%d" % CAR,
                            "animationName": "1_idle", "loop": True, "sortingOrder": 20}]),
        obj("Gear", None, [{"type": "SkeletonAnimation", "skeletonData": "Animations/machinecar_gear_" + family,
                            "animationName": "run", "loop": True, "sortingOrder": 21}]),
    ], id="car", scale=[0.75, 0.75, 1])


def home_button(scene_name):
    """The two-tap home button, in a widget root of its own at the top left."""
    return ui_root("UI Root", [
        obj("HomeCorner", None, [{"type": "UIAnchor", "side": 2, "pixelOffset": [95, -95]}], [
            obj("HomeButton", None, [
                {"type": "UIBoxCollider", "fitWidget": False, "size": [140, 140]},
                {"type": "HomeButtonPanel", "_HomeIcon": "#homeface", "_ConfirmIcon": "#confirmface",
                 "_SceneName": scene_name}], [
                obj("Home", None, [{"type": "UITexture", "texture": H + "home", "width": 130, "height": 130,
                                    "depth": 10}], id="homeface"),
                obj("Confirm", None, [{"type": "UITexture", "texture": H + "home_confirm", "width": 130,
                                       "height": 130, "depth": 11}], id="confirmface"),
            ], id="homebutton"),
        ]),
    ], 20)


def back_button():
    """The small home button of a scene with a back key, for a tablet without
    one: in a widget root of its own at the top left, in the style of the
    hub's, and a tap on it does what the back key does there."""
    return ui_root("Home UI Root", [
        obj("BackCorner", None, [{"type": "UIAnchor", "side": 2, "pixelOffset": [70, -70]}], [
            obj("BackButton", None, [
                {"type": "UIBoxCollider", "fitWidget": False, "size": [112, 112]},
                {"type": "BackButton"}], [
                obj("Home", None, [{"type": "UITexture", "texture": H + "home", "width": 100, "height": 100,
                                    "depth": 10}]),
            ], id="backbutton"),
        ]),
    ], 20)


def select_game():
    langs = Languages()
    strip = doors_strip(langs)
    report = obj("Door_report", [10, 6.25, 0], [sprite(H + "door_report", 30, [1.55, 1.41]),
                                              {"type": "BoxCollider2D", "size": [1.7, 1.45]}],
                 langs.variants("doorreportlabel", [0, -1.0, 0], HUB_LABELS["report"], 0.36, INK, 31), id="doorreport")
    path = obj("Road", [0, -6.0, 0], [sprite(H + "road", -10, [48, 2.6])])
    return {"objects": [
        camera(hexc(0xBFE6FA), ui_events=True),
        obj("Scene", None, [{"type": "BackKeyHandler", "_BackType": 2}]),
        obj("Sky", [0, 0, 5], [sprite(H + "sky", -100, [50, 15])]),
        obj("Sun", [3.6, 5.6, 4], [sprite(H + "sun", -95, [2.2, 2.2])]),
        obj("Cloud_1", [-4.8, 5.5, 4], [sprite(H + "cloud", -90, [3.2, 1.7])]),
        obj("Cloud_2", [5.6, 4.7, 4], [sprite(H + "cloud", -90, [2.6, 1.4])]),
        obj("Cloud_3", [-13.5, 4.6, 4], [sprite(H + "cloud", -90, [2.8, 1.5])]),
        obj("Hills", [0, -0.6, 3], [sprite(H + "hills", -80, [48, 12])]),
        path,
        strip,
        report,
        obj("Waypoint_1", [-22, ROAD_Y, 0], [], id="wp1"),
        obj("Waypoint_2", [22, ROAD_Y, 0], [], id="wp2"),
        obj("Path", None, [{"type": "PathAnimation", "waypoints": ["#wp1", "#wp2"], "duration": 9.0, "loops": -1,
                            "loopType": 0, "ease": 1, "moveToFirstPoint": True}], id="path"),
        car(),
        obj("Hub", None, [{"type": "HubMenu", "_ReportButton": "#doorreport", "_LevelButton": "#doorlevel",
                           "_MachineButton": "#doormachine", "_CarportButton": "#doorcarport",
                           "_DragAreas": ["#doors"], "_PathTarget": "#car", "_Path": "#path"}]),
        home_button("title"),
        obj("Languages", None, [langs.component()]),
    ]}


# --------------------------------------------------------------------------
# The learning report

REPORT_TEXTS = {
    "title": {"zh": "学习报告", "zh_t": "學習報告", "ja": "がくしゅうレポート", "ko": "학습 보고서",
              "en": "Learning report"},
    "islands": {"zh": "岛屿对战正确率", "zh_t": "島嶼對戰正確率", "ja": "しまのバトルのせいかいりつ",
                "ko": "섬 배틀 정답률", "en": "Right answers per island"},
    "hint": {"zh": "点一点柱子，看看详情", "zh_t": "點一點柱子，看看詳情", "ja": "はしらをタップしてね",
             "ko": "막대를 눌러 자세히 보세요", "en": "Tap a bar to see more"},
    "arena": {"zh": "自由对战", "zh_t": "自由對戰", "ja": "フリーバトル", "ko": "자유 배틀", "en": "Free arena"},
    "total": {"zh": "题目", "zh_t": "題目", "ja": "もんだい", "ko": "문제", "en": "Questions"},
    "right": {"zh": "答对", "zh_t": "答對", "ja": "せいかい", "ko": "정답", "en": "Right"},
    "accuracy": {"zh": "正确率", "zh_t": "正確率", "ja": "正答率", "ko": "정답률", "en": "Accuracy"},
    # The window shows the newest 10 battles of the 20 the chart holds (one unit apart).
    "chart": {"zh": "最近10场对战", "zh_t": "最近10場對戰", "ja": "さいきんの10バトル", "ko": "최근 10번의 배틀",
              "en": "Last 10 battles"},
    "values": {"zh": "显示数值", "zh_t": "顯示數值", "ja": "すうじ", "ko": "숫자 보기", "en": "Values"},
}
ISLAND_NAME = {"zh": "第%d岛", "zh_t": "第%d島", "ja": "しま %d", "ko": "섬 %d", "en": "Island %d"}
LEVEL_NAME = {"zh": "第%d关", "zh_t": "第%d關", "ja": "レベル %d", "ko": "레벨 %d", "en": "Level %d"}
# What each island's battles at levels 5, 10 and 15 ask.
SUMMARIES = {
    1: {"zh": ["0到9的数数", "10到19的数数", "0到19的数数"], "zh_t": ["0到9的數數", "10到19的數數", "0到19的數數"],
        "ja": ["0から9までのかぞえかた", "10から19までのかぞえかた", "0から19までのかぞえかた"],
        "ko": ["0~9 세기", "10~19 세기", "0~19 세기"],
        "en": ["counting 0 to 9", "counting 10 to 19", "counting 0 to 19"]},
    2: {"zh": ["5以内的加法", "10以内的加法", "20以内的加法"], "zh_t": ["5以內的加法", "10以內的加法", "20以內的加法"],
        "ja": ["5までのたしざん", "10までのたしざん", "20までのたしざん"],
        "ko": ["5 이내 덧셈", "10 이내 덧셈", "20 이내 덧셈"],
        "en": ["adding within 5", "adding within 10", "adding within 20"]},
    3: {"zh": ["5以内的减法", "10以内的减法", "20以内的减法"], "zh_t": ["5以內的減法", "10以內的減法", "20以內的減法"],
        "ja": ["5までのひきざん", "10までのひきざん", "20までのひきざん"],
        "ko": ["5 이내 뺄셈", "10 이내 뺄셈", "20 이내 뺄셈"],
        "en": ["taking away within 5", "taking away within 10", "taking away within 20"]},
    4: {"zh": ["10到15的加法", "15到20的加法", "20以内的进阶加法"], "zh_t": ["10到15的加法", "15到20的加法", "20以內的進階加法"],
        "ja": ["10から15のたしざん", "15から20のたしざん", "むずかしいたしざん"],
        "ko": ["10~15 덧셈", "15~20 덧셈", "어려운 덧셈"],
        "en": ["sums of 10 to 15", "sums of 15 to 20", "hard sums up to 20"]},
    5: {"zh": ["十几减几", "十几减较大的数", "十几的进阶减法"], "zh_t": ["十幾減幾", "十幾減較大的數", "十幾的進階減法"],
        "ja": ["10いくつのひきざん", "10いくつから大きくひく", "むずかしいひきざん"],
        "ko": ["십몇 빼기", "십몇에서 큰 수 빼기", "어려운 뺄셈"],
        "en": ["taking away from teens", "bigger take-aways from teens", "hard take-aways from teens"]},
    6: {"zh": ["10以内三个数相加", "20以内三个数相加", "三个数相加进阶"], "zh_t": ["10以內三個數相加", "20以內三個數相加", "三個數相加進階"],
        "ja": ["10までの3つのたしざん", "20までの3つのたしざん", "むずかしい3つのたしざん"],
        "ko": ["10 이내 세 수 덧셈", "20 이내 세 수 덧셈", "어려운 세 수 덧셈"],
        "en": ["adding three numbers within 10", "adding three numbers to 20", "hard sums of three numbers"]},
}
# The islands whose panel shows the battle of level 15 (the other panels
# have two rows).
THIRD_ROW = (2, 3)

LEFT_X, LEFT_Y, LEFT_W, LEFT_H = LAYOUT["left_board"]
RIGHT_X, RIGHT_Y, RIGHT_W, RIGHT_H = LAYOUT["right_board"]
WIN_X0, WIN_Y0, WIN_X1, WIN_Y1 = LAYOUT["chart_window"]
PILLAR_H = LAYOUT["pillar_height"]
PILLAR_W = LAYOUT["pillar_width"]
PILLAR_BASE = -4.9
PILLAR_SPACING = 1.25
PANEL_W, PANEL_H = LAYOUT["detail_panel"]
PANEL_Y = 2.55
CHART_X = WIN_X0 + 0.5     # the first point's x
CHART_BASE = -5.6          # the points' base line (0 %)
POINTS = 20
# The smallest caption's line, in units: 22 pixels at 1280x720, so that a
# Hangul or Chinese caption keeps every stroke (its glyphs stand 14 pixels
# or more).
CAPTION = 0.44


def pillar_x(theme):
    return round(LEFT_X + (theme - 3.5) * PILLAR_SPACING, 4)


def detail_variant(theme, lang, index):
    """One language variant of an island's detail panel."""
    key = "d%d%s" % (theme, lang)
    rows = [5, 10, 15] if theme in THIRD_ROW else [5, 10]
    children = [obj("Name", [-2.45, 1.45, 0], [text(ISLAND_NAME[lang] % theme, 0.5, INK, 113, 3, 0)])]
    for i, level in enumerate([5, 10, 15]):
        y = 0.7 - i * 0.55
        if level in rows:
            children.append(obj("Row_%d" % level, [-3.4, y, 0], [text(LEVEL_NAME[lang] % level, 0.42, INK, 113, 3, 0)]))
        # Islands without a level-15 row keep an empty text there.
        children.append(obj("Value_%d" % level, [-0.4, y, 0], [text("" if level not in rows else "0%", 0.46,
                                                                   [0.1, 0.35, 0.75, 1], 113, 5, 2)],
                            id="%sv%d" % (key, i + 1)))
    first, second = ("sum", "rating") if lang in ("ja", "ko") else ("rating", "sum")
    for name, y in ((first, -1.0), (second, -1.55)):
        colour = RATING if name == "rating" else INK
        children.append(obj(name.capitalize(), [-3.4, y, 0], [text("", 0.42, colour, 113, 3, 0)], id=key + name))
    record = {"languageObj": "#" + key, "valueText_1": "#%sv1" % key, "valueText_2": "#%sv2" % key,
              "valueText_3": "#%sv3" % key, "sum_1": SUMMARIES[theme][lang][0], "sum_2": SUMMARIES[theme][lang][1],
              "sum_3": SUMMARIES[theme][lang][2], "sumRatingText": "#%srating" % key, "sumText": "#%ssum" % key}
    return obj("Variant_" + lang, None, [], children, id=key, active=False), record


def detail_panel(theme):
    variants, records = [], [None] * 5
    for index, lang in enumerate(LANGS):
        o, rec = detail_variant(theme, lang, index)
        variants.append(o)
        records[index] = rec
    face, _deep = NODE_COLOURS[theme]
    return obj("Detail_%d" % theme, [LEFT_X, PANEL_Y, 0], [{"type": "ReportDetailPanel", "_Variants": records}], [
        obj("Panel", None, [sprite(R + "detail_panel", 110, [PANEL_W, PANEL_H])]),
        obj("Header", [0, 1.45, 0], [sprite(R + "detail_header", 111, [PANEL_W - 0.45, 0.85], hexc(face))]),
        obj("Icon", [-3.15, 1.45, 0], [sprite(R + "island_%d" % theme, 112, [1.05, 0.72])]),
    ] + variants, id="detail%d" % theme, scale=[0, 0, 0])


def pillar(theme):
    key = "p%d" % theme
    press_y = -2.7
    base = PILLAR_BASE - press_y
    press = obj("Press", [0, press_y, 0], [{"type": "BoxCollider2D", "size": [1.2, 6.5], "offset": [0, -0.15]}], [
        obj("Track", [0, base + PILLAR_H / 2, 0], [sprite(R + "pillar_track", 102, [PILLAR_W + 0.25, PILLAR_H + 0.2])]),
        obj("Bar", [0, base, 0], [{"type": "SpriteRenderer", "atlas": R + "pillars", "spriteName": "pillar_%d" % theme,
                                   "sortingOrder": 103, "size": [PILLAR_W, PILLAR_H]}],
            id=key + "bar", scale=[1, 0, 1]),
        obj("NumberHolder", [0, base + PILLAR_H + 0.42, 0], [], [digits(key + "number", 0.62, 104)]),
        obj("Icon", [0, base - 0.72, 0], [sprite(R + "island_%d" % theme, 104, [1.2, 0.82])]),
        obj("NewMark", [0.48, base - 0.28, 0], [sprite(R + "new_mark", 105, [0.62, 0.62])], id=key + "new"),
    ], id=key + "press")
    return obj("Pillar_%d" % theme, [pillar_x(theme), 0, 0], [{
        "type": "ReportBar", "_Kind": 0, "_Bar": "#%sbar" % key, "_Number": "#%snumber" % key,
        "_PressTarget": "#%spress" % key, "_Theme": theme, "_Detail": "#detail%d" % theme,
        "_NewMark": "#%snew" % key, "_Screen": "#report"}], [press], id="pillar%d" % theme)


def chart_point(k):
    key = "pt%d" % k
    holder = obj("Label", [0, 0.45, 0], [], [digits(key + "number", 0.45, 94)], id=key + "label", scale=[0, 0, 0])
    dot = obj("Dot", None, [sprite(R + "chart_dot", 92, [0.42, 0.42])], [holder], id=key + "dot")
    return obj("Point_%d" % (k + 1), [k, 0, 0], [{"type": "ReportBar", "_Kind": 1, "_Bar": "#%sdot" % key,
                                                  "_Number": "#%snumber" % key}], [dot], id="point%d" % k)


def figure(name, x, icon, langs, value_id):
    y = 3.55
    return obj("Figure_" + name, [x, y, 0], [sprite(R + "figure_plate", 100, [3.0, 1.9])], [
        obj("Icon", [-1.1, 0, 0], [sprite(R + icon, 101, [0.66, 0.66])]),
        obj("Label", [0.33, 0.48, 0], [], langs.variants("fig" + name, None, REPORT_TEXTS[name], CAPTION, MUTED,
                                                          101)),
        obj("Value", [0.33, -0.25, 0], [text("0", 0.72, INK, 101)], id=value_id),
    ])


def report():
    langs = Languages()
    left = obj("IslandBoard", [LEFT_X, LEFT_Y, 0], [sprite(R + "board_left", 97, [LEFT_W, LEFT_H])])
    right = obj("ArenaBoard", [RIGHT_X, RIGHT_Y, 0], [sprite(R + "board_right", 96, [RIGHT_W, RIGHT_H])])
    win_cx, win_cy = (WIN_X0 + WIN_X1) / 2, (WIN_Y0 + WIN_Y1) / 2
    objects = [
        camera(hexc(REPORT_BG), ui_events=True),
        obj("Scene", None, [{"type": "BackKeyHandler", "_BackType": 5}]),
        obj("Report", None, [{
            "type": "ReportScreen", "_ReturnButton": "#return",
            "_ThemeBars": ["#pillar%d" % t for t in range(1, 7)], "_ChartContent": "#chartcontent",
            "_TotalText": "#totaltext", "_RightText": "#righttext", "_AccuracyText": "#accuracytext",
            "_ChartLine": "#chartline", "_SwitchButton": "#knob",
            "_ChartPoints": ["#point%d" % k for k in range(POINTS)]}], id="report"),
        obj("Title", [0, 6.5, 0], [], langs.variants("title", None, REPORT_TEXTS["title"], 0.8, INK, 120)),
        # The wall on both sides of the chart's window, in the camera's
        # colour: chart points that the chart scrolls past go under it.
        obj("WallLeft", [round((-40 + WIN_X0) / 2, 4), 0, 0],
            [sprite(R + "white", 95, [round(40 + WIN_X0, 4), 16], hexc(REPORT_BG))]),
        obj("WallRight", [round((40 + WIN_X1) / 2, 4), 0, 0],
            [sprite(R + "white", 95, [round(40 - WIN_X1, 4), 16], hexc(REPORT_BG))]),
        obj("ChartPaper", [win_cx, win_cy, 0], [sprite(R + "chart_paper", 80, [WIN_X1 - WIN_X0, WIN_Y1 - WIN_Y0])]),
        left, right,
        # The islands.
        obj("IslandsHeader", [LEFT_X, 4.95, 0], [], langs.variants("islands", None, REPORT_TEXTS["islands"], 0.46,
                                                                   INK, 101)),
        obj("Hint", [LEFT_X, PANEL_Y, 0], [], langs.variants("hint", None, REPORT_TEXTS["hint"], 0.42, MUTED, 101)),
    ]
    objects += [detail_panel(t) for t in range(1, 7)]
    objects += [pillar(t) for t in range(1, 7)]
    # The arena.
    objects += [
        obj("ArenaIcon", [0.3, 4.95, 0], [sprite(R + "arena", 101, [1.4, 0.91])]),
        obj("ArenaHeader", [1.25, 4.95, 0], [], langs.variants("arena", None, REPORT_TEXTS["arena"], 0.5, INK, 101,
                                                               3, 0)),
        figure("total", 0.85, "icon_questions", langs, "totaltext"),
        figure("right", 4.2, "icon_right", langs, "righttext"),
        figure("accuracy", 7.55, "icon_accuracy", langs, "accuracytext"),
        obj("ChartHeader", [WIN_X0 + 0.2, 1.0, 0], [], langs.variants("chart", None, REPORT_TEXTS["chart"], 0.42,
                                                                      INK, 101, 3, 0)),
        obj("SwitchLabel", [6.6, 1.0, 0], [], langs.variants("values", None, REPORT_TEXTS["values"], CAPTION, MUTED,
                                                             101, 5, 2)),
        # As big as a fingertip: the knob alone is 50 px across at 1280x720,
        # and a press anywhere on the track moves it.
        obj("Switch", [7.9, 1.0, 0], [sprite(R + "switch_track", 101, [2.1, 1.05])], [
            obj("Knob", [0.5, 0, 0], [sprite(R + "switch_knob", 102, [1.0, 1.0]),
                                      {"type": "BoxCollider2D", "size": [2.4, 1.4], "offset": [-0.5, 0]}],
                id="knob"),
        ]),
        obj("ChartLine", None, [{"type": "LineRenderer", "startWidth": 0.1, "endWidth": 0.1, "useWorldSpace": True,
                                 "startColor": hexc(0xFF8A2B), "endColor": hexc(0xFF8A2B)}], id="chartline"),
        obj("Chart", [CHART_X, CHART_BASE, 0], [], [
            obj("ChartContent", None, [], [chart_point(k) for k in range(POINTS)], id="chartcontent")]),
        # Its place is the screen's: 1 unit in from the left edge, at 6.4 (its
        # top a little under the screen's).
        obj("Return", [-11.8, 6.4, 0], [sprite(R + "return", 120, [1.0, 1.0]),
                                       {"type": "BoxCollider2D", "size": [1.4, 1.4]}], id="return"),
        obj("Languages", None, [langs.component()]),
    ]
    return {"objects": objects}


# --------------------------------------------------------------------------
# A data folder to look at the report with

def sample_report_data(folder):
    """The preference store (docs/engine.md, "Platform") of a child who has
    played some weeks: every island's battles, island 2's by level, new
    results on island 5, and 25 arena battles (the chart shows 6 to 25)."""
    os.makedirs(folder, exist_ok=True)
    values = {"EnterGameNum": 2, "BasicBoolIsPlay5": 1, "FreedomAllTopicCount": 120,
              "FreedomRightTopicCount": 96, "FreedomAllAccuracy": 80, "FreedomPKNumber": 25}
    # Right of all answers per island: 67 %, 12 %, 38 %, 0 %, 100 %, 62 %.
    for theme, (right, total) in enumerate([(2, 3), (1, 8), (3, 8), (0, 0), (10, 10), (5, 8)], 1):
        values["BasicRightTopicCount%d" % theme] = right
        values["BasicAllTopicCount%d" % theme] = total
    # Island 2 by level: 90 %, 40 %, 75 %.
    for level, (right, total) in {5: (9, 10), 10: (2, 5), 15: (3, 4)}.items():
        values["BasicDetailRightTopicCount2-%d" % level] = right
        values["BasicDetailAllTopicCount2-%d" % level] = total
    for n in range(1, 26):
        values["FreedomOnceAccuracy%d" % n] = [40, 55, 60, 50, 70, 65, 80, 75, 90, 85][n % 10]
    db = sqlite3.connect(os.path.join(folder, "prefs.sqlite3"))
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ival INTEGER, "
               "fval REAL, sval TEXT)")
    for key, value in values.items():   # kind 0: a whole number
        db.execute("INSERT OR REPLACE INTO prefs(key, kind, ival, fval, sval) VALUES(?, 0, ?, NULL, NULL)",
                   (key, value))
    db.commit()
    db.close()


def main(argv):
    if len(argv) == 3 and argv[1] == "--report-data":
        sample_report_data(argv[2])
        return 0
    if len(argv) != 1:
        print("usage: python3 -m tools.scenegen.hub [--report-data DIR]", file=sys.stderr)
        return 2
    write_scene("selectgame", select_game())
    write_scene("report", report())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
