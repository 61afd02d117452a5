#include "game/flow/ConfirmView.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/UIEventListener.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/flow/MgrLevel.h"

namespace dm {

void ConfirmView::Describe(Reflect<ConfirmView>& r) {
    r.Field("chineseContent", &ConfirmView::chineseContent_);
    r.Field("traditionalContent", &ConfirmView::traditionalContent_);
    r.Field("japaneseContent", &ConfirmView::japaneseContent_);
    r.Field("koreanContent", &ConfirmView::koreanContent_);
    r.Field("otherContent", &ConfirmView::otherContent_);
    r.Field("confirmButton", &ConfirmView::confirmButton_);
    r.Field("cancelButton", &ConfirmView::cancelButton_);
    r.Field("TargetScene", &ConfirmView::targetScene_);
    r.Method("Confirm", &ConfirmView::Confirm);
    r.Method("Cancel", &ConfirmView::Cancel);
}

void ConfirmView::Start() {
    const int shown = static_cast<int>(SystemLanguage::Group());
    const Ref<GameObject>* variants[] = {&chineseContent_, &traditionalContent_, &japaneseContent_, &koreanContent_,
                                         &otherContent_};
    for (int i = 0; i < 5; ++i)
        if (GameObject* v = variants[i]->Get()) v->SetActive(i == shown);
    open_ = true;
    Pause();
    const Ref<ConfirmView> self(this);
    if (GameObject* b = confirmButton_.Get())
        UIEventListener::Get(b)->onClick.Add([self](GameObject*) {
            if (ConfirmView* view = self.Get()) view->Confirm();
        });
    if (GameObject* b = cancelButton_.Get())
        UIEventListener::Get(b)->onClick.Add([self](GameObject*) {
            if (ConfirmView* view = self.Get()) view->Cancel();
        });
}

// Switched off and on again while open, it pauses the game again.
void ConfirmView::OnEnable() {
    if (open_) Pause();
}

void ConfirmView::OnDisable() { Resume(); }

void ConfirmView::Pause() {
    Time::SetTimeScale(0.0f);
    paused_ = true;
}

void ConfirmView::Resume() {
    if (!paused_) return;
    paused_ = false;
    if (Engine::Current()) Time::SetTimeScale(1.0f);
}

void ConfirmView::Confirm() {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound("button_press", 1.0f, 1.0f);
    Time::SetTimeScale(1.0f);
    paused_ = false;
    if (MgrLevel* level = App::GetMgrLevel())
        level->LoadScene(targetScene_, 0.0f, LoadMode::LoadingCacheStreamFadeAsync);
    Close();
}

void ConfirmView::Cancel() {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound("button_press", 1.0f, 1.0f);
    Time::SetTimeScale(1.0f);
    paused_ = false;
    Close();
}

void ConfirmView::Close() { Destroy(gameObject()); }

}  // namespace dm
