/*
 * Retries one scene load, once per frame, in a coroutine that ends on acceptance, outright
 * refusal, a missing loader or spent patience; the caller gets no value telling which.
 */
#include "game/flow/LoadWhenFree.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/app/App.h"
#include "game/flow/MgrLevel.h"

#include <algorithm>

namespace dm {

// The name is taken by value, so the routine's frame keeps it across the waits.
Routine LoadWhenFree(std::string sceneName, float delay, LoadMode mode) {
    const double asked = Time::timeAsDouble();
    const float from = Time::unscaledTime();
    bool warned = false;
    for (;;) {
        MgrLevel* level = App::GetMgrLevel();
        if (!level) {
            Log::Errorf("LoadWhenFree: no scene loader; {} was not loaded", sceneName);
            co_return;
        }
        // With a delay of 2 and 0.5 s of game time gone, 1.5 is passed; later tries never go below
        // 0.
        const float left = std::max(0.0f, delay - static_cast<float>(Time::timeAsDouble() - asked));
        if (level->LoadScene(sceneName, left, mode)) co_return;
        // A free loader that refuses has refused the name or the mode itself
        // (and said why): asking again would only say it again.
        if (!level->isLoading()) co_return;
        if (Time::unscaledTime() - from >= kLoadPatienceSeconds) {
            Log::Errorf("LoadWhenFree: the scene loader stayed busy for {} s; {} was not loaded",
                        kLoadPatienceSeconds, sceneName);
            co_return;
        }
        if (!warned) {
            Log::Warningf("LoadWhenFree: the scene loader is busy; {} is asked for again each frame", sceneName);
            warned = true;
        }
        co_await NextFrame();
    }
}

}  // namespace dm
