// The waypoint path move: an object carried along waypoints laid out in a
// scene, with the path's own duration, delay, loops and start point, on the
// engine's clock.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/display/PathAnimation.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace dm {
namespace {

// Plays a walker along waypoints and reads its local position back as the engine's clock runs on.
// The rig puts walker and waypoints under one root that carries the path component, so their local
// positions can be compared directly. A test changes the path's settings first, since PlayPath
// takes them up with the waypoints when it is called, and then lets time pass. By default the move
// covers its two points in 1.5 s without a delay, which is where the waiting times come from.
struct PathRig {
    // First among the members, because the objects below are created by their initialisers and
    // need a running engine.
    test::TestEngine t;
    GameObject* root = GameObject::Create("Island");
    PathAnimation* path = root->AddComponent<PathAnimation>();
    GameObject* walker = GameObject::Create("Walker");

    explicit PathRig(std::initializer_list<glm::vec3> points) {
        walker->transform()->SetParent(root->transform(), false);
        // Well away from the path, so that staying put and jumping to the first point cannot be
        // mistaken for each other.
        walker->transform()->SetLocalPosition({-5.0f, 4.0f, 0.0f});
        for (const glm::vec3& p : points) {
            GameObject* w = GameObject::Create("Waypoint");
            w->transform()->SetParent(root->transform(), false);
            w->transform()->SetLocalPosition(p);
            path->waypoints.emplace_back(w->transform());
        }
    }
    float x() const { return walker->transform()->localPosition().x; }
};

TEST(PathAnimation, TheDefaultMoveStartsOnTheFirstPointAndEndsOnTheLastInOnePassAtConstantSpeed) {
    PathRig rig({{0, 0, 0}, {3, 0, 0}});
    rig.path->PlayPath(rig.walker->transform());
    // No frame has run yet: the jump to the first point happens inside PlayPath.
    EXPECT_EQ(rig.walker->transform()->localPosition(), glm::vec3(0.0f));
    rig.t.Seconds(0.75);
    // Half of 1.5 s is half of the 3 units. At 2 units a second a frame is worth about 0.033, so
    // the tolerance allows for a frame more or less.
    EXPECT_NEAR(rig.x(), 1.5f, 0.06f);
    rig.t.Seconds(0.8);
    EXPECT_NEAR(rig.x(), 3.0f, 1e-4f);
    rig.t.Seconds(1.0);
    EXPECT_NEAR(rig.x(), 3.0f, 1e-4f) << "one pass only";
}

TEST(PathAnimation, StartPointDelayAndYoyoLoopsFollowTheSettings) {
    {
        PathRig rig({{0, 0, 0}, {3, 0, 0}});
        // Without the jump the walker has to keep its own place for the whole delay; 0.45 s is
        // just short of the 0.5 s.
        rig.path->moveToFirstPoint = false;
        rig.path->delay = 0.5f;
        rig.path->PlayPath(rig.walker->transform());
        EXPECT_EQ(rig.walker->transform()->localPosition(), glm::vec3(-5.0f, 4.0f, 0.0f));
        rig.t.Seconds(0.45);
        EXPECT_EQ(rig.walker->transform()->localPosition(), glm::vec3(-5.0f, 4.0f, 0.0f));
    }
    {
        PathRig rig({{0, 0, 0}, {3, 0, 0}});
        rig.path->delay = 0.5f;
        rig.path->PlayPath(rig.walker->transform());
        rig.t.Seconds(0.45);
        EXPECT_FLOAT_EQ(rig.x(), 0.0f) << "waits on the first point";
        // 2.05 s in all, past the 0.5 s delay and the 1.5 s move.
        rig.t.Seconds(1.6);
        EXPECT_NEAR(rig.x(), 3.0f, 1e-4f);
    }
    {
        PathRig rig({{0, 0, 0}, {3, 0, 0}});
        rig.path->loops = 2;
        rig.path->PlayPath(rig.walker->transform());
        // Each loop takes the full 1.5 s, so the turning point is here and the return ends at 3 s.
        rig.t.Seconds(1.5);
        EXPECT_NEAR(rig.x(), 3.0f, 0.06f);
        rig.t.Seconds(1.6);
        EXPECT_NEAR(rig.x(), 0.0f, 1e-4f) << "and back along the same path";
    }
}

TEST(PathAnimation, EachCallCollectsTheWaypointsAnew) {
    PathRig rig({{0, 0, 0}, {3, 0, 0}});
    rig.path->PlayPath(rig.walker->transform());
    rig.t.Seconds(1.6);
    // Moved after a finished run, so the second call can only know the new place by reading the
    // waypoint again.
    rig.path->waypoints[1]->SetLocalPosition({0.0f, 2.0f, 0.0f});
    rig.path->PlayPath(rig.walker->transform());
    // Two and not four: the points of the first call are dropped before the new ones are
    // collected.
    ASSERT_EQ(rig.path->pathPoints().size(), 2u);
    EXPECT_EQ(rig.path->pathPoints()[1], glm::vec3(0.0f, 2.0f, 0.0f));
    rig.t.Seconds(1.6);
    EXPECT_NEAR(rig.walker->transform()->localPosition().y, 2.0f, 1e-4f);
    EXPECT_NEAR(rig.x(), 0.0f, 1e-4f);
}

TEST(PathAnimation, APathWithoutWaypointsOrWithAStoredValueOutOfRangeSaysSo) {
    {
        PathRig rig({});
        // The capture has to exist before PlayPath, which is what writes the warning.
        LogCapture log;
        rig.path->PlayPath(rig.walker->transform());
        rig.t.Seconds(0.5);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no waypoints"));
        // Without waypoints there is no first point to jump to, so the walker is left where it
        // was.
        EXPECT_EQ(rig.walker->transform()->localPosition(), glm::vec3(-5.0f, 4.0f, 0.0f));
    }
    {
        PathRig rig({{0, 0, 0}, {3, 0, 0}});
        // A number that is no LoopType, as stored data could hold. It is reported with its value
        // and does not stop the move.
        rig.path->loopType = static_cast<LoopType>(9);
        LogCapture log;
        rig.path->PlayPath(rig.walker->transform());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "loopType 9"));
        rig.t.Seconds(1.6);
        EXPECT_NEAR(rig.x(), 3.0f, 1e-4f) << "the move still plays";
    }
}

}  // namespace
}  // namespace dm
