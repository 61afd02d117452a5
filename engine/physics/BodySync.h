#pragma once
// BodySync: keeps the physics world's Box2D bodies and shapes in step with
// the components and their transforms. Before each step (and before a query)
// transforms moved by anything else teleport their bodies, shapes whose
// outline, kind, layer or surface changed are rebuilt and masses are set;
// after the step moved bodies are written back to their transforms.
#include "engine/physics/ShapeBuffer.h"

#include <vector>

class b2Body;
class b2World;

namespace dm {

class Collider2D;
class ContactBook;
class PhysicsWorld;
class Rigidbody2D;

// A sync before a step also starts the moves asked for (MovePosition) and
// records where each body starts; one before a query only follows transforms.
enum class SyncMode { PosesOnly, BeforeStep };

class BodySync {
public:
    BodySync(PhysicsWorld& owner, b2World& world, ContactBook& contacts);

    void SyncAll(const std::vector<Collider2D*>& colliders, const std::vector<Rigidbody2D*>& bodies, float dt,
                 SyncMode mode);
    void SyncBody(Rigidbody2D* rb, float dt, SyncMode mode);
    // After a step: the body's new pose goes to its transform.
    void WriteBack(Rigidbody2D* rb);

    // A body for a newly registered rigidbody; its end, keeping its motion.
    void CreateBody(Rigidbody2D* rb);
    void DestroyBody(Rigidbody2D* rb);
    void ReleaseFixtures(Collider2D* c);
    void DestroyOwnBody(Collider2D* c);

private:
    void SyncCollider(Collider2D* c);
    // The nearest registered body on the collider's object or its ancestors.
    Rigidbody2D* FindBody(Collider2D* c);
    void BuildFixtures(Collider2D* c, b2Body* body, Rigidbody2D* rb);
    void ApplyMass(Rigidbody2D* rb);

    PhysicsWorld& owner_;
    b2World& world_;
    ContactBook& contacts_;
    ShapeBuffer scratch_;
};

}  // namespace dm
