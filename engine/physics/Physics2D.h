#pragma once
// Physics2D: the 2D world's settings and queries, on the running engine.
// Queries see triggers too, and see transforms as they are now (pending
// moves are synced first). Layer masks have bit n for GameObject layer n.
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>

namespace dm {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Ref<Collider2D> collider;
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float distance = 0.0f;
    float fraction = 0.0f;  // of the ray's length (0 for a point test)

    explicit operator bool() const { return static_cast<bool>(collider); }
    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody2D* rigidbody() const;
};

class Physics2D {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    // Every layer but the one that ray tests ignore.
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

    static glm::vec2 gravity();
    static void SetGravity(const glm::vec2& g);  // default (0, -9.81)

    // Layer collision matrix: colliders on ignored layer pairs neither collide
    // nor trigger. Layers outside 0..31 are refused.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // The first collider along the ray, within `distance`. A ray that starts
    // inside a collider hits it at its origin. A zero direction (or zero
    // distance) makes it a point test at `origin`.
    static RaycastHit2D Raycast(const glm::vec2& origin, const glm::vec2& direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                std::uint32_t layerMask = kDefaultRaycastLayers);
    // A collider containing the point, or null. When several do, the one made first.
    static Collider2D* OverlapPoint(const glm::vec2& point, std::uint32_t layerMask = kDefaultRaycastLayers);
    // A collider overlapping the circle, or null. When several do, the one made first.
    static Collider2D* OverlapCircle(const glm::vec2& center, float radius, std::uint32_t layerMask = kDefaultRaycastLayers);

    // Brings bodies and shapes up to date with the transforms now.
    static void SyncTransforms();
};

}  // namespace dm
