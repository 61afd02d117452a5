// The plain animator: a state that plays while it is enabled.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace dm {
namespace {

TEST(AnimAnimator, PlaysOnlyWhileEnabledAndActive) {
    RegisterAnimationTypes();
    test::TestEngine t;
    auto* a = GameObject::Create("Relay")->AddComponent<Animator>();
    EXPECT_TRUE(a->gameObject()->SendMessage("Play", "Blink"));  // by name, as scene data calls it
    EXPECT_EQ(a->state(), "Blink");
    // 30 frames of 1/60 s make the 0.5 s expected next.
    t.Frames(30);
    EXPECT_NEAR(a->stateTime(), 0.5f, 1e-5f);
    a->SetEnabled(false);
    t.Frames(30);
    EXPECT_NEAR(a->stateTime(), 0.5f, 1e-5f);
    a->SetEnabled(true);
    a->SetSpeed(2.0f);
    // At double speed 15 frames add 0.5 s, which takes the time from 0.5 to 1.0.
    t.Frames(15);
    EXPECT_NEAR(a->stateTime(), 1.0f, 1e-5f);
    // Setting a state starts its time at 0 again, although the animator had already run for 1 s.
    a->Play("Off");
    EXPECT_FLOAT_EQ(a->stateTime(), 0.0f);
    a->gameObject()->SetActive(false);
    t.Frames(15);
    EXPECT_FLOAT_EQ(a->stateTime(), 0.0f);

    const TypeInfo* info = TypeRegistry::Find("Animator");
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->FindField("speed"));
    // The object is inactive here and its animator still counts: the number follows the
    // component's life, and it drops as soon as Destroy is called.
    EXPECT_EQ(AnimationSystem::Ensure().animatorCount(), 1);
    Destroy(a);
    EXPECT_EQ(AnimationSystem::Ensure().animatorCount(), 0);
    t.Frame();
}

}  // namespace
}  // namespace dm
