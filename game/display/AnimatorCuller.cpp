/*
 * Turns the object's Animator off at start, then on and off as visibility notices arrive. Without
 * an Animator each step does nothing.
 */
#include "game/display/AnimatorCuller.h"

#include "engine/anim/Animator.h"

namespace dm {

void AnimatorCuller::Describe(Reflect<AnimatorCuller>&) {}

void AnimatorCuller::Start() {
    animator_ = GetComponent<Animator>();
    if (Animator* a = animator_.Get()) a->SetEnabled(false);
}

void AnimatorCuller::OnBecameVisible() {
    if (Animator* a = animator_.Get()) a->SetEnabled(true);
}

void AnimatorCuller::OnBecameInvisible() {
    if (Animator* a = animator_.Get()) a->SetEnabled(false);
}

}  // namespace dm
