#pragma once
// AnimationSystem: the service that moves every skeleton and animator on
// once a frame, at the frame loop's advance step (after routines and named
// calls, before LateUpdate), by the game's scaled frame time.
#include "engine/core/EngineSystem.h"

#include <vector>

namespace dm {

class Animator;
class SkeletonAnimation;

class AnimationSystem : public EngineSystem {
public:
    // The system of the running engine, added on first use.
    static AnimationSystem& Ensure();

    void OnAdvance() override;

    // Skeletons and animators that have woken and are not destroyed.
    int skeletonCount() const { return live_; }
    int animatorCount() const { return liveAnimators_; }

private:
    friend class SkeletonAnimation;
    friend class Animator;
    void Add(SkeletonAnimation* s);
    void Remove(SkeletonAnimation* s);
    void Add(Animator* a);
    void Remove(Animator* a);

    // Removal leaves a hole, filled in after the next advance, so that a
    // handler may destroy skeletons while the list is being walked.
    std::vector<SkeletonAnimation*> skeletons_;
    std::vector<Animator*> animators_;
    int live_ = 0;
    int liveAnimators_ = 0;
    bool holes_ = false;
};

// Registers the skeleton data asset type (`<path>.skeleton.json`) and the
// SkeletonAnimation and Animator components. Idempotent.
void RegisterAnimationTypes();

}  // namespace dm
