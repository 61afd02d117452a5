/*
 * Drifts an object along its right axis and wraps it round by local x, with a new random speed for
 * each crossing. Start must run first, since Update works through the transform stored there.
 */
#include "game/display/DriftMover.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace dm {

void DriftMover::Describe(Reflect<DriftMover>& r) {
    r.Field("wrapWidth", &DriftMover::wrapWidth);
    r.Field("minSpeed", &DriftMover::minSpeed);
    r.Field("maxSpeed", &DriftMover::maxSpeed);
}

void DriftMover::Start() {
    speed = Random::Range(minSpeed, maxSpeed);
    cachedTransform = transform();
}

void DriftMover::Update() {
    Transform* t = cachedTransform.Get();
    if (!t) return;
    t->Translate(t->right() * (speed * Time::deltaTime()), true);
    // Converted before halving, so an odd width keeps its half: 4097 gives 2048.5.
    const float half = static_cast<float>(wrapWidth) * 0.5f;
    const glm::vec3 p = t->localPosition();
    if (p.x > half) {
        t->SetLocalPosition({-half, p.y, 0.0f});
        speed = Random::Range(minSpeed, maxSpeed);
    }
}

}  // namespace dm
