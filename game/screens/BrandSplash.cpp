#include "game/screens/BrandSplash.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenPosition.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/flow/MgrLevel.h"

namespace dm {

void BrandSplash::Describe(Reflect<BrandSplash>& r) { r.Field("_Logo", &BrandSplash::logo_); }

void BrandSplash::Start() { StartRoutine(PlayJingle()); }

Routine BrandSplash::PlayJingle() {
    for (const Note& note : kJingle) {
        if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound(note.sound, false, 1.0f, 1.0f);
        co_await WaitForSeconds(note.wait);
    }
    DropLogo();
    co_await WaitForSeconds(kDropSeconds);
    if (MgrLevel* level = App::GetMgrLevel()) level->LoadScene(kNextScene, 0.0f, LoadMode::StreamFadeAsync);
}

// The fall starts from where the logo stands now, in world space, so a logo
// placed under a moved or scaled parent still falls 15 units on screen.
void BrandSplash::DropLogo() {
    GameObject* logo = logo_.Get();
    if (!logo) {
        // Without a logo there is nothing to drop, but the game must not
        // stay on the splash: the logo screen is still asked for.
        Log::Errorf("BrandSplash on '{}': no _Logo is set; the splash goes on without the drop", gameObject()->name());
        return;
    }
    const glm::vec3 at = logo->transform()->position();
    TweenPosition::Begin(logo, kDropSeconds, at - glm::vec3(0.0f, kDropDistance, 0.0f), true);
}

}  // namespace dm
