/*
 * Ties component classes to the names the type registry knows them by; the names are literals, so
 * renaming a class leaves its registered name as it was, while editing a string changes the name
 * that scene files and templates must use.
 */
#include "game/app/RegisterApp.h"

#include "engine/core/Reflect.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/MgrBundle.h"
#include "game/app/MgrPrefab.h"
#include "game/app/MgrResource.h"
#include "game/app/MgrTool.h"
#include "game/app/SceneAnalytics.h"
#include "game/app/SoundPlayer.h"

namespace dm {

void RegisterAppTypes() {
    TypeRegistry::RegisterComponent<App>("App");
    TypeRegistry::RegisterComponent<MgrTool>("MgrTool");
    TypeRegistry::RegisterComponent<MgrResource>("MgrResource");
    TypeRegistry::RegisterComponent<MgrBundle>("MgrBundle");
    TypeRegistry::RegisterComponent<MgrAudio>("MgrAudio");
    TypeRegistry::RegisterComponent<MgrPrefab>("MgrPrefab");
    TypeRegistry::RegisterComponent<SoundPlayer>("SoundPlayer");
    TypeRegistry::RegisterComponent<SceneAnalytics>("SceneAnalytics");
}

}  // namespace dm
