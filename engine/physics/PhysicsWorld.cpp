#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonSplitter.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace dm {

namespace {

enum Kind { kEnter = 0, kStay = 1, kExit = 2 };

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kMaxRayLength = 1.0e5f;
// Shapes that Box2D cannot carry are not built; it stops the process on
// what follows. Its mass and inertia sums overflow a float long before the
// float range ends (a box of 1e12), and the inertia of a shape far from its
// body next to its own size cancels to nothing in floats (a box of 1 some
// 5000 units from a dynamic body's origin fails; 1000 times its size is
// kept as the margin). No scene comes near either.
constexpr float kMaxShapeReach = 1.0e6f;
constexpr float kMaxOffsetToSize = 1000.0f;

// (Points that are not finite are left to the checks of each kind of shape.)
bool Buildable(const glm::vec2* p, int count, float radius, bool massive) {
    if (count <= 0) return true;
    if (std::isfinite(radius) && radius > kMaxShapeReach) return false;
    glm::vec2 lo(p[0]), hi(p[0]);
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) return true;
        lo = glm::min(lo, p[i]);
        hi = glm::max(hi, p[i]);
    }
    const glm::vec2 reach = glm::max(glm::abs(lo), glm::abs(hi)) + radius;
    if (reach.x > kMaxShapeReach || reach.y > kMaxShapeReach) return false;
    if (!massive) return true;
    const glm::vec2 half = (hi - lo) * 0.5f + radius;
    return glm::length((lo + hi) * 0.5f) <= kMaxOffsetToSize * std::max({half.x, half.y, b2_linearSlop});
}

b2Vec2 ToB2(const glm::vec2& v) { return {v.x, v.y}; }
glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

glm::mat2 Rotation(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return glm::mat2(c, s, -s, c);  // columns
}

// The 2D pose of a transform as the physics sees it: world x, y; the angle of
// its x axis (of -x when the object is mirrored, so that a mirror is part of
// the shape, not of the angle); the projected linear map.
struct Pose2D {
    glm::vec2 pos{0.0f};
    float angle = 0.0f;  // radians
    glm::mat2 linear{1.0f};
};

Pose2D PoseOf(const Transform* t) {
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

std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << static_cast<unsigned>(layer) : 0u; }

void WakeTouching(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

}  // namespace

// ---------------------------------------------------------------- Box2D callbacks

class PhysicsWorld::Listener : public b2ContactListener, public b2ContactFilter {
public:
    explicit Listener(PhysicsWorld& w) : w_(w) {}

    void BeginContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        w_.Began(a, b, trigger, contact);
    }
    void EndContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        w_.Ended(a, b, contact);
    }
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider2D* a = ColliderOf(fa);
        const Collider2D* b = ColliderOf(fb);
        if (!a || !b) return true;
        return w_.LayersCollide(a->builtLayer_, b->builtLayer_);
    }

private:
    PhysicsWorld& w_;
};

// ---------------------------------------------------------------- world

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
    listener_ = std::make_unique<Listener>(*this);
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
    layerMask_.fill(0xFFFFFFFFu);
}

PhysicsWorld::~PhysicsWorld() {
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
    // Components that outlive the world forget it (they hold no Box2D object after this).
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->attached_ = nullptr;
        c->body_ = nullptr;
        c->ownBody_ = nullptr;
        c->fixtures_.clear();
        c->builtValid_ = false;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->colliders_.clear();
    }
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
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) return;
    world_->SetGravity(ToB2(g));
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Errorf("IgnoreLayerCollision: layers must be 0 to 31 (got {} and {})", a, b);
        return;
    }
    auto set = [&](int x, int y) {
        const std::uint32_t bit = 1u << static_cast<unsigned>(y);
        layerMask_[static_cast<std::size_t>(x)] = collide ? (layerMask_[static_cast<std::size_t>(x)] | bit)
                                                          : (layerMask_[static_cast<std::size_t>(x)] & ~bit);
    };
    set(a, b);
    set(b, a);
    // Existing contacts are filtered again and new pairs looked for.
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->fixtures_) f->Refilter();
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (layerMask_[static_cast<std::size_t>(a)] & (1u << static_cast<unsigned>(b))) != 0;
}

