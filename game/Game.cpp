#include "game/Game.h"

#include "game/app/RegisterApp.h"
#include "game/boxlevel/RegisterBoxLevel.h"
#include "game/flow/RegisterFlow.h"

namespace dm {

void RegisterGameTypes() {
    // Each subsystem's Register*() is called here as it lands.
    RegisterAppTypes();
    RegisterFlowTypes();
    RegisterBoxLevelTypes();
}

}  // namespace dm
