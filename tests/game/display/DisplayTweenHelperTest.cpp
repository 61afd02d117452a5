// TweenHelper starts one toolkit tween per call, reusing the group-0
// tweener; UIHook's hooks do nothing.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "game/display/TweenHelper.h"
#include "game/display/UIHook.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace dm {
namespace {

using Method = UITweener::Method;
using Style = UITweener::Style;

TEST(DisplayTweenHelper, InstantTweensJumpToTheTargetButKeepTheirSettings) {
    test::TestEngine t;
    GameObject* go = GameObject::Create("Box");
    // A negative duration acts like zero: the target is applied inside the call, as no frame runs
    // before the checks.
    for (float d : {0.0f, -1.0f}) {
        TweenScale* s = TweenHelper::TweenScaleTo(go, d, {2, 3, 1}, Method::EaseOut, Style::PingPong, 0.4f);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(go->transform()->localScale(), glm::vec3(2, 3, 1));
        EXPECT_FALSE(s->enabled());
        EXPECT_EQ(s->method, Method::EaseOut);
        EXPECT_EQ(s->style, Style::PingPong);
        // The delay is stored but not waited for, since the scale has already arrived.
        EXPECT_FLOAT_EQ(s->delay, 0.4f);
        EXPECT_FALSE(s->ignoreTimeScale);
    }
    TweenRotation* r = TweenHelper::TweenRotationTo(go, 0.0f, Transform::EulerToQuat({0, 0, 90}), Method::Linear,
                                                    Style::Once, 0.0f);
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 90.0f, 1e-3f);
    // A null object gives a null tweener back, so callers must check the result before using it.
    EXPECT_EQ(TweenHelper::TweenAlphaTo(nullptr, 1.0f, 0.0f, Method::Linear, Style::Once, 0.0f), nullptr);
}

TEST(DisplayTweenHelper, SecondCallReusesTheTweenerAndStartsWhereTheObjectIs) {
    test::TestEngine t;
    GameObject* go = GameObject::Create("Box");
    TweenPosition* a = TweenHelper::TweenPositionTo(go, 1.0f, {10, 0, 0}, Method::Linear, Style::Once, 0.0f);
    // Halfway through a linear second from 0 to 10, x is near 5. The wide bounds below leave room
    // for how the first frames are counted.
    t.Seconds(0.5);
    const float mid = go->transform()->localPosition().x;
    EXPECT_GT(mid, 3.0f);
    EXPECT_LT(mid, 7.0f);
    // Called while the first tween is still running. Reusing its tweener keeps two of them from
    // writing the position at once, and the new run begins at the current x, not at 0 or 10.
    TweenPosition* b = TweenHelper::TweenPositionTo(go, 1.0f, {0, 0, 0}, Method::Linear, Style::Once, 0.0f);
    EXPECT_EQ(a, b);
    EXPECT_EQ(go->GetComponents<TweenPosition>().size(), 1u);
    EXPECT_FLOAT_EQ(b->from.x, mid);
    t.Seconds(1.1);
    EXPECT_NEAR(go->transform()->localPosition().x, 0.0f, 1e-4f);
}

TEST(DisplayTweenHelper, TweenerOfAnotherGroupIsLeftAloneAndTimeScaleZeroHolds) {
    test::TestEngine t;
    GameObject* go = GameObject::Create("Sprite");
    go->AddComponent<SpriteRenderer>();
    TweenAlpha* other = go->AddComponent<TweenAlpha>();
    // The search for a tweener to reuse accepts group 0 only, so this one is passed over and a
    // second component is added.
    other->tweenGroup = 1;
    // Switched off so that it cannot write the alpha while the other tweener is being measured.
    other->SetEnabled(false);
    TweenAlpha* mine = TweenHelper::TweenAlphaToLinear(go, 1.0f, 0.0f, 0.0f);
    EXPECT_NE(mine, other);
    EXPECT_EQ(mine->tweenGroup, 0);
    EXPECT_EQ(go->GetComponents<TweenAlpha>().size(), 2u);
    EXPECT_EQ(mine->method, Method::Linear);
    EXPECT_EQ(mine->style, Style::Once);

    Time::SetTimeScale(0.0f);
    // As long as the whole tween, yet the value stays at its start, because the tween runs on
    // scaled time.
    t.Seconds(1.0);
    EXPECT_FLOAT_EQ(mine->value(), 1.0f);
    Time::SetTimeScale(1.0f);
    // The full second is still to be played after the freeze; the extra 0.1 s makes sure the end
    // is reached.
    t.Seconds(1.1);
    EXPECT_NEAR(mine->value(), 0.0f, 1e-4f);
}

TEST(DisplayTweenHelper, HooksDoNothing) {
    test::TestEngine t;
    GameObject* go = GameObject::Create("Screen");
    go->transform()->SetLocalPosition({1, 2, 3});
    bool ran = false;
    // The callback writes to a local by reference, so a run during the call or in a later frame
    // would show in the flag.
    UIHook::HookScreen(go, [&] { ran = true; }, true);
    UIHook::HookScreen(nullptr, nullptr, false);
    for (UIHookKind k : {UIHookKind::None, UIHookKind::Home, UIHookKind::Ad, UIHookKind::AdClose, UIHookKind::Rate}) {
        UIHook::HookButton(go, k);
        UIHook::HookButton(nullptr, k);
    }
    // Gives anything the hooks might have put off a chance to run before the checks.
    t.Frames(2);
    EXPECT_FALSE(ran);
    EXPECT_EQ(go->transform()->localPosition(), glm::vec3(1, 2, 3));
    // The object still has just the one component it was created with, so no hook has attached
    // anything.
    EXPECT_EQ(go->components().size(), 1u);
}

}  // namespace
}  // namespace dm
