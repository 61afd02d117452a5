// Cameras: screen <-> world at a depth, rays, viewports, the main camera and
// the order cameras draw in.
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestScene.h"

#include <gtest/gtest.h>

namespace dm {
namespace {

// Compares each component on its own, so a failure shows which axis is off. The tolerance is
// absolute, in the units of the vectors passed: world units or pixels.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class RenderCamera : public ::testing::Test {
protected:
    test::TestEngine t;  // 1280 x 720
    // Sets only position and projection. The remaining values stay at the camera's defaults, and
    // the tests count on those, such as a size of 5 and a near distance of 0.3.
    Camera* Make(const glm::vec3& pos, bool ortho) {
        GameObject* go = GameObject::Create("Cam");
        go->transform()->SetPosition(pos);
        Camera* c = go->AddComponent<Camera>();
        c->SetOrthographic(ortho);
        return c;
    }
};

TEST_F(RenderCamera, OrthographicMapsItsSizeToTheScreen) {
    Camera* c = Make({2, 1, -10}, true);  // size 5: 10 units over 720 px
    EXPECT_EQ(c->pixelWidth(), 1280);
    EXPECT_EQ(c->pixelHeight(), 720);
    EXPECT_NEAR(c->aspect(), 1280.0f / 720.0f, 1e-6f);
    // The z of a screen point is the distance in front of the camera, not a world z: 0 - (-10) =
    // 10.
    ExpectNear(c->WorldToScreenPoint({2, 1, 0}), {640, 360, 10});
    // There are 720 / 10 = 72 pixels to a unit, so 5 units above the camera is 360 + 5 * 72 = 720,
    // the top edge.
    ExpectNear(c->WorldToScreenPoint({2, 6, 3}), {640, 720, 13});
    ExpectNear(c->ScreenToWorldPoint({0, 0, 10}), {2 - 5 * 1280.0f / 720.0f, -4, 0});
    const Ray ray = c->ScreenPointToRay({640, 0, 0});
    // The ray starts on the near plane, 0.3 in front of the camera, and not at the camera itself.
    ExpectNear(ray.origin, {2, -4, -10 + 0.3f});
    ExpectNear(ray.direction, {0, 0, 1});
}

TEST_F(RenderCamera, ScreenAndWorldPointsRoundTrip) {
    struct Case {
        const char* name;
        bool ortho;
        glm::vec3 euler;
        glm::vec4 rect;
    };
    const Case cases[] = {
        {"ortho", true, {0, 0, 0}, {0, 0, 1, 1}},
        {"ortho turned", true, {0, 0, 30}, {0, 0, 1, 1}},
        {"ortho half viewport", true, {0, 0, 0}, {0.5f, 0, 0.5f, 1}},
        {"perspective", false, {0, 0, 0}, {0, 0, 1, 1}},
        {"perspective tilted", false, {10, 20, 0}, {0.25f, 0.25f, 0.5f, 0.5f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Camera* c = Make({1, 2, -10}, k.ortho);
        c->transform()->SetEulerAngles(k.euler);
        c->SetRect(k.rect);
        // Some of these points lie outside the smaller viewports: x 100 is left of the half
        // viewport, which starts at 640. The mapping has to carry on past the edges instead of
        // clamping, or the trip back would miss.
        for (glm::vec3 s : {glm::vec3(100, 50, 5), glm::vec3(1000, 700, 12), glm::vec3(640, 360, 0.5f)}) {
            const glm::vec3 w = c->ScreenToWorldPoint(s);
            // Looser than the default because x and y are pixels in the hundreds, where float
            // error through both conversions is larger.
            ExpectNear(c->WorldToScreenPoint(w), s, 2e-2f);
        }
        c->gameObject()->SetActive(false);
    }
}

TEST_F(RenderCamera, PerspectiveRaysPassThroughTheWorldPointsOfTheirScreenPoint) {
    Camera* c = Make({0, 0, -10}, false);
    c->SetFieldOfView(90.0f);  // half the screen's height is the distance
    // At distance 10 the half height is 10 units over 360 pixels, so 36 pixels a unit. World y 5
    // is then 360 + 5 * 36 = 540.
    ExpectNear(c->ScreenToWorldPoint({640, 720, 10}), {0, 10, 0});
    ExpectNear(c->WorldToScreenPoint({0, 5, 0}), {640, 540, 10});
    const Ray ray = c->ScreenPointToRay({900, 100, 0});
    // Depth 30 is measured along the view axis, not along the slanted ray, so only the direction
    // is compared and not the length.
    const glm::vec3 far = c->ScreenToWorldPoint({900, 100, 30});
    const glm::vec3 toFar = glm::normalize(far - ray.origin);
    ExpectNear(toFar, ray.direction);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
}

TEST_F(RenderCamera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Made before the tagged ones, so picking by creation order alone would wrongly return it.
    Camera* untagged = Make({0, 0, -10}, true);
    Camera* first = Make({0, 0, -10}, true);
    Camera* second = Make({0, 0, -10}, true);
    first->gameObject()->SetTag("MainCamera");
    second->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), first);
    // Disabling the component and, below, deactivating its object must both take a camera out of
    // the running.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Enabled again, this camera would be main, so the null that follows can only come from
    // Destroy, which has to count at once, with no frame run in between.
    first->SetEnabled(true);
    Destroy(first);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{untagged});
}

