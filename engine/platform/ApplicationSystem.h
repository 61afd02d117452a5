#pragma once
// ApplicationSystem: the platform's word to the frame loop. A quit asked for
// (Application::Quit) is told to every behaviour (OnApplicationQuit) once the
// frame in which it was asked is over.
#include "engine/core/EngineSystem.h"

namespace dm {

class ApplicationSystem : public EngineSystem {
public:
    void OnFrameEnd() override;
};

}  // namespace dm
