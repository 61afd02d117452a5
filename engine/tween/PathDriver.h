#pragma once
// Drives a transform's position (world or local) along a path that starts
// where the object is when the move begins and runs through the given points.
// With a path mode other than Ignore it also turns the object toward the point
// `lookAhead` (a fraction of the path's length) further along its way.
#include "engine/core/Transform.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenPath.h"

#include <glm/glm.hpp>

#include <vector>

namespace dm {

class PathDriver : public TweenDriver {
public:
    PathDriver(Transform* target, bool local, std::vector<glm::vec3> points, PathType type, PathMode mode,
               int resolution, float lookAhead);

    void Begin(bool relative) override;
    void Apply(float p, int cycle, bool backward) override;

private:
    glm::vec3 Read() const;
    void Orient(Transform* t, const glm::vec3& direction);

    Ref<Transform> target_;
    bool local_;
    std::vector<glm::vec3> points_;
    PathType type_;
    PathMode mode_;
    int resolution_;
    float lookAhead_;
    TweenPath path_;
};

}  // namespace dm
