#!/usr/bin/env python3
"""The more-apps adverts: the list page "Ad/AdView" with its entry and
divider templates (content/Resources/Ad/), the more-apps button a screen
places (content/Resources/Prefabs/Adverts/MoreAppsButton), and the demo
scene "moreappsdemo", a plain screen with the button in its top right
corner. A scene script places the button with one call:

    from tools.scenegen import adverts, scenekit
    objects.append(scenekit.ui_root("UI Root", [adverts.more_apps_button("MoreApps")]))

Run from the repository root:  python3 -m tools.scenegen.adverts
"""
from tools.scenegen.scenekit import UI_WIDTH, camera, obj, texture, ui_root, write_scene, write_template

A = "Ad/"

# UIAnchor sides.
TOP, TOP_RIGHT, CENTER = 3, 4, 8


def more_apps_button(name, offset=(-110, -100)):
    """The more-apps button, kept at the top right of the screen. It shows
    nothing until the advertised app's picture arrives; then it slides in."""
    return obj(name, None, [{"type": "UIAnchor", "side": TOP_RIGHT, "pixelOffset": list(offset)},
                            {"type": "MoreAppsButton", "adButton": "#adbutton", "hookTarget": "#adbutton",
                             "showTween": "#adbutton"}], [
        obj("AdButton", [260, 0, 0], [
            texture(None, 150, 120, 20),
            {"type": "UIBoxCollider", "fitWidget": True},
            {"type": "TweenPosition", "enabled": False, "from": [260, 0, 0], "to": [0, 0, 0], "duration": 0.45,
             "method": 5},
        ], id="adbutton"),
    ])


def ad_view():
    return {"objects": [obj("AdView", None, [
        {"type": "UIRoot", "manualWidth": UI_WIDTH},
        {"type": "UIPanel", "depth": 60},
        {"type": "AdView", "itemTemplate": A + "AdItem", "dividerTemplate": A + "Divider",
         "closeButton": "#close", "listRoot": "#list", "background": "#background"},
    ], [
        # Over the whole screen, on any shape of screen; it takes every touch.
        obj("Background", None, [texture(A + "white", 4000, 4000, 0, [1, 0.93, 0.7, 1]),
                                 {"type": "UIBoxCollider", "fitWidget": True}], id="background"),
        obj("Top", None, [{"type": "UIAnchor", "side": TOP}], [
            obj("ListRoot", None, [{"type": "ListScrollView", "bottomMargin": 24}], id="list"),
        ]),
        obj("CloseCorner", None, [{"type": "UIAnchor", "side": TOP_RIGHT, "pixelOffset": [-80, -80]}], [
            obj("Close", None, [texture(A + "close", 110, 110, 30), {"type": "UIBoxCollider", "fitWidget": True}],
                id="close"),
        ]),
    ])]}


def ad_item():
    return {"objects": [obj("AdItem", None, [
        texture(None, 960, 300, 10),
        {"type": "UIBoxCollider", "fitWidget": False, "size": [960, 300]},
        {"type": "AdItemView", "placeholderSprite": "#placeholder", "loadingObject": "#loading"},
    ], [
        obj("Placeholder", None, [texture(A + "placeholder", 960, 300, 5)], id="placeholder"),
        obj("Loading", None, [texture(A + "loading", 96, 96, 6),
                              {"type": "TweenRotation", "from": [0, 0, 0], "to": [0, 0, -360], "duration": 1.2,
                               "style": 1}], id="loading"),
    ])]}


def divider():
    return {"objects": [obj("Divider", None, [texture(A + "divider", 900, 14, 4)])]}


def demo():
    T = "Textures/Scenery/"
    return {"objects": [
        camera([0.55, 0.8, 0.95, 1]),
        obj("Sky", [0, 0, 5], [{"type": "SpriteRenderer", "sprite": T + "sky", "sortingOrder": -100,
                                "size": [40, 16]}]),
        obj("Sun", [-8, 4.6, 0], [{"type": "SpriteRenderer", "sprite": T + "sun", "sortingOrder": -90,
                                   "size": [2.4, 2.4]}]),
        obj("Cloud", [2, 3.5, 0], [{"type": "SpriteRenderer", "sprite": T + "cloud_2", "sortingOrder": -80,
                                    "size": [4.3, 2.4]}]),
        obj("Sand", [0, -6.3, 0], [{"type": "SpriteRenderer", "sprite": T + "seabed", "sortingOrder": -50,
                                    "size": [40, 2.4]}]),
        obj("Duck", [0, -4.6, 0], [{"type": "SpriteRenderer", "sprite": T + "duck", "sortingOrder": -40,
                                    "size": [2.8, 2.4]}]),
        obj("Scene", None, [{"type": "MgrScene"}]),
        ui_root("UI Root", [more_apps_button("MoreApps")]),
    ]}


def main():
    write_template(A + "AdView", ad_view())
    write_template(A + "AdItem", ad_item())
    write_template(A + "Divider", divider())
    write_template("Prefabs/Adverts/MoreAppsButton", {"objects": [more_apps_button("MoreApps")]})
    write_scene("moreappsdemo", demo())


if __name__ == "__main__":
    main()
