// The small scene behaviours: rotator, drift, panel fit, self-destroy,
// activation, transform target and sprite holder.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIPanel.h"
#include "game/display/ActivateTarget.h"
#include "game/display/DriftMover.h"
#include "game/display/PanelClipFit.h"
#include "game/display/Rotator.h"
#include "game/display/SelfDestroy.h"
#include "game/display/SpriteHolder.h"
#include "game/display/TransformTarget.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace dm {
namespace {

// Puts each small scene component on an object inside a fresh test engine, advances it by frames
// or seconds, and compares the object's state with values worked out by hand. Fields are set
// before the frame that starts a component wherever its start step depends on them. The time scale
// is shared by all objects, so the rotator test puts it back to 1 before it goes on.
float ZAngle(GameObject* go) {
    float z = go->transform()->localEulerAngles().z;
    // Folds the upper half turn to negative angles: a reading of 350 becomes -10, so a small
    // backward turn compares close to zero.
    return z > 180.0f ? z - 360.0f : z;
}

TEST(DisplayRotator, WaitsOneSecondOfGameTimeThenTurnsTwentyDegreesASecond) {
    test::TestEngine t;
    GameObject* go = GameObject::Create("Fan");
    go->AddComponent<Rotator>();
    t.Seconds(1.5);
    // One second of waiting leaves 0.5 s of turning, and 0.5 * 20 = 10 degrees. The tolerance
    // covers about one frame, 20 / 60 = 0.33 degrees.
    EXPECT_NEAR(ZAngle(go), 10.0f, 0.5f);

    GameObject* paused = GameObject::Create("Paused");
    paused->AddComponent<Rotator>();
    Time::SetTimeScale(0.0f);
    t.Seconds(3.0);
    EXPECT_EQ(ZAngle(paused), 0.0f);
    Time::SetTimeScale(1.0f);
    // Only 0.9 s of the wait has passed on the game clock. Had the three frozen seconds counted,
    // the angle would already be near 18 degrees.
    t.Seconds(0.9);
    EXPECT_EQ(ZAngle(paused), 0.0f);
    t.Seconds(0.6);
    EXPECT_NEAR(ZAngle(paused), 10.0f, 0.5f);
}

TEST(DisplayDriftMover, MovesRightAndWrapsOnlyPastHalfTheWidth) {
    test::TestEngine t;
    GameObject* parent = GameObject::Create("Sky");
    GameObject* cloud = GameObject::Create("Cloud");
    cloud->transform()->SetParent(parent->transform(), false);
    // Kept inactive while its fields are set, so the speed is picked only once the range is in
    // place.
    cloud->SetActive(false);
    auto* d = cloud->AddComponent<DriftMover>();
    d->wrapWidth = 10;
    d->minSpeed = d->maxSpeed = 6.0f;  // 0.1 a frame
    cloud->transform()->SetLocalPosition({4.9f, 2.0f, 5.0f});
    cloud->SetActive(true);
    t.Frame();
    EXPECT_FLOAT_EQ(d->speed, 6.0f);
    EXPECT_NEAR(cloud->transform()->localPosition().x, 5.0f, 1e-4f);  // at the edge: no wrap yet
    // This step would reach 5.1, past 10 / 2, so x goes to -5. The wrap keeps y and sets z to 0.
    t.Frame();
    EXPECT_EQ(cloud->transform()->localPosition(), glm::vec3(-5.0f, 2.0f, 0.0f));
    EXPECT_FLOAT_EQ(d->speed, 6.0f);

    // The default band: from (2048.3, 120, 5) straight back to (-2048, 120, 0).
    GameObject* far = GameObject::Create("Far");
    // Already past the edge, because at no more than 0.05 a second one frame moves it less than
    // 0.001. The 0.3 of overshoot is dropped, not carried over to the left side.
    far->transform()->SetLocalPosition({2048.3f, 120.0f, 5.0f});
    auto* fd = far->AddComponent<DriftMover>();
    t.Frame();
    EXPECT_EQ(far->transform()->localPosition(), glm::vec3(-2048.0f, 120.0f, 0.0f));
    EXPECT_GE(fd->speed, 0.01f);
    EXPECT_LE(fd->speed, 0.05f);
}

TEST(DisplayPanelClipFit, FitsTheClipToTheScreenBelowTheTopBand) {
    struct Case {
        int w, h;
        glm::vec4 rect;
    };
    // Read as centre and size, both rectangles have their top at y = -60: -318 + 258 and -414 +
    // 354. Their bottoms, -576 and -768, are half the screen height once the width is scaled to
    // 2048, as in 1080 * 2048 / 1920 = 1152.
    for (const Case& c : {Case{1920, 1080, {0, -318, 2000, 516}}, Case{2048, 1536, {0, -414, 2000, 708}}}) {
        test::TestEngineOptions o;
        o.width = c.w;
        o.height = c.h;
        test::TestEngine t(o);
        GameObject* go = GameObject::Create("List");
        auto* panel = go->AddComponent<UIPanel>();
        go->AddComponent<PanelClipFit>();
        t.Frame();
        EXPECT_TRUE(panel->clipping());
        EXPECT_EQ(panel->clipRect(), c.rect) << c.w << "x" << c.h;
    }
    test::TestEngine t;
    LogCapture log;
    GameObject::Create("NoPanel")->AddComponent<PanelClipFit>();
    t.Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no panel"));
}

TEST(DisplaySmallBehaviours, SelfDestroyActivateTargetTransformTargetSpriteHolder) {
    test::TestEngine t;
    // SelfDestroy: gone 2 s after the first call, whatever further calls.
    GameObject* spark = GameObject::Create("Spark");
    auto* sd = spark->AddComponent<SelfDestroy>();
    // The reference turns false once the object is destroyed; the raw pointer could not be tested
    // for that.
    const Ref<GameObject> sparkRef(spark);
    sd->DestroyAfterDelay();
    t.Seconds(1.0);
    sd->DestroyAfterDelay();
    t.Seconds(0.95);
    EXPECT_TRUE(sparkRef);
    // Now 2.05 s after the first call but only 1.05 s after the second, so a timer restarted by
    // the second call would still keep the object alive.
    t.Seconds(0.1);
    EXPECT_FALSE(sparkRef);

    // ActivateTarget: children all off -> switched on with the target, recursively.
    GameObject* target = GameObject::Create("Target");
    GameObject* child = GameObject::Create("Child");
    GameObject* grandchild = GameObject::Create("Grandchild");
    child->transform()->SetParent(target->transform(), false);
    grandchild->transform()->SetParent(child->transform(), false);
    child->SetActive(false);
    grandchild->SetActive(false);
    target->SetActive(false);
    auto* act = GameObject::Create("Button")->AddComponent<ActivateTarget>();
    act->Apply();  // no target: nothing
    act->target = target;
    act->Apply();
    EXPECT_TRUE(target->activeSelf());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_TRUE(grandchild->activeSelf());
    act->state = false;
    // Switching off changes the target's own flag and leaves the child's on, which sets up the
    // next case.
    act->Apply();
    EXPECT_FALSE(target->activeSelf());
    EXPECT_TRUE(child->activeSelf());
    GameObject* second = GameObject::Create("Second");
    second->transform()->SetParent(target->transform(), false);
    second->SetActive(false);
    act->state = true;
    act->Apply();  // one child already on: only the target switches
    EXPECT_FALSE(second->activeSelf());

    // TransformTarget and SpriteHolder fill themselves at start.
    GameObject* a = GameObject::Create("A");
    auto* tt = a->AddComponent<TransformTarget>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<SpriteRenderer>();
    auto* set = b->AddComponent<TransformTarget>();
    // Set before the start step, which must keep it; the component on A has no target and takes
    // its own transform.
    set->target = a->transform();
    auto* holder = b->AddComponent<SpriteHolder>();
    auto* emptyHolder = a->AddComponent<SpriteHolder>();
    t.Frame();
    EXPECT_EQ(tt->target.Get(), a->transform());
    EXPECT_EQ(set->target.Get(), a->transform());
    EXPECT_EQ(holder->spriteRenderer.Get(), b->GetComponent<SpriteRenderer>());
    EXPECT_EQ(emptyHolder->spriteRenderer.Get(), nullptr);
}

}  // namespace
}  // namespace dm
