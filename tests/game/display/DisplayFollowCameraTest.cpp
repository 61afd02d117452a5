// The follow camera (smoothing, dead zone, bounds, shake) and the aspect
// follow camera (limits laid out for 1024 x 768, the whole running time).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/display/AspectFollowCamera.h"
#include "game/display/FollowCamera.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dm {
namespace {

// Frames of one physics step each.
test::TestEngineOptions StepFrames() {
    test::TestEngineOptions o;
    // The shake test counts on this length: 100 frames of 0.02 s use up exactly the 2 s that a
    // shake lasts.
    o.frameTime = 0.02;
    return o;
}

// A camera and a target in a running engine. The engine is built in the initialiser list, so it is
// up before the constructor body creates objects in it.
struct Follow {
    Follow() : t(StepFrames()) {
        camera = GameObject::Create("Camera")->AddComponent<FollowCamera>();
        // The depth of -10 is the camera's own. The target sits at z 0, so the tests can tell that
        // following takes over x and y and leaves z alone.
        camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        target = GameObject::Create("Target")->transform();
        camera->target = Ref<Transform>(target);
    }
    glm::vec3 at() const { return camera->transform()->position(); }
    test::TestEngine t;
    FollowCamera* camera = nullptr;
    Transform* target = nullptr;
};

TEST(FollowCamera, WithoutATargetItStaysAndWithoutSmoothingItJumps) {
    Follow f;
    // With the reference empty, the three frames below must neither move the camera nor fail on
    // the missing target.
    f.camera->target.Reset();
    f.target->SetPosition({3.0f, 4.0f, 0.0f});
    f.t.Frames(3);
    EXPECT_EQ(f.at(), glm::vec3(0.0f, 0.0f, -10.0f));
    f.camera->target = Ref<Transform>(f.target);
    f.t.Frame();
    // Smoothing is off unless a test turns it on, so one frame is enough to land exactly on the
    // target's x and y.
    EXPECT_EQ(f.at(), glm::vec3(3.0f, 4.0f, -10.0f));
}

// After a large jump the smoothing alone would leave the camera far behind. Sideways it is pulled
// along until the target is at most 5.5 units away; in height it is not.
TEST(FollowCamera, TheSmoothFollowNeverLeavesTheTargetOutsideTheDeadZoneSideways) {
    struct Case {
        glm::vec3 jump;
    };
    for (const Case& c : {Case{{20, 0, 0}}, Case{{20, 20, 0}}, Case{{-20, 5, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.jump.x << ", " << c.jump.y);
        Follow f;
        f.camera->smooth = true;
        // A frame with the target still at the origin, so that the jump starts from a settled
        // camera and not from its first frame.
        f.t.Frame();
        f.target->SetPosition(c.jump);
        f.t.Frame();
        const glm::vec3 p = f.at();
        // For a jump to x 20 the camera has to be at 14.5 or beyond after this single frame. The
        // small addition covers float rounding at the edge of the zone.
        EXPECT_LE(std::fabs(c.jump.x - p.x), 5.5f + 1e-4f);
        // Height only what the smoothing gave: a step of 0.02 s of a 0.5 s smoothing.
        if (c.jump.y > 3.5f) {
            // For a jump to y 20 the camera must still be below 16.5. Jumps without height are
            // left out: with y 0 the limit would be -3.5, and a camera resting at 0 would fail it.
            EXPECT_LT(p.y, c.jump.y - 3.5f);
        }
        EXPECT_FLOAT_EQ(p.z, -10.0f);
    }
}

TEST(FollowCamera, AZeroSmoothingTimeStillGivesAPlace) {
    Follow f;
    f.camera->smooth = true;
    // A zero here must not reach the position as a NaN or an infinity through a division by the
    // smoothing time.
    f.camera->smoothTime = 0.0f;
    f.target->SetPosition({2.0f, 1.0f, 0.0f});
    f.t.Frames(2);
    const glm::vec3 p = f.at();
    // z is looked at only here; the comparisons below cover x and y.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(p.x, 2.0f, 1e-3f);
    EXPECT_NEAR(p.y, 1.0f, 1e-3f);
}

TEST(FollowCamera, TheClampHoldsTheCameraInsideItsBox) {
    Follow f;
    // Following is off, so the clamp is the only thing that can move the camera: x goes up from -3
    // to 0, y comes down from 7 to 5, and z has no limits.
    f.camera->follow = false;
    f.camera->clampToBounds = true;
    f.camera->minPosition = {0.0f, 0.0f};
    f.camera->maxPosition = {10.0f, 5.0f};
    f.camera->transform()->SetPosition({-3.0f, 7.0f, -10.0f});
    f.t.Frame();
    EXPECT_EQ(f.at(), glm::vec3(0.0f, 5.0f, -10.0f));
}

// A shake runs on shakeTimeLeft, which starts out empty. The first request therefore only fills it
// and clears the flag; the second finds 2 s to use.
TEST(FollowCamera, AShakeAskedForWithNoTimeLeftOnlyReloadsThenTheNextShakesInFull) {
    Follow f;
    f.target->SetPosition({1.0f, 1.0f, 0.0f});
    f.camera->shaking = true;
    f.t.Frame();
    EXPECT_FALSE(f.camera->shaking);
    EXPECT_FLOAT_EQ(f.camera->shakeTimeLeft, 2.0f);
    // The frame that reloads the time still follows the target, but adds no offset.
    EXPECT_EQ(f.at(), glm::vec3(1.0f, 1.0f, -10.0f));
    f.camera->shaking = true;
    bool moved = false;
    for (int i = 0; i < 100; ++i) {
        f.t.Frame();
        // The offset is measured from the place the follow gives, so a shake that built up from
        // frame to frame would soon break the 0.5 limit.
        const glm::vec3 off = f.at() - glm::vec3(1.0f, 1.0f, -10.0f);
        EXPECT_LE(glm::length(off), 0.5f + 1e-4f);
        // A single frame may happen to have next to no offset, so one clear movement within the
        // 100 frames is enough.
        moved = moved || glm::length(off) > 1e-3f;
    }
    EXPECT_TRUE(moved);
    // After 100 frames, or 2 s, the flag is still up. It falls within the next two frames, and the
    // test does not pin down which of them.
    EXPECT_TRUE(f.camera->shaking);
    f.t.Frames(2);
    EXPECT_FALSE(f.camera->shaking);
    // The time is filled again as the shake ends, so a later request shakes at once, without the
    // empty first round above.
    EXPECT_FLOAT_EQ(f.camera->shakeTimeLeft, 2.0f);
    EXPECT_EQ(f.at(), glm::vec3(1.0f, 1.0f, -10.0f));
}

struct Aspect {
    // The default size is the screen the limits are laid out for, so tests that do not care about
    // the shape get their limits unscaled.
    explicit Aspect(int width = 1024, int height = 768) : t(Screen(width, height)) {}
    // Static because it is called while the members are still being initialised.
    static test::TestEngineOptions Screen(int w, int h) {
        test::TestEngineOptions o;
        o.width = w;
        o.height = h;
        return o;
    }
    // A camera whose component wakes with the given limits; off, so that
    // only the test calls its follow step.
    AspectFollowCamera* Make(glm::vec2 min, glm::vec2 max) {
        GameObject* go = GameObject::Create("Camera");
        // Activation comes last: the limits, the target and the camera's size have to be in place
        // when the component wakes and adapts the limits.
        go->SetActive(false);
        go->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        go->AddComponent<Camera>()->SetOrthographicSize(5.0f);
        auto* c = go->AddComponent<AspectFollowCamera>();
        c->minPosition = min;
        c->maxPosition = max;
        target = GameObject::Create("Target")->transform();
        c->target = Ref<Transform>(target);
        c->SetEnabled(false);
        go->SetActive(true);
        return c;
    }
    test::TestEngine t;
    Transform* target = nullptr;
};

TEST(AspectFollowCamera, TheXLimitsFollowTheScreensShape) {
    struct Case {
        int w, h;
        float min, max;
    };
    // What stays fixed is the outer edge of the view. With size 5, half the width is 6.6667 at
    // 1024 x 768, so a limit of 10 shows the scene up to 16.6667. At 1920 x 1080 half the width is
    // 8.8889, which leaves 7.7778; on a square screen it is 5, which leaves 11.6667.
    for (const Case& c : {Case{1920, 1080, -7.7778f, 7.7778f}, Case{1024, 768, -10.0f, 10.0f},
                          Case{1000, 1000, -11.6667f, 11.6667f}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Aspect a(c.w, c.h);
        AspectFollowCamera* cam = a.Make({-10.0f, -2.0f}, {10.0f, 2.0f});
        EXPECT_TRUE(cam->bounded());
        EXPECT_NEAR(cam->minPosition.x, c.min, 1e-3f);
        EXPECT_NEAR(cam->maxPosition.x, c.max, 1e-3f);
        EXPECT_FLOAT_EQ(cam->minPosition.y, -2.0f);
        // A target beyond the upper limit: the camera stops there.
        a.t.Seconds(2.0);
        a.target->SetPosition({50.0f, 0.0f, 0.0f});
        cam->LateUpdate();
        EXPECT_NEAR(cam->transform()->position().x, c.max, 1e-3f);
    }
    Aspect a(1920, 1080);
    // Limits that are all zero mean no limits, not a camera pinned to the origin.
    AspectFollowCamera* free = a.Make({0.0f, 0.0f}, {0.0f, 0.0f});
    EXPECT_FALSE(free->bounded());
    // Past the first second one step goes all the way, so the position below is exact and not a
    // fraction of the distance.
    a.t.Seconds(2.0);
    a.target->SetPosition({50.0f, -30.0f, 0.0f});
    free->LateUpdate();
    EXPECT_EQ(free->transform()->position(), glm::vec3(50.0f, -30.0f, -10.0f));
}

TEST(AspectFollowCamera, ItGoesTheFractionOfTheWholeRunningTimeTowardsTheTarget) {
    Aspect a;
    AspectFollowCamera* cam = a.Make({0.0f, 0.0f}, {0.0f, 0.0f});
    a.target->SetPosition({8.0f, 0.0f, 0.0f});
    a.t.Frames(15);  // 0.25 s of running time
    ASSERT_FLOAT_EQ(Time::time(), 0.25f);
    // The running time itself is the fraction: 0.25 of the way from 0 to 8 is 2.
    cam->LateUpdate();
    EXPECT_FLOAT_EQ(cam->transform()->position().x, 2.0f);
    a.t.Seconds(2.75);
    a.target->SetPosition({4.0f, 2.0f, 0.0f});
    // At 3 s the fraction is held at 1. Unheld, it would carry the camera from 2 past the target's
    // x of 4, to 8.
    cam->LateUpdate();
    EXPECT_EQ(cam->transform()->position(), glm::vec3(4.0f, 2.0f, -10.0f));
}

// The offset is part of where the camera heads for: over the first second
// it closes on target + offset and never runs past it, however many frames
// there are (added after the interpolation, it would pile up frame by frame).
TEST(AspectFollowCamera, AnOffsetIsApproachedNotPiledUpInTheFirstSecond) {
    Aspect a;
    AspectFollowCamera* cam = a.Make({0.0f, 0.0f}, {0.0f, 0.0f});
    cam->offsetX = 1.0f;
    cam->offsetY = -0.5f;
    // Make leaves the component disabled. Here the engine has to run the follow step itself, once
    // a frame.
    cam->SetEnabled(true);
    float last = 0.0f;
    for (int i = 0; i < 60; ++i) {
        a.t.Frame();
        const glm::vec3 p = cam->transform()->position();
        EXPECT_LE(p.x, 1.0f + 1e-5f) << "frame " << i;
        EXPECT_GE(p.y, -0.5f - 1e-5f) << "frame " << i;
        // The approach never turns back, which a limit on the end value alone would not show.
        EXPECT_GE(p.x, last);
        last = p.x;
    }
    // One frame beyond the 60 that make up the first second, so the fraction has surely reached 1
    // and the camera sits on the offset exactly.
    a.t.Frame();
    EXPECT_FLOAT_EQ(cam->transform()->position().x, 1.0f);
    EXPECT_FLOAT_EQ(cam->transform()->position().y, -0.5f);
}

}  // namespace
}  // namespace dm
