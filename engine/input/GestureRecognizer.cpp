/*
 * Exposes the four gesture thresholds to reflection under their field names, and connects the
 * component to GestureSystem, which does the tracking and sending; the static accessors only
 * forward to it.
 */
#include "engine/input/GestureRecognizer.h"

#include "engine/core/Reflect.h"
#include "engine/input/GestureSystem.h"

namespace dm {

void GestureRecognizer::Describe(Reflect<GestureRecognizer>& r) {
    r.Field("moveTolerance", &GestureRecognizer::moveTolerance);
    r.Field("tapMaxDuration", &GestureRecognizer::tapMaxDuration);
    r.Field("swipeMinDistance", &GestureRecognizer::swipeMinDistance);
    r.Field("swipeMinVelocity", &GestureRecognizer::swipeMinVelocity);
}

void GestureRecognizer::RegisterType() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry::RegisterComponent<GestureRecognizer>("GestureRecognizer");
}

Finger GestureRecognizer::GetFinger(int index) { return GestureSystem::Ensure().finger(index); }

const GestureEvent& GestureRecognizer::CurrentEvent() { return GestureSystem::Ensure().currentEvent(); }

// Ensure creates the system if none exists yet, and AddRecognizer ignores one it already holds.
void GestureRecognizer::Awake() { GestureSystem::Ensure().AddRecognizer(this); }

}  // namespace dm
