// The water body: the layouts Build makes for the five shapes, the refusal
// of settings that would divide by zero, the window around the camera, the
// ambient wave sources, the spring and spreading step and the pinned ends.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "game/scenery/WaterBody.h"
#include "game/scenery/WaterTrigger.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace dm {
namespace {

WaterBody* MakeWater(WaterShape shape, glm::vec2 size, int segments, WaterMode mode = WaterMode::Interaction) {
    GameObject* go = GameObject::Create("Water");
    go->SetActive(false);  // settings first; the water builds itself when it starts
    auto* w = go->AddComponent<WaterBody>();
    w->shape = shape;
    w->size = size;
    w->segments = segments;
    w->mode = mode;
    return w;
}

int TriggerChildren(const WaterBody* w) {
    int n = 0;
    for (Transform* c : w->transform()->children())
        if (c->gameObject()->name() == "Trigger" && c->gameObject()->activeSelf()) ++n;
    return n;
}

TEST(WaterBuild, LaysOutEachShapeAndItsTrigger) {
    test::TestEngine t;
    struct Case {
        WaterShape shape;
        float bottomEnd, bottomMiddle, restEnd, restMiddle;
    };
    // w = 10, h = 2, n = 10: columns at -5 .. 5 a unit apart.
    const std::vector<Case> cases = {
        {WaterShape::Rectangle, -1.0f, -1.0f, 1.0f, 1.0f},
        {WaterShape::BottomEllipse, 1.0f, -1.0f, 1.0f, 1.0f},
        {WaterShape::TopEllipse, -1.0f, -1.0f, -1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        WaterBody* w = MakeWater(c.shape, {10, 2}, 10);
        ASSERT_TRUE(w->Build());
        ASSERT_EQ(w->columnX.size(), 11u);
        EXPECT_FLOAT_EQ(w->columnX.front(), -5.0f);
        EXPECT_FLOAT_EQ(w->columnX[1] - w->columnX[0], 1.0f);
        EXPECT_FLOAT_EQ(w->columnX.back(), 5.0f);
        EXPECT_NEAR(w->bottomHeights.front(), c.bottomEnd, 1e-5f);
        EXPECT_NEAR(w->bottomHeights.back(), c.bottomEnd, 1e-5f);
        EXPECT_NEAR(w->bottomHeights[5], c.bottomMiddle, 1e-5f);
        EXPECT_NEAR(w->restHeights.front(), c.restEnd, 1e-5f);
        EXPECT_NEAR(w->restHeights[5], c.restMiddle, 1e-5f);
        // No waves: the warm-up leaves a flat surface at rest (a dome's
        // neighbours differ, so its spreading moves it).
        if (c.shape != WaterShape::TopEllipse) {
            EXPECT_EQ(w->surfaceY, w->restHeights);
        }
        ASSERT_EQ(w->meshVertices.size(), 22u);
        EXPECT_EQ(w->meshVertices[10], glm::vec3(0, w->bottomHeights[5], 0));
        if (c.shape != WaterShape::TopEllipse) {
            EXPECT_EQ(w->meshVertices[11], glm::vec3(0, w->surfaceY[5], 0));
        }
        ASSERT_TRUE(w->mesh());
        EXPECT_EQ(w->mesh()->triangles().size(), 60u);
        EXPECT_EQ(std::vector<int>(w->mesh()->triangles().begin(), w->mesh()->triangles().begin() + 6),
                  (std::vector<int>{0, 1, 3, 3, 2, 0}));
        auto* box = w->GetComponent<BoxCollider2D>();
        auto* polygon = w->GetComponent<PolygonCollider2D>();
        ASSERT_TRUE(box && polygon);
        EXPECT_TRUE(box->isTrigger() && polygon->isTrigger());
        if (c.shape == WaterShape::TopEllipse) {
            // The polygon trigger follows the dome; the box keeps its size.
            ASSERT_EQ(polygon->points().size(), 11u);
            EXPECT_EQ(polygon->points()[5], glm::vec2(0, 1));
            EXPECT_EQ(box->size(), glm::vec2(1, 1));
        } else {
            EXPECT_EQ(box->size(), glm::vec2(10, 2));
            EXPECT_TRUE(polygon->points().empty());
        }
        Destroy(w->gameObject());
        t.Frame();
    }
}

TEST(WaterBuild, HalfEllipsesAreDeepestAtOppositeEnds) {
    test::TestEngine t;
    WaterBody* right = MakeWater(WaterShape::RightHalfBottomEllipse, {10, 2}, 10);
    WaterBody* left = MakeWater(WaterShape::LeftHalfBottomEllipse, {10, 2}, 10);
    ASSERT_TRUE(right->Build() && left->Build());
    EXPECT_NEAR(right->bottomHeights.front(), -1.0f, 1e-5f);
    EXPECT_NEAR(right->bottomHeights.back(), 1.0f, 1e-5f);
    EXPECT_NEAR(left->bottomHeights.front(), 1.0f, 1e-5f);
    EXPECT_NEAR(left->bottomHeights.back(), -1.0f, 1e-5f);
    for (int i = 0; i <= 10; ++i) EXPECT_NEAR(right->bottomHeights[i], left->bottomHeights[10 - i], 1e-5f) << i;
}

TEST(WaterBuild, TriggerChildrenStayInInteractionModeOrWhenNoWavesFit) {
    test::TestEngine t;
    WaterBody* interaction = MakeWater(WaterShape::Rectangle, {10, 2}, 10);
    ASSERT_TRUE(interaction->Build());
    ASSERT_EQ(TriggerChildren(interaction), 10);
    // One segment wide, one unit deep, its top at the rest height of the segment's left column.
    Transform* first = interaction->transform()->children()[0];
    EXPECT_EQ(first->localPosition(), glm::vec3(-4.5f, 0.5f, 0.0f));
    EXPECT_EQ(first->localScale(), glm::vec3(1, 1, 1));
    EXPECT_TRUE(first->gameObject()->GetComponent<WaterTrigger>());
    EXPECT_TRUE(first->gameObject()->GetComponent<BoxCollider2D>()->isTrigger());
    // Building again replaces them.
    ASSERT_TRUE(interaction->Build());
    EXPECT_EQ(TriggerChildren(interaction), 10);

    WaterBody* animation = MakeWater(WaterShape::Rectangle, {10, 2}, 10, WaterMode::Animation);
    ASSERT_TRUE(animation->Build());
    EXPECT_EQ(TriggerChildren(animation), 0);
    // Too many wave sources for 11 columns: no warm-up, and the triggers stay.
    WaterBody* crowded = MakeWater(WaterShape::Rectangle, {10, 2}, 10, WaterMode::Animation);
    crowded->waveCount = 2;
    crowded->waveAmplitude = 0.1f;
    ASSERT_TRUE(crowded->Build());
    EXPECT_EQ(TriggerChildren(crowded), 10);
}

TEST(WaterBuild, SettingsThatWouldDivideByZeroAreRefusedWithAWarning) {
    test::TestEngine t;
    struct Case {
        glm::vec2 size;
        int segments;
    };
    for (const Case& c : {Case{{10, 2}, 0}, Case{{10, 2}, 4}, Case{{0, 2}, 10}, Case{{-3, 2}, 10}}) {
        SCOPED_TRACE(c.segments);
        LogCapture log;
        WaterBody* w = MakeWater(WaterShape::Rectangle, c.size, c.segments);
        EXPECT_FALSE(w->Build());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.ErrorCount(), 0);
        // Started in a scene it stays inert, and a crossing does nothing.
        w->gameObject()->SetActive(true);
        t.Frames(3);
        EXPECT_FALSE(w->ready());
        w->Splash(0.0f, {0.0f, -20.0f});
        EXPECT_TRUE(w->velocities.empty());
    }
    // A stored layout that does not fit its column count is not used either.
    LogCapture log;
    WaterBody* w = MakeWater(WaterShape::Rectangle, {10, 2}, 10);
    w->columnX = {0, 1, 2};
    w->gameObject()->SetActive(true);
    t.Frames(2);
    // The scene's broken layout is built afresh from the settings.
    EXPECT_TRUE(w->ready());
    EXPECT_EQ(w->columnX.size(), 11u);
}

TEST(WaterWindow, FollowsTheCameraWithinTheActiveRange) {
    test::TestEngine t;
    GameObject* camGo = GameObject::Create("Camera");
    auto* cam = camGo->AddComponent<Camera>();
    (void)cam;
    // 11 columns, window 200: the whole strip while the camera is in range.
    WaterBody* w = MakeWater(WaterShape::Rectangle, {10, 2}, 10);
    ASSERT_TRUE(w->Build() && w->Prepare());
    w->SetCameraTransform(camGo->transform());
    EXPECT_FLOAT_EQ(w->activeRight, 5.0f + 100.0f);
    camGo->transform()->SetPosition({0, 0, -10});
    w->UpdateWindow();
    EXPECT_EQ(w->windowStart, 0);
    EXPECT_EQ(w->windowEnd, 11);
    // Just past the active range nothing moves, whatever was kicked in.
    camGo->transform()->SetPosition({105.01f, 0, -10});
    w->velocities[5] = -1.0f;
    const std::vector<float> before = w->surfaceY;
    w->FixedUpdate();
    EXPECT_EQ(w->windowStart, 0);
    EXPECT_EQ(w->windowEnd, 0);
    EXPECT_EQ(w->surfaceY, before);
    EXPECT_EQ(w->velocities[5], -1.0f);

    // A long strip: 201 columns a unit apart, window 20 around the camera.
    WaterBody* sea = MakeWater(WaterShape::Rectangle, {200, 2}, 200);
    sea->simulationWindow = 20;
    ASSERT_TRUE(sea->Build() && sea->Prepare());
    sea->SetCameraTransform(camGo->transform());
    camGo->transform()->SetPosition({0.4f, 0, -10});
    sea->UpdateWindow();
    EXPECT_EQ(sea->windowStart, 90);   // (0.4 - 10 + 100) rounds to 90
    EXPECT_EQ(sea->windowEnd, 110);
    camGo->transform()->SetPosition({-98.5f, 0, -10});  // halves go to the even number
    sea->UpdateWindow();
    EXPECT_EQ(sea->windowStart, 0);
    EXPECT_EQ(sea->windowEnd, 12);
    // Without a camera the whole strip moves.
    sea->SetCameraTransform(nullptr);
    sea->UpdateWindow();
    EXPECT_EQ(sea->windowEnd, 201);
}

TEST(WaterWaves, SourcesKickTheirColumnsAsTheyTravel) {
    test::TestEngine t;
    // 31 columns, 3 sources: step 10; at 5 columns a second a source moves a column every 10 steps.
    WaterBody* w = MakeWater(WaterShape::Rectangle, {30, 2}, 30);
    w->waveCount = 3;
    w->waveAmplitude = 0.5f;
    w->waveSpeed = 5.0f;
    ASSERT_TRUE(w->Build());
    w->wavePhase = 0.0f;
    w->lastWaveColumn = -1;
    std::vector<int> kicked;  // the first kicked column of each step that kicks
    for (int step = 0; step < 130; ++step) {
        w->ApplyWaves();
        std::vector<int> cols;
        for (int i = 0; i < 31; ++i)
            if (w->waveForces[i] != 0.0f) {
                EXPECT_EQ(w->waveForces[i], -0.5f);
                cols.push_back(i);
            }
        if (cols.empty()) continue;
        ASSERT_EQ(cols.size(), 3u) << step;
        EXPECT_EQ(cols[1], cols[0] + 10);
        EXPECT_EQ(cols[2], cols[0] + 20);
        kicked.push_back(cols[0]);
    }
    // 0, 1, ... 9, and after the kick at 9 the phase starts again at 0.
    ASSERT_GE(kicked.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(kicked[i], i % 10) << i;

    // 29 columns cannot hold 3 sources: nothing, ever.
    WaterBody* small = MakeWater(WaterShape::Rectangle, {28, 2}, 28);
    small->waveCount = 3;
    small->waveAmplitude = 0.5f;
    small->waveSpeed = 5.0f;
    ASSERT_TRUE(small->Build());
    for (int step = 0; step < 30; ++step) small->ApplyWaves();
    for (float f : small->waveForces) EXPECT_EQ(f, 0.0f);
}

TEST(WaterSprings, AKickSpreadsToBothNeighboursAndTheWindowEdgeStopsIt) {
    test::TestEngine t;
    WaterBody* w = MakeWater(WaterShape::Rectangle, {40, 2}, 40);
    ASSERT_TRUE(w->Build());
    w->windowStart = 0;
    w->windowEnd = w->columnCount;
    w->velocities[20] = -1.0f;
    w->StepSprings();
    EXPECT_LT(w->surfaceY[20], w->restHeights[20]);
    EXPECT_LT(w->surfaceY[19], w->restHeights[19]);
    EXPECT_LT(w->surfaceY[21], w->restHeights[21]);
    EXPECT_NEAR(w->surfaceY[19], w->surfaceY[21], 1e-6f);
    EXPECT_LT(w->velocities[19], 0.0f);

    // A window that ends at column 21: its outside neighbour 21 gets velocity
    // 0 in every pass, but still takes the height deltas.
    WaterBody* edged = MakeWater(WaterShape::Rectangle, {40, 2}, 40);
    ASSERT_TRUE(edged->Build());
    edged->windowStart = 10;
    edged->windowEnd = 21;
    edged->surfaceY[20] = edged->restHeights[20] - 0.5f;
    edged->velocities[21] = 3.0f;
    const float outsideBefore = edged->surfaceY[21];
    edged->StepSprings();
    EXPECT_EQ(edged->velocities[21], 0.0f);
    EXPECT_LT(edged->surfaceY[21], outsideBefore);
    EXPECT_EQ(edged->surfaceY[30], edged->restHeights[30]);  // beyond: untouched
}

TEST(WaterSprings, EndColumnsStartEveryStepAtRestAndTheMeshShowsItAStepLater) {
    test::TestEngine t;
    WaterBody* w = MakeWater(WaterShape::Rectangle, {40, 2}, 40);
    w->gameObject()->SetActive(true);
    t.Frame();
    ASSERT_TRUE(w->ready());
    for (int i : {0, 3, 5, 35, 40}) w->velocities[i] = -0.8f;
    w->FixedUpdate();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(w->surfaceY[i], w->restHeights[i]) << i;
        EXPECT_EQ(w->surfaceY[40 - i], w->restHeights[40 - i]) << i;
    }
    // The vertices were written before the reset: they still show the dip.
    EXPECT_LT(w->mesh()->vertices()[2 * 3 + 1].y, w->restHeights[3]);
    EXPECT_LT(w->surfaceY[6], w->restHeights[6]);
    // Run through the engine's clock, the pinned ends hold.
    t.Seconds(1.0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w->surfaceY[i], w->restHeights[i]) << i;
}

}  // namespace
}  // namespace dm
