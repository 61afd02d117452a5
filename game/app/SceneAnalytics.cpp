#include "game/app/SceneAnalytics.h"

#include "engine/core/Engine.h"
#include "engine/assets/SceneManager.h"
#include "game/app/AnalyticsLog.h"

namespace dm {
namespace {

// The scene that is active now (not the object's own): during a scene change
// the old scene's objects are destroyed while it is still the active one.
std::string ActiveSceneName() {
    Engine* engine = Engine::Current();
    return engine ? engine->scenes().GetActiveScene().name : std::string();
}

}  // namespace

void SceneAnalytics::OnEnable() { AnalyticsLog::LogEvent("Enter_" + ActiveSceneName()); }

void SceneAnalytics::OnDestroy() { AnalyticsLog::LogEvent("Exit_" + ActiveSceneName()); }

}  // namespace dm
