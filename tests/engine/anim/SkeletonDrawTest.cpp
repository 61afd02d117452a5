// Until there is art, a skeleton draws as a placeholder box that names the
// skeleton and its current clip, sorted like any other renderer.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/NullBackend.h"
#include "tests/engine/render/RenderTestScene.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace dm
