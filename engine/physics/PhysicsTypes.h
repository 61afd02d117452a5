#pragma once
// Registration of the 2D physics components with the type registry.

namespace dm {

// Registers Rigidbody2D and the four colliders under their class names.
void RegisterPhysicsTypes();

}  // namespace dm
