/*
 * Keeps the enabled flag apart from the record of whether OnEnable was delivered, so that notices
 * come in pairs. Routines and named calls are handed to the current engine with this behaviour as
 * their owner, which needs an engine to be running.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace dm {

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject()->activeInHierarchy() && !IsDestroyed(); }

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    GameObject* go = gameObject();
    // Before Awake, or under an inactive object, only the flag changes and no notice is sent from
    // here.
    if (!go || !go->activeInHierarchy() || !awoken()) return;
    if (on && !enabledCalled_) {
        // Set before the callback, so an OnEnable that disables its own behaviour still gets the
        // matching OnDisable.
        enabledCalled_ = true;
        Engine::Get().OnBehaviourEnabled(this);
        Guarded(this, "OnEnable", [this] { OnEnable(); });
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        Guarded(this, "OnDisable", [this] { OnDisable(); });
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!routine.valid()) return {};
    // The enabled flag is not tested: a disabled behaviour on an active object can still start
    // routines.
    if (IsDestroyed() || !gameObject()->activeInHierarchy()) {
        Log::Errorf("Routine couldn't be started because the game object '{}' is inactive", gameObject()->name());
        return {};
    }
    return Engine::Get().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { Engine::Get().routines().Stop(handle); }
void Behaviour::StopAllRoutines() { Engine::Get().routines().StopAll(this); }

void Behaviour::Invoke(const std::string& method, float delay) { Engine::Get().AddInvoke(this, method, delay, -1.0f); }
void Behaviour::InvokeRepeating(const std::string& method, float delay, float rate) {
    // A negative rate marks a single call, so -2 becomes 0 here, which repeats every frame.
    Engine::Get().AddInvoke(this, method, delay, rate < 0.0f ? 0.0f : rate);
}
void Behaviour::CancelInvoke(const std::string& method) { Engine::Get().CancelInvoke(this, &method); }
void Behaviour::CancelInvoke() { Engine::Get().CancelInvoke(this, nullptr); }
bool Behaviour::IsInvoking(const std::string& method) const { return Engine::Get().IsInvoking(this, &method); }
bool Behaviour::IsInvoking() const { return Engine::Get().IsInvoking(this, nullptr); }

}  // namespace dm
