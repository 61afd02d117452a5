#include "game/scenery/Floater.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace dm {

void Floater::Describe(Reflect<Floater>& r) {
    r.Field("boxOffset", &Floater::boxOffset);
    r.Field("boxSize", &Floater::boxSize);
    r.Field("density", &Floater::density);
    r.Field("sinkOffset", &Floater::sinkOffset);
    r.Field("keepUpright", &Floater::keepUpright);
    r.Field("bob", &Floater::bob);
    r.Field("bobAmplitude", &Floater::bobAmplitude);
    r.Field("bobFrequency", &Floater::bobFrequency);
}

glm::vec3 Floater::WorldCenter() const { return transform()->TransformPoint({boxOffset.x, boxOffset.y, 0.0f}); }

bool Floater::Usable() const {
    // The submerged share divides by the box height and the lift by the
    // density: either at 0 would hand the physics an endless force.
    const bool ok = boxSize.y > 0.0f && density > 0.0f && std::isfinite(boxSize.y) && std::isfinite(density);
    if (!ok && !warned_) {
        warned_ = true;
        Log::Warningf("Floater on '{}': box height {} and density {} must both be above 0; it gets no buoyancy",
                      gameObject()->name(), boxSize.y, density);
    }
    return ok;
}

}  // namespace dm
