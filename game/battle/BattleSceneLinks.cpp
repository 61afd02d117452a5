/*
 * Registers the links to two battle scenes and the box-level controller under their field names,
 * through which scene data can set them.
 */
#include "game/battle/BattleSceneLinks.h"

#include "game/battle/BattleScene.h"
#include "game/battle/IslandBattleScene.h"
#include "game/boxlevel/BoxLevelController.h"

namespace dm {

void BattleSceneLinks::Describe(Reflect<BattleSceneLinks>& r) {
    r.Field("arenaBattleScene", &BattleSceneLinks::arenaBattleScene);
    r.Field("islandBattleScene", &BattleSceneLinks::islandBattleScene);
    r.Field("boxLevelController", &BattleSceneLinks::boxLevelController);
}

}  // namespace dm
