// Atlases, sprites and sprite renderers, seen through the recording backend:
// where a sprite lands, placeholders for missing art, flips, sorting and
// what a camera sees.
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/NullBackend.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace dm {
namespace {

// Puts sprite renderers in a test scene, steps frames and checks the draw calls a NullBackend
// recorded. Sprites come from an atlas loaded through Resources, from JSON written in the test, or
// from a small atlas built by the test scene. A renderer's sprite, size, flip, colour and sorting
// settings go in before a frame, and the calls are read after it through rec. Expected rectangles
// use 20 pixels a unit with the world origin at pixel (160, 90).
class RenderSprite : public ::testing::Test {
protected:
    // The content root has to be set before a test names an atlas by its path, since the names are
    // looked up under it.
    RenderSprite() : s(MakeBackend()) { Resources::SetRoot(std::string(DINOMATH_CONTENT_DIR) + "/Resources"); }
    std::unique_ptr<RenderBackend> MakeBackend() {
        auto b = std::make_unique<NullBackend>();
        // Ownership goes to the scene with the returned pointer; rec only looks at the backend and
        // must not outlive it.
        rec = b.get();
        return b;
    }
    // Returns a renderer without a sprite; the caller chooses the art before the next frame.
    SpriteRenderer* Add(const std::string& name, const glm::vec3& pos) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        return go->AddComponent<SpriteRenderer>();
    }
    // Declared before s on purpose: MakeBackend fills it while s is being constructed, and a later
    // place in the class would let the null initialiser wipe it.
    NullBackend* rec = nullptr;
    test::RenderTestScene s;
};

TEST_F(RenderSprite, DemoAtlasListsItsSpritesInFileOrder) {
    auto atlas = Resources::Load<Atlas>("Atlases/demo");
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(atlas->texture(), nullptr);
    EXPECT_EQ(atlas->pixelsPerUnit(), 32.0f);
    std::vector<std::string> names;
    for (const auto& sp : atlas->sprites()) names.push_back(sp->spriteName());
    EXPECT_EQ(names, (std::vector<std::string>{"red", "green", "ball", "diamond", "plank"}));
    auto plank = atlas->Find("plank");
    ASSERT_NE(plank, nullptr);
    EXPECT_EQ(plank->rect(), glm::vec4(0, 32, 64, 16));
    EXPECT_EQ(plank->pivot(), glm::vec2(0.5f, 0.0f));
    // Size in units is the pixel rectangle over pixels per unit: 64 / 32 = 2 and 16 / 32 = 0.5.
    EXPECT_EQ(plank->size(), glm::vec2(2.0f, 0.5f));
    EXPECT_EQ(atlas->Find("nothing"), nullptr);
}

TEST_F(RenderSprite, BrokenAtlasFilesAreRefusedAndBadEntriesSkipped) {
    const auto dir = test::MakeTempDir("render-atlas");
    // A real image is needed under the name a.png, so that cases using it fail for the reason they
    // name and the good one loads. No b.png is made.
    std::filesystem::copy_file(std::string(DINOMATH_CONTENT_DIR) + "/Resources/Atlases/demo.png", dir / "a.png");
    struct Case {
        const char* name;
        const char* json;
        const char* error;  // empty: loads
    };
    const Case cases[] = {
        {"not json", "{", "1:2"},
        {"no texture", R"({"sprites": {}})", "\"texture\""},
        {"texture outside the folder", R"({"texture": "../a.png"})", "\"texture\""},
        {"absolute texture", R"({"texture": "/etc/passwd"})", "\"texture\""},
        {"missing image", R"({"texture": "b.png"})", "cannot open"},
        {"bad pixels per unit", R"({"texture": "a.png", "pixelsPerUnit": 0})", "pixelsPerUnit"},
        {"sprites not an object", R"({"texture": "a.png", "sprites": [1]})", "\"sprites\""},
        {"good", R"({"texture": "a.png"})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto atlas = Atlas::FromJson(c.json, dir.string(), "x.atlas.json", error);
        if (*c.error) {
            EXPECT_EQ(atlas, nullptr);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else {
            EXPECT_NE(atlas, nullptr) << error;
        }
    }
    // Starts after the table above, so that warnings from those loads are not counted.
    LogCapture log;
    std::string error;
    // A bad entry does not fail the atlas. The rectangles that are outside, negative, empty or
    // without numbers are left out, while a bad pivot costs only the pivot.
    auto atlas = Atlas::FromJson(R"({"texture": "a.png", "sprites": {
        "ok": {"x": 0, "y": 0, "w": 8, "h": 8},
        "outside": {"x": 120, "y": 0, "w": 16, "h": 8},
        "negative": {"x": -1, "y": 0, "w": 4, "h": 4},
        "empty": {"x": 0, "y": 0, "w": 0, "h": 4},
        "no numbers": {"x": "0"},
        "bad pivot": {"x": 0, "y": 0, "w": 4, "h": 4, "pivot": [1]}}})",
                                 dir.string(), "x.atlas.json", error);
    ASSERT_NE(atlas, nullptr) << error;
    EXPECT_EQ(atlas->sprites().size(), 2u);
    EXPECT_NE(atlas->Find("ok"), nullptr);
    ASSERT_NE(atlas->Find("bad pivot"), nullptr);
    // A pivot that cannot be read falls back to the middle of the sprite.
    EXPECT_EQ(atlas->Find("bad pivot")->pivot(), glm::vec2(0.5f));
    // Four skipped sprites and one replaced pivot, one warning each.
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);
    std::filesystem::remove_all(dir);
}

