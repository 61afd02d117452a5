#pragma once

namespace dm {

// Registers the components of the box levels (game/boxlevel) and of the
// number blocks (game/blocks) with the type registry.
void RegisterBoxLevelTypes();

}  // namespace dm
