#pragma once
// TweenSystem: owns every running tween of the engine and moves them on. At
// the frame's advance step (after routines and named calls, before
// LateUpdate) it advances the Normal tweens, then the Late ones, by the
// frame's scaled time (unscaled for tweens independent of the time scale);
// Fixed tweens advance in every fixed step by the fixed step's time; Manual
// ones only through ManualUpdate. Tweens advance in the order they were made,
// so when several drive one property the newest writes last.
#include "engine/core/EngineSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

#include <memory>
#include <vector>

namespace dm {

class Object;

class TweenSystem : public EngineSystem {
public:
    // The system of the running engine, added on first use.
    static TweenSystem& Ensure();

    void OnAdvance() override;
    void OnFixedStep(float dt) override;
    void ManualUpdate(float dt, float unscaledDt);

    // Takes a new tween; it first advances at the next advance (or fixed) step.
    TweenHandle Add(std::unique_ptr<Tween> tween);

    // Kills the tweens of `target` (a transform or another object, or the game
    // object that carries it). Returns how many.
    int Kill(const Object* target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object* target) const;
    // Tweens that are active and not paused.
    int PlayingCount() const;
    // Tweens that are active.
    int ActiveCount() const;

private:
    void Run(UpdateType type, std::size_t count, float dt, float unscaledDt);
    void Compact();

    std::vector<std::shared_ptr<Tween>> tweens_;
    int depth_ = 0;  // > 0 while the list is being walked
};

}  // namespace dm
