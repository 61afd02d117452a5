/*
 * Moves a Transform along a path and can turn it to face its way. The constructor only stores the
 * waypoints; Begin puts the target's current position in front of them and builds the path, so it
 * has to run before Apply can follow it. Apply places the target, samples a second point further
 * along and hands the difference to Orient. One flag selects local or world space for reading,
 * moving and turning alike.
 */
#include "engine/tween/PathDriver.h"

#include "engine/core/GameObject.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace dm {

namespace {
constexpr float kMinLookAhead = 0.0001f;
constexpr float kMinDirection = 1e-6f;
}  // namespace

PathDriver::PathDriver(Transform* target, bool local, std::vector<glm::vec3> points, PathType type, PathMode mode,
                       int resolution, float lookAhead)
    : target_(target),
      local_(local),
      points_(std::move(points)),
      type_(type),
      mode_(mode),
      resolution_(resolution),
      lookAhead_(std::clamp(lookAhead, kMinLookAhead, 1.0f)) {
    Link(target, target ? target->gameObject() : nullptr);
}

glm::vec3 PathDriver::Read() const {
    Transform* t = target_.Get();
    if (!t) return glm::vec3(0.0f);
    return local_ ? t->localPosition() : t->position();
}

void PathDriver::Begin(bool /*relative*/) {
    std::vector<glm::vec3> all;
    all.reserve(points_.size() + 1);
    all.push_back(Read());
    all.insert(all.end(), points_.begin(), points_.end());
    path_ = TweenPath(std::move(all), type_, resolution_);
}

void PathDriver::Apply(float p, int cycle, bool backward) {
    Transform* t = target_.Get();
    if (!t) return;
    const float u = std::clamp(p, 0.0f, 1.0f);
    // Incremental loops carry the path on from where the previous one ended.
    glm::vec3 shift(0.0f);
    // Each cycle adds the whole start-to-end offset once more: a path from x = 0 to x = 4 is
    // shifted by 8 in cycle 2, just where cycle 1 ended.
    if (cycle != 0 && !path_.points().empty())
        shift = (path_.points().back() - path_.points().front()) * static_cast<float>(cycle);
    const glm::vec3 pos = path_.At(u) + shift;
    if (local_)
        t->SetLocalPosition(pos);
    else
        t->SetPosition(pos);
    if (mode_ == PathMode::Ignore) return;
    // With u = 0.95 and a look-ahead of 0.1 this samples 1, or 0.85 when running backward. At the
    // last point of the run the clamp makes both samples coincide, which leaves Orient a zero
    // direction.
    const float ahead = std::clamp(backward ? u - lookAhead_ : u + lookAhead_, 0.0f, 1.0f);
    // pos already contains the shift, so the sampled point needs it too; without it the direction
    // would be off by whole cycles.
    Orient(t, path_.At(ahead) + shift - pos);
}

void PathDriver::Orient(Transform* t, const glm::vec3& direction) {
    // At the very end there is nothing ahead: the object keeps its last turn.
    if (glm::length(direction) < kMinDirection) return;
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    switch (mode_) {
        case PathMode::Ignore: return;
        case PathMode::Full3D: {
            const glm::vec3 f = glm::normalize(direction);
            // An up axis parallel to the heading would leave the look rotation undefined, so a
            // nearly vertical heading takes z as up.
            const glm::vec3 up = std::abs(f.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
            q = glm::quatLookAtLH(f, up);
            break;
        }
        case PathMode::TopDown2D:
            // Movement along y alone has no heading in the xz plane, so the last turn stays.
            if (std::abs(direction.x) < kMinDirection && std::abs(direction.z) < kMinDirection) return;
            // Turns the object's +z onto the heading: (1, 0, 0) gives 90 degrees about y.
            q = glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0, 1, 0));
            break;
        case PathMode::SideScroller2D:
            if (std::abs(direction.x) < kMinDirection && std::abs(direction.y) < kMinDirection) return;
            // Here +x is the side that faces forward: a heading of (0, 1, 0) gives 90 degrees
            // about z.
            q = glm::angleAxis(std::atan2(direction.y, direction.x), glm::vec3(0, 0, 1));
            break;
    }
    if (local_)
        t->SetLocalRotation(q);
    else
        t->SetRotation(q);
}

}  // namespace dm
