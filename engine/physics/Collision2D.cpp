/*
 * Looks up the other collider's object and transform at each call, so a kept notice gives null
 * once they are gone.
 */
#include "engine/physics/Collision2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace dm {

GameObject* Collision2D::gameObject() const {
    Collider2D* c = collider.Get();
    return c ? c->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
    GameObject* go = gameObject();
    return go ? go->transform() : nullptr;
}

}  // namespace dm
