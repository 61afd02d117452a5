// The elastic drag area of the menu screens, driven by touches through the
// widget toolkit's event system: a strip that stiffens past its bounds and
// glides back, or to its nearest rest point, when the finger lifts.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIEventCamera.h"
#include "game/display/ElasticDragArea.h"
#include "tests/support/Play.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace dm {
namespace {

// An orthographic camera 10 units in front of z = 0 and a wide strip under
// it with its glide, bounds (-3, 0) to (3, 0), margin 2.5, sideways only.
struct StripRig {
    // Declared first, so the engine is built before the constructor body creates objects in it.
    // The raw pointers below are plain handles: the rig never deletes what they point to.
    test::TestEngine t;
    Camera* camera = nullptr;
    GameObject* strip = nullptr;
    ElasticDragArea* area = nullptr;
    TweenPosition* glide = nullptr;

    explicit StripRig(bool active = true, float margin = 2.5f) {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera = cam->AddComponent<Camera>();
        camera->SetOrthographicSize(3.6f);
        cam->AddComponent<UIEventCamera>();
        strip = GameObject::Create("Strip");
        // Reaches 20 units to each side, so a press at world x = 0 still lands on the strip when a
        // test has moved it to 5.5 or 9.
        strip->AddComponent<BoxCollider2D>()->SetSize({40.0f, 6.0f});
        glide = strip->AddComponent<TweenPosition>();
        glide->duration = 0.3f;
        // Kept off so that no glide runs until a release starts one.
        glide->SetEnabled(false);
        area = strip->AddComponent<ElasticDragArea>();
        area->direction = DragDirection::Horizontal;
        area->minBounds = {-3.0f, 0.0f};
        area->maxBounds = {3.0f, 0.0f};
        area->elasticMargin = margin;
        area->active = active;
        // The bounds, margin and active flag must be set before this frame; the no-margin test
        // reads hardMin and hardMax straight after construction.
        t.Frame();  // the start step
    }
    glm::vec2 Screen(glm::vec2 world) const {
        return test::ScreenOf({world.x, world.y, 0.0f}, camera);
    }
    // Runs one frame per queued touch, so each phase is handled before the next is queued.
    void Touch(TouchPhase phase, glm::vec2 world) {
        Input::QueueTouch(0, phase, Screen(world));
        t.Frame();
    }
    // Puts the strip at x, lets one frame step see it, and presses with a
    // first drag that only records its point.
    void PressAt(float x) {
        // The frame after the move matters: the pull factor has to match the new x before the
        // finger goes down. The recorded point is x = 0.1, so a later move to 1.1 counts as a
        // motion of 1.0.
        strip->transform()->SetLocalPosition({x, 0.0f, 0.0f});
        t.Frame();
        Touch(TouchPhase::Began, {0.0f, 0.0f});
        Touch(TouchPhase::Moved, {0.1f, 0.0f});
    }
    float x() const { return strip->transform()->localPosition().x; }
};

TEST(ElasticDragArea, InsideTheBoundsTheStripFollowsTheFingerSidewaysOnly) {
    StripRig rig;
    rig.Touch(TouchPhase::Began, {0.0f, 0.0f});
    EXPECT_TRUE(rig.area->pressed());
    rig.Touch(TouchPhase::Moved, {0.2f, 0.0f});
    EXPECT_FLOAT_EQ(rig.x(), 0.0f) << "the first drag only records its point";
    rig.Touch(TouchPhase::Moved, {1.2f, 0.0f});
    EXPECT_NEAR(rig.x(), 1.0f, 1e-4f);
    // A purely vertical motion of 2 units, which the Horizontal direction drops.
    rig.Touch(TouchPhase::Moved, {1.2f, 2.0f});
    EXPECT_NEAR(rig.x(), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(rig.strip->transform()->localPosition().y, 0.0f);
    rig.Touch(TouchPhase::Ended, {1.2f, 2.0f});
    EXPECT_FALSE(rig.area->pressed());
    rig.t.Seconds(0.5);
    EXPECT_NEAR(rig.x(), 1.0f, 1e-4f) << "released inside the bounds with no rest points it stays";
}

TEST(ElasticDragArea, ThePullStiffensBeyondTheBoundsToAStandstillAtTheMargin) {
    {
        StripRig rig;
        rig.PressAt(4.0f);
        // 4.0 lies 1.0 past the bound of 3, and 1 - 1.0 / 2.5 = 0.6. The finger then moves 1.0 and
        // the strip only 0.6, to 4.6.
        EXPECT_NEAR(rig.area->currentFactor.x, 0.6f, 1e-5f);
        rig.Touch(TouchPhase::Moved, {1.1f, 0.0f});
        EXPECT_NEAR(rig.x(), 4.6f, 1e-4f);
    }
    {
        StripRig rig;
        // 5.5 is the bound plus the whole margin, 3 + 2.5, where the factor reaches 0. It scales
        // motion both ways, so even the drag back towards the inside leaves the strip in place.
        rig.PressAt(5.5f);
        EXPECT_FLOAT_EQ(rig.area->currentFactor.x, 0.0f);
        for (float to : {2.1f, -3.0f}) {
            rig.Touch(TouchPhase::Moved, {to, 0.0f});
            EXPECT_FLOAT_EQ(rig.x(), 5.5f) << "a drag to " << to;
        }
        // Past the hard limit the frame step holds it there, its z at 0.
        rig.strip->transform()->SetLocalPosition({7.0f, 0.0f, 3.0f});
        rig.t.Frame();
        EXPECT_FLOAT_EQ(rig.x(), 5.5f);
        EXPECT_FLOAT_EQ(rig.strip->transform()->localPosition().z, 0.0f);
    }
}

TEST(ElasticDragArea, AReleaseGlidesBackInsideOrToTheNearestRestPoint) {
    struct Case {
        const char* what;
        float releasedAt;
        bool snaps;
        float endsAt;
    };
    // With rest points the nearest one wins: 1.4 is 1.4 from 0 and 1.6 from 3. At 1.5 both are
    // equally far and the one earlier in the list is taken, so the order of snapPoints matters.
    // All the start positions lie within the hard limits of -5.5 and 5.5, so the frame step does
    // not shift them before the release.
    for (const Case& c : {Case{"beyond the upper bound", 4.2f, false, 3.0f},
                          Case{"beyond the lower bound", -5.0f, false, -3.0f},
                          Case{"nearer the middle point", 1.4f, true, 0.0f},
                          Case{"halfway: the earlier point", 1.5f, true, 0.0f},
                          Case{"beyond, nearest the last point", 4.2f, true, 3.0f}}) {
        SCOPED_TRACE(c.what);
        StripRig rig;
        if (c.snaps) rig.area->snapPoints = {{-3.0f, 0.0f}, {0.0f, 0.0f}, {3.0f, 0.0f}};
        rig.PressAt(c.releasedAt);
        // Lifts at the point PressAt recorded, so the release adds no motion and the glide starts
        // exactly at releasedAt.
        rig.Touch(TouchPhase::Ended, {0.1f, 0.0f});
        EXPECT_FLOAT_EQ(rig.glide->from.x, c.releasedAt);
        rig.t.Seconds(0.1);
        EXPECT_NE(rig.x(), c.releasedAt) << "the glide is under way";
        // 0.5 s in all since the release, well past the glide's 0.3 s.
        rig.t.Seconds(0.4);
        EXPECT_NEAR(rig.x(), c.endsAt, 1e-4f);
        EXPECT_FLOAT_EQ(rig.strip->transform()->localPosition().y, 0.0f);
        EXPECT_FLOAT_EQ(rig.strip->transform()->localPosition().z, 0.0f);
    }
}

TEST(ElasticDragArea, APressStopsAGlideWhereItIs) {
    StripRig rig;
    rig.PressAt(5.0f);
    rig.Touch(TouchPhase::Ended, {0.1f, 0.0f});
    rig.t.Seconds(0.1);
    const float caught = rig.x();
    ASSERT_LT(caught, 5.0f);
    ASSERT_GT(caught, 3.0f);
    // The finger stays down without moving, so neither a drag nor a new release can change x. The
    // wait of 0.5 s would have let the 0.3 s glide finish at 3 had the press not stopped it.
    rig.Touch(TouchPhase::Began, {0.0f, 0.0f});
    rig.t.Seconds(0.5);
    EXPECT_FLOAT_EQ(rig.x(), caught);
}

TEST(ElasticDragArea, AnInactiveAreaTakesNoFingerAndLimitsNothing) {
    StripRig rig(/*active=*/false);
    rig.Touch(TouchPhase::Began, {0.0f, 0.0f});
    EXPECT_FALSE(rig.area->pressed());
    rig.Touch(TouchPhase::Moved, {0.5f, 0.0f});
    rig.Touch(TouchPhase::Moved, {1.5f, 0.0f});
    EXPECT_FLOAT_EQ(rig.x(), 0.0f);
    // 9 is beyond the hard limit of 5.5, so an active area would pull it back on the next frame
    // and glide it to 3 on release.
    rig.strip->transform()->SetLocalPosition({9.0f, 0.0f, 0.0f});
    rig.Touch(TouchPhase::Ended, {1.5f, 0.0f});
    rig.t.Seconds(0.5);
    EXPECT_FLOAT_EQ(rig.x(), 9.0f);
}

TEST(ElasticDragArea, WithNoMarginTheFactorNeverChangesAndTheBoundsAreTheHardLimits) {
    StripRig rig(/*active=*/true, /*margin=*/0.0f);
    EXPECT_EQ(rig.area->hardMin, glm::vec2(-3.0f, 0.0f));
    EXPECT_EQ(rig.area->hardMax, glm::vec2(3.0f, 0.0f));
    rig.PressAt(2.5f);
    // A motion of 2.0 at factor 1 would carry the strip from 2.5 to 4.5; the frame step brings it
    // back to 3, which is both bound and hard limit here.
    rig.Touch(TouchPhase::Moved, {2.1f, 0.0f});
    rig.t.Frame();
    EXPECT_FLOAT_EQ(rig.area->currentFactor.x, 1.0f);
    EXPECT_FLOAT_EQ(rig.x(), 3.0f) << "held at the bound by the frame step";
}

}  // namespace
}  // namespace dm
