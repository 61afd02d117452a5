#pragma once
// Collider2D: the base of the 2D colliders. A collider belongs to the nearest
// Rigidbody2D on its object or its ancestors (several colliders make one
// compound body); without one it is a static shape that follows its
// transform. Scale (also negative) and turns about y are baked into the
// shape. Disabling the collider, or deactivating its object, takes it out of
// the world.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/physics/ShapeBuffer.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace dm {

class PhysicsWorld;
class Rigidbody2D;

// Surface of a collider.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
    static void Describe(Reflect<PhysicsMaterial2D>& r);
    bool operator==(const PhysicsMaterial2D&) const = default;
};

class Collider2D : public Behaviour {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool on) {
        isTrigger_ = on;
        ShapeChanged();
    }
    const glm::vec2& offset() const { return offset_; }
    void SetOffset(const glm::vec2& o) {
        offset_ = o;
        ShapeChanged();
    }
    const PhysicsMaterial2D& sharedMaterial() const { return material_; }
    void SetSharedMaterial(const PhysicsMaterial2D& m) {
        material_ = m;
        ShapeChanged();
    }

    // The body the collider is part of, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the point (world space) lies inside the collider.
    bool OverlapPoint(const glm::vec2& point) const;
    // How many Box2D shapes the collider is made of at the moment (a split
    // polygon gives several; a collider without a valid shape gives 0).
    int shapeCount() const { return static_cast<int>(fixtures_.size()); }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Reflect<Collider2D>& r);

    // Fills `out` with the outline, mapped by `frame` (object space -> body space).
    virtual void BuildOutline(const Frame2D& frame, ShapeBuffer& out) const = 0;

protected:
    // Every setter of what the outline, kind or surface is made from calls
    // this, so that the next sync looks at the collider even when its
    // transform has not moved.
    void ShapeChanged() { shapeChanged_ = true; }

private:
    // The parts of the world that keep its bookkeeping.
    friend class BodySync;
    friend class ContactBook;
    friend class PhysicsWorld;
    friend class WorldQueries;

    bool isTrigger_ = false;
    glm::vec2 offset_{0.0f};
    PhysicsMaterial2D material_;

    // World bookkeeping.
    std::uint64_t id_;                // unique for the collider's life, orders contacts
    PhysicsWorld* world_ = nullptr;   // set while registered
    Rigidbody2D* attached_ = nullptr;
    b2Body* body_ = nullptr;          // the body the fixtures are on
    b2Body* ownBody_ = nullptr;       // static body of a collider without a rigidbody
    std::vector<b2Fixture*> fixtures_;
    ShapeBuffer built_;
    bool builtTrigger_ = false;
    bool builtValid_ = false;
    bool warnedShape_ = false;
    bool warnedReach_ = false;
    int builtLayer_ = 0;
    PhysicsMaterial2D builtMaterial_;
    glm::vec2 ownPos_{0.0f};
    float ownAngle_ = 0.0f;
    // What the last full sync saw: while the transform's change stamp and the
    // rigidbodies' registration stamp stay the same and no setter ran, the
    // shapes stand as built and the sync only checks the layer.
    bool synced_ = false;
    bool shapeChanged_ = true;
    std::uint32_t syncedStamp_ = 0;
    std::uint64_t syncedBodies_ = 0;
    // The body found for the collider, kept while neither any parent nor the
    // registered rigidbodies change.
    Rigidbody2D* foundBody_ = nullptr;
    std::uint64_t foundHierarchy_ = 0;
    std::uint64_t foundBodies_ = 0;
    bool foundValid_ = false;
};

}  // namespace dm
