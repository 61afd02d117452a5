#include "game/islandmap/LevelNodeBounce.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/TweenScale.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"

namespace dm {

void LevelNodeBounce::Describe(Reflect<LevelNodeBounce>& r) {
    r.Field("bounceTarget", &LevelNodeBounce::bounceTarget);
    r.Field("burst", &LevelNodeBounce::burst);
    r.Field("pressSounds", &LevelNodeBounce::pressSounds);
}

namespace {

// A bounce stopped before its end (its host was switched off, say) still
// leaves the node at rest and ready to bounce again.
struct BounceGuard {
    Ref<LevelNodeBounce> node;
    bool finished = false;
    ~BounceGuard() {
        if (finished) return;
        if (LevelNodeBounce* n = node.Get()) n->EndBounce();
    }
};

}  // namespace

Routine LevelNodeBounce::Bounce() {
    // The routine may run on another component (the island): the node can
    // go while it waits.
    const Ref<LevelNodeBounce> self(this);
    if (!canBounce_) co_return;
    canBounce_ = false;
    BounceGuard guard{self};
    if (ParticleSystem* particles = burst.Get()) particles->Play();
    for (const Step& step : kSteps) {
        if (GameObject* target = self->bounceTarget.Get())
            TweenScale::Begin(target, step.seconds, {step.x, step.y, 0.0f});
        co_await WaitForSeconds(step.seconds);
        if (!self) co_return;
    }
    guard.finished = true;
    canBounce_ = true;
}

void LevelNodeBounce::EndBounce() {
    if (GameObject* target = bounceTarget.Get()) {
        if (TweenScale* tween = target->GetComponent<TweenScale>()) tween->SetEnabled(false);
        target->transform()->SetLocalScale(kRestScale);
    }
    canBounce_ = true;
}

void LevelNodeBounce::HandlePress(bool pressed) {
    if (!pressed || !canBounce_) return;
    StartRoutine(Bounce());
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayRandomSound(pressSounds, false);
}

}  // namespace dm
