#pragma once
// PhysicsWorld: the engine system that owns the Box2D world and the
// registration of bodies and colliders. Each fixed step it syncs transforms
// into bodies and shapes (BodySync), steps Box2D, writes moved bodies back
// to their objects and, after the step, has the contact book deliver the
// queued trigger and collision notices (enter, stay every step, exit) to
// the contact listeners of both objects (ContactBook). Queries run over the
// shapes synced first (WorldQueries).
#include "engine/core/EngineSystem.h"
#include "engine/physics/BodySync.h"
#include "engine/physics/ContactBook.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/WorldQueries.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class b2World;

namespace dm {

class Collider2D;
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
    std::unique_ptr<b2World> world_;
    LayerMatrix layers_;
    ContactBook contacts_;
    BodySync sync_;
    WorldQueries queries_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    float stepDt_ = 0.02f;
};

}  // namespace dm
