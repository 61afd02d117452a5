#pragma once
// LoadWhenFree: asks the scene loader for a scene until it takes the load.
//
// The loader refuses every call while a load runs and for a moment after
// the load that brought the present scene in (MgrLevel); a way out asked
// for in that moment (a battle that cannot start, a gift box opened at
// once) would be lost, and the child left on a screen that never moves on.
// So the routine asks again each frame. A retry keeps what is left of the
// delay, counted in game time as the loader counts it, so the scene comes
// when it would have. The asking is bounded in unscaled time, because the
// confirm view sets the time scale to 0 and the loader's own waits stand
// still meanwhile: after kLoadPatienceSeconds of refusals it gives up with
// an error naming the scene (the back key is then the way out). The first
// refusal is a warning; without a loader at all it is an error at once, and
// a name or mode that the loader refuses outright is not asked for again.
//
// It needs nothing of the object it runs on: `co_await` it from a routine,
// or start it on any host that lives as long as the scene.
#include "engine/core/Routine.h"
#include "game/flow/LoadMode.h"

#include <string>

namespace dm {

inline constexpr float kLoadPatienceSeconds = 30.0f;

Routine LoadWhenFree(std::string sceneName, float delay = 0.0f,
                     LoadMode mode = LoadMode::LoadingCacheStreamFadeAsync);

}  // namespace dm
