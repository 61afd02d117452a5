#pragma once
// Drives a transform's world position, local position or local scale: all
// three axes, or one axis alone (the other two are left as they are).
#include "engine/core/Transform.h"
#include "engine/tween/TweenDriver.h"

#include <glm/glm.hpp>

namespace dm {

class TransformDriver : public ValueDriver<glm::vec3> {
public:
    enum class Channel { Position, LocalPosition, LocalScale };

    // `axis` 0, 1 or 2 drives that axis only (its value is taken from `to`); -1 drives all three.
    TransformDriver(Transform* target, Channel channel, const glm::vec3& to, int axis = -1);

protected:
    glm::vec3 Get() const override;
    void Set(const glm::vec3& v) override;

private:
    Ref<Transform> target_;
    Channel channel_;
    int axis_;
};

}  // namespace dm
