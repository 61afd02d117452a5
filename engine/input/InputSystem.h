#pragma once
// InputSystem: sets the frame's input state (keys, mouse, touches) from the
// device events queued since the last frame, once every system has read its
// input (OnFrameStart) and before gestures are recognised. The composition
// root adds it before any other system, so that its OnInput comes first.
#include "engine/core/EngineSystem.h"

namespace dm {

class InputSystem : public EngineSystem {
public:
    // Starts the input state afresh for a screen of this size.
    InputSystem(int screenWidth, int screenHeight);

    void OnInput() override;
};

}  // namespace dm
