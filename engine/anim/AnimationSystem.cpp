/*
 * Keeps the lists of woken skeletons and animators and moves them on once per OnAdvance call.
 * Components join from Awake and leave from OnDestroy or their destructor, with their system_
 * pointer marking membership. OnAdvance walks the skeletons first, then the animators, and only
 * then closes the holes left by removals.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

#include <memory>

namespace dm {

AnimationSystem& AnimationSystem::Ensure() {
    Engine& engine = Engine::Get();
    if (auto* s = engine.GetSystem<AnimationSystem>()) return *s;
    return *static_cast<AnimationSystem*>(engine.AddSystem(std::make_unique<AnimationSystem>()));
}

// A set system_ means the item is listed already, so a second Add does nothing.
template <typename List, typename T>
void AnimationSystem::Join(List& list, T* item) {
    if (item->system_) return;
    item->system_ = this;
    list.Add(item);
}

// Clears system_ first, so the destructor's check after OnDestroy finds null and does not remove
// twice.
template <typename List, typename T>
void AnimationSystem::Leave(List& list, T* item) {
    if (item->system_ != this) return;
    item->system_ = nullptr;
    list.Remove(item);
}

void AnimationSystem::Add(SkeletonAnimation* s) { Join(skeletons_, s); }
void AnimationSystem::Remove(SkeletonAnimation* s) { Leave(skeletons_, s); }
void AnimationSystem::Add(Animator* a) { Join(animators_, a); }
void AnimationSystem::Remove(Animator* a) { Leave(animators_, a); }

void AnimationSystem::OnAdvance() {
    const float dt = Time::deltaTime();
    // Skeletons woken during this walk join it at the next frame (they have not started anyway).
    skeletons_.ForEach([dt](SkeletonAnimation* s) {
        // An item joins in Awake but holds still until its Start has run.
        if (s->startRan_ && s->isActiveAndEnabled()) s->Advance(dt);
    });
    animators_.ForEach([dt](Animator* a) {
        if (a->startRan_ && a->isActiveAndEnabled()) a->Advance(dt);
    });
    // Compacted after both walks, since a skeleton's handler may also destroy animators.
    skeletons_.Compact();
    animators_.Compact();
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
