#include "game/flow/RegisterFlow.h"

#include "engine/core/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "game/app/App.h"
#include "game/flow/BackButton.h"
#include "game/flow/BackKeyHandler.h"
#include "game/flow/ConfirmView.h"
#include "game/flow/MgrLevel.h"
#include "game/flow/MgrScene.h"
#include "game/flow/SceneFader.h"
#include "game/flow/SceneFlowHub.h"

namespace dm {

void RegisterFlowTypes() {
    // Scene loading, veil, scene base, back key, home button and confirm view.
    TypeRegistry::RegisterComponent<MgrLevel>("MgrLevel");
    TypeRegistry::RegisterComponent<MgrScene>("MgrScene");
    TypeRegistry::RegisterComponent<SceneFader>("SceneFader");
    TypeRegistry::RegisterComponent<BackKeyHandler>("BackKeyHandler");
    TypeRegistry::RegisterComponent<BackButton>("BackButton");
    TypeRegistry::RegisterComponent<ConfirmView>("ConfirmView");
    // The hub keeps the loader and the current scene controller through it.
    App::SetSceneFlow(&SceneFlowHub::Instance());
}

}  // namespace dm
