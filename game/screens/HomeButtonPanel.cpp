/*
 * Runs a two-step button on two flags: homeShown_ says which face a tap acts on, and busy_ blocks
 * presses and taps for a while after an accepted one. HandleClick reads both flags, and ShowFace
 * is the one place that changes homeShown_. Two timers put things back: ClearBusy ends the deaf
 * time and RevertLater returns the home face.
 */
#include "game/screens/HomeButtonPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/MgrTool.h"
#include "game/display/UIHook.h"
#include "game/flow/MgrLevel.h"

namespace dm {

void HomeButtonPanel::Describe(Reflect<HomeButtonPanel>& r) {
    r.Field("_HomeIcon", &HomeButtonPanel::homeIcon_);
    r.Field("_ConfirmIcon", &HomeButtonPanel::confirmIcon_);
    r.Field("_SceneName", &HomeButtonPanel::sceneName_);
    r.Method("ClearBusy", &HomeButtonPanel::ClearBusy);
}

void HomeButtonPanel::Start() {
    // The confirm face is hidden by a scale of zero, from which ShowFace later grows it.
    if (GameObject* confirm = confirmIcon_.Get())
        confirm->transform()->SetLocalScale(glm::vec3(0.0f));
    else
        Log::Errorf("home button '{}': its confirm face is not set; it cannot leave the scene", name());
    if (!homeIcon_) Log::Errorf("home button '{}': its home face is not set", name());
    UIHook::HookButton(gameObject(), UIHookKind::Home);
}

void HomeButtonPanel::HandlePress(bool pressed) {
    // Drops releases as well as presses while busy; the tweens started by the click bring the
    // shown face to scale 1 instead.
    if (busy_) return;
    GameObject* target = homeShown_ ? homeIcon_.Get() : confirmIcon_.Get();
    if (!target) return;
    TweenScale::Begin(target, 0.2f, pressed ? glm::vec3(1.2f) : glm::vec3(1.0f));
}

void HomeButtonPanel::HandleClick() {
    if (busy_) return;
    busy_ = true;
    if (MgrTool* tool = App::GetMgrTool())
        tool->DelayCall(kBusySeconds, this, [self = Ref<HomeButtonPanel>(this)] {
            if (self) self->ClearBusy();
        });
    MgrAudio* audio = App::GetMgrAudio();
    // The first tap blocks input for 0.8 s and the home face returns at 2 s, so a confirming tap
    // is taken from about 0.8 s to 2 s after it, a window of 1.2 s.
    if (homeShown_) {
        ShowFace(false);
        if (audio) audio->PlayTrackedSound("button_press", false, 1.0f, 1.0f);
        StartRoutine(RevertLater());
        return;
    }
    if (audio) audio->PlayTrackedSound("button_confirm", false, 1.0f, 1.0f);
    if (MgrLevel* loader = App::GetMgrLevel())
        loader->LoadScene(sceneName_, kLoadDelaySeconds, LoadMode::LoadingCacheStreamFadeAsync);
    if (GameObject* confirm = confirmIcon_.Get()) TweenScale::Begin(confirm, 0.2f, glm::vec3(1.0f));
}

void HomeButtonPanel::ShowFace(bool home) {
    // Set before the tweens start, so a tap during the 0.3 s swap back already counts for the home
    // face.
    homeShown_ = home;
    GameObject* shown = home ? homeIcon_.Get() : confirmIcon_.Get();
    GameObject* hidden = home ? confirmIcon_.Get() : homeIcon_.Get();
    // Faces are hidden by scale and alpha and not switched off here, so just the confirm face,
    // which a scene may hold inactive, is activated.
    if (!home && shown) shown->SetActive(true);
    if (shown) {
        TweenScale::Begin(shown, 0.3f, glm::vec3(1.0f));
        TweenAlpha::Begin(shown, 0.3f, 1.0f);
    }
    if (hidden) {
        TweenScale::Begin(hidden, 0.3f, glm::vec3(0.0f));
        TweenAlpha::Begin(hidden, 0.3f, 0.0f);
    }
    if (MgrTool* tool = App::GetMgrTool(); tool && shown) tool->PopLarge(shown, 0.3f);
}

void HomeButtonPanel::ClearBusy() { busy_ = false; }

Routine HomeButtonPanel::RevertLater() {
    co_await WaitForSeconds(kRevertSeconds);
    ShowFace(true);
}

}  // namespace dm
