/*
 * Hands the engine's unscaled clock to Input on each OnInput; construction resets first, because
 * Reset would undo SetScreenSize.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace dm {

InputSystem::InputSystem(int screenWidth, int screenHeight) {
    Input::Reset();
    Input::SetScreenSize(screenWidth, screenHeight);
}

void InputSystem::OnInput() {
    const TimeState& t = Engine::Get().time();
    Input::BeginFrame(t.unscaledTime, t.frameCount);
}

}  // namespace dm
