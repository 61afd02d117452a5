/*
 * Runs one timed cheer from Start, with fixed waits between sliding in, cheering, sliding out and
 * hiding; each Ref is fetched just before use, since its object may be gone after a wait, and an
 * empty one skips only its own step.
 */
#include "game/boxlevel/CheerDinosaur.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/SaveData.h"

#include <string>

namespace dm {

void CheerDinosaur::Describe(Reflect<CheerDinosaur>& r) {
    r.Field("_slideTween", &CheerDinosaur::_slideTween);
    r.Field("_skeleton", &CheerDinosaur::_skeleton);
}

void CheerDinosaur::Start() { StartRoutine(CheerRoutine()); }

Routine CheerDinosaur::CheerRoutine() {
    if (!CheersOnLevel(SaveData::BoxThemeLevel())) co_return;

    if (TweenPosition* slide = _slideTween.Get()) slide->PlayForward();
    co_await WaitForSeconds(0.8f);

    const int n = Random::Range(1, 4);  // 1, 2 or 3
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound("player_happy" + std::to_string(n), 1.0f, 1.0f);
    if (SkeletonAnimation* skeleton = _skeleton.Get()) {
        skeleton->SetAnimation(0, "kaixin", false);
        // Queued behind the cheer on the same track, so the loop follows that clip instead of
        // replacing it.
        skeleton->AddAnimation(0, "idle", true, 0.0f);
    }
    co_await WaitForSeconds(1.6f);

    if (TweenPosition* slide = _slideTween.Get()) slide->PlayReverse();
    // Leaves time for the slide out before the object is switched off.
    co_await WaitForSeconds(1.0f);

    if (TweenPosition* slide = _slideTween.Get()) slide->gameObject()->SetActive(false);
}

}  // namespace dm
