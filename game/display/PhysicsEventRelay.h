#pragma once
// PhysicsEventRelay: passes the six 2D contact notices of its object
// (collision and trigger; begin, last, end) on to handler lists, with the
// relay's own object as the first argument. Get() fetches the object's relay
// or adds one. Handlers given an owner are dropped once the owner is
// destroyed. The relay keeps no state of the contacts.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/physics/ContactListener2D.h"
#include "game/display/HandlerList.h"

namespace dm {

class Collider2D;
class Collision2D;
class GameObject;

class PhysicsEventRelay : public Behaviour, public ContactListener2D {
public:
    using CollisionHandler = HandlerList<GameObject*, const Collision2D&>::Handler;
    using TriggerHandler = HandlerList<GameObject*, Collider2D*>::Handler;

    static void Describe(Reflect<PhysicsEventRelay>& r);
    // The relay on `go`, added when it has none; null for a null object.
    static PhysicsEventRelay* Get(GameObject* go);

    HandlerList<GameObject*, const Collision2D&> collisionEnter;
    HandlerList<GameObject*, const Collision2D&> collisionStay;
    HandlerList<GameObject*, const Collision2D&> collisionExit;
    HandlerList<GameObject*, Collider2D*> triggerEnter;
    HandlerList<GameObject*, Collider2D*> triggerStay;
    HandlerList<GameObject*, Collider2D*> triggerExit;

    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionStay2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerStay2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
};

}  // namespace dm
