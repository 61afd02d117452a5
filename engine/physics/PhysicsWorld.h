#pragma once
// PhysicsWorld: the engine system that owns the Box2D world. Each fixed step
// it syncs transforms into bodies and shapes, steps Box2D, writes moved
// bodies back to their objects and, after the step, delivers the queued
// trigger and collision notices (enter, stay every step, exit) to the
// behaviours of both objects. Box2D is never touched inside its own step,
// so handlers may change the world freely.
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ShapeBuffer.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class b2Body;
class b2Contact;
class b2Fixture;
class b2World;

namespace dm {

class Behaviour;
class Collider2D;
class GameObject;
class Rigidbody2D;
struct RaycastHit2D;

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The running engine's world, added on first use.
    static PhysicsWorld& Ensure();
    // The running engine's world, or null when it has none (or no engine runs).
    static PhysicsWorld* Find();

    void OnFixedStep(float dt) override;
    void OnAfterFixedStep() override;

    glm::vec2 gravity() const;
    void SetGravity(const glm::vec2& g);
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // Transforms -> bodies and shapes (also done at the start of every step).
    void Sync();
    // Teleports one body to its transform's pose now.
    void SyncBodyPose(Rigidbody2D* rb);

    RaycastHit2D Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance, std::uint32_t mask);
    Collider2D* OverlapPoint(const glm::vec2& point, std::uint32_t mask);
    Collider2D* OverlapCircle(const glm::vec2& center, float radius, std::uint32_t mask);
    bool ColliderOverlapsPoint(const Collider2D& c, const glm::vec2& point) const;

    // Registration, by the components as they are enabled and disabled.
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);

    // For tests and benchmarks.
    int bodyCount() const;
    int touchingPairCount() const;

private:
    class Listener;
    friend class Listener;

    struct Pair {
        std::uint64_t key;
        Collider2D* a;  // the collider with the lower id
        Collider2D* b;
        Ref<Collider2D> refA, refB;
        Ref<GameObject> objA, objB;      // the colliders' objects
        Ref<GameObject> bodyObjA, bodyObjB;  // their bodies' objects when those differ
        Ref<Rigidbody2D> rbA, rbB;
        int count = 0;          // Box2D contacts (and own overlaps) touching now
        bool touching = false;  // enter delivered, exit not yet
        bool trigger = false;      // the kind of the notices being delivered
        bool nextTrigger = false;  // the kind of the contact now
        std::vector<b2Contact*> contacts;
        // Captured at first touch, for the enter notice.
        std::vector<glm::vec2> enterPoints;
        std::vector<float> enterSeparations;
        glm::vec2 enterNormal{0.0f};  // from a to b
        glm::vec2 enterRelVel{0.0f};  // velocity of b minus a
    };
    // Trigger overlaps that Box2D does not look for (no dynamic body in the pair).
    struct OwnOverlap {
        b2Fixture* fa;
        b2Fixture* fb;
        std::uint64_t key;
        bool seen;
    };

    void SyncAll(float dt, bool stepping);
    void SyncBody(Rigidbody2D* rb, float dt, bool stepping);
    void SyncCollider(Collider2D* c);
    void BuildFixtures(Collider2D* c, b2Body* body, Rigidbody2D* rb);
    void ReleaseFixtures(Collider2D* c);
    void DestroyOwnBody(Collider2D* c);
    void ApplyMass(Rigidbody2D* rb);
    void WriteBack(Rigidbody2D* rb);
    void FindOwnOverlaps();
    void Deliver();
    void Dispatch(std::size_t pairIndex, int kind);
    void CallBehaviours(GameObject* go, int kind, Collider2D* other, const Collision2D* collision);
    void ForgetFixture(b2Fixture* f);
    Collider2D* PointTest(const glm::vec2& point, std::uint32_t mask);

    void Began(Collider2D* a, Collider2D* b, bool trigger, b2Contact* contact);
    void Ended(Collider2D* a, Collider2D* b, b2Contact* contact);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Pair> pairs_;
    std::unordered_map<std::uint64_t, std::size_t> pairIndex_;
    std::vector<OwnOverlap> ownOverlaps_;
    std::array<std::uint32_t, 32> layerMask_;  // bit b of [a]: layers a and b collide
    float stepDt_ = 0.02f;
    bool delivering_ = false;
    ShapeBuffer scratch_;
    std::vector<ContactPoint2D> scratchPoints_;
    std::vector<Ref<Behaviour>> scratchTargets_;
    Collision2D scratchCollision_;
};

}  // namespace dm
