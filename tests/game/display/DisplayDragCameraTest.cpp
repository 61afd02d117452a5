// The finger drag on a plane and the bounded drag camera, driven by touches
// through the widget toolkit's event system.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIEventCamera.h"
#include "game/display/OrthoDragCamera.h"
#include "game/display/PlaneDrag.h"
#include "tests/support/Play.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace dm {
namespace {

// A camera 10 units in front of the z = 0 plane, 100 pixels a unit (half
// height 3.6 at 720 pixels), and a large pad that takes the touches.
struct DragRig {
    test::TestEngine t;
    Camera* camera = nullptr;
    GameObject* pad = nullptr;

    DragRig() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera = cam->AddComponent<Camera>();
        camera->SetOrthographicSize(3.6f);
        cam->AddComponent<UIEventCamera>();
        pad = GameObject::Create("Pad");
        pad->AddComponent<BoxCollider2D>()->SetSize({5.0f, 5.0f});
    }
    glm::vec2 Screen(glm::vec2 world) const {
        return test::ScreenOf({world.x, world.y, 0.0f}, camera);
    }
    void Touch(int finger, TouchPhase phase, glm::vec2 world) {
        Input::QueueTouch(finger, phase, Screen(world));
        t.Frame();
    }
};

glm::vec2 XY(const Transform* t) { return {t->position().x, t->position().y}; }

