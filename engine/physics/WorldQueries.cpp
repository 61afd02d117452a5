/*
 * Answers point, circle and ray questions by letting Box2D's broad phase offer fixtures to small
 * callback objects. Each callback maps a fixture to its collider, filters it by the layer it was
 * built with and keeps the best candidate. Overlap queries prefer the lowest id, so the answer
 * does not depend on the order in which Box2D visits fixtures. The ray test leans on the point
 * test for rays without length and for starts inside a collider.
 */
#include "engine/physics/WorldQueries.h"

#include "engine/physics/Box2DMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace dm {

namespace {
// Caps rays so that an infinite distance still gives a finite end point.
constexpr float kMaxRayLength = 1.0e5f;
}  // namespace

Collider2D* WorldQueries::PointTest(const glm::vec2& point, std::uint32_t mask) const {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return nullptr;
    struct Query : b2QueryCallback {
        b2Vec2 p;
        std::uint32_t mask;
        Collider2D* best = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            // Returning true means carry on: a later fixture may belong to a collider with a lower
            // id. The box only finds candidates, so TestPoint decides. Edge shapes have no inside
            // and are not found this way.
            if (!c || !(LayerBit(c->builtLayer_) & mask) || !f->TestPoint(p)) return true;
            if (!best || c->id_ < best->id_) best = c;
            return true;
        }
    } query;
    query.p = ToB2(point);
    query.mask = mask;
    b2AABB box;
    box.lowerBound = query.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = query.p + b2Vec2(1e-4f, 1e-4f);
    world_.QueryAABB(&query, box);
    return query.best;
}

Collider2D* WorldQueries::OverlapCircle(const glm::vec2& center, float radius, std::uint32_t mask) const {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(radius)) return nullptr;
    if (radius <= 0.0f) return PointTest(center, mask);
    struct Query : b2QueryCallback {
        b2CircleShape circle;
        // The circle's centre is already in world space, so its own transform does nothing.
        b2Transform identity;
        std::uint32_t mask;
        Collider2D* best = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !(LayerBit(c->builtLayer_) & mask)) return true;
            // A collider that cannot win on id is skipped before the costlier overlap test.
            if (best && c->id_ >= best->id_) return true;
            if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) best = c;
            return true;
        }
    } query;
    query.circle.m_p = ToB2(center);
    query.circle.m_radius = radius;
    query.identity.SetIdentity();
    query.mask = mask;
    b2AABB box;
    box.lowerBound = ToB2(center - glm::vec2(radius));
    box.upperBound = ToB2(center + glm::vec2(radius));
    world_.QueryAABB(&query, box);
    return query.best;
}

// Tests the collider's own fixtures directly, without a layer mask; one with no fixtures gives
// false.
bool WorldQueries::ColliderOverlapsPoint(const Collider2D& c, const glm::vec2& point) {
    const b2Vec2 p = ToB2(point);
    for (b2Fixture* f : c.fixtures_)
        if (f->TestPoint(p)) return true;
    return false;
}

RaycastHit2D WorldQueries::Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance,
                                   std::uint32_t mask) const {
    RaycastHit2D hit;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(direction.x) || !std::isfinite(direction.y) ||
        std::isnan(distance))
        return hit;
    const float len = glm::length(direction);
    const float reach = std::min(distance, kMaxRayLength);
    // Box2D refuses rays of no length: those are point tests.
    if (len < 1e-6f || reach < 1e-6f) {
        if (Collider2D* c = PointTest(origin, mask)) {
            hit.collider = c;
            hit.point = origin;
        }
        return hit;
    }
    const glm::vec2 dir = direction / len;
    const b2Vec2 from = ToB2(origin), to = ToB2(origin + dir * reach);
    // Near 1,000,000 floats are 0.0625 apart, so a reach of 0.01 rounds back to the origin.
    if ((to - from).LengthSquared() <= 0.0f) {  // too short to leave its point at this distance from 0
        if (Collider2D* c = PointTest(origin, mask)) {
            hit.collider = c;
            hit.point = origin;
        }
        return hit;
    }
    // A ray that starts inside a collider hits it where it starts.
    if (Collider2D* c = PointTest(origin, mask)) {
        hit.collider = c;
        hit.point = origin;
        hit.normal = -dir;
        return hit;
    }
    struct Cast : b2RayCastCallback {
        std::uint32_t mask;
        Collider2D* best = nullptr;
        b2Vec2 point, normal;
        float fraction = 1.0f;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
            Collider2D* c = ColliderOf(f);
            // Returning -1 ignores the fixture and leaves the ray's length as it is.
            if (!c || !(LayerBit(c->builtLayer_) & mask)) return -1.0f;
            if (best && frac == fraction && c->id_ > best->id_) return fraction;
            best = c;
            point = p;
            normal = n;
            fraction = frac;
            // Returning the fraction clips the ray here, so what is reported later is no farther
            // away.
            return frac;
        }
    } cast;
    cast.mask = mask;
    world_.RayCast(&cast, from, to);
    if (!cast.best) return hit;
    hit.collider = cast.best;
    hit.point = ToGlm(cast.point);
    hit.normal = ToGlm(cast.normal);
    hit.fraction = cast.fraction;
    // The fraction is of the capped reach, not of the requested distance: 0.2 of a reach of 50 is
    // 10.
    hit.distance = cast.fraction * reach;
    return hit;
}

}  // namespace dm
