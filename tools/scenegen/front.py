#!/usr/bin/env python3
"""Writes the front screens into content/Scenes/: the brand splash "splash"
(the game's first scene), the logo screen "logo" and the title "title"; and
the templates they and other screens make or place: the privacy views
"privacy_chinese" and "privacy_english" (content/Resources/Prefabs/) and
the rate-us panel "Screens/RateUsPrompt". A scene script places the pieces
with one call each:

    from tools.scenegen import front
    ui_children.append(front.rate_us_prompt("RateUs"))       # under a widget root of 1280 units
    ui_children.append(front.privacy_button("Privacy"))      # top left of the screen
    objects.append(front.rate_prompt("RatePrompt", [8.7, -2.45, 0]))   # a dinosaur on the ground
    objects.append(front.corner_button("Corner", "#finish"))  # watches the trigger "#finish"

Run from the repository root:  python3 -m tools.scenegen.front
Art: python3 -m tools.artgen.frontart (the rigs: tools/riggen/riggen.py)
"""
from tools.scenegen import adverts, scenery
from tools.scenegen.scenekit import (camera, obj, skeleton, sprite, text_mesh, texture, ui_root, write_scene,
                                     write_template)

F = "Textures/Front/"
S = "Textures/Scenery/"

# UIAnchor sides.
TOP_LEFT, TOP_RIGHT = 2, 4
# Text colours: dark on the light panels, ribbons and signs.
INK = [0.30, 0.16, 0.05, 1]
BLUE_INK = [0.10, 0.22, 0.40, 1]

# Sorting orders of the title, back to front (the scenery's are -100 .. 21).
ORDER_HILL, ORDER_SIGN, ORDER_RIBBON, ORDER_TEXT = -50, 30, 32, 33
ORDER_DINO, ORDER_BUTTON = 34, 40
GRASS_Y = -2.45   # where the title's dinosaurs stand
RATE_SPOT, RATE_SIZE = [8.2, -2.95, 0], 0.70

# The variants of a text by language group, in the order the screens test them.
LANGS = ("cn", "tw", "jp", "kr", "en")


def label(words, size, width, height, depth, color=INK):
    return {"type": "UILabel", "text": words, "fontSize": size, "width": width, "height": height, "depth": depth,
            "alignment": 1, "color": color}


# --------------------------------------------------------------------------
# The brand splash

def splash():
    # The emblem and the maker's name drop together: the name is the logo's
    # child. Both are pictures: the first frame draws without loading a font.
    logo = obj("Logo", [0, 0.8, 0], [sprite(F + "brand_emblem", 10, [4.4, 4.4])], [
        obj("Name", [0, -3.0, 0], [sprite(F + "brand_name", 10, [5.0, 1.05])]),
    ], id="logo")
    return {"objects": [
        camera([0.99, 0.97, 0.92, 1]),
        obj("Scene", None, [{"type": "MgrScene"}]),
        obj("Splash", None, [{"type": "BrandSplash", "_Logo": "#logo"}]),
        logo,
    ]}


# --------------------------------------------------------------------------
# The logo screen

def loading_dots(y):
    dots = []
    for i, colour in enumerate(("red", "yellow", "green")):
        dots.append(obj("Dot_%d" % (i + 1), [(i - 1) * 0.9, y, 0], [
            sprite(F + "dot_" + colour, 20, [0.55, 0.55]),
            {"type": "TweenScale", "from": [0.7, 0.7, 1], "to": [1.25, 1.25, 1], "duration": 0.45,
             "delay": 0.15 * i, "style": 2, "method": 3}]))
    return obj("Loading", None, [], dots)


def logo():
    return {"objects": [
        camera([0.60, 0.84, 0.98, 1]),
        obj("Scene", None, [{"type": "MgrScene"}]),
        obj("LogoScreen", None, [{"type": "LogoScreen", "_TitleDelay": 8}]),
        obj("Sky", [0, 0, 5], [sprite(S + "sky", -100, [40, 16])]),
        obj("Sun", [-8.2, 5.0, 0], [sprite(S + "sun", -95, [2.4, 2.4])]),
        obj("Hill", [0, -5.9, 0], [sprite(F + "hill", -50, [40, 5.5])]),
        obj("GameLogo", [0, 2.0, 0], [sprite(F + "game_logo", 10, [11.7, 4.94])]),
        obj("Dinosaur_L", [-6.2, -4.9, 0], [skeleton("title_dinosaur", "12_kaixin2", 20, skin="orange")],
            scale=[1.2, 1.2, 1]),
        obj("Dinosaur_R", [6.2, -4.9, 0], [skeleton("title_dinosaur", "11_idle", 20, skin="blue")],
            scale=[-1.2, 1.2, 1]),
        loading_dots(-2.4),
    ]}


