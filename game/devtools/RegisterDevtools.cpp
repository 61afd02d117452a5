/*
 * Enters the level editor and debug console components in the type registry, each under a string
 * equal to its class name. The strings are separate literals, so renaming a class in code leaves
 * its registered name as it was.
 */
#include "game/devtools/RegisterDevtools.h"

#include "engine/core/TypeRegistry.h"
#include "game/devtools/BoxGroupBounds.h"
#include "game/devtools/DebugConsole.h"
#include "game/devtools/DebugConsoleWindow.h"
#include "game/devtools/EditorBlock.h"
#include "game/devtools/EditorToggle.h"
#include "game/devtools/LevelEditor.h"

namespace dm {

void RegisterDevtoolsTypes() {
    TypeRegistry::RegisterComponent<LevelEditor>("LevelEditor");
    TypeRegistry::RegisterComponent<EditorBlock>("EditorBlock");
    TypeRegistry::RegisterComponent<EditorToggle>("EditorToggle");
    TypeRegistry::RegisterComponent<BoxGroupBounds>("BoxGroupBounds");
    TypeRegistry::RegisterComponent<DebugConsole>("DebugConsole");
    TypeRegistry::RegisterComponent<DebugConsoleWindow>("DebugConsoleWindow");
}

}  // namespace dm
