// Path moves (straight and curved, look-ahead turning) and position shakes.
#include "engine/core/Random.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestUtil.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace dm {
namespace {

using test::MakeAt;
using test::VecNear;

TEST(TweenPath, LinearPathRunsThroughItsPointsAtConstantSpeed) {
    test::TestEngine t;
    Transform* tr = MakeAt("Walker", {0.0f, 0.0f, 0.0f});
    // 3 along x, then 4 along y: 7 units in 1 s.
    TweenHandle h = Tweens::Path(tr, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, 1.0f).SetEase(Ease::Linear);
    t.Frames(15);
    EXPECT_TRUE(VecNear(tr->position(), {1.75f, 0.0f, 0.0f}, 1e-3f));
    t.Frames(15);
    EXPECT_TRUE(VecNear(tr->position(), {3.0f, 0.5f, 0.0f}, 1e-3f));
    t.Frames(30);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(tr->position(), glm::vec3(3, 4, 0));
}

TEST(TweenPath, StartsFromWhereTheObjectIsAndYoyosBackAlongTheSamePath) {
    test::TestEngine t;
    Transform* parent = MakeAt("Island", {100.0f, 0.0f, 0.0f});
    Transform* tr = MakeAt("Walker", {-1.0f, 0.0f, 0.0f}, parent);
    const std::vector<glm::vec3> points = {{0, 0, 0}, {2, 2, 0}, {4, 0, 0}};
    Tweens::LocalPath(tr, points, 1.0f, PathType::CatmullRom).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    std::vector<glm::vec3> out;
    for (int i = 0; i < 60; ++i) {
        t.Frame();
        out.push_back(tr->localPosition());
    }
    EXPECT_TRUE(VecNear(out.back(), {4.0f, 0.0f, 0.0f}));
    for (int i = 1; i < 60; ++i) {
        t.Frame();
        // Frame 60 + i mirrors frame 60 - i.
        EXPECT_TRUE(VecNear(tr->localPosition(), out[static_cast<std::size_t>(59 - i)], 1e-3f)) << i;
    }
    t.Frame();
    EXPECT_TRUE(VecNear(tr->localPosition(), {-1.0f, 0.0f, 0.0f}));
}

TEST(TweenPath, CatmullRomCurvePassesEveryPointAndBendsBetweenThem) {
    const std::vector<glm::vec3> points = {{0, 0, 0}, {2, 2, 0}, {4, 0, 0}, {6, 2, 1}};
    const TweenPath curve(points, PathType::CatmullRom, 10);
    const TweenPath line(points, PathType::Linear, 10);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(VecNear(curve.At(curve.FractionAtPoint(i)), points[static_cast<std::size_t>(i)], 1e-5f)) << i;
        EXPECT_TRUE(VecNear(line.At(line.FractionAtPoint(i)), points[static_cast<std::size_t>(i)], 1e-5f)) << i;
    }
    EXPECT_GT(curve.length(), line.length());
    // Half way between the first two points the curve is off the straight line.
    const glm::vec3 mid = curve.At(curve.FractionAtPoint(1) * 0.5f);
    EXPECT_GT(glm::length(mid - glm::vec3(1, 1, 0)), 0.05f);
    // Its speed is even: equal fractions cover nearly equal arcs.
    float shortest = 1e9f, longest = 0.0f;
    for (int k = 0; k < 100; ++k) {
        const float u = static_cast<float>(k) / 100.0f;
        const float step = glm::length(curve.At(u + 0.01f) - curve.At(u));
        shortest = std::min(shortest, step);
        longest = std::max(longest, step);
    }
    EXPECT_LT(longest / shortest, 1.2f);
    // Repeated points add nothing; a path of one point stays on it.
    EXPECT_EQ(TweenPath({{1, 1, 1}, {1, 1, 1}}, PathType::CatmullRom, 10).At(0.5f), glm::vec3(1, 1, 1));
}

