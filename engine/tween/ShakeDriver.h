#pragma once
// Shakes a transform's local position about where it is when the shake
// begins. The shake is a chain of offsets drawn from the engine's random
// source when the tween is made (so a seed repeats it), `vibrato` offsets a
// second, each turned away from the last by 180 degrees give or take up to
// `randomness` degrees, scaled axis by axis by `strength`. With fade-out the
// offsets shrink toward the end. The last offset is zero: the object ends
// where it started.
#include "engine/core/Transform.h"
#include "engine/tween/TweenDriver.h"

#include <glm/glm.hpp>

#include <vector>

namespace dm {

class ShakeDriver : public TweenDriver {
public:
    ShakeDriver(Transform* target, float duration, const glm::vec3& strength, int vibrato, float randomness,
                bool fadeOut);

    void Begin(bool relative) override;
    void Apply(float p, int cycle, bool backward) override;

private:
    Ref<Transform> target_;
    glm::vec3 start_{0.0f};
    std::vector<glm::vec3> offsets_;  // first and last are zero
};

}  // namespace dm
