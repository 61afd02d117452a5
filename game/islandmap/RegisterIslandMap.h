#pragma once

namespace dm {

// Registers the components of the island map (game/islandmap) with the
// type registry.
void RegisterIslandMapTypes();

}  // namespace dm