int PhysicsWorld::bodyCount() const { return world_->GetBodyCount(); }

int PhysicsWorld::touchingPairCount() const {
    int n = 0;
    for (const Pair& p : pairs_)
        if (p.count > 0) ++n;
    return n;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddCollider(Collider2D* c) {
    if (c->world_ == this) return;
    c->world_ = this;
    c->builtValid_ = false;
    colliders_.push_back(c);
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
    if (c->world_ != this) return;
    ReleaseFixtures(c);
    DestroyOwnBody(c);
    std::erase(colliders_, c);
    c->world_ = nullptr;
}

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    if (rb->world_ == this) return;
    rb->world_ = this;
    bodies_.push_back(rb);
    rb->Sanitize();
    const Pose2D pose = PoseOf(rb->transform());
    b2BodyDef def;
    def.type = rb->bodyType_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : rb->bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                             : b2_staticBody;
    def.position = ToB2(pose.pos);
    def.angle = pose.angle;
    def.linearVelocity = ToB2(rb->velocity_);
    def.angularVelocity = glm::radians(rb->angularVelocity_);
    def.enabled = rb->simulated_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(rb);
    rb->body_ = world_->CreateBody(&def);
    rb->syncedPos_ = pose.pos;
    rb->syncedAngle_ = pose.angle;
    rb->ApplySettings();
    rb->massDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    if (rb->world_ != this) return;
    const std::vector<Collider2D*> attached = rb->colliders_;
    for (Collider2D* c : attached) ReleaseFixtures(c);
    if (rb->body_) {
        // Keep the motion for when the body comes back.
        rb->velocity_ = ToGlm(rb->body_->GetLinearVelocity());
        rb->angularVelocity_ = glm::degrees(rb->body_->GetAngularVelocity());
        WakeTouching(rb->body_);
        world_->DestroyBody(rb->body_);
    }
    rb->body_ = nullptr;
    rb->colliders_.clear();
    rb->movePosition_.reset();
    rb->moveRotation_.reset();
    std::erase(bodies_, rb);
    rb->world_ = nullptr;
}

// ---------------------------------------------------------------- sync

void PhysicsWorld::Sync() { SyncAll(stepDt_, false); }

void PhysicsWorld::SyncBodyPose(Rigidbody2D* rb) {
    if (rb->world_ == this) SyncBody(rb, stepDt_, false);
}

void PhysicsWorld::SyncAll(float dt, bool stepping) {
    for (Rigidbody2D* rb : bodies_) SyncBody(rb, dt, stepping);
    for (Collider2D* c : colliders_) SyncCollider(c);
    for (Rigidbody2D* rb : bodies_)
        if (rb->massDirty_) ApplyMass(rb);
}

void PhysicsWorld::SyncBody(Rigidbody2D* rb, float dt, bool stepping) {
    b2Body* body = rb->body_;
    if (!body) return;
    const Pose2D pose = PoseOf(rb->transform());
    if (pose.pos != rb->syncedPos_ || pose.angle != rb->syncedAngle_) {
        // The object was moved by something else (a tween, a routine): teleport.
        body->SetTransform(ToB2(pose.pos), pose.angle);
        body->SetAwake(true);
        WakeTouching(body);
        rb->syncedPos_ = pose.pos;
        rb->syncedAngle_ = pose.angle;
    }
    if (!stepping) return;
    rb->stepStartPos_ = ToGlm(body->GetPosition());
    rb->stepStartAngle_ = body->GetAngle();
    rb->moving_ = false;
    if ((rb->movePosition_ || rb->moveRotation_) && body->GetType() != b2_staticBody && dt > 0.0f) {
        rb->savedVelocity_ = ToGlm(body->GetLinearVelocity());
        rb->savedAngularVelocity_ = body->GetAngularVelocity();
        if (rb->movePosition_) body->SetLinearVelocity(ToB2((*rb->movePosition_ - rb->stepStartPos_) / dt));
        if (rb->moveRotation_) body->SetAngularVelocity((*rb->moveRotation_ - rb->stepStartAngle_) / dt);
        body->SetAwake(true);
        rb->moving_ = true;
    }
    rb->movePosition_.reset();
    rb->moveRotation_.reset();
}

