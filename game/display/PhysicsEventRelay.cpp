/*
 * Forwards each contact callback to its matching handler list, adding this object as the first
 * argument. Listeners obtain the relay through Get and add handlers to its public lists; the
 * callbacks all go through Raise.
 */
#include "game/display/PhysicsEventRelay.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"

namespace dm {
namespace {

// Empty counts live handlers only, so a list whose owners are all gone is not invoked.
template <typename List, typename Arg>
void Raise(List& list, GameObject* self, Arg&& arg) {
    if (!list.Empty()) list.Invoke(self, std::forward<Arg>(arg));
}

}  // namespace

void PhysicsEventRelay::Describe(Reflect<PhysicsEventRelay>&) {}

PhysicsEventRelay* PhysicsEventRelay::Get(GameObject* go) {
    if (!go) return nullptr;
    // Reusing an existing relay lets several listeners on one object share its lists.
    if (auto* r = go->GetComponent<PhysicsEventRelay>()) return r;
    return go->AddComponent<PhysicsEventRelay>();
}

void PhysicsEventRelay::OnCollisionEnter2D(const Collision2D& c) { Raise(collisionEnter, gameObject(), c); }
void PhysicsEventRelay::OnCollisionStay2D(const Collision2D& c) { Raise(collisionStay, gameObject(), c); }
void PhysicsEventRelay::OnCollisionExit2D(const Collision2D& c) { Raise(collisionExit, gameObject(), c); }
void PhysicsEventRelay::OnTriggerEnter2D(Collider2D* other) { Raise(triggerEnter, gameObject(), other); }
void PhysicsEventRelay::OnTriggerStay2D(Collider2D* other) { Raise(triggerStay, gameObject(), other); }
void PhysicsEventRelay::OnTriggerExit2D(Collider2D* other) { Raise(triggerExit, gameObject(), other); }

}  // namespace dm
