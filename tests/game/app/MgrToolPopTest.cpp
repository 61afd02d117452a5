// MgrTool's effects: the scale pops and their shared debounce on game time,
// the pulse, the jump into a parent, ClearRepeats ending all of them, targets
// that are missing or destroyed, and the switch of the gesture recogniser.
// Calls are made between frames, so frame 1 after a call is its first frame.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/ui/TweenScale.h"
#include "game/app/App.h"
#include "game/app/MgrTool.h"
#include "tests/game/app/AppTestContent.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace dm {
namespace {

class AppPop : public ::testing::Test {
protected:
    void SetUp() override {
        tool = App::GetMgrTool();
        ASSERT_NE(tool, nullptr);
    }

    GameObject* Make(const std::string& name, glm::vec3 scale = glm::vec3(1.0f)) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetLocalScale(scale);
        return go;
    }
    // Steps until `frame` frames have passed since `start`.
    void StepTo(int start, int frame) { t.Frames(start + frame - t.frame()); }
    int Routines() { return t->routines().CountFor(tool); }

    test::AppTestContent content;
    test::TestEngine t{content.options()};
    MgrTool* tool = nullptr;
};

void ExpectVec(const glm::vec3& got, const glm::vec3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST_F(AppPop, PopsFollowTheirStepsFrameByFrame) {
    // Each step tweens to base * factor and ends on the frame before the
    // next one begins; a delay of 0 waits one frame. Values are factors of
    // a base that is not uniform, so each axis is checked.
    struct Case {
        const char* name;
        bool large;
        float delay;
        std::vector<std::pair<int, float>> factorAtFrame;
        int endFrame;  // the routine is gone from this frame on
    };
    const std::vector<Case> cases = {
        {"small",
         false,
         0.0f,
         {{0, 1.0f},
          {1, 1.0f + 0.1f / 6},
          {3, 1.05f},
          {6, 1.1f},
          {12, 0.9f},
          {17, 1.05f},
          {21, 1.05f - 0.05f * 4 / 4.2f},  // 4 of the last step's 4.2 frames
          {22, 1.0f}},
         23},
        {"large",
         true,
         0.0f,
         {{0, 1.0f}, {3, 1.15f}, {6, 1.3f}, {12, 0.9f}, {17, 1.2f}, {22, 1.0f}, {26, 1.05f}, {29, 1.0f}},
         30},
        // 0.3 s of delay: the first step begins on frame 18.
        {"small after 0.3 s", false, 0.3f, {{17, 1.0f}, {20, 1.05f}, {23, 1.1f}, {29, 0.9f}, {39, 1.0f}}, 40},
        {"large after 0.3 s", true, 0.3f, {{17, 1.0f}, {23, 1.3f}, {29, 0.9f}, {46, 1.0f}}, 47},
    };
    const glm::vec3 base(2.0f, 1.0f, 0.5f);
    for (const Case& c : cases) {
        GameObject* go = Make(c.name, base);
        const int start = t.frame();
        if (c.large)
            tool->PopLarge(go, c.delay);
        else
            tool->PopSmall(go, c.delay);
        for (const auto& [frame, factor] : c.factorAtFrame) {
            StepTo(start, frame);
            ExpectVec(go->transform()->localScale(), base * factor,
                      std::string(c.name) + " frame " + std::to_string(frame));
        }
        StepTo(start, c.endFrame - 1);
        EXPECT_EQ(Routines(), 1) << c.name;
        StepTo(start, c.endFrame);
        EXPECT_EQ(Routines(), 0) << c.name;
        StepTo(start, c.endFrame + 20);
        ExpectVec(go->transform()->localScale(), base, std::string(c.name) + " afterwards");
        Destroy(go);
    }
}

TEST_F(AppPop, SmallPopTakesItsBaseAtTheCallLargePopAfterItsDelay) {
    GameObject* small = Make("small", glm::vec3(2.0f));
    GameObject* large = Make("large", glm::vec3(2.0f));
    const int start = t.frame();
    tool->PopSmall(small, 0.2f);
    tool->PopLarge(large, 0.2f);
    StepTo(start, 6);
    small->transform()->SetLocalScale(glm::vec3(3.0f));
    large->transform()->SetLocalScale(glm::vec3(3.0f));
    StepTo(start, 80);
    ExpectVec(small->transform()->localScale(), glm::vec3(2.0f), "small");
    ExpectVec(large->transform()->localScale(), glm::vec3(3.0f), "large");
}

TEST_F(AppPop, DebounceCountsGameTimeFromTheCallOfTheLatestPop) {
    // Each call: frames since the previous call, object, large or small,
    // delay, and whether it runs.
    struct Call {
        int gap;
        int object;
        bool large;
        float delay;
        bool runs;
    };
    struct Case {
        const char* name;
        std::vector<Call> calls;
        bool pausedClock = false;  // time scale 0 during the gaps
    };
    const std::vector<Case> cases = {
        {"same object 0.3 s later", {{0, 0, true, 0, true}, {18, 0, true, 0, false}}},
        {"same object exactly 0.5 s later", {{0, 0, true, 0, true}, {30, 0, true, 0, true}}},
        {"same object 0.6 s later", {{0, 0, true, 0, true}, {36, 0, true, 0, true}}},
        {"A, B, A 0.1 s apart", {{0, 0, true, 0, true}, {6, 1, true, 0, true}, {6, 0, true, 0, true}}},
        {"small right after large", {{0, 0, true, 0, true}, {0, 0, false, 0, false}}},
        {"large right after small", {{0, 0, false, 0, true}, {0, 0, true, 0, false}}},
        // Counted from the call, not from the end of the first pop's delay.
        {"delayed pop, then 0.4 s later", {{0, 0, true, 1.0f, true}, {24, 0, true, 0, false}}},
        {"a second of frames without game time", {{0, 0, true, 0, true}, {60, 0, true, 0, false}}, true},
    };
    for (const Case& c : cases) {
        GameObject* objects[2] = {Make(std::string(c.name) + " A"), Make(std::string(c.name) + " B")};
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            const Call& call = c.calls[i];
            if (c.pausedClock) Time::SetTimeScale(0.0f);
            t.Frames(call.gap);
            Time::SetTimeScale(1.0f);
            const int before = Routines();
            if (call.large)
                tool->PopLarge(objects[call.object], call.delay);
            else
                tool->PopSmall(objects[call.object], call.delay);
            EXPECT_EQ(Routines() - before, call.runs ? 1 : 0) << c.name << ", call " << i;
            if (call.runs) {
                EXPECT_EQ(tool->lastPopped(), objects[call.object]) << c.name << ", call " << i;
                EXPECT_EQ(tool->lastPopTime(), Time::timeAsDouble()) << c.name << ", call " << i;
            }
        }
        tool->ClearRepeats();
        for (GameObject* go : objects) Destroy(go);
        t.Frame();
    }
}

