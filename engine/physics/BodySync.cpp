/*
 * Carries poses, shapes and masses between components and the Box2D world, in both directions.
 * SyncAll runs in a fixed order: bodies first, because colliders are laid out relative to the pose
 * last synced to their body, then colliders, then masses, which depend on the fixtures just built
 * or released. Change stamps on transforms and rigidbodies let unchanged objects drop out early.
 * WriteBack closes a step by moving the transform and recording the result as synced, so that the
 * next sync does not take the engine's own move for a teleport. Fixtures are made only in
 * BuildFixtures and given up through ReleaseFixtures, which keeps the contact book, the body's
 * collider list and the dirty mass in agreement.
 */
#include "engine/physics/BodySync.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactBook.h"
#include "engine/physics/PolygonSplitter.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace dm {

namespace {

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
    // Without points there is nothing to measure, and p[0] below would read past the end.
    if (count <= 0) return true;
    if (std::isfinite(radius) && radius > kMaxShapeReach) return false;
    glm::vec2 lo(p[0]), hi(p[0]);
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) return true;
        lo = glm::min(lo, p[i]);
        hi = glm::max(hi, p[i]);
    }
    // Farthest distance from the body's origin on either axis, radius included; a circle is one
    // point with a radius.
    const glm::vec2 reach = glm::max(glm::abs(lo), glm::abs(hi)) + radius;
    if (reach.x > kMaxShapeReach || reach.y > kMaxShapeReach) return false;
    if (!massive) return true;
    // Offset is measured to the middle of the bounds and size as the larger half extent: a 1 by 1
    // box has 0.5, so it may sit up to 500 units out, and at 600 it is refused. The slop is a
    // floor that keeps a degenerate outline from having a limit of zero.
    const glm::vec2 half = (hi - lo) * 0.5f + radius;
    return glm::length((lo + hi) * 0.5f) <= kMaxOffsetToSize * std::max({half.x, half.y, b2_linearSlop});
}

}  // namespace

BodySync::BodySync(PhysicsWorld& owner, b2World& world, ContactBook& contacts)
    : owner_(owner), world_(world), contacts_(contacts) {}

// The pose given to Box2D is also stored as the synced one, so the first SyncBody finds nothing to
// move. Velocities come from the component, where DestroyBody leaves them, which lets motion
// survive a disable and enable. Angular velocity is in degrees on the component and in radians in
// Box2D.
void BodySync::CreateBody(Rigidbody2D* rb) {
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
    rb->body_ = world_.CreateBody(&def);
    rb->syncedPos_ = pose.pos;
    rb->syncedAngle_ = pose.angle;
    rb->syncedStamp_ = rb->transform()->changeStamp();
    rb->stampValid_ = true;
    rb->ApplySettings();
    // Colliders join during a later SyncAll, so the mass is left for its last pass.
    rb->massDirty_ = true;
}

void BodySync::DestroyBody(Rigidbody2D* rb) {
    // A copy, because ReleaseFixtures erases each collider from rb->colliders_ while this loop
    // runs.
    const std::vector<Collider2D*> attached = rb->colliders_;
    // Fixtures go before the body: destroying the body would free them too and leave dangling
    // pointers in the colliders and in the contact book.
    for (Collider2D* c : attached) ReleaseFixtures(c);
    if (rb->body_) {
        // Keep the motion for when the body comes back.
        rb->velocity_ = ToGlm(rb->body_->GetLinearVelocity());
        rb->angularVelocity_ = glm::degrees(rb->body_->GetAngularVelocity());
        WakeTouching(rb->body_);
        world_.DestroyBody(rb->body_);
    }
    rb->body_ = nullptr;
    rb->colliders_.clear();
    // Pending moves die with the body; a target asked for earlier must not pull a later body
    // across the world.
    rb->movePosition_.reset();
    rb->moveRotation_.reset();
}

void BodySync::SyncAll(const std::vector<Collider2D*>& colliders, const std::vector<Rigidbody2D*>& bodies, float dt,
                       SyncMode mode) {
    for (Rigidbody2D* rb : bodies) SyncBody(rb, dt, mode);
    for (Collider2D* c : colliders) SyncCollider(c);
    for (Rigidbody2D* rb : bodies)
        if (rb->massDirty_) ApplyMass(rb);
}

