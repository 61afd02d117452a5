#pragma once
// Runtime: the composition root of the engine, for the game binary and the
// test engine alike. It makes an Engine and sets up around it what the core
// knows nothing of: the application's folders, the preference store, the
// resources, the types of every module, and the systems that every frame
// needs (the input state first, then the scenes and the platform's quit).
// With no content folder in the options it finds one (ContentLocator).
// The services used on demand (physics, tweens, drawing, sound...) join as
// their modules first need them. The game's own types are registered by the
// game (RegisterGameTypes) before a Runtime is made.
#include "engine/core/Engine.h"

#include <memory>

namespace dm {

class Runtime {
public:
    explicit Runtime(EngineOptions options = {});
    // The engine goes first, then the resource cache and the input state.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Engine& engine() { return *engine_; }
    Engine* operator->() { return engine_.get(); }

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace dm
