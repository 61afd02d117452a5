// Handles, kills, lost targets, the clock (time scale, fixed, late and
// manual updates) and callbacks that start and kill tweens.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestUtil.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace dm {
namespace {

using test::MakeAt;

struct Calls {
    int completed = 0;
    int killed = 0;
    TweenHandle Watch(TweenHandle h) {
        return h.OnComplete([this] { ++completed; }).OnKill([this] { ++killed; });
    }
};

TEST(TweenKill, WithOrWithoutCompleting) {
    test::TestEngine t;
    Transform* tr = MakeAt("Body", {0.0f, 0.0f, 0.0f});
    Calls calls;
    TweenHandle h = calls.Watch(Tweens::LocalMoveY(tr, 2.0f, 1.0f).SetEase(Ease::OutBack));
    t.Frames(10);
    const float y = tr->localPosition().y;
    ASSERT_TRUE(h.IsPlaying());
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_EQ(calls.completed, 0);
    EXPECT_EQ(calls.killed, 1);
    h.Kill(true);  // a dead handle does nothing
    t.Frames(10);
    EXPECT_EQ(tr->localPosition().y, y);
    EXPECT_EQ(calls.killed, 1);

    // Completing puts it at its end at once, even before its delay is over.
    Calls done;
    TweenHandle s = done.Watch(Tweens::Scale(tr, {2.0f, 2.0f, 2.0f}, 1.0f).SetDelay(5.0f));
    s.Kill(true);
    EXPECT_EQ(tr->localScale(), glm::vec3(2.0f));
    EXPECT_EQ(done.completed, 1);
    EXPECT_EQ(done.killed, 1);
    EXPECT_EQ(TweenSystem::Ensure().ActiveCount(), 0);
}

TEST(TweenKill, ByTargetKillsThatTargetsTweensOnly) {
    test::TestEngine t;
    Transform* a = MakeAt("A", {0.0f, 0.0f, 0.0f});
    Transform* b = MakeAt("B", {0.0f, 0.0f, 0.0f});
    Calls calls;
    calls.Watch(Tweens::MoveX(a, 1.0f, 1.0f));
    calls.Watch(Tweens::Scale(a, glm::vec3(3.0f), 1.0f));
    TweenHandle other = Tweens::MoveX(b, 1.0f, 1.0f);
    float value = 0.0f;
    TweenHandle linked = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f, a->gameObject());
    t.Frame();
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(a->gameObject()));
    EXPECT_EQ(Tweens::PlayingCount(), 4);
    // Killing by the transform or by its object reaches the tweens made on either.
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(a->localScale(), glm::vec3(3.0f));
    EXPECT_EQ(calls.completed, 2);
    EXPECT_TRUE(linked.IsActive());
    EXPECT_EQ(Tweens::Kill(a->gameObject()), 1);
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST(TweenKill, PausedTweensHoldStillAndStayActive) {
    test::TestEngine t;
    Transform* tr = MakeAt("Mover", {0.0f, 0.0f, 0.0f});
    TweenHandle h = Tweens::MoveX(tr, 1.0f, 0.5f).SetEase(Ease::Linear);
    t.Frames(15);
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_EQ(Tweens::PlayingCount(), 0);
    t.Frames(30);
    EXPECT_NEAR(tr->position().x, 0.5f, 1e-4f);
    h.Play();
    t.Frames(15);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(tr->position().x, 1.0f);
}

TEST(TweenLifetime, ADestroyedTargetEndsItsTweensQuietly) {
    test::TestEngine t;
    Transform* tr = MakeAt("Doomed", {0.0f, 0.0f, 0.0f});
    Calls calls;
    int updates = 0;
    TweenHandle move = calls.Watch(Tweens::MoveX(tr, 1.0f, 1.0f)).OnUpdate([&] { ++updates; });
    TweenHandle paused = calls.Watch(Tweens::Path(tr, {{1, 1, 1}}, 1.0f));
    paused.Pause();
    float value = 0.0f;
    TweenHandle linked = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f, tr);
    t.Frames(5);
    const int before = updates;
    const float valueBefore = value;
    Destroy(tr->gameObject());
    t.Frame();  // removed at the end of this frame
    t.Frames(5);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(paused.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(updates, before + 1);  // the frame in which it was still there
    EXPECT_GT(value, valueBefore);
    EXPECT_EQ(calls.completed, 0);
    EXPECT_EQ(calls.killed, 0);
    EXPECT_EQ(TweenSystem::Ensure().ActiveCount(), 0);
    move.Kill(true);  // nothing left to do
    EXPECT_EQ(calls.completed, 0);
}

