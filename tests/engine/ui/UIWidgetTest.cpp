// Widgets: what the draw list shows (panel and widget depth order, alpha,
// clipping, placeholders), pixel snap, anchors, labels and exclusive activation.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIActivation.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dm {
namespace {

// Builds a fresh widget tree for each test, under one root and with one small atlas, then checks
// the objects directly or what a frame left in the draw list. The helpers add sprites and panels
// below the root and look items up by label. A change to a widget is looked for in the list only
// after another t.Frame(), and items are looked up again then, since Find points into the list
// itself. The expected positions count from a 1280 x 720 screen unless a test sets another size.
class UIWidgets : public ::testing::Test {
protected:
    UIWidgets() {
        rootGo = GameObject::Create("UI Root");
        root = rootGo->AddComponent<UIRoot>();
        root->SetManualWidth(0.0f);  // a unit a pixel, origin at (640, 360)
        // Four bytes a pixel, all 255, so 8 x 4 pixels take 128 bytes.
        auto tex = std::make_shared<Texture>(8, 4, std::vector<std::uint8_t>(8 * 4 * 4, 255));
        atlas = Atlas::Create(tex);
        // The 6 x 3 size is what the pixel snap test expects a "btn" widget to take.
        atlas->Add("btn", {0, 0, 6, 3});
    }
    UISprite* Sprite(GameObject* parent, const std::string& name, int depth, const std::string& sprite = "btn") {
        GameObject* go = UIRoot::AddChild(parent, name);
        auto* s = go->AddComponent<UISprite>();
        s->SetAtlas(atlas);
        s->SetSpriteName(sprite);
        s->SetDepth(depth);
        return s;
    }
    UIPanel* Panel(const std::string& name, int depth) {
        auto* p = UIRoot::AddChild(rootGo, name)->AddComponent<UIPanel>();
        p->SetDepth(depth);
        return p;
    }
    const DrawList& List() { return RenderSystem::Ensure().drawList(); }
    std::vector<std::string> WidgetLabels() {
        std::vector<std::string> out;
        for (const DrawItem& it : List().items())
            if (it.key.pass == DrawPass::Widgets) out.emplace_back(List().label(it));
        return out;
    }
    // Returns the first match in draw order, from whatever pass, or null when nothing carries the
    // label. A sprite's label is its sprite name, not its object's name: "f3" below is found as
    // "btn".
    const DrawItem* Find(const std::string& label) {
        for (const DrawItem& it : List().items())
            if (List().label(it) == label) return &it;
        return nullptr;
    }

