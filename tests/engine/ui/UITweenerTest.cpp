// Tweeners: values over a run for each method, styles, delay, reverse,
// reset, the begin helper and the time scale.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/assets/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RegisterUI.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UISprite.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dm {
namespace {

class UITweeners : public ::testing::Test {
protected:
    test::TestEngine t;  // 1/60 s frames
    // Declared after the engine, because members are built in this order and the object is created
    // in a running engine.
    GameObject* go = GameObject::Create("Tweened");
    float x() const { return go->transform()->localPosition().x; }
    // A position tween of x from 0 to 100 over 1 s.
    TweenPosition* MoveX(UITweener::Method m = UITweener::Method::Linear) {
        // Begin takes the present position as the start. The run goes from 0 only if x is 0 now,
        // so a test that calls this again first puts the object back.
        TweenPosition* tw = TweenPosition::Begin(go, 1.0f, {100, 0, 0});
        // Set on each call, as Begin keeps the method of a tweener it reuses.
        tw->method = m;
        return tw;
    }
};

struct MethodCase {
    UITweener::Method method;
    float quarter, middle;  // x at 15 and 30 frames of 60
};

TEST_F(UITweeners, EachMethodShapesTheRunFromStartToEnd) {
    // BounceOut at a quarter is on its first arc: 7.5625 x 0.0625 = 0.4727. At the middle it is on
    // the second: 0.75 + 7.5625 x (0.5 - 0.5455)^2 = 0.7656. BounceIn at the middle is 1 - 0.7656
    // = 0.2344.
    const MethodCase cases[] = {
        {UITweener::Method::Linear, 25.0f, 50.0f},
        {UITweener::Method::EaseIn, 7.612f, 29.289f},     // 1 - cos(t pi/2)
        {UITweener::Method::EaseOut, 38.268f, 70.711f},   // sin(t pi/2)
        {UITweener::Method::EaseInOut, 14.645f, 50.0f},   // (1 - cos(t pi)) / 2
        {UITweener::Method::BounceIn, 2.734f, 23.438f},  // 1 - BounceOut(1 - t)
        {UITweener::Method::BounceOut, 47.266f, 76.563f},  // arcs of 7.5625 t^2
    };
    for (const MethodCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method));
        // The case before left x at 100, and a new run would otherwise go from 100 to 100.
        go->transform()->SetLocalPosition({0, 0, 0});
        TweenPosition* tw = MoveX(c.method);
        EXPECT_EQ(x(), 0.0f);  // nothing moves before the first frame
        t.Frames(15);
        EXPECT_NEAR(x(), c.quarter, 0.05f);
        t.Frames(15);
        EXPECT_NEAR(x(), c.middle, 0.05f);
        // 59 frames in all, one short of the full second, so the tweener must still be on.
        t.Frames(29);
        EXPECT_TRUE(tw->enabled());
        t.Frame();
        EXPECT_NEAR(x(), 100.0f, 1e-3f);
        EXPECT_FALSE(tw->enabled());  // Once: done and switched off
    }
}

TEST_F(UITweeners, OnceFinishesAndRaisesOnFinishedOnce) {
    TweenPosition* tw = MoveX();
    int finished = 0;
    tw->onFinished.Add([&](UITweener* w) {
        EXPECT_EQ(w, tw);
        ++finished;
    });
    // Half a run longer than needed, so that a second call of the handler would show up in the
    // count.
    t.Frames(90);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(x(), 100.0f);
}

TEST_F(UITweeners, LoopStartsOverAndPingPongTurnsRound) {
    TweenPosition* tw = MoveX();
    tw->style = UITweener::Style::Loop;
    // 75 frames are 1.25 runs. Loop drops the whole run and stands at 0.25.
    t.Frames(75);  // 1.25 s
    EXPECT_NEAR(x(), 25.0f, 0.05f);
    EXPECT_TRUE(tw->enabled());

    go->transform()->SetLocalPosition({0, 0, 0});
    tw = MoveX();  // Begin resets the style to Once
    EXPECT_EQ(tw->style, UITweener::Style::Once);
    tw->style = UITweener::Style::PingPong;
    // Again 1.25 runs, but PingPong spends the extra quarter going back: 1 - 0.25 = 0.75.
    t.Frames(75);
    EXPECT_NEAR(x(), 75.0f, 0.05f);  // on its way back
    EXPECT_EQ(tw->direction(), -1);
    t.Frames(60);  // 2.25 s: back past the start and forward again
    EXPECT_NEAR(x(), 25.0f, 0.05f);
    EXPECT_EQ(tw->direction(), 1);
}