// Works in two halves: the first follows the transform in either mode, the second prepares a step.
// A query sync returns between them, so a requested move stays pending until a real step uses it.
void BodySync::SyncBody(Rigidbody2D* rb, float dt, SyncMode mode) {
    b2Body* body = rb->body_;
    if (!body) return;
    const Transform* t = rb->transform();
    if (!rb->stampValid_ || t->changeStamp() != rb->syncedStamp_) {
        const Pose2D pose = PoseOf(t);
        rb->syncedStamp_ = t->changeStamp();
        rb->stampValid_ = true;
        // The stamp may change without the 2D pose changing, for example when only z moved; then
        // the body is neither moved nor woken.
        if (pose.pos != rb->syncedPos_ || pose.angle != rb->syncedAngle_) {
            // The object was moved by something else (a tween, a routine): teleport.
            body->SetTransform(ToB2(pose.pos), pose.angle);
            body->SetAwake(true);
            // Woken after the move, through the contacts of the old place, so that whatever rested
            // on the body does not stay asleep in mid-air.
            WakeTouching(body);
            rb->syncedPos_ = pose.pos;
            rb->syncedAngle_ = pose.angle;
        }
    }
    if (mode != SyncMode::BeforeStep) return;
    // WriteBack measures the step's motion against these values and uses them to hold frozen axes.
    rb->stepStartPos_ = ToGlm(body->GetPosition());
    rb->stepStartAngle_ = body->GetAngle();
    rb->moving_ = false;
    if ((rb->movePosition_ || rb->moveRotation_) && body->GetType() != b2_staticBody && dt > 0.0f) {
        // A requested move is made by velocity, so that the body pushes what it meets instead of
        // jumping over it. The real velocity is set aside and comes back in WriteBack. A target
        // 0.5 units away with dt 0.02 gives 25 units per second.
        rb->savedVelocity_ = ToGlm(body->GetLinearVelocity());
        rb->savedAngularVelocity_ = body->GetAngularVelocity();
        if (rb->movePosition_) body->SetLinearVelocity(ToB2((*rb->movePosition_ - rb->stepStartPos_) / dt));
        if (rb->moveRotation_) body->SetAngularVelocity((*rb->moveRotation_ - rb->stepStartAngle_) / dt);
        body->SetAwake(true);
        rb->moving_ = true;
    }
    // Requests last for one step, even when the body is static or dt is zero and they were not
    // carried out.
    rb->movePosition_.reset();
    rb->moveRotation_.reset();
}

Rigidbody2D* BodySync::FindBody(Collider2D* c) {
    // Kept while no parent anywhere changed and no rigidbody came or went.
    const std::uint64_t hierarchy = Transform::hierarchyStamp();
    if (c->foundValid_ && c->foundHierarchy_ == hierarchy && c->foundBodies_ == Rigidbody2D::registrationStamp_)
        return c->foundBody_;
    // The nearest live body on the object or its ancestors.
    Rigidbody2D* rb = nullptr;
    for (Transform* t = c->transform(); t && !rb; t = t->parent()) {
        Rigidbody2D* r = t->gameObject()->GetComponent<Rigidbody2D>();
        // A rigidbody registered with another world, or one without a body, is passed over and the
        // search goes on upwards.
        if (r && r->world_ == &owner_ && r->body_) rb = r;
    }
    c->foundBody_ = rb;
    c->foundHierarchy_ = hierarchy;
    c->foundBodies_ = Rigidbody2D::registrationStamp_;
    // A null result is cached as well, so static colliders do not climb their ancestors at each
    // sync.
    c->foundValid_ = true;
    return rb;
}

