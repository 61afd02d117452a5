/*
 * Registers colliders with the physics world while they are enabled and answers questions about
 * them. Registration sets world_, and the queries return null or false without it.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <atomic>

namespace dm {

namespace {
// Starts at 1 and only counts up; the contact book orders each pair by these ids.
std::atomic<std::uint64_t> g_nextColliderId{1};
}  // namespace

void PhysicsMaterial2D::Describe(Reflect<PhysicsMaterial2D>& r) {
    r.Field("friction", &PhysicsMaterial2D::friction);
    r.Field("bounciness", &PhysicsMaterial2D::bounciness);
}

Collider2D::Collider2D() : id_(g_nextColliderId++) {}

Collider2D::~Collider2D() {
    // Covers a collider destroyed while still registered, so that the world keeps no pointer to
    // it.
    if (world_) world_->RemoveCollider(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!world_) return nullptr;
    // The body it joins at the next step (the one it is on, once synced).
    for (Transform* t = transform(); t; t = t->parent())
        if (Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

bool Collider2D::OverlapPoint(const glm::vec2& point) const {
    if (!world_) return false;
    // Brings bodies up to date with transforms moved since the last step, so the answer fits the
    // present scene.
    world_->Sync();
    return world_->ColliderOverlapsPoint(*this, point);
}

void Collider2D::OnEnable() { PhysicsWorld::Ensure().AddCollider(this); }

void Collider2D::OnDisable() {
    if (world_) world_->RemoveCollider(this);
}

void Collider2D::Describe(Reflect<Collider2D>& r) {
    r.Field("isTrigger", &Collider2D::isTrigger_);
    r.Field("offset", &Collider2D::offset_);
    r.Field("sharedMaterial", &Collider2D::material_);
}

}  // namespace dm
