/*
 * Hands the garage's button, scene and screen components to the TypeRegistry, each under its own
 * class name as the string.
 */
#include "game/machines/RegisterMachines.h"

#include "engine/core/TypeRegistry.h"
#include "game/machines/CarportScene.h"
#include "game/machines/CarportScreen.h"
#include "game/machines/MachineCarButton.h"

namespace dm {

void RegisterMachinesTypes() {
    TypeRegistry::RegisterComponent<MachineCarButton>("MachineCarButton");
    TypeRegistry::RegisterComponent<CarportScene>("CarportScene");
    TypeRegistry::RegisterComponent<CarportScreen>("CarportScreen");
}

}  // namespace dm
