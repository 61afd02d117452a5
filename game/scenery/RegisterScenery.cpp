/*
 * Gives the type registry the scenery's component classes, each under a string equal to its class
 * name. The string is independent of the C++ type, so renaming a class leaves its registered name
 * as it was. Nothing is registered until the function is called.
 */
#include "game/scenery/RegisterScenery.h"

#include "engine/core/TypeRegistry.h"
#include "game/scenery/DriftingCloud.h"
#include "game/scenery/Floater.h"
#include "game/scenery/Lifetime.h"
#include "game/scenery/RandomSpawner.h"
#include "game/scenery/Rope.h"
#include "game/scenery/ShaderRefresher.h"
#include "game/scenery/WaterBody.h"
#include "game/scenery/WaterTrigger.h"

namespace dm {

void RegisterSceneryTypes() {
    TypeRegistry::RegisterComponent<WaterBody>("WaterBody");
    TypeRegistry::RegisterComponent<WaterTrigger>("WaterTrigger");
    TypeRegistry::RegisterComponent<Floater>("Floater");
    TypeRegistry::RegisterComponent<DriftingCloud>("DriftingCloud");
    TypeRegistry::RegisterComponent<RandomSpawner>("RandomSpawner");
    TypeRegistry::RegisterComponent<Lifetime>("Lifetime");
    TypeRegistry::RegisterComponent<ShaderRefresher>("ShaderRefresher");
    TypeRegistry::RegisterComponent<Rope>("Rope");
}

}  // namespace dm
