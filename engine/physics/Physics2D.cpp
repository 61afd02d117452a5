/*
 * Forwards static calls to the running engine's PhysicsWorld, which Ensure adds on first use, so
 * even reading gravity can create it. The hit accessors start from the hit's collider reference
 * and pass null along when it no longer resolves.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace dm {

GameObject* RaycastHit2D::gameObject() const {
    Collider2D* c = collider.Get();
    return c ? c->gameObject() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    GameObject* go = gameObject();
    return go ? go->transform() : nullptr;
}

Rigidbody2D* RaycastHit2D::rigidbody() const {
    Collider2D* c = collider.Get();
    return c ? c->attachedRigidbody() : nullptr;
}

glm::vec2 Physics2D::gravity() { return PhysicsWorld::Ensure().gravity(); }
void Physics2D::SetGravity(const glm::vec2& g) { PhysicsWorld::Ensure().SetGravity(g); }

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The matrix stores which pairs collide, so the flag is flipped: ignore = true is stored as
    // collide = false.
    PhysicsWorld::Ensure().SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    // A layer outside 0..31 counts as colliding, so for layer 40 this returns false.
    return !PhysicsWorld::Ensure().LayersCollide(layerA, layerB);
}

RaycastHit2D Physics2D::Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance, std::uint32_t layerMask) {
    return PhysicsWorld::Ensure().Raycast(origin, direction, distance, layerMask);
}

Collider2D* Physics2D::OverlapPoint(const glm::vec2& point, std::uint32_t layerMask) {
    return PhysicsWorld::Ensure().OverlapPoint(point, layerMask);
}

Collider2D* Physics2D::OverlapCircle(const glm::vec2& center, float radius, std::uint32_t layerMask) {
    return PhysicsWorld::Ensure().OverlapCircle(center, radius, layerMask);
}

void Physics2D::SyncTransforms() { PhysicsWorld::Ensure().Sync(); }

}  // namespace dm
