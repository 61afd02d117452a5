/*
 * Two coroutines stage the box: Fall shows it and waits out the landing, Open plays the opening
 * and then reveals the content. Both end after fixed times, whether or not the clips have
 * finished.
 */
#include "game/battle/GiftBox.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/display/TweenHelper.h"

namespace dm {

namespace {

void PlayTracked(const char* name, bool loop) {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound(name, loop, 1.0f, 1.0f);
}

}  // namespace

// The copy of the record lives in the coroutine's frame, so the caller's own may go during the
// wait.
Routine GiftBox::Fall(GiftBox gift) {
    PlayTracked("box_fall_down", false);
    PlayTracked("box_light_loop", true);
    if (GameObject* box = gift.box.Get()) box->SetActive(true);
    if (SkeletonAnimation* anim = gift.animation.Get()) {
        anim->SetAnimation(0, "chuxian", false);
        anim->AddAnimation(0, "idle", true, 0.0f);
    }
    co_await WaitForSeconds(kLandSeconds);
}

Routine GiftBox::Open(GiftBox gift) {
    PlayTracked("box_open", false);
    if (SkeletonAnimation* anim = gift.animation.Get()) {
        anim->SetAnimation(0, "dianji", false);
        anim->AddAnimation(0, "dakai", false, 0.0f);
    }
    co_await WaitForSeconds(kOpenSeconds);
    if (GameObject* content = gift.content.Get()) {
        content->SetActive(true);
        // Set to zero in the same step as the activation, so the content is not seen at full size
        // before it grows.
        content->transform()->SetLocalScale(glm::vec3(0.0f));
        TweenHelper::TweenScaleTo(content, 0.3f, glm::vec3(1.0f), TweenHelper::Method::EaseInOut,
                                  TweenHelper::Style::Once, 0.0f);
    }
    // The routine ends here, while the 0.3 s pop-in is still under way.
    if (ParticleSystem* effect = gift.effect.Get()) effect->Play();
}

}  // namespace dm
