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
    Time::SetTimeScale(0.0f);
    if (GameObject* b = confirmButton_.Get()) UIEventListener::Get(b)->onClick.Add([this](GameObject*) { Confirm(); });
    if (GameObject* b = cancelButton_.Get()) UIEventListener::Get(b)->onClick.Add([this](GameObject*) { Cancel(); });
}

void ConfirmView::Confirm() {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound("button_press", 1.0f, 1.0f);
    Time::SetTimeScale(1.0f);
    if (MgrLevel* level = App::GetMgrLevel())
        level->LoadScene(targetScene_, 0.0f, LoadMode::LoadingCacheStreamFadeAsync);
    Close();
}

void ConfirmView::Cancel() {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound("button_press", 1.0f, 1.0f);
    Time::SetTimeScale(1.0f);
    Close();
}

void ConfirmView::Close() { Destroy(gameObject()); }

}  // namespace dm
