#pragma once
// AnimationSystem: the service that moves every skeleton and animator on
// once a frame, at the frame loop's advance step (after routines and named
// calls, before LateUpdate), by the game's scaled frame time.
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/SlotList.h"

namespace dm {

class AnimationSystem : public EngineSystem {
public:
    // The system of the running engine, added on first use.
    static AnimationSystem& Ensure();

    void OnAdvance() override;

    // Skeletons and animators that have woken and are not destroyed.
    int skeletonCount() const { return skeletons_.live(); }
    int animatorCount() const { return animators_.live(); }

private:
    friend class SkeletonAnimation;
    friend class Animator;
    void Add(SkeletonAnimation* s);
    void Remove(SkeletonAnimation* s);
    void Add(Animator* a);
    void Remove(Animator* a);
    template <typename List, typename T>
    void Join(List& list, T* item);
    template <typename List, typename T>
    void Leave(List& list, T* item);

    // Removal leaves a hole, filled in after the next advance, so that a
    // handler may destroy skeletons while the list is being walked.
    SlotList<SkeletonAnimation, &SkeletonAnimation::slot_> skeletons_;
    SlotList<Animator, &Animator::slot_> animators_;
};

// Registers the skeleton data asset type (`<path>.skeleton.json`) and the
// SkeletonAnimation and Animator components. Idempotent.
void RegisterAnimationTypes();

}  // namespace dm
