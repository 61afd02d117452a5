/*
 * Ties the component types of the box levels to the names the type registry knows them by, all in
 * one call.
 */
#include "game/boxlevel/RegisterBoxLevel.h"

#include "engine/core/TypeRegistry.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/BoxGroup.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/CheerDinosaur.h"
#include "game/boxlevel/LineCutter.h"
#include "game/boxlevel/LinkedBlock.h"
#include "game/boxlevel/MachineAssembleScene.h"
#include "game/boxlevel/NumberBlock.h"
#include "game/boxlevel/NumberBoard.h"
#include "game/boxlevel/Skateboard.h"

namespace dm {

// Must run before anything looks these components up by name. The names are plain strings, not
// taken from the classes, so renaming a class leaves its registered name as it was, and a new
// component needs a line of its own here.
void RegisterBoxLevelTypes() {
    TypeRegistry::RegisterComponent<BoxLevelController>("BoxLevelController");
    TypeRegistry::RegisterComponent<BoxCell>("BoxCell");
    TypeRegistry::RegisterComponent<BoxGroup>("BoxGroup");
    TypeRegistry::RegisterComponent<NumberBoard>("NumberBoard");
    TypeRegistry::RegisterComponent<Skateboard>("Skateboard");
    TypeRegistry::RegisterComponent<CheerDinosaur>("CheerDinosaur");
    TypeRegistry::RegisterComponent<MachineAssembleScene>("MachineAssembleScene");
    TypeRegistry::RegisterComponent<NumberBlock>("NumberBlock");
    TypeRegistry::RegisterComponent<LinkedBlock>("LinkedBlock");
    TypeRegistry::RegisterComponent<LineCutter>("LineCutter");
}

}  // namespace dm
