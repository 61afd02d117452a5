/*
 * Enters the tutorial's component types in the engine's type registry, each under a fixed text
 * name.
 */
#include "game/tutorial/RegisterTutorial.h"

#include "engine/core/TypeRegistry.h"
#include "game/tutorial/LineCutTool.h"
#include "game/tutorial/TutorialBattleScene.h"
#include "game/tutorial/TutorialBoxCell.h"
#include "game/tutorial/TutorialBoxGrid.h"
#include "game/tutorial/TutorialDirector.h"
#include "game/tutorial/TutorialHandGuide.h"
#include "game/tutorial/TutorialNumberBlock.h"

namespace dm {

// The string is the registered name and does not follow the C++ class by itself, so renaming a
// class leaves it as it was. A new tutorial component needs its own line here.
void RegisterTutorialTypes() {
    TypeRegistry::RegisterComponent<TutorialDirector>("TutorialDirector");
    TypeRegistry::RegisterComponent<TutorialBattleScene>("TutorialBattleScene");
    TypeRegistry::RegisterComponent<TutorialBoxGrid>("TutorialBoxGrid");
    TypeRegistry::RegisterComponent<TutorialBoxCell>("TutorialBoxCell");
    TypeRegistry::RegisterComponent<TutorialNumberBlock>("TutorialNumberBlock");
    TypeRegistry::RegisterComponent<TutorialHandGuide>("TutorialHandGuide");
    TypeRegistry::RegisterComponent<LineCutTool>("LineCutTool");
}

}  // namespace dm