void PhysicsWorld::SyncCollider(Collider2D* c) {
    // The nearest live body on the object or its ancestors.
    Rigidbody2D* rb = nullptr;
    for (Transform* t = c->transform(); t && !rb; t = t->parent()) {
        Rigidbody2D* r = t->gameObject()->GetComponent<Rigidbody2D>();
        if (r && r->world_ == this && r->body_) rb = r;
    }
    if (rb != c->attached_ || (!rb && c->body_ && c->body_ != c->ownBody_)) ReleaseFixtures(c);
    if (rb) DestroyOwnBody(c);

    const Pose2D pose = PoseOf(c->transform());
    Frame2D frame;
    b2Body* body;
    if (rb) {
        const glm::mat2 inv = Rotation(-rb->syncedAngle_);
        frame.linear = inv * pose.linear;
        frame.origin = inv * (pose.pos - rb->syncedPos_);
        body = rb->body_;
    } else {
        if (!c->ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(pose.pos);
            def.angle = pose.angle;
            c->ownBody_ = world_->CreateBody(&def);
            c->ownPos_ = pose.pos;
            c->ownAngle_ = pose.angle;
        } else if (pose.pos != c->ownPos_ || pose.angle != c->ownAngle_) {
            c->ownBody_->SetTransform(ToB2(pose.pos), pose.angle);
            WakeTouching(c->ownBody_);
            c->ownPos_ = pose.pos;
            c->ownAngle_ = pose.angle;
        }
        frame.linear = Rotation(-pose.angle) * pose.linear;
        body = c->ownBody_;
    }

    scratch_.Clear();
    c->BuildOutline(frame, scratch_);
    const int layer = c->gameObject()->layer();
    if (!c->builtValid_ || c->body_ != body || c->builtTrigger_ != c->isTrigger_ || !scratch_.ApproxEquals(c->built_)) {
        ReleaseFixtures(c);
        std::swap(c->built_, scratch_);
        c->builtTrigger_ = c->isTrigger_;
        c->builtLayer_ = layer;
        c->builtMaterial_ = c->material_;
        BuildFixtures(c, body, rb);
        return;
    }
    if (layer != c->builtLayer_) {
        c->builtLayer_ = layer;
        for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
    if (!(c->material_ == c->builtMaterial_)) {
        c->builtMaterial_ = c->material_;
        for (b2Fixture* f : c->fixtures_) {
            f->SetFriction(std::max(0.0f, c->material_.friction));
            f->SetRestitution(std::clamp(c->material_.bounciness, 0.0f, 1.0f));
        }
    }
}

void PhysicsWorld::BuildFixtures(Collider2D* c, b2Body* body, Rigidbody2D* rb) {
    c->body_ = body;
    c->builtValid_ = true;
    if (rb) {
        c->attached_ = rb;
        rb->colliders_.push_back(c);
        rb->massDirty_ = true;
    }
    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = std::max(0.0f, c->material_.friction);
    def.restitution = std::clamp(c->material_.bounciness, 0.0f, 1.0f);
    def.isSensor = c->isTrigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(c);
    auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        c->fixtures_.push_back(body->CreateFixture(&def));
    };

    const auto& pts = c->built_.points();
    std::vector<glm::vec2> outline;
    std::vector<std::vector<glm::vec2>> pieces;
    for (const ShapeBuffer::Piece& piece : c->built_.pieces()) {
        const glm::vec2* p = pts.data() + piece.first;
        // Edges have no mass; shapes of a rigidbody's collider count into its inertia.
        if (!Buildable(p, piece.count, piece.radius, rb && piece.kind != ShapeBuffer::Kind::Edges)) {
            if (!c->warnedReach_) {
                c->warnedReach_ = true;
                Log::Warningf("Collider on '{}': its shape is too large, or too far from its body for its size, to "
                              "simulate; that part does not collide", c->name());
            }
            continue;
        }
        switch (piece.kind) {
            case ShapeBuffer::Kind::Polygon: {
                outline.assign(p, p + piece.count);
                const bool whole = PolygonSplitter::Split(outline, pieces, b2_maxPolygonVertices, b2_linearSlop);
                if (!whole && !c->warnedShape_) {
                    c->warnedShape_ = true;
                    Log::Warningf("Collider on '{}': its outline crosses itself (or is not finite); only part of it collides", c->name());
                }
                for (const auto& convex : pieces) {
                    b2Vec2 v[b2_maxPolygonVertices];
                    for (std::size_t i = 0; i < convex.size(); ++i) v[i] = ToB2(convex[i]);
                    b2PolygonShape shape;
                    shape.Set(v, static_cast<int32>(convex.size()));
                    add(shape);
                }
                break;
            }
            case ShapeBuffer::Kind::Circle: {
                if (!(piece.radius > 0.5f * b2_linearSlop) || !std::isfinite(p->x) || !std::isfinite(p->y)) break;
                b2CircleShape shape;
                shape.m_p = ToB2(*p);
                shape.m_radius = piece.radius;
                add(shape);
                break;
            }
            case ShapeBuffer::Kind::Edges: {
                for (int i = 0; i + 1 < piece.count; ++i) {
                    const glm::vec2 a = p[i], b = p[i + 1];
                    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
                    if (glm::length(b - a) <= b2_linearSlop) continue;
                    b2EdgeShape shape;
                    shape.SetTwoSided(ToB2(a), ToB2(b));
                    add(shape);
                }
                break;
            }
        }
    }
}

