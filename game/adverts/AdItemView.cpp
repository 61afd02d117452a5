/*
 * Runs one advert entry as a single coroutine that ShowAd starts. LoadPicture stores the item,
 * sizes the placeholder, then loops over request, decode and wait until it has a texture. Only
 * after that does it size the widget and touch box, remove the loading objects and hook up
 * OnItemClick, so a tap during the download reaches no handler here. The coroutine can outlive the
 * entry, so it checks a Ref to the entry after each wait before touching members again.
 */
#include "game/adverts/AdItemView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UITexture.h"
#include "game/adverts/AdFeed.h"
#include "game/adverts/AdView.h"
#include "game/app/AnalyticsLog.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"

#include <algorithm>

namespace dm {

void AdItemView::Describe(Reflect<AdItemView>& r) {
    r.Field("placeholderSprite", &AdItemView::placeholderSprite);
    r.Field("loadingObject", &AdItemView::loadingObject);
    r.Field("pictureTexture", &AdItemView::pictureTexture);
}

void AdItemView::Start() { pictureTexture = GetComponent<UITexture>(); }

void AdItemView::ShowAd(const AdItemMessage& message) { StartRoutine(LoadPicture(message)); }

// The message is taken by value because the coroutine keeps its own copy across the waits; `name`
// below refers into that copy, and the caller's item may be gone by then.
Routine AdItemView::LoadPicture(AdItemMessage message) {
    Ref<AdItemView> self(this);
    adItem = message;
    const bool chinese = AdFeed::UseChinese();
    const std::string& name = chinese ? message.BigAdTexNameCn : message.BigAdTexNameEn;
    const int height = chinese ? message.BigAdTexHeightCn : message.BigAdTexHeightEn;
    const std::string url = AdFeed::PictureUrl(AdView::AdServerUrl, name, ".jpg");
    if (UIWidget* placeholder = placeholderSprite.Get()) placeholder->SetHeight(static_cast<float>(height));
    // The entry's place in the list: the entry's width as the page made it,
    // the feed's height (by which the page spaces the entries) or, without
    // one, the entry's own height.
    glm::vec2 slot(0.0f);
    // The slot is measured before the download, while the widget still has its original size;
    // SetWidth and SetHeight below overwrite it.
    if (const UITexture* own = GetComponent<UITexture>())
        slot = {own->width(), height > 0 ? static_cast<float>(height) : own->height()};

    float wait = kFirstRetryDelay;
    std::shared_ptr<Texture> picture;
    for (;;) {
        ++attempts_;
        {
            // Released on every path: after the answer, and with the routine
            // when the entry goes while it waits.
            std::shared_ptr<WebRequest> request = WebRequest::Get(url);
            co_await request;
            if (!self) co_return;
            // A failed request and bytes that do not decode both leave `picture` null, so both
            // take the same wait and retry.
            if (request->error().empty()) {
                std::string why;
                picture = Texture::FromBytes(request->bytes().data(), request->bytes().size(), why);
                if (!picture) Log::Warningf("AdItemView: the picture {} is not an image ({})", url, why);
            }
        }
        if (picture) break;
        co_await WaitForSeconds(wait);
        if (!self) co_return;
        // The waits run 0.5, 1, 2, 4, 8 and then stay at 8 seconds.
        wait = std::min(wait * 2.0f, kMaxRetryDelay);
    }

    UITexture* widget = pictureTexture.Get();
    if (!widget) widget = GetComponent<UITexture>();
    if (widget) {
        widget->SetTexture(picture);
        // For example, an 800 x 400 picture in a 400 x 300 slot is shown at 400 x 200.
        const glm::vec2 shown = AdFeed::FitPicture(
            {static_cast<float>(picture->width()), static_cast<float>(picture->height())}, slot);
        widget->SetWidth(shown.x);
        widget->SetHeight(shown.y);
        if (auto* box = GetComponent<UIBoxCollider>()) {
            box->fitWidget = false;
            box->center = {0.0f, 0.0f};
            box->size = {widget->width(), widget->height()};
            // The box is centred on the widget's rectangle, whatever its pivot.
            const glm::vec4 rect = widget->LocalRect();
            // The rectangle is corner plus size: y = -200 with height 200 gives a centre of -100.
            box->center = {rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f};
        }
    }
    if (UIWidget* placeholder = placeholderSprite.Get()) Destroy(placeholder->gameObject());
    if (GameObject* loading = loadingObject.Get()) Destroy(loading);
    // OnItemClick ignores taps while this reference resolves, so it is cleared here rather than
    // left to depend on when Destroy takes effect.
    loadingObject = nullptr;
    ready_ = true;
    UIEventListener::Get(gameObject())->onClick.Add([self, message](GameObject*) {
        if (AdItemView* item = self.Get()) item->OnItemClick(message);
    });
}

void AdItemView::OnItemClick(const AdItemMessage& message) {
    if (!adItem || loadingObject.Get()) return;
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound("button_press", 1.0f, 1.0f);
    const App* app = App::Instance();
    if (!app) return;
    const StoreChannel channel = app->storeChannel();
    const int value = static_cast<int>(channel);
    // A channel outside this range has no link, so the tap ends after the sound, with nothing
    // opened or logged.
    if (value < static_cast<int>(StoreChannel::GoogleFree) || value > static_cast<int>(StoreChannel::ApplePay)) return;
    // Only an http or https link is opened; the opener logs any other and leaves it.
    UrlOpener::Open(AdFeed::ChannelLink(*adItem, channel));
    AnalyticsLog::LogEvent("onclick_" + message.Name);
}

}  // namespace dm
