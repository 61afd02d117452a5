// The ease curves: exact ends, known midpoints, overshoot where it belongs.
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dm {
namespace {

// Checks Evaluate, which turns a curve and a progress into an eased value, with no engine set up.
// The first test walks this table for the two ends, the next compares fixed samples, the third
// ties the in, out and in-out forms of each family to one another, and the last bounds the output.
// A curve added to Ease needs an entry here, or its ends go unchecked.
constexpr Ease kAll[] = {
    Ease::Unset,     Ease::Linear,     Ease::InSine,      Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,
    Ease::OutQuad,   Ease::InOutQuad,  Ease::InCubic,     Ease::OutCubic,   Ease::InOutCubic, Ease::InQuart,
    Ease::OutQuart,  Ease::InOutQuart, Ease::InExpo,      Ease::OutExpo,    Ease::InOutExpo,  Ease::InBack,
    Ease::OutBack,   Ease::InOutBack,  Ease::InElastic,   Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,
    Ease::OutBounce, Ease::InOutBounce,
};

// The comparisons are exact, so a formula that only comes close to its ends fails. The InExpo
// sample below, 0.03125 at 0.5, fits 2^(10t - 10), which would give about 0.001 at 0 instead of 0.
TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        // Progress outside [0, 1] is clamped, NaN reads as the start.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 2.0f), 1.0f);
        EXPECT_EQ(Evaluate(e, std::nanf("")), 0.0f);
    }
}

TEST(TweenEase, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // An in-out curve runs the in form at double speed and half height, then mirrors it: InOutQuad
    // at 0.25 is InQuad(0.5) / 2 = 0.125, and at 0.75 it is 1 - 0.125 = 0.875.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::Unset, 0.5f, 0.75f},  // the default is OutQuad
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) / 2.0f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(TweenEase, InOutCurvesAreSymmetricAndOutIsInMirrored) {
    const Ease pairs[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},       {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},       {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}, {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const auto& p : pairs)
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            SCOPED_TRACE(static_cast<int>(p[0]));
            // Out is in turned by half a turn: OutQuad(0.25) = 1 - InQuad(0.75) = 1 - 0.5625 =
            // 0.4375.
            EXPECT_NEAR(Evaluate(p[1], t), 1.0f - Evaluate(p[0], 1.0f - t), 1e-5f);
            // The same turn leaves an in-out curve unchanged: InOutQuad gives 0.125 at 0.25 and
            // 0.875 at 0.75, which add up to 1.
            EXPECT_NEAR(Evaluate(p[2], t), 1.0f - Evaluate(p[2], 1.0f - t), 1e-5f);
        }
}

TEST(TweenEase, OnlyBackAndElasticLeaveTheRange) {
    float outBackPeak = 0.0f;
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        // Sampling in steps of 0.01 can miss the very top by a little, which the tolerance of the
        // peak check absorbs.
        outBackPeak = std::max(outBackPeak, Evaluate(Ease::OutBack, t));
        for (Ease e : {Ease::Linear, Ease::InOutSine, Ease::OutQuart, Ease::InOutExpo, Ease::OutBounce}) {
            EXPECT_GE(Evaluate(e, t), 0.0f);
            EXPECT_LE(Evaluate(e, t), 1.0f);
        }
    }
    EXPECT_NEAR(outBackPeak, 1.1f, 0.01f);  // the classic 10 % overshoot
    // A value outside the enum falls back to the same curve as Unset, so both sides are 0.75 here.
    EXPECT_EQ(Evaluate(static_cast<Ease>(999), 0.5f), Evaluate(Ease::OutQuad, 0.5f));
}

}  // namespace
}  // namespace dm
