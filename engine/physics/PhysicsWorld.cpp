/*
 * Runs the 2D simulation as an engine system and keeps the lists of colliders and bodies that its
 * helpers work on. A fixed step pushes transforms into Box2D, steps it, writes bodies back and
 * looks for the overlaps Box2D skips; a separate callback then delivers the contact notices.
 * Raycasts and world-wide overlap queries sync poses first. Each registered component points back
 * through world_, which lets repeated adds and removes be ignored.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace dm {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
}  // namespace

// ---------------------------------------------------------------- world

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      contacts_(layers_),
      sync_(*this, *world_, contacts_),
      queries_(*world_) {
    // Members are built in header order, so layers_ is ready when contacts_ takes its reference,
    // and world_, built first, is destroyed last, after the helpers that refer to it.
    contacts_.Attach(*world_);
}

PhysicsWorld::~PhysicsWorld() {
    contacts_.Detach(*world_);
    // Components that outlive the world forget it (they hold no Box2D object after this).
    for (Collider2D* c : colliders_) {
        // Pointers are only dropped here: b2World frees its bodies and fixtures itself when world_
        // is destroyed after this destructor's body.
        c->world_ = nullptr;
        c->attached_ = nullptr;
        c->body_ = nullptr;
        c->ownBody_ = nullptr;
        c->fixtures_.clear();
        c->builtValid_ = false;
        c->synced_ = false;
        c->foundValid_ = false;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->colliders_.clear();
        rb->stampValid_ = false;
    }
    ++Rigidbody2D::registrationStamp_;
}

PhysicsWorld& PhysicsWorld::Ensure() {
    Engine& engine = Engine::Get();
    if (auto* w = engine.GetSystem<PhysicsWorld>()) return *w;
    return *static_cast<PhysicsWorld*>(engine.AddSystem(std::make_unique<PhysicsWorld>()));
}

PhysicsWorld* PhysicsWorld::Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
}

glm::vec2 PhysicsWorld::gravity() const { return ToGlm(world_->GetGravity()); }

void PhysicsWorld::SetGravity(const glm::vec2& g) {
    // A NaN or infinite component leaves the old gravity in place.
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) return;
    world_->SetGravity(ToB2(g));
    // Box2D does not move sleeping bodies, so without this, resting ones would ignore the new
    // gravity until something woke them.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (!layers_.Set(a, b, collide)) {
        Log::Errorf("IgnoreLayerCollision: layers must be 0 to 31 (got {} and {})", a, b);
        return;
    }
    // Existing contacts are filtered again and new pairs looked for.
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->fixtures_) f->Refilter();
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return layers_.Collide(a, b); }

int PhysicsWorld::bodyCount() const { return world_->GetBodyCount(); }

int PhysicsWorld::touchingPairCount() const { return contacts_.touchingPairCount(); }

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddCollider(Collider2D* c) {
    if (c->world_ == this) return;
    c->world_ = this;
    c->builtValid_ = false;
    c->synced_ = false;
    c->foundValid_ = false;
    colliders_.push_back(c);
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
    if (c->world_ != this) return;
    // Fixtures and own body go while the collider is still registered; world_ is cleared last, and
    // a second call then returns at the check above.
    sync_.ReleaseFixtures(c);
    sync_.DestroyOwnBody(c);
    std::erase(colliders_, c);
    c->world_ = nullptr;
}

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    if (rb->world_ == this) return;
    rb->world_ = this;
    ++Rigidbody2D::registrationStamp_;
    bodies_.push_back(rb);
    sync_.CreateBody(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    if (rb->world_ != this) return;
    sync_.DestroyBody(rb);
    std::erase(bodies_, rb);
    rb->world_ = nullptr;
    rb->stampValid_ = false;
    ++Rigidbody2D::registrationStamp_;
}

// ---------------------------------------------------------------- sync and step

void PhysicsWorld::Sync() { sync_.SyncAll(colliders_, bodies_, stepDt_, SyncMode::PosesOnly); }

void PhysicsWorld::SyncBodyPose(Rigidbody2D* rb) {
    if (rb->world_ == this) sync_.SyncBody(rb, stepDt_, SyncMode::PosesOnly);
}

void PhysicsWorld::OnFixedStep(float dt) {
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(dt > 0.0f)) return;
    // Syncs between steps reuse this last step length; before the first step it is 0.02.
    stepDt_ = dt;
    sync_.SyncAll(colliders_, bodies_, dt, SyncMode::BeforeStep);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (Rigidbody2D* rb : bodies_) sync_.WriteBack(rb);
    contacts_.FindOwnOverlaps(*world_, bodies_);
}

// Handlers run from here, after Step has returned, because Box2D locks its world during a step and
// bodies cannot be created or destroyed then.
void PhysicsWorld::OnAfterFixedStep() { contacts_.Deliver(); }

// ---------------------------------------------------------------- queries

Collider2D* PhysicsWorld::OverlapPoint(const glm::vec2& point, std::uint32_t mask) {
    Sync();
    return queries_.PointTest(point, mask);
}

Collider2D* PhysicsWorld::OverlapCircle(const glm::vec2& center, float radius, std::uint32_t mask) {
    Sync();
    return queries_.OverlapCircle(center, radius, mask);
}

bool PhysicsWorld::ColliderOverlapsPoint(const Collider2D& c, const glm::vec2& point) const {
    // Does not call Sync, unlike the other queries here, so transforms moved since the last sync
    // are not pushed into Box2D first.
    return WorldQueries::ColliderOverlapsPoint(c, point);
}

RaycastHit2D PhysicsWorld::Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance,
                                   std::uint32_t mask) {
    Sync();
    return queries_.Raycast(origin, direction, distance, mask);
}

}  // namespace dm
