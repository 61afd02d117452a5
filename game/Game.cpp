/*
 * Gathers the component registration of the game's subsystems behind one call, so that callers
 * need not know the subsystems.
 */
#include "game/Game.h"

#include "game/adverts/RegisterAdverts.h"
#include "game/app/RegisterApp.h"
#include "game/arena/RegisterArena.h"
#include "game/battle/RegisterBattle.h"
#include "game/boxlevel/RegisterBoxLevel.h"
#include "game/devtools/RegisterDevtools.h"
#include "game/display/RegisterDisplay.h"
#include "game/flow/RegisterFlow.h"
#include "game/islandmap/RegisterIslandMap.h"
#include "game/machines/RegisterMachines.h"
#include "game/quiz/RegisterQuiz.h"
#include "game/scenery/RegisterScenery.h"
#include "game/screens/RegisterScreens.h"
#include "game/tutorial/RegisterTutorial.h"

namespace dm {

// A new subsystem needs two edits here, the include of its Register header and a call in this
// list. A component type added to an existing subsystem belongs in that subsystem's own function
// instead.
void RegisterGameTypes() {
    // Each subsystem's Register*() is called here as it lands.
    RegisterAppTypes();
    RegisterDisplayTypes();
    RegisterFlowTypes();
    RegisterBoxLevelTypes();
    RegisterQuizTypes();
    RegisterBattleTypes();
    RegisterIslandMapTypes();
    RegisterScreensTypes();
    RegisterSceneryTypes();
    RegisterAdvertsTypes();
    RegisterDevtoolsTypes();
    RegisterArenaTypes();
    RegisterMachinesTypes();
    RegisterTutorialTypes();
}

}  // namespace dm
