#include "game/flow/ConfirmView.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPopup.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/flow/MgrLevel.h"

namespace dm {

void ConfirmView::Describe(Reflect<ConfirmView>& r) {
    r.Field("_ChineseVariant", &ConfirmView::chineseVariant_);
    r.Field("_OtherVariant", &ConfirmView::otherVariant_);
    r.Field("_JapaneseVariant", &ConfirmView::japaneseVariant_);
    r.Field("_KoreanVariant", &ConfirmView::koreanVariant_);
    r.Field("_TraditionalVariant", &ConfirmView::traditionalVariant_);
    r.Field("_CancelButton", &ConfirmView::cancelButton_);
    r.Field("_ConfirmButton", &ConfirmView::confirmButton_);
    r.Field("_TargetScene", &ConfirmView::targetScene_);
}

void ConfirmView::Awake() {
    // Its buttons take presses 0.3 s after it opens; the back key cancels.
    UIPopup::Of(gameObject())->onBack.Add([self = Ref<ConfirmView>(this)] {
        if (ConfirmView* view = self.Get()) view->OnCancelClick(nullptr);
    });
}

void ConfirmView::Start() {
    // By language group: simplified (and plain) Chinese, traditional Chinese,
    // Japanese, Korean, any other.
    const Ref<GameObject>* variants[] = {&chineseVariant_, &traditionalVariant_, &japaneseVariant_, &koreanVariant_,
                                         &otherVariant_};
    const int shown = static_cast<int>(SystemLanguage::Group());
    for (int i = 0; i < 5; ++i)
        if (GameObject* v = variants[i]->Get()) v->SetActive(i == shown);
    open_ = true;
    Pause();
    const Ref<ConfirmView> self(this);
    const auto bind = [&](const Ref<GameObject>& button, void (ConfirmView::*handler)(GameObject*), const char* key) {
        GameObject* b = button.Get();
        if (!b) {
            // Without it the view could not be left that way; the back key
            // handler's template always sets both.
            Log::Errorf("ConfirmView on '{}': no {} is set", gameObject()->name(), key);
            return;
        }
        UIEventListener::Get(b)->onClick.Add([self, handler](GameObject* clicked) {
            if (ConfirmView* view = self.Get()) (view->*handler)(clicked);
        });
    };
    bind(cancelButton_, &ConfirmView::OnCancelClick, "_CancelButton");
    bind(confirmButton_, &ConfirmView::OnConfirmClick, "_ConfirmButton");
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

// Back to exactly 1, not to what the scale was when the view opened.
void ConfirmView::Resume() {
    if (!paused_) return;
    paused_ = false;
    if (Engine::Current()) Time::SetTimeScale(1.0f);
}

void ConfirmView::OnConfirmClick(GameObject* /*clicked*/) {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound(kClickSound, 1.0f, 1.0f);
    Time::SetTimeScale(1.0f);
    paused_ = false;
    if (MgrLevel* level = App::GetMgrLevel())
        level->LoadScene(targetScene_, 0.0f, LoadMode::LoadingCacheStreamFadeAsync);
    Close();
}

void ConfirmView::OnCancelClick(GameObject* /*clicked*/) {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound(kClickSound, 1.0f, 1.0f);
    Time::SetTimeScale(1.0f);
    paused_ = false;
    Close();
}

void ConfirmView::Close() { Destroy(gameObject()); }

}  // namespace dm