TEST_F(AppPop, PulseSwellsForATenthOfASecondThenReturns) {
    GameObject* go = Make("pulse");
    const int start = t.frame();
    tool->PulseScale(go, 0.2f, 1.2f);
    // Five frames of swelling towards 1.2 over 0.2 s; the return begins on
    // frame 6 from there and takes 0.2 s.
    const float peak = 1.0f + 0.2f * 5.0f / 12.0f;
    float highest = 0.0f;
    for (int f = 1; f <= 17; ++f) {
        StepTo(start, f);
        highest = std::max(highest, go->transform()->localScale().x);
        if (f == 5) ExpectVec(go->transform()->localScale(), glm::vec3(peak), "peak");
        if (f == 16) {
            EXPECT_GT(go->transform()->localScale().x, 1.0001f);
        }
    }
    EXPECT_NEAR(highest, peak, 1e-4f);
    ExpectVec(go->transform()->localScale(), glm::vec3(1.0f), "back after about 0.3 s");
    StepTo(start, 40);
    ExpectVec(go->transform()->localScale(), glm::vec3(1.0f), "stays");
}

TEST_F(AppPop, PulseRemovesTheRunningScaleTweenAndLeavesTheDebounceAlone) {
    // A scale tweener set up on the object (slow to start, bouncing) is
    // removed, not reused: the swell starts on the first frame, linearly.
    GameObject* go = Make("button");
    auto* designed = go->AddComponent<TweenScale>();
    designed->delay = 1.0f;
    designed->method = UITweener::Method::BounceOut;
    designed->SetEnabled(false);
    const int start = t.frame();
    tool->PulseScale(go, 0.1f, 1.6f);
    ASSERT_EQ(go->GetComponents<TweenScale>().size(), 1u);
    EXPECT_NE(go->GetComponents<TweenScale>()[0], designed);
    StepTo(start, 3);
    ExpectVec(go->transform()->localScale(), glm::vec3(1.3f), "half way");

    // Pulses are not pops: they neither block a pop nor count as one.
    GameObject* other = Make("other");
    tool->PopLarge(other, 0.0f);
    const double popTime = tool->lastPopTime();
    t.Frames(6);
    tool->PulseScale(other, 0.1f, 1.4f);
    tool->PulseScale(go, 0.1f, 1.4f);
    EXPECT_EQ(tool->lastPopped(), other);
    EXPECT_EQ(tool->lastPopTime(), popTime);
    const int before = Routines();
    tool->PopLarge(other, 0.0f);  // 0.1 s after the pop of `other`: dropped
    EXPECT_EQ(Routines(), before);
}

