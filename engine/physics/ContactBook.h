#pragma once
// ContactBook: the physics world's record of which colliders touch. Box2D
// reports the beginning and end of contacts during its step; pairs that Box2D
// does not look for (a trigger and a body, neither of them dynamic) are
// tested after the step. After each step the book delivers the notices of
// every pair (enter, stay while touching, exit) to the contact listeners of
// both objects, never inside Box2D's own step, so handlers may change the
// world freely.
#include "engine/core/ListenerCache.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactListener2D.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class b2Contact;
class b2Fixture;
class b2World;

namespace dm {

class Collider2D;
class GameObject;
class LayerMatrix;
class Rigidbody2D;

// What kind of contact began: shapes that push each other, or a trigger.
enum class ContactKind { Collision, Trigger };

class ContactBook {
public:
    explicit ContactBook(const LayerMatrix& layers);
    ~ContactBook();
    ContactBook(const ContactBook&) = delete;
    ContactBook& operator=(const ContactBook&) = delete;

    // Box2D reports its contacts to the book, and asks it which shapes may touch.
    void Attach(b2World& world);
    void Detach(b2World& world);

    void Began(Collider2D* a, Collider2D* b, ContactKind kind, b2Contact* contact);
    void Ended(Collider2D* a, Collider2D* b, b2Contact* contact);
    // After a step: trigger overlaps of pairs without a dynamic body.
    void FindOwnOverlaps(b2World& world, const std::vector<Rigidbody2D*>& bodies);
    // A fixture about to be destroyed ends the overlaps found for it above.
    void ForgetFixture(b2Fixture* f);

    // Delivers the notices of every pair that touches or stopped touching.
    void Deliver();

    int touchingPairCount() const;

private:
    class Box2DListener;
    enum class Notice { Enter, Stay, Exit };

    struct Pair {
        std::uint64_t key;
        Collider2D* a;  // the collider with the lower id
        Collider2D* b;
        Ref<Collider2D> refA, refB;
        Ref<GameObject> objA, objB;          // the colliders' objects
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

    void Dispatch(std::size_t pairIndex, Notice notice);
    void CallListeners(GameObject* go, Notice notice, Collider2D* other, const Collision2D* collision);

    const LayerMatrix& layers_;
    std::unique_ptr<Box2DListener> box2d_;
    std::vector<Pair> pairs_;
    std::unordered_map<std::uint64_t, std::size_t> pairIndex_;
    std::vector<OwnOverlap> ownOverlaps_;
    bool delivering_ = false;
    ListenerCache<ContactListener2D> listeners_;
    std::vector<ContactPoint2D> scratchPoints_;
    std::vector<ListenerCache<ContactListener2D>::Listener> scratchTargets_;
    Collision2D scratchCollision_;
};

}  // namespace dm
