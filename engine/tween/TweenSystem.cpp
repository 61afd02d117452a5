/*
 * Holds the owning list of tweens and moves them on in the engine's steps. A step walks the list
 * through Run, which advances the playing tweens of one update type, and then Compact drops those
 * no longer active. Callbacks may add or kill tweens during a walk, so a walk raises depth_ and
 * works to a count taken beforehand: new tweens land past the count, and removal waits until the
 * outermost walk is over.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace dm {

TweenSystem& TweenSystem::Ensure() {
    Engine& engine = Engine::Get();
    if (auto* s = engine.GetSystem<TweenSystem>()) return *s;
    return *static_cast<TweenSystem*>(engine.AddSystem(std::make_unique<TweenSystem>()));
}

TweenHandle TweenSystem::Add(std::unique_ptr<Tween> tween) {
    tweens_.push_back(std::shared_ptr<Tween>(std::move(tween)));
    return TweenHandle(tweens_.back());
}

void TweenSystem::Run(UpdateType type, std::size_t count, float dt, float unscaledDt) {
    ++depth_;
    // Tweens made by callbacks during the walk wait for the next step. Index
    // afresh each time: callbacks may add to the list.
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        // The pointer stays valid across callbacks: growing the list moves the shared pointers,
        // not the tween, and Compact erases nothing while depth_ is above zero.
        Tween* t = tweens_[i].get();
        if (t->updateType() != type || !t->IsPlaying()) continue;
        t->Advance(t->independent() ? unscaledDt : dt);
    }
    --depth_;
}

void TweenSystem::OnAdvance() {
    // Counted once for both passes, so a Late tween made by a Normal tween's callback waits for
    // the next step.
    const std::size_t count = tweens_.size();
    const float dt = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    Run(UpdateType::Normal, count, dt, unscaled);
    Run(UpdateType::Late, count, dt, unscaled);
    Compact();
}

void TweenSystem::OnFixedStep(float dt) {
    // Both clocks get the fixed step's time, so the independent flag makes no difference here.
    Run(UpdateType::Fixed, tweens_.size(), dt, dt);
    Compact();
}

void TweenSystem::ManualUpdate(float dt, float unscaledDt) {
    Run(UpdateType::Manual, tweens_.size(), dt, unscaledDt);
    Compact();
}

void TweenSystem::Compact() {
    // Erasing inside a walk would shift the indexes, so tweens could be skipped, and could destroy
    // a tween while its own callback runs.
    if (depth_ > 0) return;
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
}

int TweenSystem::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    ++depth_;
    const std::size_t count = tweens_.size();  // tweens made by the callbacks live on
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        const std::shared_ptr<Tween> t = tweens_[i];  // kept through its callbacks
        // An earlier callback in this walk may have ended this tween already; it is then not
        // counted again.
        if (!t->IsActive() || !t->Targets(target)) continue;
        t->Kill(complete);
        ++killed;
    }
    --depth_;
    Compact();
    return killed;
}

int TweenSystem::KillAll(bool complete) {
    int killed = 0;
    ++depth_;
    // Tweens made by the callbacks of this call live on.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        const std::shared_ptr<Tween> t = tweens_[i];
        if (!t->IsActive()) continue;
        t->Kill(complete);
        ++killed;
    }
    --depth_;
    Compact();
    return killed;
}

// A null target gives false, because Targets matches no null object.
bool TweenSystem::IsTweening(const Object* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [target](const std::shared_ptr<Tween>& t) { return t->IsActive() && t->Targets(target); });
}

int TweenSystem::PlayingCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<Tween>& t) { return t->IsPlaying(); }));
}

// Includes paused tweens, which PlayingCount leaves out.
int TweenSystem::ActiveCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<Tween>& t) { return t->IsActive(); }));
}

}  // namespace dm
