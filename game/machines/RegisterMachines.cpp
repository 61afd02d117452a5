#include "game/machines/RegisterMachines.h"

#include "engine/core/TypeRegistry.h"
#include "game/machines/CarportScene.h"
#include "game/machines/MachineCarButton.h"
#include "game/machines/SelectMachineScene.h"

namespace dm {

void RegisterMachinesTypes() {
    TypeRegistry::RegisterComponent<MachineCarButton>("MachineCarButton");
    TypeRegistry::RegisterComponent<CarportScene>("CarportScene");
    TypeRegistry::RegisterComponent<SelectMachineScene>("SelectMachineScene");
}

}  // namespace dm