// Three outcomes, from cheap to dear: the stamps match and at most the layer is refiltered; the
// outline is rebuilt in scratch_ but equals the built one, so the fixtures stay; or they are
// replaced. A child carried along by its rigidbody takes the middle way, since its transform
// changes but its outline in body space does not.
void BodySync::SyncCollider(Collider2D* c) {
    Transform* const transform = c->transform();
    const int layer = c->gameObject()->layer();
    // Nothing it is built from has changed since the last full look: neither
    // its transform (nor so any parent), nor the registered bodies, nor a
    // setter. Only the layer has no stamp of its own.
    if (c->synced_ && c->builtValid_ && !c->shapeChanged_ && transform->changeStamp() == c->syncedStamp_ &&
        c->syncedBodies_ == Rigidbody2D::registrationStamp_) {
        if (layer != c->builtLayer_) {
            // Set before Refilter, because the contact filter decides by builtLayer_ and not by
            // the object's current layer.
            c->builtLayer_ = layer;
            for (b2Fixture* f : c->fixtures_) f->Refilter();
        }
        return;
    }

    Rigidbody2D* rb = FindBody(c);
    // The collider changed owner: its fixtures must leave the old body before anything is built on
    // the new one.
    if (rb != c->attached_ || (!rb && c->body_ && c->body_ != c->ownBody_)) ReleaseFixtures(c);
    // A collider under a rigidbody needs no static body of its own; keeping it would leave an
    // unused body in the world.
    if (rb) DestroyOwnBody(c);

    const Pose2D pose = PoseOf(transform);
    // Stamps are taken at this look even if the outline turns out equal, so the next sync can use
    // the short way.
    c->syncedStamp_ = transform->changeStamp();
    c->syncedBodies_ = Rigidbody2D::registrationStamp_;
    c->shapeChanged_ = false;
    c->synced_ = true;
    Frame2D frame;
    b2Body* body;
    if (rb) {
        // Undoes the body's turn and position to get from world to body space. With the body at
        // (2, 0) turned by 90 degrees and the collider at (2, 1), the difference (0, 1) becomes
        // the origin (1, 0).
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
            c->ownBody_ = world_.CreateBody(&def);
            c->ownPos_ = pose.pos;
            c->ownAngle_ = pose.angle;
        } else if (pose.pos != c->ownPos_ || pose.angle != c->ownAngle_) {
            c->ownBody_->SetTransform(ToB2(pose.pos), pose.angle);
            WakeTouching(c->ownBody_);
            c->ownPos_ = pose.pos;
            c->ownAngle_ = pose.angle;
        }
        // The own body carries position and angle, so only scale, mirroring and shear remain in
        // the shape.
        frame.linear = Rotation(-pose.angle) * pose.linear;
        body = c->ownBody_;
    }

    scratch_.Clear();
    c->BuildOutline(frame, scratch_);
    if (!c->builtValid_ || c->body_ != body || c->builtTrigger_ != c->isTrigger_ || !scratch_.ApproxEquals(c->built_)) {
        // Also clears builtValid_ and detaches from the rigidbody; BuildFixtures sets both again.
        ReleaseFixtures(c);
        // Swapping hands the old outline's buffer to scratch_, to be filled again by the next
        // collider.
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
    // A new surface alone does not need new fixtures, so lasting contacts are not ended and begun
    // again.
    if (!(c->material_ == c->builtMaterial_)) {
        c->builtMaterial_ = c->material_;
        for (b2Fixture* f : c->fixtures_) {
            f->SetFriction(std::max(0.0f, c->material_.friction));
            f->SetRestitution(std::clamp(c->material_.bounciness, 0.0f, 1.0f));
        }
    }
}