void PhysicsWorld::ReleaseFixtures(Collider2D* c) {
    if (c->body_) {
        if (!c->fixtures_.empty()) {
            // What rested on the shape must notice that it is gone.
            c->body_->SetAwake(true);
            WakeTouching(c->body_);
        }
        for (b2Fixture* f : c->fixtures_) {
            ForgetFixture(f);
            c->body_->DestroyFixture(f);  // ends its contacts (exit notices)
        }
    }
    c->fixtures_.clear();
    if (c->attached_) {
        std::erase(c->attached_->colliders_, c);
        c->attached_->massDirty_ = true;
        c->attached_ = nullptr;
    }
    c->body_ = nullptr;
    c->builtValid_ = false;
}

void PhysicsWorld::DestroyOwnBody(Collider2D* c) {
    if (!c->ownBody_) return;
    if (c->body_ == c->ownBody_) ReleaseFixtures(c);
    world_->DestroyBody(c->ownBody_);
    c->ownBody_ = nullptr;
}

void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
    rb->massDirty_ = false;
    b2Body* body = rb->body_;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Shapes have density 1; the body's mass is what the component says,
    // spread over them as their areas are.
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    const float mass = std::max(rb->mass_, 1e-4f);
    if (md.mass > 0.0f) {
        md.I *= mass / md.mass;
    } else {
        md.center = b2Vec2(0.0f, 0.0f);
        md.I = 0.5f * mass * 0.25f;  // a disc of radius 0.5, for bodies without area
    }
    md.mass = mass;
    body->SetMassData(&md);
}

