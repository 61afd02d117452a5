/*
 * Runs the title from three clocks started together in Start: a delayed call for the subtitle, a
 * routine for the intro and shake, and a repeating call for the two competing dinosaurs. The start
 * button's listener is the other entry and leads through OnStartClick to LeaveTitle, which picks
 * the next scene from the save data. Missing scene references are skipped, so one unset object
 * does not stop the rest of the show.
 */
#include "game/screens/TitleScreen.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIEventListener.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/MgrTool.h"
#include "game/app/SaveData.h"
#include "game/flow/MgrLevel.h"

namespace dm {

// The method strings matter as much as the field names: PlayIntro starts the repeating turn by the
// text "DinosaurCompeteAnimPlay", so a rename has to change both places.
void TitleScreen::Describe(Reflect<TitleScreen>& r) {
    r.Field("_ShakeTarget", &TitleScreen::shakeTarget_);
    r.Field("_Dinosaur1", &TitleScreen::dinosaur1_);
    r.Field("_Dinosaur2", &TitleScreen::dinosaur2_);
    r.Field("_Dinosaur3", &TitleScreen::dinosaur3_);
    r.Field("_Dinosaur4", &TitleScreen::dinosaur4_);
    r.Field("_ChineseSubtitle", &TitleScreen::chineseSubtitle_);
    r.Field("_TraditionalSubtitle", &TitleScreen::traditionalSubtitle_);
    r.Field("_JapaneseSubtitle", &TitleScreen::japaneseSubtitle_);
    r.Field("_OtherSubtitle", &TitleScreen::otherSubtitle_);
    r.Field("_KoreanSubtitle", &TitleScreen::koreanSubtitle_);
    r.Field("_StartButton", &TitleScreen::startButton_);
    r.Method("DinosaurCompeteAnimPlay", &TitleScreen::DinosaurCompeteAnimPlay);
    r.Method("ShowSubtitle", &TitleScreen::ShowSubtitle);
    r.Method("LeaveTitle", &TitleScreen::LeaveTitle);
    r.Method("DebugLog", &TitleScreen::DebugLog);
}

void TitleScreen::Start() {
    DebugLog();
    if (MgrTool* tool = App::GetMgrTool()) tool->DelayCall(kSubtitleDelay, this, [this] { ShowSubtitle(); });
    if (GameObject* button = startButton_.Get()) {
        // The listener holds a Ref instead of a bare `this` and resolves it at the tap, doing
        // nothing when it yields no screen.
        const Ref<TitleScreen> self(this);
        UIEventListener::Get(button)->onClick.Add([self](GameObject* clicked) {
            if (TitleScreen* title = self.Get()) title->OnStartClick(clicked);
        });
    } else {
        Log::Errorf("TitleScreen on '{}': no _StartButton is set; the title cannot be left", gameObject()->name());
    }
    StartRoutine(PlayIntro());
}

void TitleScreen::PlaySound(const char* name) {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound(name, false, 1.0f, 1.0f);
}

// The clip plays once on track 0 and the looping idle is queued behind it on the same track. A
// later call replaces both, so a cheer or roar always finds its own way back to idle.
void TitleScreen::PlayThenIdle(SkeletonAnimation* dinosaur, const char* clip) {
    if (!dinosaur) return;
    dinosaur->SetAnimation(0, clip, false);
    dinosaur->AddAnimation(0, kIdleClip, true, 0.0f);
}

Routine TitleScreen::PlayIntro() {
    PlaySound("car_com_crach");
    for (const Ref<SkeletonAnimation>* d : {&dinosaur1_, &dinosaur2_, &dinosaur3_, &dinosaur4_})
        PlayThenIdle(d->Get(), kIntroClip);
    // The first turn comes at 2.36 s, then 6.36 s, 10.36 s and so on. It is set up before the wait
    // below; after it, each turn would come 1.15 s later.
    InvokeRepeating("DinosaurCompeteAnimPlay", kCompeteFirst, kCompeteEvery);
    co_await WaitForSeconds(kShakeDelay);
    // The target is looked up only after the wait, so no pointer is carried across the suspension.
    if (Transform* target = shakeTarget_.Get()) Tweens::ShakePosition(target, 0.4f, glm::vec3(0.6f), 10, 90.0f, true);
}

void TitleScreen::DinosaurCompeteAnimPlay() {
    int a = 0, b = 0;
    // Of the nine pairs of 0, 1 and 2, the four without a 2 are thrown back. (1, 0) is drawn
    // again, while (1, 2) ends the loop with the third dinosaur cheering and the fourth roaring.
    do {
        a = Random::Range(0, 3);
        b = Random::Range(0, 3);
    } while (a < 2 && b < 2);
    const auto apply = [](SkeletonAnimation* dinosaur, int draw) {
        if (draw == 1) PlayThenIdle(dinosaur, kCheerClip);
        if (draw == 2) PlayThenIdle(dinosaur, kRoarClip);
    };
    apply(dinosaur3_.Get(), a);
    apply(dinosaur4_.Get(), b);
}

void TitleScreen::ShowSubtitle() {
    GameObject* shown = nullptr;
    const char* line = "subtitle_china";
    switch (SystemLanguage::Group()) {
        case LanguageGroup::ChineseSimplified: shown = chineseSubtitle_.Get(); break;
        case LanguageGroup::ChineseTraditional: shown = traditionalSubtitle_.Get(); break;
        case LanguageGroup::Japanese: shown = japaneseSubtitle_.Get(); break;
        case LanguageGroup::Korean: shown = koreanSubtitle_.Get(); break;
        case LanguageGroup::Other:
            shown = otherSubtitle_.Get();
            line = "subtitle_english";
            break;
    }
    // With no subtitle object set for the group, the line is still spoken.
    if (shown) shown->SetActive(true);
    PlaySound(line);
}

void TitleScreen::OnStartClick(GameObject* /*clicked*/) {
    GameObject* button = startButton_.Get();
    if (!button) return;
    // This comes before the pop and the load request, because the scene stays up for another 1.2 s
    // and a second tap in that time would ask for the load again. Nothing here switches the
    // collider back on.
    if (auto* collider = button->GetComponent<Collider2D>()) collider->SetEnabled(false);
    if (MgrTool* tool = App::GetMgrTool()) tool->PopLarge(button, 0.0f);
    LeaveTitle();
    PlaySound("button_click");
}

// The count comes in as an argument, so the choice needs neither hub nor save data: 0 gives
// "teach", 1 gives "selectgame".
std::string TitleScreen::NextScene(int enterGameNum) { return enterGameNum > 0 ? "selectgame" : "teach"; }

void TitleScreen::LeaveTitle() {
    // Without a level manager no load is requested and the title stays up.
    if (MgrLevel* level = App::GetMgrLevel())
        level->LoadScene(NextScene(SaveData::EnterGameNum()), kLeaveDelay, LoadMode::LoadingCacheStreamFadeAsync);
}

void TitleScreen::DebugLog() {
    Log::Info("开始输出app下物体名称");
    // Only a hub that is there already: looking must not make one.
    const App* hub = FindObjectOfType<App>();
    if (!hub) return;
    for (Transform* child : hub->transform()->children()) Log::Info(child->gameObject()->name() + "\n");
}

}  // namespace dm
