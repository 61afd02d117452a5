/*
 * Makes the arena's components known to the type registry by name, in one call that has to come
 * before any of those names is looked up.
 */
#include "game/arena/RegisterArena.h"

#include "engine/core/TypeRegistry.h"
#include "game/arena/ArenaBattleScene.h"
#include "game/arena/EarnCarButton.h"
#include "game/arena/SelectMachineScene.h"
#include "game/arena/SparePartReward.h"
#include "game/arena/VehiclePanel.h"
#include "game/arena/VehiclePicker.h"
#include "game/arena/VehicleSlot.h"

namespace dm {

void RegisterArenaTypes() {
    // The strings are written out apart from the class names, so renaming a class leaves its
    // registered name unchanged.
    TypeRegistry::RegisterComponent<ArenaBattleScene>("ArenaBattleScene");
    TypeRegistry::RegisterComponent<SparePartReward>("SparePartReward");
    TypeRegistry::RegisterComponent<VehicleSlot>("VehicleSlot");
    TypeRegistry::RegisterComponent<VehiclePicker>("VehiclePicker");
    TypeRegistry::RegisterComponent<VehiclePanel>("VehiclePanel");
    TypeRegistry::RegisterComponent<EarnCarButton>("EarnCarButton");
    TypeRegistry::RegisterComponent<SelectMachineScene>("SelectMachineScene");
}

}  // namespace dm
