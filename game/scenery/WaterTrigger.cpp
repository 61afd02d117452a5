/*
 * Start looks up the water on the parent object once, and enter and exit events then share Relay,
 * which passes the crossing body's velocity to it.
 */
#include "game/scenery/WaterTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/scenery/WaterBody.h"

namespace dm {

void WaterTrigger::Describe(Reflect<WaterTrigger>& r) {
    r.Field("ownTransform", &WaterTrigger::ownTransform);
    r.Field("water", &WaterTrigger::water);
}

void WaterTrigger::Start() {
    ownTransform = transform();
    Transform* parent = transform()->parent();
    // Only the direct parent is searched; with no WaterBody there, Relay drops every event.
    water = parent ? parent->gameObject()->GetComponent<WaterBody>() : nullptr;
}

void WaterTrigger::OnTriggerEnter2D(Collider2D* other) { Relay(other); }

void WaterTrigger::OnTriggerExit2D(Collider2D* other) { Relay(other); }

void WaterTrigger::Relay(Collider2D* other) {
    // The other collider is null once it is gone; its body's speed is lost with it.
    if (!other) return;
    Rigidbody2D* body = other->gameObject()->GetComponent<Rigidbody2D>();
    WaterBody* w = water.Get();
    Transform* own = ownTransform.Get();
    if (!body || !w || !own) return;
    // Local position is relative to the parent, so this x is already in the water's column space.
    w->Splash(own->localPosition().x, body->velocity());
}

}  // namespace dm
