/*
 * Ties each battle component class to a string key in the type registry. Every key is spelled
 * exactly like its class, so renaming a class here means deciding whether the key may change along
 * with it.
 */
#include "game/battle/RegisterBattle.h"

#include "engine/core/TypeRegistry.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/BattleCar.h"
#include "game/battle/ClawHazard.h"
#include "game/battle/DriverDinosaur.h"
#include "game/battle/IslandBattleScene.h"
#include "game/battle/Shell.h"

namespace dm {

void RegisterBattleTypes() {
    TypeRegistry::RegisterComponent<IslandBattleScene>("IslandBattleScene");
    TypeRegistry::RegisterComponent<BattleCar>("BattleCar");
    TypeRegistry::RegisterComponent<DriverDinosaur>("DriverDinosaur");
    TypeRegistry::RegisterComponent<BattleCamera>("BattleCamera");
    TypeRegistry::RegisterComponent<Shell>("Shell");
    TypeRegistry::RegisterComponent<ClawHazard>("ClawHazard");
}

}  // namespace dm
