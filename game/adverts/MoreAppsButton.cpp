/*
 * Loads and shows the advert in one coroutine begun by Start, with its results kept in static
 * slots of AdView: first the server address, then the parsed feed, then a drawn list if the feed
 * asks for one. These slots are not tied to this button, so a later load can fall back on an
 * earlier feed. Taps follow a cycle of their own: a tap clears the handler and RestoreClick adds
 * it back after a pause.
 */
#include "game/adverts/MoreAppsButton.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Network.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/Texture.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "game/adverts/AdFeed.h"
#include "game/adverts/AdView.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/display/UIHook.h"

#include <fmt/format.h>

namespace dm {

void MoreAppsButton::Describe(Reflect<MoreAppsButton>& r) {
    r.Field("adButton", &MoreAppsButton::adButton);
    r.Field("hookTarget", &MoreAppsButton::hookTarget);
    r.Field("showTween", &MoreAppsButton::showTween);
    r.Method("ChooseAdServer", &MoreAppsButton::ChooseAdServer);
}

void MoreAppsButton::Start() { StartRoutine(LoadAdvert()); }

void MoreAppsButton::ChooseAdServer() {
    const App* app = App::Instance();
    if (!app) return;
    std::string chosen = app->AdServerFor(app->storeChannel());
    // The addresses are settings of the hub, but requests are only ever made
    // over http or https.
    if (!UrlOpener::IsWebLink(chosen)) {
        Log::Warningf("More apps: \"{}\" is no http or https address; the advert server stays {}", chosen,
                      AdView::AdServerUrl);
        return;
    }
    // File names are appended directly to this address, so a base ending in "ad" must become "ad/"
    // to give "ad/AdConfig.json". back() needs a non-empty string, so the link check has to come
    // first.
    if (chosen.back() != '/') chosen += '/';
    AdView::AdServerUrl = chosen;
}

// Dereferences AdView::AdConfig, so the caller must have checked that a feed is there. An empty
// result makes LoadAdvert stop before it adds the click handler, while an id of 0 lets it go on to
// the end.
std::optional<std::int32_t> MoreAppsButton::ChooseAdvertised(const App& app) {
    const AdMessage& feed = *AdView::AdConfig;
    const StoreChannel channel = app.storeChannel();
    // A non-zero Type draws a random list and stores it in AdView::RandomAdList; a Type of 0 uses
    // the channel's list and leaves RandomAdList untouched.
    if (feed.Type != 0) {
        AdFeed::Draw draw = AdFeed::RandomDraw(feed, channel, app.appId(), AdView::RandomAdMaxNum);
        // A maximum of 0 draws nothing: the button goes on without an app.
        if (draw.maxIsZero) return 0;
        if (!draw.list) return std::nullopt;
        AdView::RandomAdList = std::move(draw.list);
        // Reads the stored list, because draw.list has been moved from by now.
        return AdFeed::AdvertisedId(*AdView::RandomAdList, app.appId());
    }
    return AdFeed::AdvertisedId(AdFeed::ChannelList(feed, channel), app.appId());
}

Routine MoreAppsButton::LoadAdvert() {
    // The button may be destroyed during a wait. Each co_await in this routine is therefore
    // followed by a check of this Ref before a member is used again; a new wait needs the same
    // check.
    Ref<MoreAppsButton> self(this);
    // The button's place is its size as the scene placed it; every picture
    // fits in it, drawn and touched.
    if (const UIWidget* widget = adButton ? adButton->GetComponent<UIWidget>() : nullptr)
        slot_ = {widget->width(), widget->height()};
    UIHook::HookButton(hookTarget.Get(), UIHookKind::Ad);
    if (!Network::IsReachable()) {
        Destroy(gameObject());
        co_return;
    }
    advertisedId_ = 0;
    ChooseAdServer();
    co_await WaitForSeconds(kLoadDelay);
    if (!self) co_return;

    // The feed load. A fresh number makes every address a new one.
    const std::string address = AdView::AdServerUrl + "AdConfig.json?t=" + fmt::format("{}", Random::value());
    {
        std::shared_ptr<WebRequest> request = WebRequest::Get(address, {.maxBytes = AdFeed::kMaxFeedBytes});
        co_await request;
        if (!self) co_return;
        if (request->error().empty()) {
            // Parsed into a local first, so that a refused feed leaves AdConfig as an earlier load
            // left it.
            AdMessage feed;
            std::string why;
            if (!AdFeed::Parse(request->text(), feed, why)) {
                Log::Warningf("More apps: the advert feed of {} is refused: {}", address, why);
                co_return;
            }
            AdView::AdConfig = std::move(feed);
        } else {
            // The feed of an earlier load of this run, if any, serves again.
            Log::Warningf("More apps: {}", request->error());
        }
    }
    Log::Info(address);
    const App* app = App::Instance();
    if (!AdView::AdConfig || !app) co_return;
    const std::optional<std::int32_t> advertised = ChooseAdvertised(*app);
    if (!advertised) co_return;
    advertisedId_ = *advertised;

    // Every item of the advertised app shows its picture in turn; the last one stays.
    const bool chinese = AdFeed::UseChinese();
    // A copy, because the loop waits for downloads and another load may replace AdConfig
    // meanwhile, which would leave references into the old list dangling.
    const std::vector<AdItemMessage> items = AdView::AdConfig->ADItemMessages;
    for (const AdItemMessage& item : items) {
        if (item.AppID != advertisedId_) continue;
        const std::string& name = chinese ? item.TitleButtonTexNameCn : item.TitleButtonTexNameEn;
        const std::string url = AdFeed::PictureUrl(AdView::AdServerUrl, name, ".png");
        Log::Info(url);
        std::shared_ptr<WebRequest> request = WebRequest::Get(url);
        co_await request;
        if (!self) co_return;
        // A picture that fails to load is skipped and the one shown before stays. The click
        // handler is still added after the loop, even if no picture arrived.
        if (!request->error().empty()) continue;
        std::string why;
        std::shared_ptr<Texture> picture = Texture::FromBytes(request->bytes().data(), request->bytes().size(), why);
        if (!picture) {
            Log::Warningf("More apps: the button picture {} is not an image ({})", url, why);
            continue;
        }
        GameObject* button = adButton.Get();
        if (UITexture* widget = button ? button->GetComponent<UITexture>() : nullptr) {
            widget->SetTexture(picture);
            // The halving is done in whole pixels before the cast: a 301 x 120 picture gives 150 x
            // 60, which FitPicture then fits to slot_.
            const glm::vec2 half(static_cast<float>(picture->width() / 2), static_cast<float>(picture->height() / 2));
            const glm::vec2 shown = AdFeed::FitPicture(half, slot_);
            widget->SetHeight(shown.y);
            widget->SetWidth(shown.x);
        }
        if (TweenPosition* tween = showTween.Get()) tween->SetEnabled(true);
    }
    AddClickHandler();
    ready_ = true;
}

void MoreAppsButton::AddClickHandler() {
    GameObject* button = adButton.Get();
    if (!button) return;
    Ref<MoreAppsButton> self(this);
    // The handler holds a Ref and not a plain pointer, since the listener sits on the adButton
    // object and may outlive this component; a click after that does nothing.
    UIEventListener::Get(button)->onClick.Add([self](GameObject* clicked) {
        if (MoreAppsButton* b = self.Get()) b->OnButtonClick(clicked);
    });
}

void MoreAppsButton::OnButtonClick(GameObject* /*clicked*/) {
    // Empties the onClick list at once, so a second tap during the pause finds no handler. It also
    // keeps RestoreClick from adding a duplicate, which would open the page twice for one tap.
    if (GameObject* button = adButton.Get()) UIEventListener::Get(button)->onClick.Clear();
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound("button_press", 1.0f, 1.0f);
    if (Network::IsReachable()) {
        if (const auto page = Resources::Load<Template>(kPageTemplate)) Instantiate(page, nullptr);
        else Log::Error(std::string("More apps: the page template \"") + kPageTemplate + "\" is missing");
    }
    // Runs even when the network is unreachable or the page template is missing; otherwise the
    // button would take no taps after that one.
    StartRoutine(RestoreClick());
}

Routine MoreAppsButton::RestoreClick() {
    co_await WaitForSeconds(kClickPause);
    AddClickHandler();
}

}  // namespace dm