void PhysicsWorld::WriteBack(Rigidbody2D* rb) {
    b2Body* body = rb->body_;
    if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) return;
    if (rb->moving_) {
        body->SetLinearVelocity(ToB2(rb->savedVelocity_));
        body->SetAngularVelocity(rb->savedAngularVelocity_);
        rb->moving_ = false;
    }
    b2Vec2 p = body->GetPosition();
    const float angle = body->GetAngle();
    const int freeze = rb->constraints_ & RigidbodyConstraints2D::FreezePosition;
    if (freeze) {
        b2Vec2 v = body->GetLinearVelocity();
        if (freeze & RigidbodyConstraints2D::FreezePositionX) p.x = rb->stepStartPos_.x, v.x = 0.0f;
        if (freeze & RigidbodyConstraints2D::FreezePositionY) p.y = rb->stepStartPos_.y, v.y = 0.0f;
        if (p.x != body->GetPosition().x || p.y != body->GetPosition().y) body->SetTransform(p, angle);
        body->SetLinearVelocity(v);
    }
    if (p.x == rb->stepStartPos_.x && p.y == rb->stepStartPos_.y && angle == rb->stepStartAngle_) return;
    Transform* t = rb->transform();
    const float z = t->position().z;
    t->SetPosition({p.x, p.y, z});
    const float turn = angle - rb->stepStartAngle_;
    if (turn != 0.0f) t->SetRotation(glm::angleAxis(turn, glm::vec3(0.0f, 0.0f, 1.0f)) * t->rotation());
    const Pose2D pose = PoseOf(t);
    rb->syncedPos_ = pose.pos;
    rb->syncedAngle_ = pose.angle;
}

// ---------------------------------------------------------------- step

void PhysicsWorld::OnFixedStep(float dt) {
    if (!(dt > 0.0f)) return;
    stepDt_ = dt;
    SyncAll(dt, true);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (Rigidbody2D* rb : bodies_) WriteBack(rb);
    FindOwnOverlaps();
}

void PhysicsWorld::OnAfterFixedStep() { Deliver(); }

// Box2D only looks for contacts when a dynamic body takes part. Triggers
// report any pair in which one side has a rigidbody, so the pairs without a
// dynamic body (a kinematic body moved onto a static trigger) are tested here.
void PhysicsWorld::FindOwnOverlaps() {
    for (OwnOverlap& o : ownOverlaps_) o.seen = false;
    struct Query : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    } query;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled() || body->GetType() == b2_dynamicBody) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* ca = ColliderOf(f);
            if (!ca) continue;
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
            query.found.clear();
            world_->QueryAABB(&query, box);
            for (b2Fixture* g : query.found) {
                b2Body* other = g->GetBody();
                if (other == body || other->GetType() == b2_dynamicBody) continue;
                if (!f->IsSensor() && !g->IsSensor()) continue;
                Collider2D* cb = ColliderOf(g);
                if (!cb || !LayersCollide(ca->builtLayer_, cb->builtLayer_)) continue;
                b2Fixture* lo = f < g ? f : g;
                b2Fixture* hi = f < g ? g : f;
                auto it = std::find_if(ownOverlaps_.begin(), ownOverlaps_.end(),
                                       [&](const OwnOverlap& o) { return o.fa == lo && o.fb == hi; });
                if (it != ownOverlaps_.end() && it->seen) continue;  // both sides have rigidbodies
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, body->GetTransform(), other->GetTransform())) continue;
                if (it != ownOverlaps_.end()) {
                    it->seen = true;
                } else {
                    ownOverlaps_.push_back({lo, hi, 0, true});
                    Began(ca, cb, true, nullptr);
                }
            }
        }
    }
    for (std::size_t i = 0; i < ownOverlaps_.size();) {
        if (ownOverlaps_[i].seen) {
            ++i;
            continue;
        }
        const OwnOverlap o = ownOverlaps_[i];
        ownOverlaps_.erase(ownOverlaps_.begin() + static_cast<std::ptrdiff_t>(i));
        Ended(ColliderOf(o.fa), ColliderOf(o.fb), nullptr);
    }
}

