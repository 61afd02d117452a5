#pragma once
// Rigidbody2D: puts its object (and the colliders on it and its children)
// under 2D physics. A dynamic body moves by forces and contacts and writes
// its object's x, y and z-rotation back after each step; a kinematic one
// moves by its velocity or MovePosition and ignores forces; a static one
// does not move. Moving the object's transform teleports the body at the
// start of the next step. Angles are degrees, angular velocity degrees per
// second; torque is in Box2D's units (radians).
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

class b2Body;

namespace dm {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

// Flags of Rigidbody2D::constraints.
struct RigidbodyConstraints2D {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 1;
    static constexpr int FreezePositionY = 2;
    static constexpr int FreezeRotation = 4;
    static constexpr int FreezePosition = 3;
    static constexpr int FreezeAll = 7;
};

class Rigidbody2D : public Behaviour {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetKinematic(bool on) { SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    // A body that is not simulated takes no part in physics (nor do its colliders).
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);

    float mass() const { return mass_; }
    void SetMass(float m);
    float inertia() const;
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float g);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    int constraints() const { return constraints_; }
    void SetConstraints(int flags);
    bool freezeRotation() const { return (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0; }
    void SetFreezeRotation(bool on);

    glm::vec2 velocity() const;
    void SetVelocity(const glm::vec2& v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    // The body's pose in the world; setting it moves the object at once.
    glm::vec2 position() const;
    void SetPosition(const glm::vec2& p);
    float rotation() const;  // degrees
    void SetRotation(float degrees);
    glm::vec2 worldCenterOfMass() const;

    // Forces and impulses apply in the next physics step; forces are cleared after it.
    void AddForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(const glm::vec2& force, const glm::vec2& position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to the pose over the next step, pushing what is in the way
    // (meant for kinematic bodies).
    void MovePosition(const glm::vec2& position);
    void MoveRotation(float degrees);

    bool IsAwake() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Reflect<Rigidbody2D>& r);

private:
    // The parts of the world that keep its bookkeeping.
    friend class BodySync;
    friend class ContactBook;
    friend class PhysicsWorld;
    friend class WorldQueries;
    void ApplySettings();
    // Values read from data that Box2D cannot take fall back to the defaults.
    void Sanitize();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    int constraints_ = RigidbodyConstraints2D::None;
    glm::vec2 velocity_{0.0f};     // kept while there is no body
    float angularVelocity_ = 0.0f;  // degrees per second, likewise

    // World bookkeeping.
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;  // attached colliders
    bool massDirty_ = true;
    std::optional<glm::vec2> movePosition_;
    std::optional<float> moveRotation_;  // radians
    // The pose last read from or written to the transform.
    glm::vec2 syncedPos_{0.0f};
    float syncedAngle_ = 0.0f;  // radians
    // The body pose at the start of the step, for write-back and constraints.
    glm::vec2 stepStartPos_{0.0f};
    float stepStartAngle_ = 0.0f;
    glm::vec2 savedVelocity_{0.0f};
    float savedAngularVelocity_ = 0.0f;
    bool moving_ = false;  // MovePosition/MoveRotation drives this step
    // The transform's change stamp when syncedPos_ and syncedAngle_ were
    // read: while it holds, the transform has not been moved by anything else.
    std::uint32_t syncedStamp_ = 0;
    bool stampValid_ = false;

    // Counts up whenever a rigidbody joins or leaves a world or goes away,
    // which may change the body a collider belongs to.
    static inline std::uint64_t registrationStamp_ = 1;
};

}  // namespace dm
