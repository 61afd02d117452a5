/*
 * Keeps a body's settings in plain fields and mirrors them into a Box2D body while one exists.
 * Setters store the value first and then pass it on, so settings made without a body are not lost,
 * while getters of moving quantities ask the body and fall back to the field or the transform.
 * Enabling joins the physics world; disabling or destroying leaves it. Mass changes and move
 * targets are only recorded here for the world to pick up, and pose changes go to the transform
 * first and from there to the body. Setters ignore numbers that are not finite.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace dm {

namespace {
b2Vec2 ToB2(const glm::vec2& v) { return {v.x, v.y}; }
glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }
bool Finite(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->RemoveBody(this);
    // Even one that never joined: it may have hidden another body of its
    // object from the colliders' search.
    ++registrationStamp_;
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Ensure().AddBody(this); }

void Rigidbody2D::OnDisable() {
    if (world_) world_->RemoveBody(this);
}

// Repeats the setters' range checks for values that reached the fields without them.
void Rigidbody2D::Sanitize() {
    if (bodyType_ != RigidbodyType2D::Dynamic && bodyType_ != RigidbodyType2D::Kinematic && bodyType_ != RigidbodyType2D::Static)
        bodyType_ = RigidbodyType2D::Dynamic;
    // A finite mass that is too small is raised to the minimum, while NaN or infinity falls back
    // to the default: -5 becomes 0.0001, NaN becomes 1.
    if (!std::isfinite(mass_) || mass_ < 1e-4f) mass_ = std::isfinite(mass_) ? 1e-4f : 1.0f;
    if (!std::isfinite(gravityScale_)) gravityScale_ = 1.0f;
    if (!std::isfinite(drag_) || drag_ < 0.0f) drag_ = 0.0f;
    if (!std::isfinite(angularDrag_) || angularDrag_ < 0.0f) angularDrag_ = 0.05f;
    // Keeps the three known bits: 13 becomes 5, which is FreezePositionX with FreezeRotation.
    constraints_ &= RigidbodyConstraints2D::FreezeAll;
    if (!Finite(velocity_)) velocity_ = {0.0f, 0.0f};
    if (!std::isfinite(angularVelocity_)) angularVelocity_ = 0.0f;
}

// Pushes the fields into an existing body; without one the fields simply keep their values.
void Rigidbody2D::ApplySettings() {
    if (!body_) return;
    if (body_->GetType() != ToB2(bodyType_)) body_->SetType(ToB2(bodyType_));
    body_->SetLinearDamping(std::max(0.0f, drag_));
    body_->SetAngularDamping(std::max(0.0f, angularDrag_));
    body_->SetGravityScale(gravityScale_);
    // Box2D can lock rotation only, so the two position flags are not handed over here.
    if (body_->IsFixedRotation() != freezeRotation()) body_->SetFixedRotation(freezeRotation());
    massDirty_ = true;  // changing the type or the rotation lock resets Box2D's mass
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    // An enum can hold any integer after a cast, so an unknown value is treated as Dynamic.
    if (type != RigidbodyType2D::Dynamic && type != RigidbodyType2D::Kinematic && type != RigidbodyType2D::Static)
        type = RigidbodyType2D::Dynamic;
    if (type == bodyType_) return;
    bodyType_ = type;
    ApplySettings();
}

void Rigidbody2D::SetSimulated(bool on) {
    simulated_ = on;
    // Disabling takes the body out of collision and simulation but keeps the b2Body and its
    // settings.
    if (body_ && body_->IsEnabled() != on) body_->SetEnabled(on);
}

void Rigidbody2D::SetMass(float m) {
    if (!std::isfinite(m)) return;
    mass_ = std::max(m, 1e-4f);
    // Box2D's own mass is left alone here; the flag marks it as out of date.
    massDirty_ = true;
}

float Rigidbody2D::inertia() const {
    // Sync has to come before the read, as the body may still be waiting for a new mass. Without a
    // body the result is 0.
    if (world_) world_->Sync();
    return body_ ? body_->GetInertia() : 0.0f;
}

void Rigidbody2D::SetGravityScale(float g) {
    if (!std::isfinite(g)) return;
    gravityScale_ = g;
    if (body_) {
        body_->SetGravityScale(g);
        // A sleeping body is not integrated, so the new gravity would have no effect until
        // something else woke it.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::SetDrag(float d) {
    if (!std::isfinite(d)) return;
    drag_ = std::max(0.0f, d);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float d) {
    if (!std::isfinite(d)) return;
    angularDrag_ = std::max(0.0f, d);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetConstraints(int flags) {
    constraints_ = flags & RigidbodyConstraints2D::FreezeAll;
    ApplySettings();
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    SetConstraints(on ? (constraints_ | RigidbodyConstraints2D::FreezeRotation)
                      : (constraints_ & ~RigidbodyConstraints2D::FreezeRotation));
}

// The body's velocity changes with every step, whereas velocity_ holds a stored value, so the body
// wins when there is one.
glm::vec2 Rigidbody2D::velocity() const { return body_ ? ToGlm(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(const glm::vec2& v) {
    if (!Finite(v)) return;
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(ToB2(v));  // wakes the body when non-zero
}

float Rigidbody2D::angularVelocity() const {
    // Box2D counts in radians and this class in degrees: a body turning at 3.14159 reads as 180.
    return body_ ? glm::degrees(body_->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(glm::radians(degreesPerSecond));
}

glm::vec2 Rigidbody2D::position() const {
    if (body_) return ToGlm(body_->GetPosition());
    const glm::vec3 p = transform()->position();
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(const glm::vec2& p) {
    if (!Finite(p)) return;
    const glm::vec3 old = transform()->position();
    // The old z is kept, since physics only knows x and y. The transform must be written before
    // SyncBodyPose, which brings the body to it.
    transform()->SetPosition({p.x, p.y, old.z});
    if (world_) world_->SyncBodyPose(this);  // teleports the body to the new pose
}

float Rigidbody2D::rotation() const {
    // Box2D does not wrap its angle, so after a turn and a quarter this can read 450 rather than
    // 90.
    if (body_) return glm::degrees(body_->GetAngle());
    return transform()->eulerAngles().z;
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    // Only the difference is applied, as a turn about the world's z axis, so any tilt about x or y
    // survives. Going from 30 to 90 degrees multiplies a 60 degree turn onto the left of the
    // current rotation.
    const float turn = glm::radians(degrees - rotation());
    transform()->SetRotation(glm::angleAxis(turn, glm::vec3(0.0f, 0.0f, 1.0f)) * transform()->rotation());
    if (world_) world_->SyncBodyPose(this);
}

glm::vec2 Rigidbody2D::worldCenterOfMass() const {
    if (world_) world_->Sync();
    return body_ ? ToGlm(body_->GetWorldCenter()) : position();
}

void Rigidbody2D::AddForce(const glm::vec2& force, ForceMode2D mode) {
    if (!body_ || !Finite(force) || body_->GetType() != b2_dynamicBody) return;
    // An impulse changes the velocity at once, by impulse over mass: 10 on a mass of 2 adds 5. A
    // force is collected until the step. The true argument wakes a sleeping body.
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else body_->ApplyForceToCenter(ToB2(force), true);
}

// The position is a point in the world; away from the centre of mass the push also spins the body.
void Rigidbody2D::AddForceAtPosition(const glm::vec2& force, const glm::vec2& position, ForceMode2D mode) {
    if (!body_ || !Finite(force) || !Finite(position) || body_->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
    else body_->ApplyForce(ToB2(force), ToB2(position), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || !std::isfinite(torque) || body_->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
    else body_->ApplyTorque(torque, true);
}

// Only remembers the target, so a later call replaces one still pending and a bad value leaves it
// as it was.
void Rigidbody2D::MovePosition(const glm::vec2& p) {
    if (Finite(p)) movePosition_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    // Stored in radians, unlike the fields that are set in degrees.
    if (std::isfinite(degrees)) moveRotation_ = glm::radians(degrees);
}

// Without a body this is false, the same answer as for a sleeping one.
bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

// Lists the settings only; velocities, move targets and the world's bookkeeping are left out. The
// fields are bound directly, so nothing here passes through the setters.
void Rigidbody2D::Describe(Reflect<Rigidbody2D>& r) {
    r.Field("bodyType", &Rigidbody2D::bodyType_);
    r.Field("simulated", &Rigidbody2D::simulated_);
    r.Field("mass", &Rigidbody2D::mass_);
    r.Field("gravityScale", &Rigidbody2D::gravityScale_);
    r.Field("drag", &Rigidbody2D::drag_);
    r.Field("angularDrag", &Rigidbody2D::angularDrag_);
    r.Field("constraints", &Rigidbody2D::constraints_);
}

}  // namespace dm
