#pragma once
// Conversions between the engine's and Box2D's terms, shared by the parts of
// the physics world (registration, body sync, contacts, queries). Included
// by the physics module's sources only.
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include <cmath>
#include <cstdint>

namespace dm {

inline b2Vec2 ToB2(const glm::vec2& v) { return {v.x, v.y}; }
inline glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

inline Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

inline glm::mat2 Rotation(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return glm::mat2(c, s, -s, c);  // columns
}

inline std::uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << static_cast<unsigned>(layer) : 0u;
}

inline void WakeTouching(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

// The 2D pose of a transform as the physics sees it: world x, y; the angle of
// its x axis (of -x when the object is mirrored, so that a mirror is part of
// the shape, not of the angle); the projected linear map.
struct Pose2D {
    glm::vec2 pos{0.0f};
    float angle = 0.0f;  // radians
    glm::mat2 linear{1.0f};
};

inline Pose2D PoseOf(const Transform* t) {
    const glm::mat4 w = t->localToWorldMatrix();
    Pose2D p;
    p.pos = {w[3][0], w[3][1]};
    p.linear = glm::mat2(w[0][0], w[0][1], w[1][0], w[1][1]);
    const float det = p.linear[0][0] * p.linear[1][1] - p.linear[1][0] * p.linear[0][1];
    glm::vec2 a = p.linear[0];
    if (det < 0.0f) a = -a;
    if (glm::dot(a, a) > 1e-12f) {
        p.angle = std::atan2(a.y, a.x);
    } else {
        const glm::vec2 b = p.linear[1];
        p.angle = glm::dot(b, b) > 1e-12f ? std::atan2(b.y, b.x) - 1.5707963f : 0.0f;
    }
    return p;
}

}  // namespace dm
