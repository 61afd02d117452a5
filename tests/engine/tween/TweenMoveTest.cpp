// Moves, axis moves, scale, relative moves, delays and loops, stepped by the
// test engine's fixed 1/60 s frames.
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestUtil.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>

namespace dm {
namespace {

using test::MakeAt;
using test::VecNear;

// Runs tweens on real transforms and compares where they stand after a counted number of frames,
// 60 to the second. Each test creates its TestEngine first, since the transforms and tweens live
// in it, then starts a tween, configures it through the returned handle and steps frames. A tween
// reads its start value at its first update after any delay, not in the call that makes it, so
// setters chained on the handle still count and moves made in between are picked up. Tests that
// loop over cases build a fresh engine for each, so no tween carries over.
TEST(TweenMove, ReachesItsTargetExactlyOnTheLastFrame) {
    struct Case {
        const char* name;
        std::function<TweenHandle(Transform*, glm::vec3)> start;
        std::function<glm::vec3(Transform*)> read;
        bool child;  // under a moved parent
    };
    // The local cases run under a parent at x = 5, so a tween that wrote world values where local
    // ones belong would land 5 units off.
    const Case cases[] = {
        {"Move", [](Transform* t, glm::vec3 to) { return Tweens::Move(t, to, 1.0f); },
         [](Transform* t) { return t->position(); }, false},
        {"MoveLocal", [](Transform* t, glm::vec3 to) { return Tweens::MoveLocal(t, to, 1.0f); },
         [](Transform* t) { return t->localPosition(); }, true},
        {"Scale", [](Transform* t, glm::vec3 to) { return Tweens::Scale(t, to, 1.0f); },
         [](Transform* t) { return t->localScale(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEngine t;
        Transform* parent = MakeAt("Parent", {5.0f, 0.0f, 0.0f});
        Transform* tr = MakeAt("Mover", {1.0f, 1.0f, 1.0f}, c.child ? parent : nullptr);
        const glm::vec3 from = c.read(tr);
        // These decimals have no exact binary form, so start plus difference could round to a
        // neighbour of the target; the exact comparison at the end requires the target itself.
        const glm::vec3 to(0.3f, -2.7f, 1.1f);
        int completed = 0;
        int killed = 0;
        TweenHandle h =
            c.start(tr, to).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
        EXPECT_TRUE(h.IsPlaying());
        EXPECT_EQ(c.read(tr), from);  // nothing moves within the call
        // 30 frames are half of the 1 s duration, so the linear move from (1, 1, 1) is at (0.65,
        // -0.85, 1.05).
        t.Frames(30);
        EXPECT_TRUE(VecNear(c.read(tr), (from + to) * 0.5f));
        // Frame 59 is still short of the end; frame 60 must finish it despite the rounding in
        // adding up 1/60 s steps.
        t.Frames(29);
        EXPECT_TRUE(h.IsActive());
        EXPECT_NE(c.read(tr), to);
        t.Frame();
        EXPECT_EQ(c.read(tr), to);
        EXPECT_FALSE(h.IsActive());
        EXPECT_FALSE(h.IsPlaying());
        EXPECT_EQ(completed, 1);
        // The kill callback also runs when a tween ends by itself, once, just as the complete
        // callback does.
        EXPECT_EQ(killed, 1);
        t.Frames(5);
        EXPECT_EQ(c.read(tr), to);
        EXPECT_EQ(completed, 1);
    }
}

TEST(TweenMove, AnAxisMoveChangesThatAxisOnly) {
    struct Case {
        TweenHandle (*start)(Transform*, float, float);
        bool world;
        int axis;
    };
    const Case cases[] = {
        {&Tweens::MoveX, true, 0},      {&Tweens::MoveY, true, 1},      {&Tweens::MoveZ, true, 2},
        {&Tweens::LocalMoveX, false, 0}, {&Tweens::LocalMoveY, false, 1}, {&Tweens::LocalMoveZ, false, 2},
    };
    for (const Case& c : cases) {
        // Local cases are traced as 10 plus the axis: 2 is MoveZ, 12 is LocalMoveZ.
        SCOPED_TRACE(c.axis + (c.world ? 0 : 10));
        test::TestEngine t;
        Transform* parent = MakeAt("Parent", {10.0f, 20.0f, 30.0f});
        Transform* tr = MakeAt("Mover", {1.0f, 2.0f, 3.0f}, parent);
        auto read = [&] { return c.world ? tr->position() : tr->localPosition(); };
        TweenHandle h = c.start(tr, -4.0f, 0.5f).SetEase(Ease::InOutQuad);
        glm::vec3 expected = read();
        t.Frames(10);
        // Something else moves the other axes meanwhile: the tween leaves them be.
        glm::vec3 p = tr->localPosition();
        // The parent is only shifted, not turned or scaled, so 7 units in local space are 7 in
        // world space and the same correction fits both readings. The axis wraps: for z (2) the
        // disturbed one is x (0).
        p[(c.axis + 1) % 3] += 7.0f;
        tr->SetLocalPosition(p);
        expected[(c.axis + 1) % 3] += 7.0f;
        t.Frames(20);
        EXPECT_FALSE(h.IsActive());
        expected[c.axis] = -4.0f;
        EXPECT_TRUE(VecNear(read(), expected));
    }
}

TEST(TweenMove, RelativeMovesAddToWhateverElseMoves) {
    test::TestEngine t;
    Transform* tr = MakeAt("Hopper", {0.0f, 1.0f, 0.0f});
    // Up by 2 with a quadratic ease-out, then down by 2 with a cubic ease-in.
    bool landed = false;
    // The second move starts inside the first one's complete callback, on frame 15, and first
    // advances on frame 16, so it ends on frame 30. Height goes 1, 3, 1.
    TweenHandle up = Tweens::MoveY(tr, 2.0f, 0.25f).SetRelative().SetEase(Ease::OutQuad).OnComplete([&] {
        Tweens::MoveY(tr, -2.0f, 0.25f).SetRelative().SetEase(Ease::InCubic).OnComplete([&] { landed = true; });
    });
    t.Frames(15);
    EXPECT_FALSE(up.IsActive());
    EXPECT_NEAR(tr->position().y, 3.0f, 1e-5f);
    t.Frames(15);
    EXPECT_TRUE(landed);
    EXPECT_NEAR(tr->position().y, 1.0f, 1e-5f);

    // Two relative moves on one axis at once: both offsets arrive.
    Tweens::MoveX(tr, 2.0f, 0.5f).SetRelative();
    // The shorter move ends at frame 15 and the longer at frame 30, giving 0 + 2 + 1 = 3. If each
    // wrote start plus offset instead of adding its own change, the last writer would erase the
    // other's share.
    Tweens::MoveX(tr, 1.0f, 0.25f).SetRelative().SetEase(Ease::Linear);
    t.Frames(30);
    EXPECT_NEAR(tr->position().x, 3.0f, 1e-5f);

    // A relative vector move, two yoyo loops: out and back.
    Tweens::MoveLocal(tr, {1.0f, 1.0f, 1.0f}, 0.25f).SetRelative().SetLoops(2, LoopType::Yoyo);
    t.Frames(15);
    EXPECT_TRUE(VecNear(tr->localPosition(), {4.0f, 2.0f, 1.0f}));
    t.Frames(15);
    EXPECT_TRUE(VecNear(tr->localPosition(), {3.0f, 1.0f, 0.0f}));
}

TEST(TweenMove, TheLaterOfTwoTweensOnOnePropertyWritesLast) {
    test::TestEngine t;
    Transform* board = MakeAt("Board", {-25.0f, 0.0f, 0.0f});
    bool firstDone = false;
    Tweens::MoveX(board, 0.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { firstDone = true; });
    t.Frames(30);
    EXPECT_NEAR(board->position().x, -12.5f, 1e-3f);
    // Made after the first tween, it also updates after it in each frame, so its value is the one
    // that stays.
    TweenHandle second = Tweens::MoveX(board, 35.0f, 1.0f).SetEase(Ease::Linear);
    t.Frames(30);
    EXPECT_TRUE(firstDone);  // it ran its course, its value overwritten each frame
    // The second began in the next frame from where the first had just put the board.
    const float from = -25.0f + 25.0f * 31.0f / 60.0f;
    // With from at about -12.083, half way to 35 is about 11.458.
    EXPECT_NEAR(board->position().x, from + (35.0f - from) * 0.5f, 1e-3f);
    t.Frames(30);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(board->position().x, 35.0f);

    // A plain float, through a getter and a setter.
    float volume = 1.0f;
    // No target is given here, so nothing ends this tween early: volume must outlive it, as the
    // getter and setter hold references to it.
    Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 0.5f).SetEase(Ease::Linear);
    t.Frames(15);
    EXPECT_NEAR(volume, 0.5f, 1e-4f);
    t.Frames(15);
    EXPECT_EQ(volume, 0.0f);
}

TEST(TweenTiming, DelayWaitsThenStartsFromTheValueOfThatMoment) {
    test::TestEngine t;
    Transform* tr = MakeAt("Mover", {0.0f, 0.0f, 0.0f});
    int updates = 0;
    TweenHandle h = Tweens::MoveX(tr, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnUpdate([&] { ++updates; });
    t.Frames(15);
    tr->SetPosition({0.5f, 0.0f, 0.0f});  // moved during the delay
    // 15 + 14 = 29 frames, one short of the 0.5 s delay.
    t.Frames(14);
    EXPECT_TRUE(h.IsPlaying());  // waiting counts as playing
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(tr->position().x, 0.5f);
    t.Frames(31);  // 1.0 s in: half way from 0.5
    EXPECT_NEAR(tr->position().x, 0.75f, 1e-4f);
    t.Frames(29);
    EXPECT_TRUE(h.IsActive());
    t.Frame();  // 1.5 s
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(tr->position().x, 1.0f);
}

TEST(TweenTiming, ZeroOrNegativeDurationJumpsToTheEndOnTheFirstUpdate) {
    for (float duration : {0.0f, -1.0f}) {
        for (int loops : {1, 3, -1}) {
            SCOPED_TRACE(duration * 100 + static_cast<float>(loops));
            test::TestEngine t;
            Transform* tr = MakeAt("Mover", {0.0f, 0.0f, 0.0f});
            int completed = 0;
            // With no time per loop, all loops finish in one update: three incremental loops end
            // at (3, 6, 9), while -1 counts as a single loop, or it would never finish. Completion
            // is reported once, not per loop.
            TweenHandle h = Tweens::Move(tr, {1.0f, 2.0f, 3.0f}, duration)
                                .SetLoops(loops, LoopType::Incremental)
                                .OnComplete([&] { ++completed; });
            EXPECT_EQ(tr->position(), glm::vec3(0.0f));  // not within the call
            t.Frame();
            EXPECT_FALSE(h.IsActive());
            EXPECT_EQ(completed, 1);
            // The end of the last loop; a loop without end stops after its first.
            EXPECT_EQ(tr->position(), glm::vec3(1.0f, 2.0f, 3.0f) * static_cast<float>(loops > 0 ? loops : 1));
        }
    }
}

TEST(TweenLoops, RestartYoyoAndIncremental) {
    struct Case {
        LoopType type;
        int loops;
        float at[3];  // x at 0.25 s into loops 1, 2 and 3
        float end;
    };
    // Yoyo runs its even loops backwards, so 0.25 s into loop 2 it is at 1 - 0.25 = 0.75, and it
    // ends at 1 after an odd count and at 0 after an even one. Incremental starts each loop where
    // the last ended.
    const Case cases[] = {
        {LoopType::Restart, 3, {0.25f, 0.25f, 0.25f}, 1.0f},
        {LoopType::Yoyo, 3, {0.25f, 0.75f, 0.25f}, 1.0f},
        {LoopType::Yoyo, 4, {0.25f, 0.75f, 0.25f}, 0.0f},
        {LoopType::Incremental, 3, {0.25f, 1.25f, 2.25f}, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        test::TestEngine t;
        Transform* tr = MakeAt("Mover", {0.0f, 0.0f, 0.0f});
        int completed = 0;
        TweenHandle h = Tweens::MoveX(tr, 1.0f, 1.0f)
                            .SetEase(Ease::Linear)
                            .SetDelay(0.5f)
                            .SetLoops(c.loops, c.type)
                            .OnComplete([&] { ++completed; });
        t.Frames(30);  // the delay comes once, before the first loop
        for (int i = 0; i < 3; ++i) {
            // Each pass takes 15 + 45 = 60 frames, one whole loop, so the sample falls at the same
            // point of every loop.
            t.Frames(15);
            EXPECT_NEAR(tr->position().x, c.at[i], 1e-4f) << "loop " << i + 1;
            t.Frames(45);
        }
        // Steps through loops beyond the three sampled: none for a count of 3, 60 frames for 4. A
        // case with fewer than 3 loops would not fit this scheme.
        t.Frames(60 * (c.loops - 3));
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(tr->position().x, c.end);
    }
}

TEST(TweenLoops, EndlessLoopsRunOnUntilKilled) {
    test::TestEngine t;
    Transform* tr = MakeAt("Mover", {0.0f, 0.0f, 0.0f});
    TweenHandle yoyo = Tweens::MoveX(tr, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // 675 frames are 11.25 s: eleven loops done and a quarter of the twelfth, which leads from 1
    // back to 0, hence 0.75.
    t.Frames(60 * 11 + 15);  // loop 12 runs back
    EXPECT_TRUE(yoyo.IsPlaying());
    EXPECT_NEAR(tr->position().x, 0.75f, 1e-3f);
    yoyo.Kill(true);  // completing an endless tween ends its current loop
    // The current loop is a backward one, so its end is 0; killed during an odd loop, the mover
    // would end at 1.
    EXPECT_EQ(tr->position().x, 0.0f);
    EXPECT_FALSE(yoyo.IsActive());
}

}  // namespace
}  // namespace dm