TEST(TweenPath, LookAheadTurnsTheObjectAlongItsWay) {
    struct Case {
        PathMode mode;
        glm::vec3 to;
        glm::vec3 (Transform::*axis)() const;  // the axis that points along the way
    };
    const Case cases[] = {
        {PathMode::Full3D, {3, 4, 5}, &Transform::forward},
        {PathMode::TopDown2D, {-3, 0, 4}, &Transform::forward},
        {PathMode::SideScroller2D, {-3, 4, 0}, &Transform::right},
        {PathMode::SideScroller2D, {0, -1, 0}, &Transform::right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        test::TestEngine t;
        Transform* tr = MakeAt("Walker", {0.0f, 0.0f, 0.0f});
        Tweens::Path(tr, {c.to}, 1.0f, PathType::Linear, c.mode, 10, 0.1f).SetLoops(2, LoopType::Yoyo);
        t.Frames(30);
        EXPECT_TRUE(VecNear((tr->*c.axis)(), glm::normalize(c.to), 1e-3f));
        t.Frames(60);  // on the way back it faces back
        EXPECT_TRUE(VecNear((tr->*c.axis)(), -glm::normalize(c.to), 1e-3f));
    }
    test::TestEngine t;
    Transform* tr = MakeAt("Walker", {0.0f, 0.0f, 0.0f});
    Tweens::Path(tr, {{1, 1, 0}}, 1.0f, PathType::Linear, PathMode::Ignore, 10, 0.5f);
    t.Frames(30);
    EXPECT_EQ(tr->localRotation(), glm::quat(1, 0, 0, 0));
}

TEST(TweenShake, StaysWithinItsStrengthAndReturnsToTheStart) {
    test::TestEngine t;
    Transform* cam = MakeAt("Camera", {4.0f, 0.0f, -10.0f});
    const glm::vec3 strength(0.5f, 0.5f, 0.0f);
    bool done = false;
    TweenHandle h = Tweens::ShakePosition(cam, 0.8f, strength, 16, 90.0f, true).OnComplete([&] { done = true; });
    glm::vec3 far(0.0f);
    float early = 0.0f, late = 0.0f;
    for (int i = 1; i < 48; ++i) {
        t.Frame();
        const glm::vec3 off = glm::abs(cam->localPosition() - glm::vec3(4.0f, 0.0f, -10.0f));
        far = glm::max(far, off);
        float& half = i < 24 ? early : late;
        half = std::max(half, glm::length(off));
    }
    EXPECT_TRUE(h.IsActive());
    EXPECT_GT(far.x + far.y, 0.2f);  // it does shake
    EXPECT_LE(far.x, strength.x + 1e-5f);
    EXPECT_LE(far.y, strength.y + 1e-5f);
    EXPECT_EQ(far.z, 0.0f);  // no strength on z: z stays
    EXPECT_LT(late, early);  // fading out
    t.Frame();
    EXPECT_TRUE(done);
    EXPECT_EQ(cam->localPosition(), glm::vec3(4.0f, 0.0f, -10.0f));
}

TEST(TweenShake, IsTheSameForTheSameSeed) {
    auto run = [](std::uint32_t seed) {
        test::TestEngine t;
        Random::InitState(seed);
        Transform* tr = MakeAt("Target", {0.0f, 0.0f, 0.0f});
        Tweens::ShakePosition(tr, 0.4f, glm::vec3(0.6f), 10, 90.0f, false);
        std::vector<glm::vec3> out;
        for (int i = 0; i < 24; ++i) {
            t.Frame();
            out.push_back(tr->localPosition());
        }
        return out;
    };
    const auto a = run(7);
    EXPECT_EQ(a, run(7));
    EXPECT_NE(a, run(8));
    EXPECT_EQ(a.back(), glm::vec3(0.0f));  // without fade-out it still comes to rest
}

}  // namespace
}  // namespace dm

namespace dm {
namespace {

// Arguments worked out of wild data (a huge duration and vibrato, a path to
// the edge of the float range, a tiny duration looped for ever) keep every
// conversion to an integer defined: the tweens run and end.
TEST(TweenLimits, WildArgumentsNeverOverflowAnInteger) {
    test::TestEngine t;
    Transform* shaken = test::MakeAt("Shaken", {1, 2, 0});
    Tweens::ShakePosition(shaken, 3e38f, {1, 1, 0}, 2000000000);
    Transform* far = test::MakeAt("Far", {0, 0, 0});
    Tweens::Path(far, {{-3e38f, 0, 0}, {3e38f, 3e38f, 0}, {0, -3e38f, 0}}, 1.0f, PathType::CatmullRom);
    Transform* spun = test::MakeAt("Spun", {0, 0, 0});
    Tweens::MoveX(spun, 1.0f, 1e-30f).SetLoops(-1, LoopType::Incremental);
    Transform* bounced = test::MakeAt("Bounced", {0, 0, 0});
    Tweens::MoveX(bounced, 1.0f, 1e-30f).SetLoops(-1, LoopType::Yoyo);
    t.Seconds(1.5);
    for (Transform* tr : {shaken, spun, bounced}) EXPECT_FALSE(std::isnan(tr->position().x)) << tr->name();
    Tweens::KillAll(true);
    t.Frame();
}

}  // namespace
}  // namespace dm
