/*
 * Start fills an empty `target` with the object's own transform, keeping a set one.
 */
#include "game/display/TransformTarget.h"

#include "engine/core/Transform.h"

namespace dm {

void TransformTarget::Describe(Reflect<TransformTarget>& r) { r.Field("target", &TransformTarget::target); }

void TransformTarget::Start() {
    if (!target) target = transform();
}

}  // namespace dm
