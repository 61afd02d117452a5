#include "engine/ui/UITweener.h"

#include "engine/core/Guard.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace dm {

namespace {
constexpr float kEndSlack = 1e-5f;
}  // namespace

void UITweener::Describe(Reflect<UITweener>& r) {
    r.Field("method", &UITweener::method);
    r.Field("style", &UITweener::style);
    r.Field("duration", &UITweener::duration);
    r.Field("delay", &UITweener::delay);
    r.Field("ignoreTimeScale", &UITweener::ignoreTimeScale);
    r.Field("tweenGroup", &UITweener::tweenGroup);
    r.Method("PlayForward", &UITweener::PlayForward);
    r.Method("PlayReverse", &UITweener::PlayReverse);
    r.Method("ResetToBeginning", &UITweener::ResetToBeginning);
}

float UITweener::Ease(Method m, float t) {
    // The widget methods are a subset of the tweening library's curves.
    switch (m) {
        case Method::Linear: return Evaluate(dm::Ease::Linear, t);
        case Method::EaseIn: return Evaluate(dm::Ease::InSine, t);
        case Method::EaseOut: return Evaluate(dm::Ease::OutSine, t);
        case Method::EaseInOut: return Evaluate(dm::Ease::InOutSine, t);
        case Method::BounceIn: return Evaluate(dm::Ease::InBounce, t);
        case Method::BounceOut: return Evaluate(dm::Ease::OutBounce, t);
    }
    return Evaluate(dm::Ease::Linear, t);
}

float UITweener::amountPerDelta() const {
    const float magnitude = duration > 0.0f ? 1.0f / duration : 1000.0f;
    return amountPerDelta_ < 0.0f ? -magnitude : magnitude;
}

UITweener::~UITweener() {
    if (UISystem* s = UISystem::Get()) s->RemoveTweener(this);
}

void UITweener::OnEnable() { UISystem::Ensure().AddTweener(this); }
void UITweener::OnDisable() {
    if (UISystem* s = UISystem::Get()) s->RemoveTweener(this);
}

void UITweener::Play(bool forward) {
    amountPerDelta_ = forward ? 1.0f : -1.0f;
    SetEnabled(true);
}

void UITweener::ResetToBeginning() {
    started_ = false;
    factor_ = amountPerDelta_ < 0.0f ? 1.0f : 0.0f;
    Sample(factor_, false);
}

void UITweener::Sample(float factor, bool finished) {
    OnUpdate(Ease(method, std::clamp(factor, 0.0f, 1.0f)), finished);
}

void UITweener::Restart(float newDuration) {
    started_ = false;
    duration = newDuration;
    factor_ = 0.0f;
    amountPerDelta_ = 1.0f;
    style = Style::Once;
    onFinished.Clear();
    SetEnabled(true);
}

void UITweener::JumpIfInstant() {
    if (duration > 0.0f) return;
    factor_ = 1.0f;
    Sample(1.0f, true);
    SetEnabled(false);
}

void UITweener::Advance(float deltaTime, float unscaledDeltaTime) {
    float dt = ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    if (!started_) {
        started_ = true;
        delayLeft_ = delay;
    }
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) return;
        dt = -delayLeft_;  // only the time past the delay moves the tween
        delayLeft_ = 0.0f;
    }
    const float step = amountPerDelta();
    if (duration > 0.0f) factor_ += step * dt;
    else factor_ = step > 0.0f ? 1.0f : 0.0f;  // no duration: straight to the end

    switch (style) {
        case Style::Loop:
            if (factor_ > 1.0f || factor_ < 0.0f) factor_ -= std::floor(factor_);
            break;
        case Style::PingPong:
            // Bounce off either end: fold the run onto a period of two and
            // turn the direction round on its falling half.
            if (factor_ > 1.0f || factor_ < 0.0f) {
                const float p = factor_ - 2.0f * std::floor(factor_ * 0.5f);
                const bool rising = p <= 1.0f;
                factor_ = rising ? p : 2.0f - p;
                amountPerDelta_ = (rising == (step > 0.0f)) ? 1.0f : -1.0f;
            }
            break;
        case Style::Once:
            // Frame times summed in floats fall a hair short of a whole
            // duration: that hair counts as the end, so a run of n frames ends on frame n.
            if ((step > 0.0f && factor_ >= 1.0f - kEndSlack) || (step < 0.0f && factor_ <= kEndSlack)) {
                factor_ = std::clamp(factor_, 0.0f, 1.0f);
                Sample(factor_, true);
                SetEnabled(false);
                Guarded(this, "onFinished", [this] { onFinished.Invoke(this); });
                return;
            }
            break;
    }
    Sample(factor_, false);
}

}  // namespace dm
