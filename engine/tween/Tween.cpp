#include "engine/tween/Tween.h"

#include "engine/core/Guard.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace dm {

namespace {
// The engine's slack for comparing times: frame times add up in floats.
constexpr double kTimeSlack = 1e-6;
// Loop counts are held below this: a tiny duration over a long run gives a
// count no integer holds (and that no tween ever reaches).
constexpr double kMaxLoopCount = 1e15;

long long LoopsIn(double elapsed, double duration) {
    return static_cast<long long>(std::min(std::floor(elapsed / duration), kMaxLoopCount));
}
int LoopIndex(long long loop) { return static_cast<int>(std::min<long long>(loop, std::numeric_limits<int>::max())); }

void Call(const std::function<void()>& f) {
    if (!f) return;
    std::function<void()> copy = f;  // the callback may replace itself
    // One that throws is logged; the tween and the others run on.
    Guarded(nullptr, "a tween's callback", copy);
}
}  // namespace

Tween::Tween(std::unique_ptr<TweenDriver> driver, float duration) : driver_(std::move(driver)), duration_(duration) {}

Tween::~Tween() = default;

void Tween::SetDelay(float seconds) {
    if (!begun_) delay_ = std::max(seconds, 0.0f);
}

void Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
}

void Tween::SetUpdate(UpdateType type, bool independent) {
    updateType_ = type;
    independent_ = independent;
}

void Tween::BeginIfNeeded() {
    if (begun_) return;
    begun_ = true;
    driver_->Begin(relative_);
}

void Tween::SampleLoopEnd(long long loop) {
    switch (loopType_) {
        case LoopType::Restart: driver_->Apply(1.0f, 0, false); break;
        case LoopType::Yoyo:
            if (loop % 2 == 1)
                driver_->Apply(0.0f, 0, true);
            else
                driver_->Apply(1.0f, 0, false);
            break;
        case LoopType::Incremental: driver_->Apply(1.0f, LoopIndex(loop), false); break;
    }
}

void Tween::Sample(double elapsed) {
    const double d = duration_;
    const long long loop = LoopsIn(elapsed, d);
    const float local = static_cast<float>(std::clamp((elapsed - static_cast<double>(loop) * d) / d, 0.0, 1.0));
    switch (loopType_) {
        case LoopType::Restart: driver_->Apply(Evaluate(ease_, local), 0, false); break;
        case LoopType::Yoyo:
            // Back along the same curve: the forward pass with time running backward.
            if (loop % 2 == 1)
                driver_->Apply(Evaluate(ease_, 1.0f - local), 0, true);
            else
                driver_->Apply(Evaluate(ease_, local), 0, false);
            break;
        case LoopType::Incremental: driver_->Apply(Evaluate(ease_, local), LoopIndex(loop), false); break;
    }
}

void Tween::Complete() {
    state_ = State::Completed;
    Call(onComplete_);
    Call(onKill_);
}

void Tween::Advance(float dt) {
    if (state_ != State::Running || paused_) return;
    // A tween outlives no target: it ends without a word or a callback.
    if (!driver_->Alive()) {
        state_ = State::Killed;
        return;
    }
    double step = std::max(static_cast<double>(dt), 0.0);
    if (!begun_) {
        delayElapsed_ += step;
        if (delayElapsed_ + kTimeSlack < delay_) return;
        step = std::max(delayElapsed_ - static_cast<double>(delay_), 0.0);
        BeginIfNeeded();
    }
    elapsed_ += step;
    // A tween without length, or one whose loops are done, is at its end. One
    // without length and without end would never get anywhere: it ends too.
    const bool done = duration_ <= 0.0f ||
                      (loops_ > 0 && elapsed_ + kTimeSlack >= static_cast<double>(duration_) * loops_);
    if (done)
        SampleLoopEnd(loops_ > 0 ? loops_ - 1 : 0);
    else
        Sample(elapsed_);
    Call(onUpdate_);
    if (done && state_ == State::Running) Complete();
}

void Tween::Kill(bool complete) {
    if (state_ != State::Running) return;
    if (!driver_->Alive()) {
        state_ = State::Killed;  // as in Advance: quietly
        return;
    }
    if (complete) {
        BeginIfNeeded();
        long long loop = loops_ > 0 ? loops_ - 1 : 0;
        if (loops_ < 0 && duration_ > 0.0f)
            loop = LoopsIn(elapsed_ + kTimeSlack, static_cast<double>(duration_));
        SampleLoopEnd(loop);
        Complete();
        return;
    }
    state_ = State::Killed;
    Call(onKill_);
}

}  // namespace dm
