#pragma once

namespace dm {

// Registers the components of the scene flow (game/flow) with the type registry.
void RegisterFlowTypes();

}  // namespace dm
