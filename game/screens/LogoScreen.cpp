#include "game/screens/LogoScreen.h"

#include "engine/input/Input.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/MgrTool.h"
#include "game/flow/MgrLevel.h"

namespace dm {

void LogoScreen::Describe(Reflect<LogoScreen>& r) {
    r.Field("_TitleDelay", &LogoScreen::titleDelay_);
    r.Method("ToTitle", &LogoScreen::ToTitle);
    r.Method("AllowSkip", &LogoScreen::AllowSkip);
}

void LogoScreen::Start() {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound(kSound, false, 1.0f, 1.0f);
    Invoke("ToTitle", titleDelay_);
    if (MgrTool* tool = App::GetMgrTool()) tool->DelayCall(kGraceSeconds, this, [this] { AllowSkip(); });
}

// The overlay runs twice a frame; ToTitle clears the flag in the first pass,
// so the second finds it off.
void LogoScreen::OnGUI() {
    if (!canSkip_ || !Input::anyPressDown()) return;
    CancelInvoke("ToTitle");
    ToTitle();
}

void LogoScreen::ToTitle() {
    canSkip_ = false;
    if (MgrAudio* audio = App::GetMgrAudio()) audio->StopTrackedSound(kSound);
    if (MgrLevel* level = App::GetMgrLevel()) level->LoadScene(kNextScene, 0.0f, LoadMode::StreamFadeAsync);
}

void LogoScreen::AllowSkip() { canSkip_ = true; }

}  // namespace dm
