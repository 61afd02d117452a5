/*
 * Keeps a state name and its running time: Awake joins the animation system, which calls Advance
 * once Start has run.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Reflect.h"

namespace dm {

void Animator::Describe(Reflect<Animator>& r) {
    r.Field("speed", &Animator::speed_);
    r.Method("Play", &Animator::Play);
}

Animator::~Animator() {
    if (system_) system_->Remove(this);
}

void Animator::Awake() { AnimationSystem::Ensure().Add(this); }
void Animator::Start() { startRan_ = true; }

void Animator::OnDestroy() {
    if (system_) system_->Remove(this);
}

void Animator::Play(const std::string& stateName) {
    state_ = stateName;
    stateTime_ = 0.0f;
}

// At speed 2 a frame of 0.5 s adds 1 s.
void Animator::Advance(float deltaTime) { stateTime_ += deltaTime * speed_; }

}  // namespace dm