TEST_F(AppPop, PopDuringAPulseTakesTheScaleInBetweenAndEndsAtIt) {
    GameObject* go = Make("pulse then pop");
    const int start = t.frame();
    tool->PulseScale(go, 0.2f, 1.2f);
    StepTo(start, 8);  // shrinking back
    const glm::vec3 between = go->transform()->localScale();
    ASSERT_GT(between.x, 1.001f);
    tool->PopSmall(go, 0.0f);
    StepTo(start, 8 + 6);
    ExpectVec(go->transform()->localScale(), between * 1.1f, "first step of the pop");
    StepTo(start, 8 + 60);
    ExpectVec(go->transform()->localScale(), between, "end of the pop");
}

TEST_F(AppPop, JumpSlidesIntoTheParentWhileTheHopperHops) {
    GameObject* parent = Make("parent");
    parent->transform()->SetPosition({5.0f, 1.0f, 0.0f});
    GameObject* item = Make("item");
    GameObject* hopper = Make("hopper");
    hopper->transform()->SetPosition({0.0f, -1.0f, 0.0f});
    int calledAt = -1;
    const int start = t.frame();
    // 0.2 s of delay (12 frames), 0.5 s of move: up for 15 frames, down for 15.
    tool->JumpIntoParent(parent, item, hopper, 2.0f, 0.5f, 0.2f, [&] { calledAt = t.frame() - start; });

    StepTo(start, 11);
    EXPECT_EQ(item->transform()->parent(), nullptr);
    StepTo(start, 12);
    EXPECT_EQ(item->transform()->parent(), parent->transform());
    StepTo(start, 19);
    const float up = 8.0f / 15.0f;  // quadratic ease-out after 8 of 15 frames
    EXPECT_NEAR(hopper->transform()->position().y, -1.0f + 2.0f * (1.0f - (1.0f - up) * (1.0f - up)), 1e-4f);
    StepTo(start, 26);
    EXPECT_NEAR(hopper->transform()->position().y, 1.0f, 1e-4f);
    StepTo(start, 33);
    const float down = 7.0f / 15.0f;  // cubic ease-in after 7 of 15 frames
    EXPECT_NEAR(hopper->transform()->position().y, 1.0f - 2.0f * down * down * down, 1e-4f);
    StepTo(start, 41);
    EXPECT_NEAR(hopper->transform()->position().y, -1.0f, 1e-4f);
    ExpectVec(item->transform()->localPosition(), glm::vec3(0.0f), "item at the parent's origin");
    EXPECT_EQ(calledAt, -1);
    StepTo(start, 45);
    EXPECT_EQ(calledAt, 42);  // delay + duration = 0.7 s
    ExpectVec(hopper->transform()->position(), {0.0f, -1.0f, 0.0f}, "hopper back where it was");
}

TEST_F(AppPop, JumpOfOneObjectThatIsItemAndHopper) {
    GameObject* parent = Make("parent");
    parent->transform()->SetPosition({3.0f, 0.0f, 0.0f});
    GameObject* item = Make("item");
    int calls = 0;
    const int start = t.frame();
    // 0.2 s: up for 6 frames, down for 6, from frame 1 on.
    tool->JumpIntoParent(parent, item, item, 1.0f, 0.2f, 0.0f, [&] { ++calls; });
    StepTo(start, 6);
    // Half the slide and the whole hop, both at once.
    ExpectVec(item->transform()->position(), {1.5f, 1.0f, 0.0f}, "top of the hop");
    StepTo(start, 12);
    EXPECT_EQ(item->transform()->parent(), parent->transform());
    ExpectVec(item->transform()->localPosition(), glm::vec3(0.0f), "at the parent's origin");
    EXPECT_EQ(calls, 0);
    StepTo(start, 13);
    EXPECT_EQ(calls, 1);
    StepTo(start, 30);
    ExpectVec(item->transform()->localPosition(), glm::vec3(0.0f), "stays there");
}

