// Drawing skeletons: data without bones draws a placeholder box that names
// the skeleton and its clip; a rig draws its slots' attachments as textured
// quads, tinted, in slot order, mirrored by a negative scale, sorted like
// any other renderer; and the game's dinosaur moves between two frames.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/NullBackend.h"
#include "engine/render/SoftwareBackend.h"
#include "tests/engine/render/RenderTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace dm {
namespace {

std::shared_ptr<SkeletonData> Dino() {
    auto data = SkeletonData::FromJson(
        nlohmann::json::parse(R"({"name": "dino", "clips": [{"name": "idle", "duration": 1.0},
                                                            {"name": "run", "duration": 0.5}]})"),
        "dino");
    EXPECT_TRUE(data);
    return data;
}

// Two slots: "back" on the root (a red 2 x 1 quad) and "front" on a bone one
// unit to the right (a green unit quad half a unit further on). The skin
// "plain" has nothing of its own; "swap" shows green at the back.
std::shared_ptr<SkeletonData> Rig() {
    auto data = SkeletonData::FromJson(nlohmann::json::parse(R"({
      "name": "rig",
      "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1}],
      "slots": [{"name": "back", "bone": "root", "attachment": "box"},
                {"name": "front", "bone": "arm", "attachment": "box", "color": [1, 1, 1, 0.5]}],
      "skins": [{"name": "default", "attachments": {
                  "back": {"box": {"sprite": "red", "width": 2, "height": 1}},
                  "front": {"box": {"sprite": "green", "x": 0.5, "width": 1, "height": 1, "color": [1, 0.5, 1, 1]}}}},
                "plain",
                {"name": "swap", "attachments": {"back": {"box": {"sprite": "green", "width": 2, "height": 1}}}}],
      "clips": [{"name": "hide", "duration": 1, "slots": {"front": {"attachment": [{"time": 0, "name": null}]}}}]
    })"),
                                       "rig");
    EXPECT_TRUE(data);
    data->SetAtlas(test::RenderTestScene::RedGreen());
    return data;
}

TEST(AnimDraw, PlaceholderNamesSkeletonAndClipAndFollowsItsClip) {
    auto backend = std::make_unique<NullBackend>();
    NullBackend* null = backend.get();
    test::RenderTestScene scene(std::move(backend));
    RegisterAnimationTypes();

    GameObject* go = GameObject::Create("Driver");
    go->transform()->SetPosition({1, 0, 0});
    auto* skel = go->AddComponent<SkeletonAnimation>();
    skel->SetSkeletonData(Dino());
    skel->SetSize({2, 1});
    skel->SetAnimation(0, "idle", true);
    scene.t.Frame();

    const DrawCall* box = null->Find("dino: idle");
    ASSERT_TRUE(box);
    // 20 pixels a unit around the screen centre (160, 90): 2 x 1 units at x = 1.
    EXPECT_TRUE(test::RectNear(box->bounds, {160, 80, 40, 20}));

    skel->SetAnimation(0, "run", false);
    scene.t.Frame();
    EXPECT_TRUE(null->Find("dino: run"));
    EXPECT_FALSE(null->Find("dino: idle"));

    skel->SetVisible(false);
    scene.t.Frame();
    EXPECT_FALSE(null->Find("dino: run"));
}

TEST(AnimDraw, SlotsDrawAsTintedQuadsInOrderMirroredByANegativeScale) {
    auto backend = std::make_unique<NullBackend>();
    NullBackend* null = backend.get();
    test::RenderTestScene scene(std::move(backend));
    RegisterAnimationTypes();

    GameObject* go = GameObject::Create("Rig");
    go->transform()->SetPosition({1, 0, 0});
    auto* skel = go->AddComponent<SkeletonAnimation>();
    skel->SetSkeletonData(Rig());
    skel->SetColor({0.5f, 1, 1, 1});
    skel->SetSortingOrder(5);
    scene.t.Frame();

    // One atlas, so both quads go out as one item named after the skeleton:
    // x from 0 to 3 units, y from -0.5 to 0.5.
    ASSERT_EQ(null->Count("rig"), 1);
    const DrawCall* rig = null->Find("rig");
    EXPECT_EQ(rig->vertexCount, 8);
    EXPECT_EQ(rig->key.order, 5);
    EXPECT_TRUE(test::RectNear(rig->bounds, {160, 80, 60, 20}));
    EXPECT_EQ(rig->color, (Color{128 / 255.0f, 1, 1, 1}));  // the skeleton's tint, on the back slot

    go->transform()->SetLocalScale({-1, 1, 1});
    scene.t.Frame();
    EXPECT_TRUE(test::RectNear(null->Find("rig")->bounds, {140, 80, 60, 20}));

    // A clip that hides a slot; then no skeleton data at all.
    go->transform()->SetLocalScale({1, 1, 1});
    skel->SetAnimation(0, "hide", true);
    scene.t.Frame();
    EXPECT_EQ(null->Find("rig")->vertexCount, 4);
    skel->SetVisible(false);
    scene.t.Frame();
    EXPECT_EQ(null->Count("rig"), 0);
}

