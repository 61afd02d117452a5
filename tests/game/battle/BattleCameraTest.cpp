// The battle camera on its own: its limits from the screen's width, the
// glide toward the cars' midpoint, and the shake.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleCamera.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace dm {
namespace {

struct CameraRig {
    test::TestEngine t;
    BattleCamera* cam = nullptr;
    Transform* a = nullptr;
    Transform* b = nullptr;
    explicit CameraRig(float orthographicSize) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        go->AddComponent<Camera>()->SetOrthographicSize(orthographicSize);
        cam = go->AddComponent<BattleCamera>();
        a = GameObject::Create("A")->transform();
        b = GameObject::Create("B")->transform();
        t.Frame();  // the camera starts: its limits are worked out
    }
    float X() const { return cam->transform()->position().x; }
};

// A view 18 units wide at 1280x720 shows 9 units either side: with the
// background from -27 to 27 the camera stays within -18 to 18.
TEST(BattleCamera, TheCameraNeverShowsMoreThanTheBattleground) {
    CameraRig rig(9.0f * 720.0f / 1280.0f);
    EXPECT_NEAR(rig.cam->minCameraX, -18.0f, 1e-3f);
    EXPECT_NEAR(rig.cam->maxCameraX, 18.0f, 1e-3f);
    rig.a->SetPosition({30, 0, 0});
    rig.b->SetPosition({40, 0, 0});
    rig.cam->FollowCars(rig.a, rig.b);
    rig.t.Seconds(5.0);
    EXPECT_FLOAT_EQ(rig.X(), 18.0f);
    rig.a->SetPosition({-60, 0, 0});
    rig.b->SetPosition({-30, 0, 0});
    rig.t.Seconds(5.0);
    EXPECT_FLOAT_EQ(rig.X(), -18.0f);
}

TEST(BattleCamera, TheCameraGlidesToTheMidpointAndRestsCloseToIt) {
    CameraRig rig(7.2f);
    rig.a->SetPosition({-4, 0.2f, 0});
    rig.b->SetPosition({6, 0.2f, 0});
    rig.t.Frame();
    EXPECT_FLOAT_EQ(rig.X(), 0.0f);  // nothing moves before FollowCars
    rig.cam->FollowCars(rig.a, rig.b);
    rig.t.Frame();
    EXPECT_NEAR(rig.X(), 2.0f / 60.0f, 1e-5f);
    EXPECT_FLOAT_EQ(rig.cam->followPoint.x, 1.0f);
    rig.t.Seconds(5.0);
    EXPECT_GT(rig.X(), 0.9f);
    EXPECT_LT(rig.X(), 1.0f);
    const float rest = rig.X();
    rig.t.Seconds(1.0);
    EXPECT_FLOAT_EQ(rig.X(), rest);
}

TEST(BattleCamera, AShakeStartsFromTheRestingHeightAndEndsBackThere) {
    CameraRig rig(7.2f);
    rig.cam->transform()->SetPosition({3, 0.4f, -10});
    rig.cam->Shake();
    EXPECT_FLOAT_EQ(rig.cam->transform()->position().y, 0.0f);
    EXPECT_TRUE(Tweens::IsTweening(rig.cam->transform()));
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        rig.t.Frame();
        moved = moved || rig.cam->transform()->position() != glm::vec3(3, 0, -10);
    }
    EXPECT_TRUE(moved);
    rig.t.Seconds(0.5);
    EXPECT_FALSE(Tweens::IsTweening(rig.cam->transform()));
    EXPECT_EQ(rig.cam->transform()->position(), glm::vec3(3, 0, -10));
}

}  // namespace
}  // namespace dm