void PhysicsWorld::ForgetFixture(b2Fixture* f) {
    for (std::size_t i = 0; i < ownOverlaps_.size();) {
        if (ownOverlaps_[i].fa != f && ownOverlaps_[i].fb != f) {
            ++i;
            continue;
        }
        const OwnOverlap o = ownOverlaps_[i];
        ownOverlaps_.erase(ownOverlaps_.begin() + static_cast<std::ptrdiff_t>(i));
        Ended(ColliderOf(o.fa), ColliderOf(o.fb), nullptr);
    }
}

// ---------------------------------------------------------------- contacts

void PhysicsWorld::Began(Collider2D* a, Collider2D* b, bool trigger, b2Contact* contact) {
    bool swapped = false;
    if (a->id_ > b->id_) {
        std::swap(a, b);
        swapped = true;
    }
    const std::uint64_t key = (a->id_ << 32) | (b->id_ & 0xFFFFFFFFull);
    auto found = pairIndex_.find(key);
    if (found == pairIndex_.end()) {
        found = pairIndex_.emplace(key, pairs_.size()).first;
        Pair p;
        p.key = key;
        p.a = a;
        p.b = b;
        pairs_.push_back(std::move(p));
    }
    Pair& p = pairs_[found->second];
    ++p.count;
    if (contact && !trigger) p.contacts.push_back(contact);
    if (p.count != 1) return;
    p.nextTrigger = trigger;
    p.refA = a;
    p.refB = b;
    p.objA = a->gameObject();
    p.objB = b->gameObject();
    p.rbA = a->attached_;
    p.rbB = b->attached_;
    p.bodyObjA = a->attached_ && a->attached_->gameObject() != a->gameObject() ? a->attached_->gameObject() : nullptr;
    p.bodyObjB = b->attached_ && b->attached_->gameObject() != b->gameObject() ? b->attached_->gameObject() : nullptr;
    // A shape rebuilt under a lasting contact (a scaled or moved child) goes on as before.
    if (p.touching && p.trigger == trigger) return;
    p.enterPoints.clear();
    p.enterSeparations.clear();
    p.enterNormal = {0.0f, 0.0f};
    p.enterRelVel = {0.0f, 0.0f};
    if (contact && !trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const int n = contact->GetManifold()->pointCount;
        for (int i = 0; i < n; ++i) {
            p.enterPoints.push_back(ToGlm(wm.points[i]));
            p.enterSeparations.push_back(wm.separations[i]);
        }
        p.enterNormal = swapped ? -ToGlm(wm.normal) : ToGlm(wm.normal);
        const b2Body* ba = swapped ? contact->GetFixtureB()->GetBody() : contact->GetFixtureA()->GetBody();
        const b2Body* bb = swapped ? contact->GetFixtureA()->GetBody() : contact->GetFixtureB()->GetBody();
        p.enterRelVel = ToGlm(bb->GetLinearVelocity()) - ToGlm(ba->GetLinearVelocity());
    }
}

void PhysicsWorld::Ended(Collider2D* a, Collider2D* b, b2Contact* contact) {
    if (!a || !b) return;
    if (a->id_ > b->id_) std::swap(a, b);
    const std::uint64_t key = (a->id_ << 32) | (b->id_ & 0xFFFFFFFFull);
    auto found = pairIndex_.find(key);
    if (found == pairIndex_.end()) return;
    Pair& p = pairs_[found->second];
    if (p.count > 0) --p.count;
    if (contact) std::erase(p.contacts, contact);
}

