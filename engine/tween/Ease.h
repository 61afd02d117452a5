#pragma once
// Easing curves of the tweening library. Scene data stores an ease as its
// integer value, so the order of the values below is fixed: add new curves
// at the end only.
namespace dm {

enum class Ease : int {
    Unset = 0,  // the library's default curve (OutQuad)
    Linear = 1,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The curve's value at progress t, clamped to [0, 1]. Every curve gives exactly
// 0 at t = 0 and exactly 1 at t = 1; back and elastic overshoot in between.
// A value outside the enumeration reads as the default curve.
float Evaluate(Ease ease, float t);

}  // namespace dm
