/*
 * Makes the physics components known to the type registry. Each registered name is a string of its
 * own, so renaming a class in code leaves the name it is registered under unchanged.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/Reflect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace dm {

void RegisterPhysicsTypes() {
    TypeRegistry::RegisterComponent<Rigidbody2D>("Rigidbody2D");
    TypeRegistry::RegisterComponent<BoxCollider2D>("BoxCollider2D");
    TypeRegistry::RegisterComponent<CircleCollider2D>("CircleCollider2D");
    TypeRegistry::RegisterComponent<PolygonCollider2D>("PolygonCollider2D");
    TypeRegistry::RegisterComponent<EdgeCollider2D>("EdgeCollider2D");
}

}  // namespace dm