void PhysicsWorld::Deliver() {
    if (delivering_) return;
    delivering_ = true;
    // Handlers may destroy colliders (their exits join this pass below), but
    // no contact can begin outside a step, so no pair is added meanwhile.
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        int kind;
        if (p.count > 0) {
            if (p.touching && p.trigger != p.nextTrigger) {
                // The collider became (or stopped being) a trigger while touching.
                p.touching = false;
                Dispatch(i, kExit);
                if (pairs_[i].count == 0) continue;  // a handler ended it
            }
            Pair& q = pairs_[i];
            kind = q.touching ? kStay : kEnter;
            q.touching = true;
            q.trigger = q.nextTrigger;
        } else if (p.touching) {
            kind = kExit;
            p.touching = false;
        } else {
            continue;
        }
        Dispatch(i, kind);
    }
    // Exits caused by the handlers above (each pair exits once, so this ends).
    for (bool any = true; any;) {
        any = false;
        for (std::size_t i = 0; i < pairs_.size(); ++i) {
            if (pairs_[i].count == 0 && pairs_[i].touching) {
                pairs_[i].touching = false;
                Dispatch(i, kExit);
                any = true;
            }
        }
    }
    std::erase_if(pairs_, [](const Pair& p) { return p.count == 0 && !p.touching; });
    pairIndex_.clear();
    for (std::size_t i = 0; i < pairs_.size(); ++i) pairIndex_.emplace(pairs_[i].key, i);
    delivering_ = false;
}

void PhysicsWorld::Dispatch(std::size_t index, int kind) {
    // No pair is added while notices run (contacts begin only inside a step),
    // so the pair stays at its index; its contents are read again after every
    // handler, which may end contacts.
    if (pairs_[index].trigger) {
        for (int side = 0; side < 2; ++side) {
            for (int receiver = 0; receiver < 2; ++receiver) {
                const Pair& p = pairs_[index];
                GameObject* go = side == 0 ? (receiver == 0 ? p.objA : p.bodyObjA).Get() : (receiver == 0 ? p.objB : p.bodyObjB).Get();
                Collider2D* other = side == 0 ? p.refB.Get() : p.refA.Get();
                CallBehaviours(go, kind, other, nullptr);
            }
        }
        return;
    }

    // Contact points with normals from a to b.
    const Pair& p = pairs_[index];
    std::vector<ContactPoint2D>& points = scratchPoints_;
    points.clear();
    glm::vec2 relVel{0.0f};
    if (kind == kEnter) {
        for (std::size_t i = 0; i < p.enterPoints.size(); ++i)
            points.push_back({p.enterPoints[i], p.enterNormal, p.enterSeparations[i], 0.0f, 0.0f});
        relVel = p.enterRelVel;
    } else if (kind == kStay) {
        for (b2Contact* c : p.contacts) {
            if (!c->IsTouching()) continue;
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            const bool flip = ColliderOf(c->GetFixtureA()) != p.a;
            const glm::vec2 n = flip ? -ToGlm(wm.normal) : ToGlm(wm.normal);
            const b2Manifold* m = c->GetManifold();
            for (int i = 0; i < m->pointCount; ++i)
                points.push_back({ToGlm(wm.points[i]), n, wm.separations[i], m->points[i].normalImpulse, m->points[i].tangentImpulse});
        }
        if (!p.contacts.empty()) {
            b2Contact* c = p.contacts.front();
            const bool flip = ColliderOf(c->GetFixtureA()) != p.a;
            const b2Body* ba = flip ? c->GetFixtureB()->GetBody() : c->GetFixtureA()->GetBody();
            const b2Body* bb = flip ? c->GetFixtureA()->GetBody() : c->GetFixtureB()->GetBody();
            relVel = ToGlm(bb->GetLinearVelocity()) - ToGlm(ba->GetLinearVelocity());
        }
    }

    // Side a: the other is b; normals point from b towards a.
    Collision2D& col = scratchCollision_;
    col.collider = p.refB;
    col.otherCollider = p.refA;
    col.rigidbody = p.rbB;
    col.otherRigidbody = p.rbA;
    col.contacts.assign(points.begin(), points.end());
    for (ContactPoint2D& cp : col.contacts) cp.normal = -cp.normal;
    col.relativeVelocity = relVel;
    CallBehaviours(pairs_[index].objA.Get(), kind, nullptr, &col);
    CallBehaviours(pairs_[index].bodyObjA.Get(), kind, nullptr, &col);

    const Pair& q = pairs_[index];
    col.collider = q.refA;
    col.otherCollider = q.refB;
    col.rigidbody = q.rbA;
    col.otherRigidbody = q.rbB;
    col.contacts.assign(points.begin(), points.end());
    col.relativeVelocity = -relVel;
    CallBehaviours(q.objB.Get(), kind, nullptr, &col);
    CallBehaviours(pairs_[index].bodyObjB.Get(), kind, nullptr, &col);
}

