#pragma once
// Collision2D: what a collision notice tells a behaviour, seen from its side.
// ContactPoint2D: one point of the contact manifold.
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace dm {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};  // unit, from the other collider towards this one
    float separation = 0.0f;  // negative when overlapping
    float normalImpulse = 0.0f;
    float tangentImpulse = 0.0f;
};

class Collision2D {
public:
    Ref<Collider2D> collider;       // the other collider
    Ref<Collider2D> otherCollider;  // this side's collider
    Ref<Rigidbody2D> rigidbody;     // the other collider's body, when it has one
    Ref<Rigidbody2D> otherRigidbody;
    // Points of the contact; empty in exit notices.
    std::vector<ContactPoint2D> contacts;
    // Velocity of the other body minus this side's (at first touch for enter).
    glm::vec2 relativeVelocity{0.0f};

    // The other collider's object and transform; null when it is gone.
    GameObject* gameObject() const;
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace dm