TEST(AnimDraw, SpritesTheAtlasLacksDrawAsBoxesNamingThem) {
    auto backend = std::make_unique<NullBackend>();
    NullBackend* null = backend.get();
    test::RenderTestScene scene(std::move(backend));
    RegisterAnimationTypes();
    LogCapture log;
    auto data = SkeletonData::FromJson(nlohmann::json::parse(R"({
      "name": "lost", "atlas": "Atlases/none",
      "bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "hat"}],
      "skins": [{"name": "default", "attachments": {"s": {"hat": {"width": 2, "height": 1}}}}]})"),
                                       "lost");
    auto* skel = GameObject::Create("Lost")->AddComponent<SkeletonAnimation>();
    skel->SetSkeletonData(data);
    scene.t.Frame();
    const DrawCall* hat = null->Find("hat");
    ASSERT_TRUE(hat);
    EXPECT_TRUE(test::RectNear(hat->bounds, {140, 80, 40, 20}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no atlas 'Atlases/none'"));
}

struct Picture {
    Picture() : scene(Make(sw)) { RegisterAnimationTypes(); }
    static std::unique_ptr<RenderBackend> Make(SoftwareBackend*& out) {
        std::string error;
        auto b = SoftwareBackend::Create(320, 180, error);
        out = b.get();
        return b;
    }
    // Screen pixel (x, y), bottom-left origin, as 0xRRGGBB.
    std::uint32_t At(int x, int y) const {
        const Rgba8 p = sw->PixelAt(x, y);
        return static_cast<std::uint32_t>(p.r) << 16 | static_cast<std::uint32_t>(p.g) << 8 | p.b;
    }
    SoftwareBackend* sw = nullptr;
    test::RenderTestScene scene;
};

TEST(AnimDraw, SkinsPickAttachmentsAndMirroredSkeletonsStillFill) {
    Picture p;
    GameObject* go = GameObject::Create("Rig");
    auto* skel = go->AddComponent<SkeletonAnimation>();
    skel->SetSkeletonData(Rig());
    p.scene.t.Frame();
    EXPECT_EQ(p.At(160, 90), 0xFF0000u);  // the back slot: red
    // The front slot: green times the attachment's tint (1, 0.5, 1), half
    // seen (over the blue background).
    EXPECT_EQ(p.At(190, 90) & 0xFFFF00u, 0x004000u);

    struct Case {
        const char* skin;
        std::uint32_t back;
    } cases[] = {{"swap", 0x00FF00u}, {"plain", 0xFF0000u}, {"default", 0xFF0000u}};
    for (const Case& c : cases) {
        ASSERT_TRUE(skel->SetSkin(c.skin));
        p.scene.t.Frame();
        EXPECT_EQ(p.At(160, 90), c.back) << c.skin;
        EXPECT_EQ(p.At(190, 90) & 0x00FF00u, 0x004000u) << c.skin;  // falls back on the default skin
    }

    // Mirrored, the front quad lies left of the object (over the background
    // there), and is filled all the same.
    go->transform()->SetLocalScale({-1, 1, 1});
    p.scene.t.Frame();
    EXPECT_EQ(p.At(130, 90) & 0xFFFF00u, 0x004000u);
    EXPECT_EQ(p.At(190, 90), 0x0000FFu);  // the camera's background
}

// The pixels that are not the background, and their bounding box.
struct Coverage {
    int count = 0;
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};

Coverage Cover(const SoftwareBackend& sw) {
    Coverage c;
    for (int y = 0; y < sw.height(); ++y)
        for (int x = 0; x < sw.width(); ++x) {
            const Rgba8 p = sw.PixelAt(x, y);
            if (p.r == 0 && p.g == 0 && p.b == 255) continue;
            ++c.count;
            c.x0 = std::min(c.x0, x), c.x1 = std::max(c.x1, x);
            c.y0 = std::min(c.y0, y), c.y1 = std::max(c.y1, y);
        }
    return c;
}

TEST(AnimDraw, TheGamesDinosaurIsPosedAndMovesThroughItsIdle) {
    Picture p;
    GameObject* go = GameObject::Create("Dinosaur");
    go->transform()->SetPosition({0, -2, 0});  // standing on y = -2: the screen's row 50
    auto* skel = go->AddComponent<SkeletonAnimation>();
    LogCapture log;
    skel->SetSkeletonData(Resources::Load<SkeletonData>("Animations/title_dinosaur"));
    ASSERT_TRUE(skel->skeletonData());
    ASSERT_TRUE(skel->SetAnimation(0, "11_idle", true));
    p.scene.t.Frame();
    p.scene.t.Frames(11);  // 0.2 s into the clip
    const std::vector<std::uint32_t> early = p.sw->pixels();
    const Coverage c = Cover(*p.sw);
    p.scene.t.Frames(60);  // 1.2 s: mid-breath, mid-blink
    const std::vector<std::uint32_t> late = p.sw->pixels();
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // A dinosaur about 2.8 units tall and 2.9 long, feet on its origin,
    // tail to the left and snout to the right of it (20 pixels a unit).
    EXPECT_NEAR(c.y0, 50, 3);
    EXPECT_GT(c.y1, 50 + 2.5 * 20);
    EXPECT_LT(c.y1, 50 + 3.1 * 20);
    EXPECT_LT(c.x0, 160 - 1.2 * 20);
    EXPECT_GT(c.x0, 160 - 1.9 * 20);
    EXPECT_GT(c.x1, 160 + 0.9 * 20);
    EXPECT_LT(c.x1, 160 + 1.6 * 20);
    // Solid, not a frame of lines: it fills much of its box.
    EXPECT_GT(c.count, (c.x1 - c.x0) * (c.y1 - c.y0) * 2 / 5);

    int changed = 0;
    for (std::size_t i = 0; i < early.size(); ++i) changed += early[i] != late[i];
    EXPECT_GT(changed, 40);
}

}  // namespace
}  // namespace dm
