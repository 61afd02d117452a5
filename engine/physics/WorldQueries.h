#pragma once
// WorldQueries: the physics world's point, circle and ray tests over the
// shapes as they were last synced. Ties go to the collider made first.
#include <glm/glm.hpp>

#include <cstdint>

class b2World;

namespace dm {

class Collider2D;
struct RaycastHit2D;

class WorldQueries {
public:
    explicit WorldQueries(b2World& world) : world_(world) {}

    Collider2D* PointTest(const glm::vec2& point, std::uint32_t mask) const;
    Collider2D* OverlapCircle(const glm::vec2& center, float radius, std::uint32_t mask) const;
    RaycastHit2D Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance, std::uint32_t mask) const;
    static bool ColliderOverlapsPoint(const Collider2D& c, const glm::vec2& point);

private:
    b2World& world_;
};

}  // namespace dm
