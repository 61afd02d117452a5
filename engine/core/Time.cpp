/*
 * Answers clock queries from the current Engine's TimeState, looked up on each call, so no time is
 * kept here. During a fixed step, game time and delta time switch to the fixed clock; the unscaled
 * values do not.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace dm {
namespace {
TimeState& T() { return Engine::Get().time(); }
}  // namespace

// Near 100000 s neighbouring floats lie about 0.008 s apart, a loss timeAsDouble() avoids.
float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
double Time::timeAsDouble() { return T().inFixedStep ? T().fixedTime : T().time; }
float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = std::max(0.0f, scale); }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
int Time::frameCount() { return T().frameCount; }
float Time::realtimeSinceStartup() { return static_cast<float>(T().unscaledTime); }

}  // namespace dm
