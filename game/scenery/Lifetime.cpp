/*
 * Leaves the removal to the engine's delayed Destroy, so no timer of its own runs.
 */
#include "game/scenery/Lifetime.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace dm {

void Lifetime::Describe(Reflect<Lifetime>& r) { r.Field("seconds", &Lifetime::seconds); }

void Lifetime::Start() {
    if (seconds > 0.0f) Destroy(gameObject(), seconds);
}

}  // namespace dm
