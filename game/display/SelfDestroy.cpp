/*
 * Hands its whole object, not just this component, to the engine's delayed Destroy.
 */
#include "game/display/SelfDestroy.h"

#include "engine/core/Engine.h"

namespace dm {

void SelfDestroy::Describe(Reflect<SelfDestroy>& r) { r.Method("DestroyAfterDelay", &SelfDestroy::DestroyAfterDelay); }

void SelfDestroy::DestroyAfterDelay() { Destroy(gameObject(), 2.0f); }

}  // namespace dm
