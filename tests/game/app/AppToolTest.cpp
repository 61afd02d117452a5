// MgrTool's timing: delayed and end-of-frame calls on game time, repeating
// callbacks at random intervals, ClearRepeats, callbacks whose owner is gone,
// and RandomExcept.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Time.h"
#include "game/app/App.h"
#include "game/app/MgrTool.h"
#include "tests/game/app/AppTestContent.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

namespace dm {
namespace {

class AppTool : public ::testing::Test {
protected:
    void SetUp() override {
        tool = App::GetMgrTool();
        ASSERT_NE(tool, nullptr);
    }
    test::AppTestContent content;
    test::TestEngine t{content.options()};
    MgrTool* tool = nullptr;
};

TEST_F(AppTool, DelayCallRunsOnTheFrameItsGameTimeHasPassed) {
    // 0.5 s at 60 frames a second: 30 frames; 0 and less wait one frame.
    const std::vector<std::pair<float, int>> cases = {{0.5f, 30}, {0.2f, 12}, {0.0f, 1}, {-1.0f, 1}};
    for (const auto& [delay, frames] : cases) {
        int calledAt = -1;
        const int start = t.frame();
        tool->DelayCall(delay, [&] { calledAt = t.frame(); });
        EXPECT_EQ(calledAt, -1) << delay;  // never inside the call
        t.Frames(frames + 2);
        EXPECT_EQ(calledAt, start + frames) << delay;
    }
}

TEST_F(AppTool, DelayCallCountsGameTimeNotRealTime) {
    bool called = false;
    tool->DelayCall(0.1f, [&] { called = true; });
    Time::SetTimeScale(0.0f);
    t.Frames(60);
    EXPECT_FALSE(called);
    Time::SetTimeScale(1.0f);
    t.Frames(7);
    EXPECT_TRUE(called);
}

TEST_F(AppTool, EmptyCallbacksAreSkipped) {
    LogCapture log;
    tool->DelayCall(0.0f, nullptr);
    tool->CallAtEndOfFrame(nullptr);
    tool->AddRandomRepeat(tool->gameObject(), std::function<void()>{}, 0.0f, 0.0f);
    t.Frames(4);
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_EQ(tool->repeats().size(), 1u);  // still draws its intervals
}

TEST_F(AppTool, CallAtEndOfFrameRunsAfterTheFrameIsDrawn) {
    std::vector<std::string> order;
    struct Probe : Behaviour {
        std::vector<std::string>* order = nullptr;
        void LateUpdate() override { order->push_back("late"); }
    };
    GameObject* go = GameObject::Create("Probe");
    go->AddComponent<Probe>()->order = &order;
    struct Caller : Behaviour {
        std::vector<std::string>* order = nullptr;
        void Update() override {
            if (done) return;
            done = true;
            App::GetMgrTool()->CallAtEndOfFrame([o = order] { o->push_back("end"); });
            order->push_back("update");
        }
        bool done = false;
    };
    go->AddComponent<Caller>()->order = &order;
    t.Frames(2);
        // The caller starts and updates in the first frame; its call comes after
    // that frame's LateUpdate and before the next frame's.
    EXPECT_EQ(order, (std::vector<std::string>{"update", "late", "end", "late"}));
}

TEST_F(AppTool, ClearRepeatsCancelsEveryPendingCallAndRepeat) {
    int delayed = 0, endOfFrame = 0, repeated = 0;
    tool->DelayCall(0.1f, [&] { ++delayed; });
    tool->DelayCall(0.0f, [&] { ++delayed; });
    tool->DelayCall(0.1f, tool, [&] { ++delayed; });
    tool->CallAtEndOfFrame([&] { ++endOfFrame; });
    tool->AddRandomRepeat(tool->gameObject(), [&] { ++repeated; }, 0.0f, 0.0f);
    tool->ClearRepeats();
    EXPECT_TRUE(tool->repeats().empty());
    EXPECT_EQ(t->routines().CountFor(tool), 0);
    t.Frames(30);
    EXPECT_EQ(delayed + endOfFrame + repeated, 0);

    // Everything works as before afterwards.
    tool->AddRandomRepeat(tool->gameObject(), [&] { ++repeated; }, 0.0f, 0.0f);
    tool->DelayCall(0.0f, [&] { ++delayed; });
    t.Frames(4);
    EXPECT_EQ(repeated, 2);
    EXPECT_EQ(delayed, 1);
}

TEST_F(AppTool, ClearRepeatsFromInsideCallbacks) {
    int later = 0;
    // A delayed call that clears (as the scene loader does from a delayed load).
    tool->DelayCall(0.0f, [&] { tool->ClearRepeats(); });
    tool->DelayCall(0.05f, [&] { ++later; });
    t.Frames(10);
    EXPECT_EQ(later, 0);

    // A repeat that clears ends the walk: the entry after it is not called.
    int first = 0, second = 0;
    tool->AddRandomRepeat(tool->gameObject(), [&] { ++first; tool->ClearRepeats(); }, 0.0f, 0.0f);
    tool->AddRandomRepeat(tool->gameObject(), [&] { ++second; }, 0.0f, 0.0f);
    t.Frames(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(tool->repeats().empty());
}

TEST_F(AppTool, DelayCallWithAGoneOwnerDoesNothing) {
    GameObject* owner = GameObject::Create("Owner");
    int calls = 0;
    tool->DelayCall(0.1f, owner, [&] { ++calls; });
    tool->DelayCall(0.1f, owner->transform(), [&] { ++calls; });
    Destroy(owner);
    t.Frames(10);
    EXPECT_EQ(calls, 0);

    GameObject* alive = GameObject::Create("Alive");
    tool->DelayCall(0.1f, alive, [&] { ++calls; });
    t.Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(AppTool, DelayedCallsEndWithASceneLoadOnlyThroughClearRepeats) {
    // The manager lives on the kept hub: a scene load alone cancels nothing.
    int calls = 0;
    tool->DelayCall(0.1f, [&] { ++calls; });
    ASSERT_TRUE(t->scenes().LoadScene("next"));
    t.Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(AppTool, RepeatWithZeroBoundsIsCalledEverySecondFrame) {
    std::vector<int> frames;
    tool->AddRandomRepeat(tool->gameObject(), [&] { frames.push_back(t.frame()); }, 0.0f, 0.0f);
    const int start = t.frame();
    t.Frames(8);
    ASSERT_EQ(frames.size(), 4u);
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 2);
    EXPECT_LE(frames[0], start + 2);
}

TEST_F(AppTool, RepeatWithEqualBoundsFirstWithinTheBoundThenJustOverIt) {
    std::vector<float> times;
    std::vector<float> intervals;
    tool->AddRandomRepeat(
        tool->gameObject(), [&](float interval) { times.push_back(Time::time()), intervals.push_back(interval); }, 2.0f,
        2.0f);
    const float start = Time::time();
    t.Seconds(9.0);
    ASSERT_GE(times.size(), 3u);
    EXPECT_LE(times[0] - start, 2.0f + 3.0f / 60.0f);
    for (std::size_t i = 1; i < times.size(); ++i) {
        // Gathering must exceed 2 s (121 frames), and the calling frame adds nothing: 122 frames apart.
        EXPECT_NEAR(times[i] - times[i - 1], 122.0f / 60.0f, 1e-3f);
    }
    for (float v : intervals) EXPECT_EQ(v, 2.0f);
}

TEST_F(AppTool, RandomIntervalsStayWithinTheirBounds) {
    std::vector<float> times;
    tool->AddRandomRepeat(tool->gameObject(), [&] { times.push_back(Time::time()); }, 0.5f, 1.0f);
    const float start = Time::time();
    t.Seconds(20.0);
    ASSERT_GE(times.size(), 15u);
    EXPECT_LE(times[0] - start, 1.0f + 3.0f / 60.0f);
    std::set<int> gaps;
    for (std::size_t i = 1; i < times.size(); ++i) {
        const float gap = times[i] - times[i - 1];
        EXPECT_GE(gap, 0.5f);
        EXPECT_LE(gap, 1.0f + 2.0f / 60.0f + 1e-4f);
        gaps.insert(static_cast<int>(gap * 60.0f + 0.5f));
    }
    EXPECT_GT(gaps.size(), 3u);  // drawn afresh each time
}

TEST_F(AppTool, EntryWithAGoneTargetIsDroppedAndTheOthersAdvanceThatFrame) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    std::vector<char> calls;
    tool->AddRandomRepeat(a, [&] { calls.push_back('a'); }, 0.0f, 0.0f);
    tool->AddRandomRepeat(b, [&] { calls.push_back('b'); }, 0.0f, 0.0f);
    tool->AddRandomRepeat(b, [&] { calls.push_back('c'); }, 0.0f, 0.0f);
    tool->AddRandomRepeat(nullptr, [&] { calls.push_back('n'); }, 0.0f, 0.0f);
    Destroy(a);
    t.Frame();  // a is removed at the end of this frame; every entry gathers time
    EXPECT_EQ(tool->repeats().size(), 3u);  // the one without a target went at once
    t.Frame();
    EXPECT_EQ(tool->repeats().size(), 2u);
    EXPECT_EQ(calls, (std::vector<char>{'b', 'c'}));
}

TEST_F(AppTool, RepeatAddedByARepeatGainsAFrameInTheSameWalk) {
    int inner = 0;
    bool added = false;
    tool->AddRandomRepeat(
        tool->gameObject(),
        [&] {
            if (added) return;
            added = true;
            tool->AddRandomRepeat(tool->gameObject(), [&] { ++inner; }, 0.0f, 0.0f);
        },
        0.0f, 0.0f);
    for (int i = 0; i < 4 && !added; ++i) t.Frame();
    ASSERT_TRUE(added);
    ASSERT_EQ(tool->repeats().size(), 2u);
    EXPECT_FLOAT_EQ(tool->repeats()[1].elapsed, 1.0f / 60.0f);
    t.Frame();
    EXPECT_EQ(inner, 1);
}

TEST_F(AppTool, AFailingRepeatIsLoggedEndsTheWalkAndIsCalledAgainNextFrame) {
    // With bounds 0 and 0 every entry is due every second frame, all together.
    for (bool floatForm : {false, true}) {
        SCOPED_TRACE(floatForm ? "float callback" : "plain callback");
        tool->ClearRepeats();
        LogCapture log;
        GameObject* dino = GameObject::Create("Dino");
        int failing = 0;
        bool healed = false;
        std::vector<char> after;
        const auto fail = [&] {
            ++failing;
            if (!healed) throw std::runtime_error("no idle clip");
        };
        if (floatForm)
            tool->AddRandomRepeat(dino, [&](float) { fail(); }, 0.0f, 0.0f);
        else
            tool->AddRandomRepeat(dino, [&] { fail(); }, 0.0f, 0.0f);
        tool->AddRandomRepeat(dino, [&] { after.push_back('b'); }, 0.0f, 0.0f);
        int frames = 0;
        while (failing == 0 && frames++ < 4) t.Frame();
        ASSERT_EQ(failing, 1);
        // The rest of that walk was abandoned: the second entry neither ran nor gathered time.
        EXPECT_TRUE(after.empty());
        const float secondElapsed = tool->repeats()[1].elapsed;
        EXPECT_EQ(log.Count(LogLevel::Exception), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Exception, "a repeating callback for 'Dino' threw: no idle clip"))
            << (log.Entries().empty() ? "" : log.Entries().front().message);

        // Its times were not reset: it is tried again on the very next frame.
        t.Frame();
        EXPECT_EQ(failing, 2);
        EXPECT_EQ(tool->repeats()[1].elapsed, secondElapsed);
        healed = true;
        t.Frame();
        EXPECT_EQ(failing, 3);
        EXPECT_EQ(after, std::vector<char>{'b'});  // the walk goes through again
        EXPECT_EQ(log.Count(LogLevel::Exception), 2);
        Destroy(dino);
        t.Frame();
    }
}

TEST(AppToolRandom, RandomExceptNeverGivesTheExcludedValue) {
    test::TestEngine t;
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(MgrTool::RandomExcept(0, 3, 1));
    EXPECT_EQ(seen, (std::set<int>{0, 2}));
    seen.clear();
    for (int i = 0; i < 400; ++i) seen.insert(MgrTool::RandomExcept(-2, 2, -2));
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    seen.clear();
    for (int i = 0; i < 200; ++i) seen.insert(MgrTool::RandomExcept(0, 3, 7));  // outside the range
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST(AppToolRandom, RandomExceptWithNothingElseToGiveEnds) {
    test::TestEngine t;
    struct Case {
        int min, max, except;
    };
    for (const Case c : {Case{4, 5, 4}, Case{4, 4, 4}, Case{4, 2, 4}}) {
        LogCapture log;
        EXPECT_EQ(MgrTool::RandomExcept(c.min, c.max, c.except), c.min);
        EXPECT_EQ(log.ErrorCount(), 1) << c.min << " " << c.max;
    }
    // An empty range whose min differs from except gives min, as Random::Range does.
    LogCapture log;
    EXPECT_EQ(MgrTool::RandomExcept(4, 4, 9), 4);
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
}  // namespace dm