TEST_F(AppPop, ClearRepeatsStopsEverySequenceWhereItIs) {
    GameObject* large = Make("large");
    GameObject* waiting = Make("waiting");
    GameObject* pulsed = Make("pulsed");
    GameObject* parent = Make("parent");
    GameObject* item = Make("item");
    int jumped = 0;
    const int start = t.frame();
    tool->PopLarge(large, 0.0f);
    tool->PopSmall(waiting, 1.0f);
    tool->PulseScale(pulsed, 0.2f, 1.2f);
    tool->JumpIntoParent(parent, item, item, 1.0f, 0.2f, 0.0f, [&] { ++jumped; });
    StepTo(start, 3);
    tool->ClearRepeats();
    EXPECT_EQ(Routines(), 0);
    StepTo(start, 120);
    // Tweens already begun run to their end; the steps after them never begin.
    ExpectVec(large->transform()->localScale(), glm::vec3(1.3f), "large pop after its first step");
    ExpectVec(waiting->transform()->localScale(), glm::vec3(1.0f), "pop still in its delay");
    ExpectVec(pulsed->transform()->localScale(), glm::vec3(1.2f), "pulse without its return");
    EXPECT_EQ(jumped, 0);

    // Pops work as before afterwards.
    tool->PopSmall(large, 0.0f);
    EXPECT_EQ(Routines(), 1);
}

TEST_F(AppPop, MissingOrDestroyedTargetsDoNothing) {
    LogCapture log;
    // Missing targets: nothing starts, nothing is remembered.
    tool->PopSmall(nullptr, 0.0f);
    tool->PopLarge(nullptr, 0.0f);
    tool->PulseScale(nullptr, 0.2f, 1.2f);
    EXPECT_EQ(Routines(), 0);
    EXPECT_EQ(tool->lastPopped(), nullptr);
    t.Frame();

    // Destroyed while running: each sequence ends at its next step, without
    // touching the object, and a jump's action never runs.
    GameObject* popped = Make("popped");
    GameObject* pulsed = Make("pulsed");
    GameObject* parent = Make("parent");
    GameObject* item = Make("item");
    GameObject* hopper = Make("hopper");
    GameObject* lateItem = Make("late item");
    int jumped = 0;
    tool->PopLarge(popped, 0.0f);
    tool->PulseScale(pulsed, 0.2f, 1.2f);
    tool->JumpIntoParent(parent, item, hopper, 1.0f, 0.5f, 0.0f, [&] { ++jumped; });
    tool->JumpIntoParent(parent, lateItem, lateItem, 1.0f, 0.2f, 0.5f, [&] { ++jumped; });
    t.Frames(3);
    Destroy(popped);
    Destroy(pulsed);
    Destroy(hopper);  // mid-hop
    Destroy(lateItem);  // still in its delay
    t.Frames(60);
    EXPECT_EQ(jumped, 0);
    EXPECT_EQ(Routines(), 0);
    EXPECT_EQ(tool->lastPopped(), nullptr);

    // A new object is never taken for the destroyed one.
    GameObject* fresh = Make("fresh");
    tool->PopLarge(fresh, 0.0f);
    EXPECT_EQ(Routines(), 1);
    EXPECT_EQ(tool->lastPopped(), fresh);
    t.Frames(40);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(AppPop, InputSwitchTurnsTheScenesRecogniserOffAndOn) {
    {
        // Without a recogniser both switches do nothing, quietly.
        LogCapture log;
        tool->DisableGestures(true);
        tool->EnableGestures(true);
        EXPECT_EQ(log.Entries().size(), 0u);
    }
    GameObject* input = GameObject::Create("Gestures");
    auto* recognizer = input->AddComponent<GestureRecognizer>();
    struct Case {
        const char* name;
        bool startOn;
        bool enable;  // EnableGestures, else DisableGestures
        bool apply;
        bool endOn;
    };
    const Case cases[] = {
        {"disable", true, false, true, false},
        {"disable, not applied", true, false, false, true},
        {"disable when off", false, false, true, false},
        {"enable", false, true, true, true},
        {"enable, not applied", false, true, false, false},
        {"enable when on", true, true, true, true},
    };
    for (const Case& c : cases) {
        recognizer->SetEnabled(c.startOn);
        if (c.enable)
            tool->EnableGestures(c.apply);
        else
            tool->DisableGestures(c.apply);
        EXPECT_EQ(recognizer->enabled(), c.endOn) << c.name;
    }

    // The first recogniser the scene lookup returns is the one switched.
    recognizer->SetEnabled(true);
    auto* second = GameObject::Create("More gestures")->AddComponent<GestureRecognizer>();
    ASSERT_EQ(FindObjectOfType<GestureRecognizer>(), recognizer);
    tool->DisableGestures(true);
    EXPECT_FALSE(recognizer->enabled());
    EXPECT_TRUE(second->enabled());
}

}  // namespace
}  // namespace dm
