#pragma once
// One running tween: timing (delay, duration, loops, ease, when it advances)
// over a driver that writes the property. Made by `Tweens`, owned by the
// `TweenSystem`, reached through `TweenHandle`.
#include "engine/tween/Ease.h"
#include "engine/tween/TweenDriver.h"

#include <functional>
#include <memory>
#include <utility>

namespace dm {

class Object;

// Stored in scene data as integers: the orders are fixed.
enum class LoopType : int { Restart = 0, Yoyo = 1, Incremental = 2 };
enum class UpdateType : int {
    Normal = 0,  // at the frame's advance step
    Late = 1,    // at the advance step too, after every Normal tween
    Fixed = 2,   // in each fixed step, by the fixed step's time
    Manual = 3,  // only through Tweens::ManualUpdate
};

class Tween {
public:
    Tween(std::unique_ptr<TweenDriver> driver, float duration);
    ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings. The delay counts before the first loop only, and only until the tween has begun.
    void SetEase(Ease ease) { ease_ = ease; }
    void SetDelay(float seconds);
    // `loops` passes (-1 or less: without end; 0 counts as 1).
    void SetLoops(int loops, LoopType type);
    void SetUpdate(UpdateType type, bool independent);
    // Read when the tween begins.
    void SetRelative(bool relative) { relative_ = relative; }
    void SetOnComplete(std::function<void()> f) { onComplete_ = std::move(f); }
    void SetOnUpdate(std::function<void()> f) { onUpdate_ = std::move(f); }
    void SetOnKill(std::function<void()> f) { onKill_ = std::move(f); }

    // Active: neither finished nor killed, and its target (if any) is alive.
    // Playing: active and not paused (a delay counts as playing).
    bool IsActive() const { return state_ == State::Running && driver_->Alive(); }
    bool IsPlaying() const { return IsActive() && !paused_; }
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    // Ends the tween where it is, or first at its end (the end of the current
    // loop when it loops without end) with its complete callback. The kill
    // callback runs either way.
    void Kill(bool complete);

    // Moves the tween on by `dt` seconds.
    void Advance(float dt);

    Ease ease() const { return ease_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    UpdateType updateType() const { return updateType_; }
    bool independent() const { return independent_; }
    bool relative() const { return relative_; }
    bool Targets(const Object* o) const { return driver_->Targets(o); }

private:
    enum class State { Running, Completed, Killed };

    void BeginIfNeeded();
    // Writes the value at `elapsed` seconds after the start.
    void Sample(double elapsed);
    // Writes the end of loop `loop` (0-based).
    void SampleLoopEnd(long long loop);
    void Complete();

    std::unique_ptr<TweenDriver> driver_;
    float duration_;
    float delay_ = 0.0f;
    Ease ease_ = Ease::Unset;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    UpdateType updateType_ = UpdateType::Normal;
    bool independent_ = false;
    bool relative_ = false;
    bool paused_ = false;
    bool begun_ = false;
    State state_ = State::Running;
    double delayElapsed_ = 0.0;
    double elapsed_ = 0.0;
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
    std::function<void()> onKill_;
};

}  // namespace dm