    // As the first member it is built before the constructor body creates objects, and destroyed
    // last, after the fixture has let go of its atlas handle.
    test::TestEngine t;
    GameObject* rootGo = nullptr;
    UIRoot* root = nullptr;
    std::shared_ptr<Atlas> atlas;
};

// Panels and sprites are created out of depth order, so creation order cannot give the expected
// result. Panel depth counts first: "b9" at depth 9 in the panel of depth 1 comes before "f0" at
// depth 0 in the panel of depth 5.
TEST_F(UIWidgets, DrawInPanelThenWidgetDepthOrderWithPanelAlphaApplied) {
    UIPanel* front = Panel("Front", 5);
    UIPanel* back = Panel("Back", 1);
    front->SetAlpha(0.5f);
    Sprite(front->gameObject(), "f0", 0)->SetSpriteName("front-low");
    Sprite(back->gameObject(), "b9", 9)->SetSpriteName("back-high");
    Sprite(front->gameObject(), "f3", 3)->SetSpriteName("btn");
    UISprite* b2 = Sprite(back->gameObject(), "b2", 2);
    b2->SetSpriteName("btn2");
    // The entry is added after the sprite was given its name but before the frame is drawn.
    // "front-low" and "back-high" never get one, so they are the placeholders.
    atlas->Add("btn2", {0, 0, 2, 2});
    b2->SetAlpha(0.5f);
    t.Frame();

    // Missing names draw as placeholders that name them (several items each).
    std::vector<std::string> labels = WidgetLabels();
    std::erase_if(labels, [](const std::string& s) { return s.empty(); });
    // Only neighbouring repeats are dropped. Sorting first would catch them all but lose the draw
    // order under test.
    labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
    const std::vector<std::string> order{"btn2", "back-high", "front-low", "btn"};
    std::vector<std::string> seen;
    // Keeps each expected name at its first appearance and passes over other labels, so a
    // placeholder made of several items counts once.
    for (const std::string& l : labels)
        if (std::find(order.begin(), order.end(), l) != order.end() && std::find(seen.begin(), seen.end(), l) == seen.end())
            seen.push_back(l);
    EXPECT_EQ(seen, order);

    const DrawItem* btn = Find("btn");
    ASSERT_NE(btn, nullptr);
    // The sort key carries the panel's depth as its group and the widget's depth as its layer.
    EXPECT_EQ(btn->key.group, 5);
    EXPECT_EQ(btn->key.layer, 3);
    // Half of 255 is 127.5, which is expected to round up to 128.
    EXPECT_EQ(List().vertices()[btn->firstVertex].color.a, 128);  // panel alpha 0.5
    const DrawItem* second = Find("btn2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(List().vertices()[second->firstVertex].color.a, 128);  // widget alpha 0.5
    // The widget's 100 x 100 rectangle around the screen's centre.
    const glm::vec2 p = List().vertices()[btn->firstVertex].position;
    // Half of 100 taken from the origin on both axes: 640 - 50 = 590 and 360 - 50 = 310.
    EXPECT_NEAR(p.x, 590.0f, 1e-3f);
    EXPECT_NEAR(p.y, 310.0f, 1e-3f);
}

TEST_F(UIWidgets, ClippingPanelsCutTheirWidgetsAndInactiveOnesDoNotDraw) {
    UIPanel* clip = Panel("Clip", 0);
    clip->SetRect(10.4f, 0.0f, 51.0f, 0.4f);  // centre snapped to whole units, sizes to even ones
    EXPECT_EQ(clip->clipRect(), glm::vec4(10, 0, 52, 2));
    UISprite* s = Sprite(clip->gameObject(), "S", 0);
    UISprite* hidden = Sprite(rootGo, "H", 0);
    // A name missing from the atlas would still draw a placeholder, so finding no such label shows
    // that the inactive object was left out.
    hidden->SetSpriteName("hidden");
    hidden->gameObject()->SetActive(false);
    t.Frame();
    const DrawItem* it = Find("btn");
    ASSERT_NE(it, nullptr);
    // A negative index would mean no clip rectangle, so this must hold before the index is used.
    ASSERT_GE(it->clip, 0);
    // The snapped centre (10, 0) lies at pixel (650, 360). Half of 52 and half of 2 taken off give
    // 624 and 359; even sizes keep these edges on whole pixels.
    EXPECT_EQ(List().clip(it->clip), (ScreenRect{624, 359, 52, 2}));
    EXPECT_EQ(Find("hidden"), nullptr);

    // Alpha 0 draws nothing; a value such as 255 is taken as opaque.
    s->SetAlpha(0.0f);
    t.Frame();
    EXPECT_EQ(Find("btn"), nullptr);
    s->SetAlpha(255.0f);
    EXPECT_EQ(s->alpha(), 1.0f);
}

TEST_F(UIWidgets, PixelSnapTakesTheSpritesPixelSizeAndWholeUnits) {
    UISprite* s = Sprite(rootGo, "S", 0);
    s->transform()->SetLocalPosition({3.4f, -2.6f, 1.0f});
    s->MakePixelPerfect();
    EXPECT_EQ(s->width(), 6.0f);
    EXPECT_EQ(s->height(), 3.0f);
    // Positions go to the nearest whole unit, 3.4 to 3 and -2.6 to -3, while z is kept.
    EXPECT_EQ(s->transform()->localPosition(), glm::vec3(3, -3, 1));

    atlas->Add("big", {0, 0, 8, 4});
    s->SetPixelSnap(true);
    s->SetSpriteName("big");  // with snap on, a change of sprite snaps
    EXPECT_EQ(s->width(), 8.0f);
    s->SetSpriteName("nothing-by-this-name");  // no sprite: the size stays
    EXPECT_EQ(s->width(), 8.0f);
}

TEST_F(UIWidgets, TextureWidgetsDrawTheirTextureAndNothingWithout) {
    auto* tw = UIRoot::AddChild(rootGo, "T")->AddComponent<UITexture>();
    t.Frame();
    EXPECT_EQ(Find("texture"), nullptr);
    tw->SetTexture(std::make_shared<Texture>(16, 8, std::vector<std::uint8_t>(16 * 8 * 4, 255)));
    tw->MakePixelPerfect();
    EXPECT_EQ(tw->width(), 16.0f);
    t.Frame();
    // The label is the fixed word "texture", not the object's name "T".
    EXPECT_NE(Find("texture"), nullptr);
}

TEST_F(UIWidgets, AnchorsKeepToTheirCornerWhenTheScreenChanges) {
    GameObject* go = UIRoot::AddChild(rootGo, "Corner");
    // The z of 5 is there to show that the anchor moves x and y only.
    go->transform()->SetLocalPosition({0, 0, 5});
    auto* a = go->AddComponent<UIAnchor>();
    a->side = UIAnchor::Side::TopRight;
    a->pixelOffset = {-20, -10};
    t.Frame();
    // The corner is half the screen from the origin: 640 - 20 = 620 and 360 - 10 = 350. At 800 x
    // 600 the same sum gives 380 and 290.
    EXPECT_EQ(go->transform()->localPosition(), glm::vec3(620, 350, 5));
    Input::SetScreenSize(800, 600);
    t.Frame();
    EXPECT_EQ(go->transform()->localPosition(), glm::vec3(380, 290, 5));
    // Other tests count from this size, so it is put back. A failed EXPECT does not return early,
    // so this line is still reached.
    Input::SetScreenSize(1280, 720);
}

// On a root with a reference width the widgets grow with the screen, and the
// offset grows with them: at twice the width, twice the pixels from the corner,
// so a corner button drawn twice as large stays as far inside the screen.
TEST_F(UIWidgets, AnchorOffsetsScaleWithTheRoot) {
    root->SetManualWidth(1280.0f);
    GameObject* go = UIRoot::AddChild(rootGo, "Corner");
    auto* a = go->AddComponent<UIAnchor>();
    a->side = UIAnchor::Side::TopRight;
    a->pixelOffset = {-60, -40};
    // The scale is the screen width over 1280, whatever the height. At 1024 x 768 it is 0.8, so
    // the offset of 60 and 40 becomes 48 and 32 pixels.
    const struct { int w, h; glm::vec2 screen; } cases[] = {
        {1280, 720, {1220, 680}},
        {2560, 1440, {2440, 1360}},
        {2340, 1080, {2340 - 60 * 2340.0f / 1280, 1080 - 40 * 2340.0f / 1280}},
        {1024, 768, {1024 - 48, 768 - 32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Input::SetScreenSize(c.w, c.h);
        t.Frame();
        // Compared in screen pixels, because local positions are in root units, whose size changes
        // with each case.
        const glm::vec2 at = root->WorldToScreen(go->transform()->position());
        EXPECT_NEAR(at.x, c.screen.x, 0.01f);
        EXPECT_NEAR(at.y, c.screen.y, 0.01f);
    }
    Input::SetScreenSize(1280, 720);
}

TEST_F(UIWidgets, RootWithACameraScalesToItsViewAndDrawsThroughIt) {
    GameObject* camGo = UIRoot::AddChild(rootGo, "UI Camera");
    auto* cam = camGo->AddComponent<Camera>();
    // The orthographic size is half the height of the view, hence 2 world units from bottom to
    // top.
    cam->SetOrthographicSize(1.0f);
    camGo->transform()->SetLocalPosition({0, 0, -10});
    root->SetManualWidth(1280.0f);
    t.Frame();
    // 2 world units over 720 px: one UI unit (a pixel) is 2/720 of a world unit.
    EXPECT_NEAR(rootGo->transform()->localScale().x, 2.0f / 720.0f, 1e-6f);
    GameObject* w = UIRoot::AddChild(rootGo, "W");
    w->transform()->SetLocalPosition({100, 50, 0});
    // The reference width equals the screen width, so a unit is a pixel: 640 + 100 = 740 across
    // and 360 + 50 = 410 up. The next check takes that pixel back to the world.
    EXPECT_NEAR(root->WorldToScreen(w->transform()->position()).x, 740.0f, 1e-2f);
    EXPECT_NEAR(root->ScreenToWorld({740, 410}).y, w->transform()->position().y, 1e-4f);
}

TEST_F(UIWidgets, LabelsWrapAndResizeToTheirText) {
    if (!Font::available()) GTEST_SKIP() << "no fonts on this machine";
    auto* label = UIRoot::AddChild(rootGo, "L")->AddComponent<UILabel>();
    label->SetText("one two three four five six");
    label->SetFontSize(20);
    label->SetOverflow(UILabel::Overflow::ResizeHeight);
    label->SetWidth(80);
    int size = 0;
    // This call also fits the label to its text and writes the font size used into size, so the
    // height is read only afterwards.
    const std::string shown = label->ProcessedText(size);
    EXPECT_NE(shown.find('\n'), std::string::npos);
    EXPECT_EQ(label->height(), static_cast<float>(Font::Measure(shown, 20).y));

    label->SetOverflow(UILabel::Overflow::ResizeFreely);
    // With free resizing the width of 80 no longer wraps the text; the label widens to the whole
    // line instead.
    EXPECT_EQ(label->ProcessedText(size), label->text());
    EXPECT_EQ(label->width(), static_cast<float>(Font::Measure(label->text(), 20).x));

    label->SetOverflow(UILabel::Overflow::ShrinkContent);
    // Sets a fixed box again after the free resize. The text cannot fit it at size 20, so the size
    // reported must be smaller.
    label->SetSize(60, 20);
    label->ProcessedText(size);
    EXPECT_LT(size, 20);
    t.Frame();
    bool drawn = false;
    for (const DrawItem& it : List().items()) drawn |= it.key.pass == DrawPass::Widgets;
    EXPECT_TRUE(drawn);
}

TEST_F(UIWidgets, ShowOnlyActivatesOneEntryAndDeactivatesTheRest) {
    std::vector<GameObject*> items;
    // These are the root's only children, so the calls below that go through the root's transform
    // reach exactly these three.
    for (int i = 0; i < 3; ++i) items.push_back(UIRoot::AddChild(rootGo, "Item" + std::to_string(i)));
    UIActivation::ShowOnly(items, 1);
    EXPECT_FALSE(items[0]->activeSelf());
    EXPECT_TRUE(items[1]->activeSelf());
    EXPECT_FALSE(items[2]->activeSelf());
    UIActivation::ShowOnlyChild(rootGo->transform(), 5);  // out of range: all off
    for (GameObject* g : items) EXPECT_FALSE(g->activeSelf());
    // All three are inactive at this point, so this also shows that inactive children are still
    // reached.
    UIActivation::SetChildrenActive(rootGo->transform(), true);
    for (GameObject* g : items) EXPECT_TRUE(g->activeSelf());
}

}  // namespace
}  // namespace dm