TEST(TweenLifetime, HandlesOutliveTheEngine) {
    TweenHandle h;
    {
        test::TestEngine t;
        h = Tweens::MoveX(MakeAt("Mover", {0.0f, 0.0f, 0.0f}), 1.0f, 1.0f);
        EXPECT_TRUE(h.IsActive());
        EXPECT_FALSE(Tweens::Move(nullptr, glm::vec3(1.0f), 1.0f).IsActive());  // no target, no tween
    }
    EXPECT_FALSE(h.IsActive());
    h.Kill(true);
}

TEST(TweenClock, TimeScaleZeroFreezesNormalTweensButNotIndependentOnes) {
    test::TestEngine t;
    Transform* game = MakeAt("Game", {0.0f, 0.0f, 0.0f});
    Transform* menu = MakeAt("Menu", {0.0f, 0.0f, 0.0f});
    Tweens::MoveX(game, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveX(menu, 1.0f, 1.0f).SetEase(Ease::Linear).SetIndependent();
    t.Frames(15);
    Time::SetTimeScale(0.0f);
    t.Frames(30);
    EXPECT_NEAR(game->position().x, 0.25f, 1e-4f);
    EXPECT_NEAR(menu->position().x, 0.75f, 1e-4f);
    Time::SetTimeScale(2.0f);
    t.Frames(15);
    EXPECT_NEAR(game->position().x, 0.75f, 1e-4f);
    EXPECT_EQ(menu->position().x, 1.0f);
}

TEST(TweenClock, FixedLateAndManualUpdates) {
    test::TestEngine t;
    Transform* tr = MakeAt("Mover", {0.0f, 0.0f, 0.0f});
    // Fixed: five steps of 0.02 s; the sixth frame (0.1 s) holds the fifth.
    TweenHandle fixed = Tweens::MoveY(tr, 1.0f, 0.1f).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed);
    t.Frame();
    EXPECT_EQ(tr->position().y, 0.0f);  // no fixed step in the first 1/60 s
    t.Frame();
    EXPECT_NEAR(tr->position().y, 0.2f, 1e-5f);
    t.Frames(4);
    EXPECT_FALSE(fixed.IsActive());
    EXPECT_EQ(tr->position().y, 1.0f);

    // Late tweens write after normal ones, whatever order they were made in.
    Tweens::MoveX(tr, 5.0f, 1.0f).SetUpdate(UpdateType::Late);
    Tweens::MoveX(tr, -5.0f, 1.0f);
    t.Frames(60);
    EXPECT_EQ(tr->position().x, 5.0f);

    // Manual tweens move only when told.
    TweenHandle manual = Tweens::MoveZ(tr, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
    t.Frames(10);
    EXPECT_EQ(tr->position().z, 0.0f);
    Tweens::ManualUpdate(0.5f, 0.5f);
    EXPECT_NEAR(tr->position().z, 0.5f, 1e-6f);
    Tweens::ManualUpdate(0.5f, 0.5f);
    EXPECT_FALSE(manual.IsActive());
    EXPECT_EQ(tr->position().z, 1.0f);
}

TEST(TweenCallbacks, MayStartAndKillTweensWhileTweensAdvance) {
    test::TestEngine t;
    Transform* a = MakeAt("A", {0.0f, 0.0f, 0.0f});
    Transform* b = MakeAt("B", {0.0f, 0.0f, 0.0f});
    int chained = 0;
    TweenHandle victim = Tweens::MoveX(b, 1.0f, 1.0f);
    TweenHandle self;
    self = Tweens::MoveX(a, 1.0f, 1.0f).OnUpdate([&] {
        victim.Kill();
        self.Kill();  // itself, from inside its own callback
        // A tween made now first moves at the next advance step.
        Tweens::MoveY(a, 1.0f, 0.0f).OnComplete([&] { ++chained; });
        Tweens::KillAll();
    });
    t.Frame();
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(chained, 0);
    EXPECT_EQ(Tweens::PlayingCount(), 0);  // the new one was killed too
    t.Frame();
    EXPECT_EQ(chained, 0);
    EXPECT_EQ(a->position().y, 0.0f);

    // Destroying the target from a complete callback.
    const Ref<GameObject> gone(b->gameObject());
    Tweens::MoveX(b, 2.0f, 0.0f).OnComplete([b] { Destroy(b->gameObject()); });
    Tweens::Scale(b, glm::vec3(2.0f), 1.0f);
    t.Frames(2);
    EXPECT_FALSE(gone);
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

}  // namespace
}  // namespace dm
