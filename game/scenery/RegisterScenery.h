#pragma once

namespace dm {

// Registers the components of the physics scenery: water, floaters, movers and ropes.
void RegisterSceneryTypes();

}  // namespace dm