TEST_F(UITweeners, DelayHoldsTheStartAndCountsOnlyTheTimePastIt) {
    TweenPosition* tw = MoveX();
    // The delay lasts 30 frames, so the 29 below are still inside it. After 60 frames 1.0 - 0.5 =
    // 0.5 s of the run has passed, which is x 50.
    tw->delay = 0.5f;
    t.Frames(29);
    EXPECT_EQ(x(), 0.0f);
    t.Frames(31);
    EXPECT_NEAR(x(), 50.0f, 0.05f);
}

TEST_F(UITweeners, ReverseRunsBackFromWhereItStandsAndResetGoesToTheBeginning) {
    TweenPosition* tw = MoveX();
    t.Frames(30);
    // Turning round keeps the place: x goes from 50 down to 25 in 15 frames. The next 20 are 5
    // more than the way to 0 needs, and x stops there.
    tw->PlayReverse();
    t.Frames(15);
    EXPECT_NEAR(x(), 25.0f, 0.05f);
    t.Frames(20);
    EXPECT_NEAR(x(), 0.0f, 1e-3f);
    EXPECT_FALSE(tw->enabled());  // reached the start of a reverse run

    // The reverse run had switched the tweener off; playing it forward switches it on again from
    // the start.
    tw->PlayForward();
    t.Frames(30);
    EXPECT_NEAR(x(), 50.0f, 0.05f);
    tw->ResetToBeginning();  // applied at once
    EXPECT_EQ(x(), 0.0f);
    EXPECT_FALSE(tw->started());

    // Reset while reversed goes to the end, the beginning of that direction.
    tw->PlayReverse();
    tw->ResetToBeginning();
    EXPECT_FLOAT_EQ(x(), 100.0f);
}

TEST_F(UITweeners, EnablingADisabledTweenerPlaysIt) {
    TweenScale* tw = go->AddComponent<TweenScale>();
    // Switched off before a frame can run, because an added tweener would start to play by itself.
    tw->SetEnabled(false);
    tw->from = {1, 1, 1};
    tw->to = {3, 3, 3};
    tw->duration = 0.5f;
    t.Frames(10);
    EXPECT_EQ(go->transform()->localScale().x, 1.0f);
    tw->SetEnabled(true);
    // Half of the 0.5 s run: 1 + 0.5 x (3 - 1) = 2. The ten frames spent switched off do not
    // count.
    t.Frames(15);
    EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 1e-3f);
}

TEST_F(UITweeners, BeginReusesTheGroupZeroTweenerAndStartsFromTheValueNow) {
    TweenScale* first = TweenScale::Begin(go, 1.0f, {2, 2, 2});
    first->method = UITweener::Method::EaseOut;
    // The second run below plays to its end, so this would fire if Begin kept the handlers.
    first->onFinished.Add([](UITweener*) { FAIL() << "the handlers of the old run must go"; });
    t.Frames(30);
    const float now = go->transform()->localScale().x;
    TweenScale* second = TweenScale::Begin(go, 0.5f, {1, 1, 1});
    EXPECT_EQ(second, first);
    EXPECT_EQ(go->GetComponents<TweenScale>().size(), 1u);
    // An exact comparison: the new run starts from the scale in mid-flight, without a jump.
    EXPECT_EQ(second->from.x, now);
    EXPECT_EQ(second->method, UITweener::Method::EaseOut);  // the ease is kept
    EXPECT_EQ(second->tweenFactor(), 0.0f);
    t.Frames(30);
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-3f);

    // A tweener of another group is left alone: a group-0 one is added.
    first->tweenGroup = 3;
    TweenScale* third = TweenScale::Begin(go, 1.0f, {5, 5, 5});
    EXPECT_NE(third, first);
    EXPECT_EQ(third->tweenGroup, 0);
    EXPECT_EQ(go->GetComponents<TweenScale>().size(), 2u);
}

TEST_F(UITweeners, DurationOfZeroOrLessJumpsToTheEndAndSwitchesOff) {
    for (float d : {0.0f, -1.0f}) {
        go->transform()->SetLocalPosition({0, 0, 0});
        TweenPosition* tw = TweenPosition::Begin(go, d, {7, 8, 9});
        // No frame has run yet: Begin itself puts the end value in place.
        EXPECT_EQ(go->transform()->localPosition(), glm::vec3(7, 8, 9));
        EXPECT_FALSE(tw->enabled());
        EXPECT_EQ(tw->tweenFactor(), 1.0f);
    }
}

