#include "game/flow/BackButton.h"

#include "engine/core/Engine.h"
#include "game/flow/BackKeyHandler.h"

namespace dm {

void BackButton::Describe(Reflect<BackButton>&) {}

void BackButton::HandleClick() {
    // A scene that has stood its back key down (a battle that has asked to
    // leave) has none: the button then does nothing, as the key does.
    if (BackKeyHandler* handler = FindObjectOfType<BackKeyHandler>()) handler->Press();
}

}  // namespace dm
