#pragma once
// BattleSceneLinks: holds, for other objects of a scene to read, the
// scene's arena battle, island battle and box-level controller, as the
// scene data sets them. It has no behaviour of its own. (The arena's
// scene lands with the arena; until then its reference takes any battle
// scene.)
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

namespace dm {

class BattleScene;
class BoxLevelController;
class IslandBattleScene;

class BattleSceneLinks : public Behaviour {
public:
    static void Describe(Reflect<BattleSceneLinks>& r);

    Ref<BattleScene> arenaBattleScene;
    Ref<IslandBattleScene> islandBattleScene;
    Ref<BoxLevelController> boxLevelController;
};

}  // namespace dm