TEST(PlaneDrag, FollowsTheFingersPointOnThePlaneFromTheFirstDragOn) {
    DragRig rig;
    auto* drag = rig.pad->AddComponent<PlaneDrag>();
    rig.Touch(0, TouchPhase::Began, {0.0f, 0.0f});
    EXPECT_TRUE(drag->pressed());
    // The first drag message only records its point.
    rig.Touch(0, TouchPhase::Moved, {0.5f, 0.0f});
    EXPECT_EQ(XY(rig.pad->transform()), glm::vec2(0.0f));
    rig.Touch(0, TouchPhase::Moved, {1.5f, 0.0f});
    rig.Touch(0, TouchPhase::Moved, {3.5f, 0.0f});
    EXPECT_NEAR(rig.pad->transform()->position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(rig.pad->transform()->position().y, 0.0f, 1e-4f);
    rig.Touch(0, TouchPhase::Ended, {3.5f, 0.0f});
    EXPECT_FALSE(drag->pressed());
    // No glide, no snap.
    rig.t.Frames(5);
    EXPECT_NEAR(rig.pad->transform()->position().x, 3.0f, 1e-4f);
}

TEST(PlaneDrag, ScaleLocksInvertsOrKeepsEachAxis) {
    struct Case {
        glm::vec2 scale;
        glm::vec2 moved;  // for a finger motion of (1, 2)
    };
    for (const Case& c : {Case{{1, 1}, {1, 2}}, Case{{0, 1}, {0, 2}}, Case{{-1, -1}, {-1, -2}}, Case{{2, 0}, {2, 0}}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale.x << ", " << c.scale.y);
        DragRig rig;
        rig.pad->AddComponent<PlaneDrag>()->scale = c.scale;
        rig.Touch(0, TouchPhase::Began, {0.0f, 0.0f});
        rig.Touch(0, TouchPhase::Moved, {0.2f, 0.2f});
        rig.Touch(0, TouchPhase::Moved, {1.2f, 2.2f});
        const glm::vec2 at = XY(rig.pad->transform());
        EXPECT_NEAR(at.x, c.moved.x, 1e-4f);
        EXPECT_NEAR(at.y, c.moved.y, 1e-4f);
    }
}

TEST(PlaneDrag, OnlyTheFingerThatPressedMovesOrReleasesIt) {
    DragRig rig;
    auto* drag = rig.pad->AddComponent<PlaneDrag>();
    rig.Touch(0, TouchPhase::Began, {0.0f, 0.0f});
    rig.Touch(0, TouchPhase::Moved, {0.1f, 0.0f});
    // A second finger goes down on the pad, drags and lifts.
    rig.Touch(1, TouchPhase::Began, {-1.0f, 1.0f});
    EXPECT_EQ(drag->touchId(), 0);
    rig.Touch(1, TouchPhase::Moved, {-1.0f, 2.0f});
    rig.Touch(1, TouchPhase::Moved, {-1.0f, 3.0f});
    rig.Touch(1, TouchPhase::Ended, {-1.0f, 3.0f});
    EXPECT_TRUE(drag->pressed());
    EXPECT_EQ(XY(rig.pad->transform()), glm::vec2(0.0f));
    rig.Touch(0, TouchPhase::Moved, {1.1f, 0.0f});
    EXPECT_NEAR(rig.pad->transform()->position().x, 1.0f, 1e-4f);
}

TEST(PlaneDrag, WhileDisabledDragsAreIgnoredTheReleaseCountsAndNoMotionIsMadeUp) {
    DragRig rig;
    auto* drag = rig.pad->AddComponent<PlaneDrag>();
    rig.Touch(0, TouchPhase::Began, {0.0f, 0.0f});
    rig.Touch(0, TouchPhase::Moved, {0.5f, 0.0f});
    drag->SetEnabled(false);
    rig.Touch(0, TouchPhase::Moved, {2.5f, 0.0f});
    EXPECT_EQ(XY(rig.pad->transform()), glm::vec2(0.0f));
    drag->SetEnabled(true);
    // The first drag after enabling records a new point without moving.
    rig.Touch(0, TouchPhase::Moved, {3.0f, 0.0f});
    EXPECT_EQ(XY(rig.pad->transform()), glm::vec2(0.0f));
    rig.Touch(0, TouchPhase::Moved, {3.5f, 0.0f});
    EXPECT_NEAR(rig.pad->transform()->position().x, 0.5f, 1e-4f);
    drag->SetEnabled(false);
    rig.Touch(0, TouchPhase::Ended, {3.5f, 0.0f});
    EXPECT_FALSE(drag->pressed());
}

// The camera of the rig is the main camera: w = 2 s a, h = 2 s.
struct OrthoCase {
    const char* what;
    float size, aspectWidth;  // orthographic size; screen width for a 720-pixel height
    glm::vec2 area;
    SideAlign align;
    float startX;
    glm::vec2 rangeX, rangeY;
    float xAfterEnable, zAfterEnable;
};

TEST(OrthoDragCamera, RangesAndTheSideShiftFollowTheViewAndTheArea) {
    const OrthoCase cases[] = {
        // s 5, a 1.5: w 15, h 10 against an area of 25 x 10.
        {"sideways only", 5.0f, 1080.0f, {25, 10}, SideAlign::Center, 0.0f, {-5, 5}, {0, 0}, 0.0f, 7.0f},
        {"left shift", 5.0f, 1080.0f, {25, 10}, SideAlign::Left, 0.0f, {-5, 5}, {0, 0}, 5.0f, 0.0f},
        {"right shift", 5.0f, 1080.0f, {25, 10}, SideAlign::Right, 0.0f, {-5, 5}, {0, 0}, -5.0f, 0.0f},
        {"shift from off centre", 5.0f, 1080.0f, {25, 10}, SideAlign::Left, 2.0f, {-5, 5}, {0, 0}, 7.0f, 0.0f},
        {"area smaller than the view", 5.0f, 1080.0f, {0, 0}, SideAlign::Left, 1.0f, {0, 0}, {0, 0}, 1.0f, 7.0f},
        {"area exactly as wide", 5.0f, 1080.0f, {15, 12}, SideAlign::Right, 1.0f, {0, 0}, {-1, 1}, 1.0f, 0.0f},
    };
    for (const OrthoCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestEngineOptions o;
        o.width = static_cast<int>(c.aspectWidth);
        o.height = 720;
        test::TestEngine t(o);
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({c.startX, 0.0f, 7.0f});
        go->AddComponent<Camera>()->SetOrthographicSize(c.size);
        auto* drag = go->AddComponent<OrthoDragCamera>();
        drag->sideAlign = c.align;
        drag->areaSize = c.area;
        drag->SetEnabled(false);
        drag->SetEnabled(true);
        EXPECT_EQ(drag->rangeX(), c.rangeX);
        EXPECT_EQ(drag->rangeY(), c.rangeY);
        EXPECT_FLOAT_EQ(go->transform()->position().x, c.xAfterEnable);
        EXPECT_FLOAT_EQ(go->transform()->position().z, c.zAfterEnable);
    }
}

TEST(OrthoDragCamera, EveryEnablingShiftsAgainAndAPerspectiveMainCameraIsWarnedOf) {
    test::TestEngineOptions o;
    o.width = 1080;
    test::TestEngine t(o);
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    auto* camera = go->AddComponent<Camera>();
    camera->SetOrthographicSize(5.0f);
    auto* drag = go->AddComponent<OrthoDragCamera>();
    drag->areaSize = {25.0f, 10.0f};
    drag->sideAlign = SideAlign::Left;
    for (float expected : {5.0f, 10.0f}) {
        drag->SetEnabled(false);
        drag->SetEnabled(true);
        EXPECT_FLOAT_EQ(go->transform()->position().x, expected);
    }
    LogCapture log;
    camera->SetOrthographic(false);
    drag->SetEnabled(false);
    drag->SetEnabled(true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Main camera is not orthographic camera!"));
    EXPECT_EQ(drag->rangeX(), glm::vec2(-5.0f, 5.0f));  // the size it carries still counts
}

TEST(OrthoDragCamera, DragsStopAtTheBoundsAndLeaveThemAtOnce) {
    // The dragged object is not the event camera here: a pad under a fixed
    // camera, held in an area 4 units wider than the view.
    DragRig rig;
    auto* drag = rig.pad->AddComponent<OrthoDragCamera>();
    drag->areaSize = {rig.camera->orthographicSize() * 2.0f * rig.camera->aspect() + 4.0f, 1.0f};
    drag->SetEnabled(false);
    drag->SetEnabled(true);
    ASSERT_NEAR(drag->rangeX().x, -2.0f, 1e-4f);
    ASSERT_NEAR(drag->rangeX().y, 2.0f, 1e-4f);
    rig.Touch(0, TouchPhase::Began, {0.0f, 0.0f});
    for (float x = 1.0f; x <= 4.0f; x += 1.0f) rig.Touch(0, TouchPhase::Moved, {x, x * 0.5f});
    // Held at the bound, and y pinned to the area's centre.
    EXPECT_FLOAT_EQ(rig.pad->transform()->position().x, 2.0f);
    EXPECT_FLOAT_EQ(rig.pad->transform()->position().y, 0.0f);
    rig.Touch(0, TouchPhase::Moved, {3.5f, 2.0f});
    EXPECT_NEAR(rig.pad->transform()->position().x, 1.5f, 1e-4f);
}

}  // namespace
}  // namespace dm