// Expects the collider to be released and built_, builtTrigger_ and builtLayer_ to be up to date.
// A piece that cannot be built is skipped while the others still are, so the collider may end with
// no fixtures and still count as built; it is then not tried again until something changes.
void BodySync::BuildFixtures(Collider2D* c, b2Body* body, Rigidbody2D* rb) {
    c->body_ = body;
    c->builtValid_ = true;
    if (rb) {
        c->attached_ = rb;
        rb->colliders_.push_back(c);
        // Box2D recomputes the mass from density whenever such a fixture is added, which
        // overwrites the component's mass until ApplyMass runs.
        rb->massDirty_ = true;
    }
    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = std::max(0.0f, c->material_.friction);
    def.restitution = std::clamp(c->material_.bounciness, 0.0f, 1.0f);
    def.isSensor = c->isTrigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(c);
    auto add = [&](const b2Shape& shape) {
        // CreateFixture clones the shape, so the caller's local one may go out of scope
        // afterwards.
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
            // One warning per collider, however often it is rebuilt.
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
                    // Large enough because Split is given the same vertex limit.
                    b2Vec2 v[b2_maxPolygonVertices];
                    for (std::size_t i = 0; i < convex.size(); ++i) v[i] = ToB2(convex[i]);
                    b2PolygonShape shape;
                    shape.Set(v, static_cast<int32>(convex.size()));
                    add(shape);
                }
                break;
            }
            case ShapeBuffer::Kind::Circle: {
                // Written as a negated comparison so that a NaN radius is refused too.
                if (!(piece.radius > 0.5f * b2_linearSlop) || !std::isfinite(p->x) || !std::isfinite(p->y)) break;
                b2CircleShape shape;
                shape.m_p = ToB2(*p);
                shape.m_radius = piece.radius;
                add(shape);
                break;
            }
            case ShapeBuffer::Kind::Edges: {
                // An open chain: 4 points give 3 edges, and it closes only if the last point
                // repeats the first.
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

// May be called on a collider that was never built; it then only resets the state. The collider
// must still be alive, since the exits raised here look it up through the fixture's user data.
void BodySync::ReleaseFixtures(Collider2D* c) {
    if (c->body_) {
        if (!c->fixtures_.empty()) {
            // What rested on the shape must notice that it is gone.
            c->body_->SetAwake(true);
            WakeTouching(c->body_);
        }
        for (b2Fixture* f : c->fixtures_) {
            // Before DestroyFixture, because the book's own overlaps hold raw fixture pointers and
            // read the collider from them.
            contacts_.ForgetFixture(f);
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
    // Forces the next sync to build again even if the outline is the same.
    c->builtValid_ = false;
}

void BodySync::DestroyOwnBody(Collider2D* c) {
    if (!c->ownBody_) return;
    // Skipped when the fixtures already sit on a rigidbody's body, which must keep them.
    if (c->body_ == c->ownBody_) ReleaseFixtures(c);
    world_.DestroyBody(c->ownBody_);
    c->ownBody_ = nullptr;
}

void BodySync::ApplyMass(Rigidbody2D* rb) {
    rb->massDirty_ = false;
    b2Body* body = rb->body_;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Shapes have density 1; the body's mass is what the component says,
    // spread over them as their areas are.
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    // Kept above zero because Box2D would turn a mass of zero or less into 1.
    const float mass = std::max(rb->mass_, 1e-4f);
    if (md.mass > 0.0f) {
        // Inertia grows in proportion to mass: a 2 by 1 box has mass 2 at density 1, so a
        // component mass of 10 multiplies it by 5. Box2D takes and returns inertia about the
        // body's origin, so one factor suits the offset part too.
        md.I *= mass / md.mass;
    } else {
        md.center = b2Vec2(0.0f, 0.0f);
        md.I = 0.5f * mass * 0.25f;  // a disc of radius 0.5, for bodies without area
    }
    md.mass = mass;
    body->SetMassData(&md);
}

void BodySync::WriteBack(Rigidbody2D* rb) {
    b2Body* body = rb->body_;
    if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) return;
    if (rb->moving_) {
        // The velocity that only served to reach the target is dropped, so the body does not glide
        // on after the move.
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
        // The step has already moved the body along the frozen axis; it is put back, and the speed
        // on that axis cleared so that it does not build up.
        if (p.x != body->GetPosition().x || p.y != body->GetPosition().y) body->SetTransform(p, angle);
        body->SetLinearVelocity(v);
    }
    // A body that did not move leaves its transform untouched, so the change stamp stays and its
    // colliders keep the short way in SyncCollider.
    if (p.x == rb->stepStartPos_.x && p.y == rb->stepStartPos_.y && angle == rb->stepStartAngle_) return;
    Transform* t = rb->transform();
    // The 2D world knows no depth, so the object's own z is kept.
    const float z = t->position().z;
    t->SetPosition({p.x, p.y, z});
    const float turn = angle - rb->stepStartAngle_;
    // Only the step's turn is added, in front of the present rotation, so tilts about x and y
    // survive. Both angles come from the body and do not wrap: from 3.1 to 3.2 is a turn of 0.1.
    if (turn != 0.0f) t->SetRotation(glm::angleAxis(turn, glm::vec3(0.0f, 0.0f, 1.0f)) * t->rotation());
    // Read back from the transform instead of reusing p and angle: passing through a parent may
    // round the values, and the next sync compares with what the transform returns.
    const Pose2D pose = PoseOf(t);
    rb->syncedPos_ = pose.pos;
    rb->syncedAngle_ = pose.angle;
    rb->syncedStamp_ = t->changeStamp();
    rb->stampValid_ = true;
}

}  // namespace dm
