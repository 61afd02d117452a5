#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <memory>

namespace dm {

AnimationSystem& AnimationSystem::Ensure() {
    Engine& engine = Engine::Get();
    if (auto* s = engine.GetSystem<AnimationSystem>()) return *s;
    return *static_cast<AnimationSystem*>(engine.AddSystem(std::make_unique<AnimationSystem>()));
}

void AnimationSystem::Add(SkeletonAnimation* s) {
    if (s->system_) return;
    s->system_ = this;
    s->slot_ = static_cast<int>(skeletons_.size());
    skeletons_.push_back(s);
    ++live_;
}

void AnimationSystem::Remove(SkeletonAnimation* s) {
    if (s->system_ != this) return;
    skeletons_[static_cast<std::size_t>(s->slot_)] = nullptr;
    s->system_ = nullptr;
    s->slot_ = -1;
    --live_;
    holes_ = true;
}

void AnimationSystem::Add(Animator* a) {
    if (a->system_) return;
    a->system_ = this;
    a->slot_ = static_cast<int>(animators_.size());
    animators_.push_back(a);
    ++liveAnimators_;
}

void AnimationSystem::Remove(Animator* a) {
    if (a->system_ != this) return;
    animators_[static_cast<std::size_t>(a->slot_)] = nullptr;
    a->system_ = nullptr;
    a->slot_ = -1;
    --liveAnimators_;
    holes_ = true;
}

void AnimationSystem::OnAdvance() {
    const float dt = Time::deltaTime();
    // Skeletons woken during this walk join it at the next frame (they have not started anyway).
    const std::size_t n = skeletons_.size();
    for (std::size_t i = 0; i < n; ++i) {
        SkeletonAnimation* s = skeletons_[i];
        if (s && s->startRan_ && s->isActiveAndEnabled()) s->Advance(dt);
    }
    const std::size_t m = animators_.size();
    for (std::size_t i = 0; i < m; ++i) {
        Animator* a = animators_[i];
        if (a && a->startRan_ && a->isActiveAndEnabled()) a->Advance(dt);
    }
    if (!holes_) return;
    std::erase(skeletons_, nullptr);
    for (std::size_t i = 0; i < skeletons_.size(); ++i) skeletons_[i]->slot_ = static_cast<int>(i);
    std::erase(animators_, nullptr);
    for (std::size_t i = 0; i < animators_.size(); ++i) animators_[i]->slot_ = static_cast<int>(i);
    holes_ = false;
}

void RegisterAnimationTypes() {
    // The engine's own types first, so that untyped loads keep their order.
    Resources::RegisterBuiltinTypes();
    Resources::RegisterType(typeid(SkeletonData), {".skeleton.json"},
                            [](const std::string& file) -> std::shared_ptr<Asset> { return SkeletonData::FromFile(file); });
    TypeRegistry::RegisterComponent<SkeletonAnimation>("SkeletonAnimation");
    TypeRegistry::RegisterComponent<Animator>("Animator");
}

}  // namespace dm