# --------------------------------------------------------------------------
# Pieces other screens place

SUBTITLES = {
    "cn": "和恐龙一起，开着车学算术！",
    "tw": "和恐龍一起，開著車學算術！",
    "jp": "きょうりゅうと いっしょに さんすう しよう！",
    "kr": "공룡과 함께 신나는 수학 놀이!",
    "en": "Drive with the dinosaurs and play with numbers!",
}


def subtitle(lang, y):
    """One language's subtitle: its own ribbon and line, switched on alone."""
    return obj("Subtitle_" + lang, [0, y, 0], [sprite(F + "ribbon", ORDER_RIBBON, [12.4, 1.45])], [
        obj("Line", [0, 0.08, 0], [text_mesh(SUBTITLES[lang], 46, 0.1, INK, ORDER_TEXT)]),
    ], id="sub_" + lang, active=False)


RATE_CAPTION = {"cn": "给我们评分吧！", "en": "Rate us!"}


def rate_prompt(name, pos, facing_left=True, size=1.0):
    """The rate dinosaur with its sign of stars, standing at `pos` (its feet).
    It shows from the third start of its screen; a tap opens the store page."""
    sx = -size if facing_left else size
    variants = []
    for key, skin in (("cn", "pink"), ("en", "pink")):
        variants.append(obj("Dinosaur_" + key, None, [skeleton("rate_dinosaur", "xipaizi", ORDER_DINO, skin=skin)], [
            obj("Caption", [0.6, 4.5, 0], [text_mesh(RATE_CAPTION[key], 58, 0.1, INK, ORDER_TEXT)],
                scale=[-1 if facing_left else 1, 1, 1]),
        ], id=name + "_" + key, active=False))
    button = obj("PromptButton", None, [
        {"type": "BoxCollider2D", "size": [2.6, 3.6], "offset": [0.5, 1.8], "isTrigger": True},
    ], variants, id=name + "_button", active=False)
    return obj(name, pos, [{"type": "RatePrompt", "_PromptButton": "#%s_button" % name,
                            "_ChineseDinosaur": "#%s_cn" % name, "_OtherDinosaur": "#%s_en" % name}],
               [button], scale=[sx, size, 1])


def privacy_button(name, offset=(160, -60)):
    """The privacy button at the top left of the screen, its label in the
    system language (Chinese or any other)."""
    variants = []
    for key, words in (("cn", "隐私政策"), ("en", "Privacy")):
        variants.append(obj("Button_" + key, None, [
            texture(F + "privacy_button", 250, 79, 30),
            {"type": "UIBoxCollider", "fitWidget": True},
        ], [obj("Label", [22, 2, 0], [label(words, 32, 180, 44, 31, BLUE_INK)])], id=name + "_" + key,
            active=False))
    return obj(name, None, [{"type": "UIAnchor", "side": TOP_LEFT, "pixelOffset": list(offset)},
                            {"type": "PrivacyButton", "_ShiftedByHook": "#%s_pop" % name,
                             "_PopTarget": "#%s_pop" % name, "_ChineseButton": "#%s_cn" % name,
                             "_OtherButton": "#%s_en" % name}],
               [obj("Pop", None, [], variants, id=name + "_pop")])


RATE_US = {
    "cn": ("喜欢恐龙算术吗？", "给我们打个五星好评吧！", "去评分"),
    "tw": ("喜歡恐龍算術嗎？", "給我們打個五星好評吧！", "去評分"),
    "en": ("Do you like Dino Math?", "Please give us five stars!", "Rate"),
}