TEST_F(RenderSprite, ASpriteCoversItsSizeAroundItsPivot) {
    auto* plank = Add("Plank", {1, 0, 0});
    plank->SetSprite("Atlases/demo", "plank");  // 2 x 0.5 units, pivot at the bottom centre
    s.t.Frame();
    // Looked up again after each frame below, because the calls are recorded anew and an old
    // pointer may no longer point at one.
    const DrawCall* c = rec->Find("plank");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(test::RectNear(c->bounds, ScreenRect{160, 90, 40, 10}));  // x 0..2 units, y 0..0.5 units
    ASSERT_NE(c->texture, nullptr);

    plank->SetFlipY(true);  // mirrored about the pivot: now below it
    plank->SetColor({1, 0.5f, 0, 1});
    plank->transform()->SetLocalScale({2, 1, 1});
    s.t.Frame();
    c = rec->Find("plank");
    ASSERT_NE(c, nullptr);
    // The pivot stays at pixel (180, 90). Doubled in x, the plank is 80 wide, from 140 to 220;
    // flipped, it covers y 80 to 90 instead of 90 to 100.
    EXPECT_TRUE(test::RectNear(c->bounds, ScreenRect{140, 80, 80, 10}));
    EXPECT_NEAR(c->color.g, 0.5f, 0.01f);

    plank->SetSize({1, 1});  // stretched
    s.t.Frame();
    // The set size replaces the sprite's own 2 by 0.5, while the scale and flip still apply: 1 * 2
    // by 1 units is 40 by 20 pixels, hanging below the pivot.
    EXPECT_TRUE(test::RectNear(rec->Find("plank")->bounds, ScreenRect{160, 70, 40, 20}));
}

TEST_F(RenderSprite, MissingArtDrawsAPlaceholderThatNamesIt) {
    LogCapture log;
    auto* a = Add("A", {-2, 0, 0});
    a->SetSprite("Atlases/demo", "car_blue");
    a->SetSize({3, 2});
    // Here the whole atlas is missing, while for A the atlas loads and only the sprite is unknown.
    // Both must end in a placeholder.
    auto* b = Add("B", {2, 0, 0});
    b->SetSprite("Atlases/no_such_atlas", "truck");
    // Two frames, so that a warning repeated each frame would show up in the count at the end.
    s.t.Frames(2);
    const DrawCall* car = rec->Find("car_blue");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->texture, nullptr);
    // Centred on (-2, 0), which is pixel (120, 90): 3 by 2 units is 60 by 40, so the corner is at
    // (90, 70).
    EXPECT_TRUE(test::RectNear(car->bounds, ScreenRect{90, 70, 60, 40}));  // sized as asked
    const DrawCall* truck = rec->Find("truck");
    ASSERT_NE(truck, nullptr);
    EXPECT_TRUE(test::RectNear(truck->bounds, ScreenRect{190, 80, 20, 20}));  // one unit when no size is asked
    // The name is written inside the box, after the box itself.
    int texts = 0;
    // Box and text carry the same label. The box has no texture and the text does, which is how
    // the two are told apart.
    for (const DrawCall& c : rec->calls())
        if (c.label == "car_blue" && c.texture) {
            ++texts;
            EXPECT_GT(rec->IndexOf("car_blue"), -1);
            EXPECT_GE(c.bounds.x, car->bounds.x);
            EXPECT_LE(c.bounds.x + c.bounds.w, car->bounds.x + car->bounds.w);
        }
    EXPECT_EQ(texts, 1);
    // One warning each, not one a frame.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "car_blue"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no_such_atlas"));
}

