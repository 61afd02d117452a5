#include "game/screens/RateUsPrompt.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/app/SaveData.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPopup.h"
#include "game/app/App.h"
#include "game/app/MgrTool.h"
#include "game/screens/StorePage.h"

#include <climits>
#include <string>

namespace dm {

void RateUsPrompt::Describe(Reflect<RateUsPrompt>& r) {
    r.Field("_Panel", &RateUsPrompt::panel_);
    r.Field("_RateButton", &RateUsPrompt::rateButton_);
    r.Field("_CloseButton", &RateUsPrompt::closeButton_);
    r.Field("_StoreIcons", &RateUsPrompt::storeIcons_);
    r.Field("_ChineseVariants", &RateUsPrompt::chineseVariants_);
    r.Field("_TraditionalVariants", &RateUsPrompt::traditionalVariants_);
    r.Field("_OtherVariants", &RateUsPrompt::otherVariants_);
    r.Field("_ShowThreshold", &RateUsPrompt::showThreshold_);
    r.Method("BindButtons", &RateUsPrompt::BindButtons);
}

// The store holds the counter to its floor: an answer's value must lie above it.
static_assert(RateUsPrompt::kAfterAnswer >= SaveData::kCenterRateIntervalFloor);

int RateUsPrompt::CenterRateInterval() { return SaveData::CenterRateInterval(); }
void RateUsPrompt::CenterRateInterval(int value) { SaveData::CenterRateInterval(value); }

const std::string& RateUsPrompt::StorePageFor(const App& app, StoreChannel channel) {
    switch (channel) {
        case StoreChannel::GoogleFree: return app.googleFreeStoreLink();
        case StoreChannel::GooglePaid: return app.googlePaidStoreLink();
        case StoreChannel::AmazonFree:
        case StoreChannel::AmazonPaid: return app.amazonFreeStoreLink();
        case StoreChannel::HuaWeiFree:
        case StoreChannel::HuaWeiPaid: return app.huaWeiFreeStoreLink();
        // The prompt's own table has no row for this channel; the game's page
        // in that store is the one a player who taps "rate" expects.
        case StoreChannel::ApplePay: return app.appleStoreLink();
    }
    static const std::string none;
    return none;
}

namespace {

void ShowAll(const std::vector<Ref<GameObject>>& objects) {
    for (const Ref<GameObject>& o : objects)
        if (GameObject* go = o.Get()) go->SetActive(true);
}

}  // namespace

void RateUsPrompt::Start() {
    // A popup view only while its panel shows; the back key answers it as
    // its close button does, once the buttons listen.
    UIPopup* popup = UIPopup::Of(gameObject());
    popup->openOnEnable = false;
    popup->Close();
    popup->onBack.Add([self = Ref<RateUsPrompt>(this)] {
        if (RateUsPrompt* prompt = self.Get(); prompt && prompt->listening_) prompt->OnCloseClick(nullptr);
    });
    if (GameObject* panel = panel_.Get()) panel->SetActive(false);
    ShowStoreIcon();
    const int count = CenterRateInterval();
    Log::Info(std::to_string(count));
    if (count > showThreshold_) {
        if (GameObject* panel = panel_.Get()) panel->SetActive(true);
        popup->Open();
        switch (SystemLanguage::Group()) {
            case LanguageGroup::ChineseSimplified: ShowAll(chineseVariants_); break;
            case LanguageGroup::ChineseTraditional: ShowAll(traditionalVariants_); break;
            default: ShowAll(otherVariants_); break;
        }
        if (MgrTool* tool = App::GetMgrTool()) tool->DelayCall(kListenDelay, this, [this] { BindButtons(); });
    }
    // Held at the top of the range rather than wrapped.
    CenterRateInterval(SaveData::AddToCounter(count, 1));
}

void RateUsPrompt::ShowStoreIcon() {
    const App* app = App::Instance();
    if (!app) return;
    int shown = -1;
    switch (app->storeChannel()) {
        case StoreChannel::GoogleFree:
        case StoreChannel::GooglePaid: shown = 0; break;
        case StoreChannel::AmazonFree:
        case StoreChannel::AmazonPaid: shown = 1; break;
        case StoreChannel::HuaWeiFree:
        case StoreChannel::HuaWeiPaid: shown = 2; break;
        default: return;  // no badge of its own: the badges stay as the scene has them
    }
    for (int i = 0; i < 3 && i < static_cast<int>(storeIcons_.size()); ++i)
        if (GameObject* icon = storeIcons_[static_cast<std::size_t>(i)].Get()) icon->SetActive(i == shown);
}

void RateUsPrompt::BindButtons() {
    if (listening_) return;
    listening_ = true;
    const Ref<RateUsPrompt> self(this);
    if (GameObject* b = rateButton_.Get())
        UIEventListener::Get(b)->onClick.Add([self](GameObject* clicked) {
            if (RateUsPrompt* prompt = self.Get()) prompt->OnRateClick(clicked);
        });
    if (GameObject* b = closeButton_.Get())
        UIEventListener::Get(b)->onClick.Add([self](GameObject* clicked) {
            if (RateUsPrompt* prompt = self.Get()) prompt->OnCloseClick(clicked);
        });
}

void RateUsPrompt::OnRateClick(GameObject* /*clicked*/) {
    if (const App* app = App::Instance())
        StorePage::Open(StorePageFor(*app, app->storeChannel()), app->storeChannel(), "RateUsPrompt");
    // Whether the page opened or not, the prompt has been answered.
    CenterRateInterval(kAfterAnswer);
    Destroy(gameObject());
}

void RateUsPrompt::OnCloseClick(GameObject* /*clicked*/) {
    CenterRateInterval(kAfterAnswer);
    Destroy(gameObject());
}

}  // namespace dm
