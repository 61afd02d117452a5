/*
 * Start launches a routine that waits, then sets `rotating`, the flag Update checks before turning
 * the object.
 */
#include "game/display/Rotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace dm {

void Rotator::Describe(Reflect<Rotator>&) {}

void Rotator::Start() { StartRoutine(BeginRotation()); }

Routine Rotator::BeginRotation() {
    co_await WaitForSeconds(1.0f);
    rotating = true;
}

void Rotator::Update() {
    // Scaling by the frame's time keeps the speed independent of frame rate: a 0.05 s frame turns
    // 1 degree.
    if (rotating) transform()->Rotate({0.0f, 0.0f, 20.0f * Time::deltaTime()}, false);
}

}  // namespace dm
