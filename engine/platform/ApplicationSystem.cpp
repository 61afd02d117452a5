/*
 * Passes a pending quit request to the engine when a frame ends.
 */
#include "engine/platform/ApplicationSystem.h"

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"

namespace dm {

void ApplicationSystem::OnFrameEnd() {
    if (Application::IsQuitRequested()) Engine::Get().NotifyQuit();
}

}  // namespace dm