TEST_F(UITweeners, TimeScaleZeroHoldsATweenUnlessItIgnoresTheTimeScale) {
    GameObject* other = GameObject::Create("Other");
    MoveX();
    TweenPosition* free = TweenPosition::Begin(other, 1.0f, {100, 0, 0});
    free->ignoreTimeScale = true;
    // Set after both tweens have begun. The held one stays at 0, and the other goes by unscaled
    // time, with 30 frames making half a second.
    t->time().timeScale = 0.0f;
    t.Frames(30);
    EXPECT_EQ(x(), 0.0f);
    EXPECT_NEAR(other->transform()->localPosition().x, 50.0f, 0.05f);
}

TEST_F(UITweeners, AlphaAndColourDriveWidgetsAndSpriteRenderers) {
    auto* sr = go->AddComponent<SpriteRenderer>();
    TweenAlpha::Begin(go, 1.0f, 0.0f);
    t.Frames(30);
    EXPECT_NEAR(sr->color().a, 0.5f, 1e-3f);

    GameObject* w = GameObject::Create("Widget");
    auto* sprite = w->AddComponent<UISprite>();
    // A duration of zero applies the colour at once, so the check needs no frame.
    TweenColor::Begin(w, 0.0f, Color{1, 0, 0, 1});
    EXPECT_EQ(sprite->color(), (Color{1, 0, 0, 1}));
    TweenAlpha* a = TweenAlpha::Begin(w, 1.0f, 0.2f);
    // The start alpha is read from the widget, which the red just set has left at 1.
    EXPECT_FLOAT_EQ(a->from, 1.0f);
    t.Frames(60);
    EXPECT_NEAR(sprite->alpha(), 0.2f, 1e-4f);
    EXPECT_EQ(sprite->color().r, 1.0f);  // only the alpha moves
}

TEST_F(UITweeners, RotationTurnsByEulerAnglesAndRemovingATweenStopsItAtOnce) {
    TweenRotation* r = go->AddComponent<TweenRotation>();
    // Without Begin the tweener runs on its default settings. Half way after 30 frames means they
    // give a steady run of one second.
    r->to = {0, 0, 90};
    t.Frames(30);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 45.0f, 0.05f);

    TweenScale* s = TweenScale::Begin(go, 1.0f, {2, 2, 2});
    t.Frames(30);
    Destroy(s);
    // Read straight after Destroy, with no frame between. The tween was only half way, so one that
    // still ran would change the scale in the next 30 frames.
    const float held = go->transform()->localScale().x;
    t.Frames(30);
    EXPECT_EQ(go->transform()->localScale().x, held);
}

TEST_F(UITweeners, ATweenerSetUpInDataPlaysWithItsSettings) {
    // The data names its component by a string, so the types must be registered before the
    // template is instantiated.
    RegisterUITypes();
    // Method and style are stored as enum numbers. Style 2 has to come out as PingPong and method
    // 1 has to follow the EaseIn curve, so reordering either enum would change what existing data
    // means.
    const nlohmann::json object = {
        {"name", "FromData"},
        {"components", nlohmann::json::array({{{"type", "TweenPosition"},
                                                {"from", {0, 0, 0}},
                                                {"to", {10, 0, 0}},
                                                {"duration", 0.5},
                                                {"method", 1},
                                                {"style", 2}}})}};
    auto tmpl = Template::FromJson(nlohmann::json{{"objects", nlohmann::json::array({object})}}, "inline.template.json");
    ASSERT_NE(tmpl, nullptr);
    GameObject* made = Instantiate(tmpl);
    ASSERT_NE(made, nullptr);
    auto* tw = made->GetComponent<TweenPosition>();
    ASSERT_NE(tw, nullptr);
    EXPECT_EQ(tw->style, UITweener::Style::PingPong);
    t.Frames(15);
    // 15 frames are half of the 0.5 s run: 10 x (1 - cos(pi / 4)) is about 2.93, where a linear
    // run would be at 5.
    EXPECT_NEAR(made->transform()->localPosition().x, 10.0f * (1.0f - std::cos(3.14159265f / 4.0f)), 1e-3f);
}

}  // namespace
}  // namespace dm
