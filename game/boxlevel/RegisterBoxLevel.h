#pragma once

namespace dm {

// Registers the components of the box levels (game/boxlevel), their number
// blocks among them, with the type registry.
void RegisterBoxLevelTypes();

}  // namespace dm
