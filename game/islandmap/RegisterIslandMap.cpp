/*
 * Ties the island map's component classes to the string names under which the type registry knows
 * them.
 */
#include "game/islandmap/RegisterIslandMap.h"

#include "engine/core/TypeRegistry.h"
#include "game/islandmap/IslandCarousel.h"
#include "game/islandmap/IslandMapScene.h"
#include "game/islandmap/LevelButton.h"
#include "game/islandmap/LevelNodeBounce.h"
#include "game/islandmap/MapDinosaur.h"
#include "game/islandmap/ThemeIsland.h"

namespace dm {

void RegisterIslandMapTypes() {
    // The string is a key of its own: renaming a class does not change it, and code that looks a
    // type up by name depends on its spelling.
    TypeRegistry::RegisterComponent<IslandMapScene>("IslandMapScene");
    TypeRegistry::RegisterComponent<IslandCarousel>("IslandCarousel");
    TypeRegistry::RegisterComponent<ThemeIsland>("ThemeIsland");
    TypeRegistry::RegisterComponent<LevelButton>("LevelButton");
    TypeRegistry::RegisterComponent<LevelNodeBounce>("LevelNodeBounce");
    TypeRegistry::RegisterComponent<MapDinosaur>("MapDinosaur");
}

}  // namespace dm