TEST_F(RenderSprite, SortingLayerBeatsOrderWhichBeatsDistance) {
    // Default keeps the value 0 wherever it stands in the list, so Back becomes -1 and Front 1, as
    // the keys below show.
    SortingLayer::Define({"Back", "Default", "Front"});
    auto atlas = test::RenderTestScene::RedGreen();
    struct Spec {
        const char* name;
        const char* layer;
        int order;
        float z;
    };
    // Listed in the expected drawing order, added in reverse.
    const Spec specs[] = {
        {"back", "Back", 50, -5},     {"far", "Default", 0, 5},     {"near", "Default", 0, 1},
        {"order 1", "Default", 1, 9}, {"front", "Front", -50, 9},
    };
    // Added last to first, so drawing in order of creation would give the wrong result.
    for (int i = 4; i >= 0; --i) {
        auto* r = Add(specs[i].name, {0, 0, specs[i].z});
        r->SetSprite(atlas, "red");
        r->SetSortingLayerName(specs[i].layer);
        r->SetSortingOrder(specs[i].order);
    }
    s.t.Frame();
    // Labels are sprite names, so read the order through the keys.
    std::vector<std::pair<int, int>> keys;
    for (const DrawCall& c : rec->calls())
        if (c.label == "red") keys.emplace_back(c.key.layer, c.key.order);
    // Layer wins first: order 50 in Back still comes before order -50 in Front. The two (0, 0)
    // entries look alike here, so the loop below separates them by distance.
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{-1, 50}, {0, 0}, {0, 0}, {0, 1}, {1, -50}}));
    // Starts above any distance in this scene, so the first sprite passes and each later one must
    // be nearer.
    float lastDistance = 1e9f;
    for (const DrawCall& c : rec->calls())
        if (c.label == "red" && c.key.layer == 0 && c.key.order == 0) {
            EXPECT_LT(c.key.distance, lastDistance);  // far (15) before near (11)
            lastDistance = c.key.distance;
        }
    // Layers are defined through a static call, so the list is set back to Default alone.
    SortingLayer::Define({"Default"});
}

TEST_F(RenderSprite, OnlyEnabledRenderersOfActiveObjectsOnLayersAndInTheRangeTheCameraSeesAreDrawn) {
    auto atlas = test::RenderTestScene::RedGreen();
    auto* shown = Add("Shown", {0, 0, 0});
    shown->SetSprite(atlas, "red");
    auto* disabled = Add("Disabled", {0, 0, 0});
    disabled->SetSprite(atlas, "green");
    disabled->SetEnabled(false);
    auto* hidden = Add("Hidden", {0, 0, 0});
    hidden->SetSprite(atlas, "green");
    hidden->gameObject()->SetActive(false);
    // The camera is at z -10, as the distances in the sorting test show (5 + 10 = 15), so this
    // sprite is 0.1 behind it.
    auto* behind = Add("Behind", {0, 0, -10.1f});  // before the camera's near plane
    behind->SetSprite(atlas, "green");
    auto* beyond = Add("Beyond", {0, 0, 1000});  // past its far plane
    beyond->SetSprite(atlas, "green");
    auto* uiLayer = Add("UI", {0, 0, 0});
    uiLayer->SetSprite(atlas, "green");
    uiLayer->gameObject()->SetLayer(5);
    // Sets each bit but bit 5, so the camera skips layer 5 and still sees the others.
    s.camera->SetCullingMask(~(1 << 5));
    s.t.Frame();
    EXPECT_EQ(rec->Count("red"), 1);
    EXPECT_EQ(rec->Count("green"), 0);
    // The disabled, inactive and masked renderers are dropped before being asked. The two out of
    // range are asked and counted, yet leave no call.
    EXPECT_EQ(s.render->drawnCount(), 3);  // asked to draw: the shown one and the two out of range
    Destroy(shown);
    s.t.Frame();
    EXPECT_EQ(rec->Count("red"), 0);
}

TEST_F(RenderSprite, SceneDataNamesTheAtlasAndTheSprite) {
    auto tmpl = Template::FromJson(nlohmann::json::parse(R"({"objects": [{"name": "Ball",
        "transform": {"position": [0, 2, 0]},
        "components": [{"type": "SpriteRenderer", "atlas": "Atlases/demo", "spriteName": "ball",
                        "color": [1, 1, 1, 0.5], "flipX": true, "sortingOrder": 7}]}]})"),
                                   "ball.template.json");
    ASSERT_NE(tmpl, nullptr);
    // The template is only a description; the object that can be drawn exists from here on.
    GameObject* go = Instantiate(tmpl);
    ASSERT_NE(go, nullptr);
    auto* r = go->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sortingOrder(), 7);
    EXPECT_TRUE(r->flipX());
    s.t.Frame();
    const DrawCall* c = rec->Find("ball");
    ASSERT_NE(c, nullptr);
    // At (0, 2) the centre is pixel (160, 130), so the 20 pixel box starts at (150, 120). flipX
    // does not move it, as the box is centred on the object.
    EXPECT_TRUE(test::RectNear(c->bounds, ScreenRect{150, 120, 20, 20}));  // 32 px at 32 px a unit: one unit
    EXPECT_NEAR(c->color.a, 0.5f, 0.01f);
}

}  // namespace
}  // namespace dm