def rate_us_prompt(name):
    """The rate-us panel over the whole screen, with the store's badge, its
    rate and close buttons and its texts in three language groups. It shows
    from the fourth start of its screen."""
    variants = {}
    children = [
        obj("Backdrop", None, [texture("Confirm/dim", 4000, 4000, 0, [0.05, 0.1, 0.2, 0.55]),
                               {"type": "UIBoxCollider", "fitWidget": True}]),
        obj("Frame", None, [texture(F + "rateus_panel", 820, 560, 1)]),
    ]
    for i in range(3):
        children.append(obj("Badge_%d" % (i + 1), [-250, 10, 0], [texture(F + "badge_%d" % (i + 1), 150, 150, 2)],
                            id="%s_badge%d" % (name, i + 1), active=False))
    for key, (ask, plea, rate) in RATE_US.items():
        ids = []
        for part, pos, words, size, width in (("Ask", [70, 50, 0], ask, 44, 520), ("Plea", [70, -20, 0], plea, 34, 520),
                                              ("RateLabel", [45, -172, 0], rate, 38, 190)):
            ids.append("%s_%s_%s" % (name, key, part))
            children.append(obj("%s_%s" % (part, key), pos, [label(words, size, width, 60, 6)], id=ids[-1],
                                active=False))
        variants[key] = ids
    children.append(obj("RateButton", [0, -170, 0], [texture(F + "rate_button", 320, 110, 4),
                                                      {"type": "UIBoxCollider", "fitWidget": True}],
                        id=name + "_rate"))
    children.append(obj("CloseButton", [370, 240, 0], [texture(F + "close_button", 100, 100, 5),
                                                        {"type": "UIBoxCollider", "fitWidget": True}],
                        id=name + "_close"))
    panel = obj("Panel", None, [{"type": "UIPanel", "depth": 60}], children, id=name + "_panel")
    return obj(name, None, [{
        "type": "RateUsPrompt", "_Panel": "#%s_panel" % name, "_RateButton": "#%s_rate" % name,
        "_CloseButton": "#%s_close" % name, "_StoreIcons": ["#%s_badge%d" % (name, i + 1) for i in range(3)],
        "_ChineseVariants": ["#" + i for i in variants["cn"]],
        "_TraditionalVariants": ["#" + i for i in variants["tw"]],
        "_OtherVariants": ["#" + i for i in variants["en"]], "_ShowThreshold": 2}], [panel])


def corner_button(name, trigger, order=60):
    """The corner piece: anchored near the bottom right of the view when it is
    made, faded in on its first frame, gone once the player's car enters the
    trigger `trigger` (a reference such as "#finish")."""
    return obj(name, None, [sprite(F + "corner_piece", order, [1.6, 1.6], [1, 1, 1, 0]),
                            {"type": "BoxCollider2D", "size": [1.6, 1.6], "isTrigger": True, "enabled": False},
                            {"type": "CornerButton", "_TriggerObject": trigger}])


# --------------------------------------------------------------------------
# The title

TITLE_DINO_SIZE = 1.05


def title_dinosaur(i, x, skin, facing_left):
    sx = -TITLE_DINO_SIZE if facing_left else TITLE_DINO_SIZE
    return obj("Dinosaur_%d" % i, [x, GRASS_Y, 0], [skeleton("title_dinosaur", "11_idle", ORDER_DINO, skin=skin)],
               id="dino%d" % i, scale=[sx, TITLE_DINO_SIZE, 1])


