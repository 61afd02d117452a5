#include "game/flow/BackButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/flow/BackKeyHandler.h"

namespace dm {

void BackButton::Describe(Reflect<BackButton>&) {}

void BackButton::HandleClick() {
    if (BackKeyHandler* handler = FindObjectOfType<BackKeyHandler>())
        handler->Press();
    else
        Log::Warning("BackButton: the scene has no back key handler, so the home button does nothing");
}

}  // namespace dm
