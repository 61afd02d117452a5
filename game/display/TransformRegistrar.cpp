/*
 * Enabling overwrites the shared slot; disabling clears it only if it still holds this instance's
 * transform.
 */
#include "game/display/TransformRegistrar.h"

#include "engine/core/Transform.h"

namespace dm {

Ref<Transform> TransformRegistrar::current_;

void TransformRegistrar::Describe(Reflect<TransformRegistrar>&) {}

void TransformRegistrar::OnEnable() { current_ = transform(); }

void TransformRegistrar::OnDisable() {
    if (current_.Get() == transform()) current_.Reset();
}

}  // namespace dm