def title():
    ui = ui_root("UI Root", [adverts.more_apps_button("MoreApps"), privacy_button("Privacy")])
    objects = [
        camera([0.55, 0.8, 0.95, 1], ui_events=True),
        obj("Gestures", None, [{"type": "GestureRecognizer"}]),
        # The title is the game's first screen after the logo: the back key leaves the game.
        obj("Scene", None, [{"type": "MgrScene"}, {"type": "BackKeyHandler", "_BackType": 1}]),
        obj("Title", None, [{
            "type": "TitleScreen", "_ShakeTarget": "#sign",
            "_Dinosaur1": "#dino1", "_Dinosaur2": "#dino2", "_Dinosaur3": "#dino3", "_Dinosaur4": "#dino4",
            "_ChineseSubtitle": "#sub_cn", "_TraditionalSubtitle": "#sub_tw", "_JapaneseSubtitle": "#sub_jp",
            "_OtherSubtitle": "#sub_en", "_KoreanSubtitle": "#sub_kr", "_StartButton": "#start"}]),
        obj("Sky", [0, 0, 5], [sprite(S + "sky", -100, [40, 16])]),
        obj("Sun", [-8.4, 4.4, 0], [sprite(S + "sun", -95, [2.2, 2.2])]),
    ]
    objects += scenery.cloud_layer("Cloud", y=5.3, count=4)
    # The hill's grass line (40 of its 220 pixels down) is where the dinosaurs stand.
    objects.append(obj("Hill", [0, GRASS_Y + 0.545 - 1.5, 0], [sprite(F + "hill", ORDER_HILL, [40, 3.0])]))
    objects += scenery.sea_strip("Sea", [0, -5.7, 0], width=40, height=3,
                                 floaters=(("duck", -4.4), ("ball", 2.9), ("crate", 4.8), ("buoy", 11.2),
                                           ("barrel", 13.0)))
    # Under the start button, between the dinosaurs: its mast tops out below
    # the grass line, clear of every dinosaur's feet at any screen shape.
    objects.append(scenery.boat_with_rope("Boat", [0.0, -3.6, 0]))
    # Balls drop into the sea at the left, clear of the buttons and the dinosaurs.
    objects.append(scenery.ball_spawner("Spawner", [-9.0, 9.0, 0], sweep=0.5))
    objects += [
        obj("Sign", [0, 4.75, 0], [sprite(F + "game_logo", ORDER_SIGN, [8.2, 3.46])], id="sign"),
        obj("Subtitles", None, [], [subtitle(lang, 2.1) for lang in LANGS]),
        title_dinosaur(1, -5.5, None, False),
        title_dinosaur(2, -3.3, "orange", False),
        title_dinosaur(3, 3.3, "blue", True),
        title_dinosaur(4, 5.5, "purple", True),
        # A trigger, so that the scenery's balls never come to rest on it.
        obj("StartButton", [0, -0.9, 0], [sprite(F + "start_button", ORDER_BUTTON, [3.9, 1.95]),
                                           {"type": "BoxCollider2D", "size": [3.8, 1.8], "isTrigger": True}],
            id="start"),
        # On the beach at the right, below the dinosaurs' line: its sign held
        # up right of the fourth dinosaur's head, above its tail, and the
        # whole of it inside a 4:3 screen.
        rate_prompt("RatePrompt", RATE_SPOT, size=RATE_SIZE),
        ui,
    ]
    return {"objects": objects}


# --------------------------------------------------------------------------
# The privacy views

PRIVACY = {
    "chinese": ("隐私政策", "\n".join([
        "恐龙算术不会询问孩子的姓名、邮箱或任何个人信息，",
        "没有账号、聊天，也没有游戏内购买。",
        "学习进度（已到达的关卡和答对的题目）只保存在这台设备上。",
        "游戏会在这台设备上记录打开了哪些页面，帮助我们改进游戏。",
        "“更多应用”页面会从我们的服务器下载其他应用的图片，",
        "下载时不会发送任何个人信息。",
        "如有疑问，请联系：privacy@dinomath.example",
    ])),
    "english": ("Privacy policy", "\n".join([
        "Dino Math never asks for a child's name, e-mail address or any other",
        "personal information. It has no accounts, no chat and no purchases.",
        "Progress (the levels reached and the right answers) is kept only on",
        "this device. The game notes which screens are opened, also only on",
        "this device, to help us make it better. The more-apps page downloads",
        "pictures of our other apps from our server; no personal information",
        "is sent with them. Questions: privacy@dinomath.example",
    ])),
}


def privacy_view(lang):
    heading, body = PRIVACY[lang]
    return {"objects": [obj("privacy_" + lang, None, [
        {"type": "UIPanel", "depth": 70},
        {"type": "PopupDismiss", "closeButton": "#close"},
    ], [
        # Over the whole screen: nothing below it takes a touch while it shows.
        obj("Backdrop", None, [texture("Confirm/dim", 4000, 4000, 0, [0.05, 0.1, 0.2, 0.55]),
                               {"type": "UIBoxCollider", "fitWidget": True}]),
        obj("Panel", None, [texture(F + "privacy_panel", 1000, 600, 1)]),
        obj("Heading", [0, 225, 0], [label(heading, 48, 800, 64, 2, BLUE_INK)]),
        obj("Body", [0, -25, 0], [label(body, 28, 900, 400, 2, BLUE_INK)]),
        obj("Close", [455, 255, 0], [texture(F + "close_button", 100, 100, 3),
                                     {"type": "UIBoxCollider", "fitWidget": True}], id="close"),
    ], id="view")]}


def main():
    write_scene("splash", splash())
    write_scene("logo", logo())
    write_scene("title", title())
    for lang in PRIVACY:
        write_template("Prefabs/privacy_" + lang, privacy_view(lang))
    write_template("Prefabs/Screens/RateUsPrompt", {"objects": [rate_us_prompt("RateUs")]})


if __name__ == "__main__":
    main()
