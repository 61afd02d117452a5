/*
 * Counts the starts of its screen in the saved data and shows an animated rating prompt once the
 * count is high enough. Start does the counting, picks the dinosaur and stores its skeleton in
 * dinosaur_ before calling PlayIntro, which needs it. PlayIntro then sets up the random repeat
 * that drives PlayRandomIdle. OnRateClick opens the store page, sets the counter back and destroys
 * the prompt.
 */
#include "game/screens/RatePrompt.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/app/SaveData.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/UIEventListener.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/MgrTool.h"
#include "game/display/UIHook.h"
#include "game/screens/StorePage.h"

#include <climits>

namespace dm {

void RatePrompt::Describe(Reflect<RatePrompt>& r) {
    r.Field("_PromptButton", &RatePrompt::promptButton_);
    r.Field("_ChineseDinosaur", &RatePrompt::chineseDinosaur_);
    r.Field("_OtherDinosaur", &RatePrompt::otherDinosaur_);
    r.Method("PlayRandomIdle", &RatePrompt::PlayRandomIdle);
}

// The store holds the counter to its floor: a tap's value must lie above it.
static_assert(RatePrompt::kAfterClick >= SaveData::kRateIntervalFloor);

// Both overloads go straight to SaveData and no copy is kept here, so Start can read back what it
// has just written.
int RatePrompt::RateInterval() { return SaveData::RateInterval(); }
void RatePrompt::RateInterval(int value) { SaveData::RateInterval(value); }

const std::string& RatePrompt::StorePageFor(const App& app, StoreChannel channel) {
    switch (channel) {
        case StoreChannel::GoogleFree: return app.googleFreeStoreLink();
        case StoreChannel::GooglePaid: return app.googlePaidStoreLink();
        case StoreChannel::AmazonFree: return app.amazonFreeStoreLink();
        case StoreChannel::AmazonPaid: return app.amazonPaidStoreLink();
        case StoreChannel::HuaWeiFree: return app.huaWeiFreeStoreLink();
        case StoreChannel::HuaWeiPaid: return app.huaWeiPaidStoreLink();
        case StoreChannel::ApplePay: return app.appleStoreLink();
    }
    // Static because the function returns a reference: a plain local would be gone by the time the
    // caller read it.
    static const std::string none;
    return none;
}

void RatePrompt::Start() {
    UIHook::HookButton(promptButton_.Get(), UIHookKind::Rate);
    // Held at the top of the range rather than wrapped.
    const int count = RateInterval();
    RateInterval(SaveData::AddToCounter(count, 1));
    // Both dinosaurs go off before the threshold test, so neither shows on a start that ends
    // there. The button is not touched until the test has passed.
    if (GameObject* d = chineseDinosaur_.Get()) d->SetActive(false);
    if (GameObject* d = otherDinosaur_.Get()) d->SetActive(false);
    // The count already includes this start. From 0, the starts give 1, 2 and 3, and the third
    // shows the prompt. After a tap it is -3, so five starts give -2 to 2 and stay quiet, and the
    // sixth reaches 3.
    if (RateInterval() < kShowFrom) return;

    if (GameObject* button = promptButton_.Get()) button->SetActive(true);
    // Traditional Chinese gets the dinosaur of the other languages.
    const bool chinese = SystemLanguage::IsChineseSimplified();
    GameObject* shown = chinese ? chineseDinosaur_.Get() : otherDinosaur_.Get();
    if (GameObject* hidden = chinese ? otherDinosaur_.Get() : chineseDinosaur_.Get()) hidden->SetActive(false);
    // Without a dinosaur the prompt still works: the button shows and takes the tap, and the
    // animation methods skip their clips.
    if (shown) {
        shown->SetActive(true);
        dinosaur_ = shown->GetComponentInChildren<SkeletonAnimation>();
    }
    PlayIntro();
    if (GameObject* button = promptButton_.Get()) {
        const Ref<RatePrompt> self(this);
        UIEventListener::Get(button)->onClick.Add([self](GameObject* clicked) {
            if (RatePrompt* prompt = self.Get()) prompt->OnRateClick(clicked);
        });
    }
}

void RatePrompt::PlayIntro() {
    if (SkeletonAnimation* d = dinosaur_.Get()) {
        // Plays the first clip once on track 0 and queues the looping one behind it on the same
        // track, so the dinosaur does not stop on a last frame.
        d->SetAnimation(0, "chuxian", false);
        d->AddAnimation(0, "xipaizi", true, 0.0f);
    }
    // The repeat goes with the prompt's object.
    const Ref<RatePrompt> self(this);
    if (MgrTool* tool = App::GetMgrTool())
        tool->AddRandomRepeat(
            gameObject(),
            [self] {
                if (RatePrompt* prompt = self.Get()) prompt->PlayRandomIdle();
            },
            2.0f, 5.0f);
}

void RatePrompt::PlayRandomIdle() {
    SkeletonAnimation* d = dinosaur_.Get();
    if (!d) return;
    // kIdleClips has three entries, with valid indices 0 to 2; the bound 3 has to change together
    // with that array.
    d->SetAnimation(0, kIdleClips[Random::Range(0, 3)], false);
    d->AddAnimation(0, "xipaizi", true, 0.0f);
}

void RatePrompt::OnRateClick(GameObject* /*clicked*/) {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound("button_press", 1.0f, 1.0f);
    if (MgrTool* tool = App::GetMgrTool()) tool->PopLarge(promptButton_.Get(), 0.0f);
    if (const App* app = App::Instance()) StorePage::Open(StorePageFor(*app, app->storeChannel()), app->storeChannel(), "RatePrompt");
    // Whether the page opened or not, the prompt has been answered.
    RateInterval(kAfterClick);
    // Comes last because the steps above still use the prompt's members; the counter lives on in
    // SaveData for the next start.
    Destroy(gameObject());
}

}  // namespace dm