TEST_F(RenderCamera, ViewportFollowsTheScreenSize) {
    Camera* c = Make({0, 0, -10}, true);
    c->SetRect({0.5f, 0.0f, 0.5f, 0.5f});
    EXPECT_EQ(c->pixelRect(), (ScreenRect{640, 0, 640, 360}));
    // No frame runs after this, so the camera must work out its pixel rectangle from the current
    // size. The viewport becomes x 400..800, y 0..300, with its centre at (600, 150).
    Input::SetScreenSize(800, 600);
    EXPECT_EQ(c->pixelWidth(), 400);
    EXPECT_EQ(c->pixelHeight(), 300);
    ExpectNear(c->WorldToScreenPoint({0, 0, 0}), {600, 150, 10});
    // The size is set through a static call, so it is put back to the fixture's 1280 x 720.
    Input::SetScreenSize(1280, 720);
}

TEST(RenderCameraOrder, CamerasDrawByDepthEachClearingAndClippedToItsViewport) {
    auto null = std::make_unique<NullBackend>();
    // Taken before the move, since the scene owns the backend from then on. The pointer is good
    // only while the scene lives.
    NullBackend* rec = null.get();
    test::RenderTestScene s(std::move(null));
    // The scene's camera exists first but has the greater depth, so it must draw second.
    s.camera->SetDepth(5);
    GameObject* go = GameObject::Create("Overlay Cam");
    go->transform()->SetPosition({0, 0, -10});
    Camera* low = go->AddComponent<Camera>();
    low->SetDepth(-1);
    low->SetRect({0, 0, 0.5f, 1});
    low->SetClearFlags(CameraClearFlags::Depth);
    auto* sr = GameObject::Create("Red")->AddComponent<SpriteRenderer>();
    sr->SetSprite(test::RenderTestScene::RedGreen(), "red");
    s.t.Frame();
    ASSERT_EQ(rec->frames(), 1);
    // Low camera: the sprite only (no clear), clipped; then the main camera's clear and the sprite.
    const auto& calls = rec->calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].label, "red");
    // The group is the camera's place in the drawing order, 0 then 1, not its depth of -1 or 5.
    EXPECT_EQ(calls[0].key.group, 0);
    ASSERT_TRUE(calls[0].clip.has_value());
    EXPECT_EQ(*calls[0].clip, (ScreenRect{0, 0, 160, 180}));
    EXPECT_TRUE(test::RectNear(calls[1].bounds, ScreenRect{0, 0, 320, 180}));
    EXPECT_EQ(calls[1].color, Color(0, 0, 1, 1));
    EXPECT_EQ(calls[2].label, "red");
    EXPECT_EQ(calls[2].key.group, 1);
    // A viewport covering the whole screen needs no clip, so none is recorded.
    EXPECT_FALSE(calls[2].clip.has_value());
}

}  // namespace
}  // namespace dm