void PhysicsWorld::CallBehaviours(GameObject* go, int kind, Collider2D* other, const Collision2D* collision) {
    if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return;
    // A snapshot of Refs: a handler may add, remove or destroy components.
    // (Handlers never lead back here, so one list serves every call.)
    std::vector<Ref<Behaviour>>& targets = scratchTargets_;
    targets.clear();
    const auto& comps = go->components();
    for (std::size_t i = 1; i < comps.size(); ++i)  // [0] is the Transform
        if (auto* b = dynamic_cast<Behaviour*>(comps[i].get()); b && b->isActiveAndEnabled()) targets.emplace_back(b);
    for (const Ref<Behaviour>& r : targets) {
        Behaviour* b = r.Get();
        if (!b || !b->isActiveAndEnabled()) continue;
        // A handler that throws is logged; the other notices still arrive.
        if (collision) {
            if (kind == kEnter) Guarded(b, "OnCollisionEnter2D", [&] { b->OnCollisionEnter2D(*collision); });
            else if (kind == kStay) Guarded(b, "OnCollisionStay2D", [&] { b->OnCollisionStay2D(*collision); });
            else Guarded(b, "OnCollisionExit2D", [&] { b->OnCollisionExit2D(*collision); });
        } else {
            if (kind == kEnter) Guarded(b, "OnTriggerEnter2D", [&] { b->OnTriggerEnter2D(other); });
            else if (kind == kStay) Guarded(b, "OnTriggerStay2D", [&] { b->OnTriggerStay2D(other); });
            else Guarded(b, "OnTriggerExit2D", [&] { b->OnTriggerExit2D(other); });
        }
    }
}

// ---------------------------------------------------------------- queries

Collider2D* PhysicsWorld::PointTest(const glm::vec2& point, std::uint32_t mask) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return nullptr;
    struct Query : b2QueryCallback {
        b2Vec2 p;
        std::uint32_t mask;
        Collider2D* best = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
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
    world_->QueryAABB(&query, box);
    return query.best;
}

Collider2D* PhysicsWorld::OverlapPoint(const glm::vec2& point, std::uint32_t mask) {
    Sync();
    return PointTest(point, mask);
}

Collider2D* PhysicsWorld::OverlapCircle(const glm::vec2& center, float radius, std::uint32_t mask) {
    Sync();
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(radius)) return nullptr;
    if (radius <= 0.0f) return PointTest(center, mask);
    struct Query : b2QueryCallback {
        b2CircleShape circle;
        b2Transform identity;
        std::uint32_t mask;
        Collider2D* best = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !(LayerBit(c->builtLayer_) & mask)) return true;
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
    world_->QueryAABB(&query, box);
    return query.best;
}

bool PhysicsWorld::ColliderOverlapsPoint(const Collider2D& c, const glm::vec2& point) const {
    const b2Vec2 p = ToB2(point);
    for (b2Fixture* f : c.fixtures_)
        if (f->TestPoint(p)) return true;
    return false;
}

RaycastHit2D PhysicsWorld::Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance, std::uint32_t mask) {
    Sync();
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
            if (!c || !(LayerBit(c->builtLayer_) & mask)) return -1.0f;
            if (best && frac == fraction && c->id_ > best->id_) return fraction;
            best = c;
            point = p;
            normal = n;
            fraction = frac;
            return frac;
        }
    } cast;
    cast.mask = mask;
    world_->RayCast(&cast, from, to);
    if (!cast.best) return hit;
    hit.collider = cast.best;
    hit.point = ToGlm(cast.point);
    hit.normal = ToGlm(cast.normal);
    hit.fraction = cast.fraction;
    hit.distance = cast.fraction * reach;
    return hit;
}

}  // namespace dm
