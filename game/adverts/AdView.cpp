#include "game/adverts/AdView.h"

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPopup.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"
#include "game/adverts/AdFeed.h"
#include "game/adverts/AdItemView.h"
#include "game/adverts/ListScrollView.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/display/UIHook.h"

namespace dm {

std::string AdView::AdServerUrl = AdView::kDefaultServerUrl;
std::optional<AdMessage> AdView::AdConfig;
std::int32_t AdView::RandomAdMaxNum = 0;
std::optional<std::vector<std::int32_t>> AdView::RandomAdList;

void AdView::ResetFeedStore() {
    AdServerUrl = kDefaultServerUrl;
    AdConfig.reset();
    RandomAdMaxNum = 0;
    RandomAdList.reset();
}

void AdView::Describe(Reflect<AdView>& r) {
    r.Field("itemTemplate", &AdView::itemTemplate);
    r.Field("dividerTemplate", &AdView::dividerTemplate);
    r.Field("closeButton", &AdView::closeButton);
    r.Field("listRoot", &AdView::listRoot);
    r.Field("background", &AdView::background);
}

namespace {

std::int32_t OwnAppId() {
    const App* app = App::Instance();
    return app ? app->appId() : 0;
}

StoreChannel Channel() {
    const App* app = App::Instance();
    return app ? app->storeChannel() : StoreChannel::GoogleFree;
}

}  // namespace

void AdView::Awake() {
    // The page takes presses 0.3 s after it opens (the second tap of a
    // double tap on the more-apps button lands on it); the back key closes it.
    UIPopup::Of(gameObject())->onBack.Add([self = Ref<AdView>(this)] {
        if (AdView* view = self.Get()) view->Close();
    });
}

void AdView::Start() {
    std::vector<std::int32_t> ids;
    if (AdConfig) {
        // The page shows the feed's colour, never its transparency; a feed
        // without a sound colour leaves the page its own.
        AdConfig->BGColor.a = 255;
        const AdColor& c = AdConfig->BGColor;
        UITexture* bg = background.Get();
        if (bg && c.valid)
            bg->SetColor({static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
                          static_cast<float>(c.b) / 255.0f, static_cast<float>(c.a) / 255.0f});
    } else {
        Log::Warning("AdView: opened without an advert feed; it shows no apps");
    }
    UIHook::HookButton(closeButton.Get(), UIHookKind::AdClose);
    if (AdConfig) {
        if (AdConfig->Type != 0) {
            // Random mode without a draw of this run has nothing to list.
            if (RandomAdList) FillList(*RandomAdList);
        } else {
            FillList(AdFeed::ChannelList(*AdConfig, Channel()));
        }
    }
    if (GameObject* close = closeButton.Get()) {
        UIEventListener* listener = UIEventListener::Get(close);
        listener->onPress.Clear();
        Ref<AdView> self(this);
        listener->onPress.Add([self](GameObject* pressed, bool down) {
            if (AdView* view = self.Get()) view->OnClosePress(pressed, down);
        });
    }
}

GameObject* AdView::AddDivider(int y) {
    GameObject* root = listRoot.Get();
    if (!root || !dividerTemplate) return nullptr;
    GameObject* divider = UIRoot::AddChild(root, dividerTemplate);
    if (divider) divider->transform()->SetLocalPosition({0.0f, static_cast<float>(y), 0.0f});
    return divider;
}

void AdView::FillList(const std::vector<std::int32_t>& ids) {
    GameObject* root = listRoot.Get();
    if (!root || !AdConfig) return;
    const std::int32_t own = OwnAppId();
    if (ids.size() == 1) {
        const std::int32_t id = ids[0];
        if (id == own) return;
        // One app stands alone in the middle of the screen.
        root->AddComponent<UIAnchor>()->side = UIAnchor::Side::Center;
        if (auto* scroll = root->GetComponent<ListScrollView>()) scroll->SetEnabled(false);
        for (const AdItemMessage& item : AdConfig->ADItemMessages) {
            if (item.AppID != id) continue;
            if (GameObject* entry = itemTemplate ? UIRoot::AddChild(root, itemTemplate) : nullptr) {
                if (auto* view = entry->GetComponent<AdItemView>()) view->ShowAd(item);
                entry->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
            }
            break;
        }
        return;
    }
    AddDivider(-kDividerGap / 2);
    nextY_ -= kDividerGap;
    StartRoutine(LayOutItems(ids));
}

Routine AdView::LayOutItems(std::vector<std::int32_t> ids) {
    Ref<AdView> self(this);
    const std::int32_t own = OwnAppId();
    const bool chinese = AdFeed::UseChinese();
    for (const std::int32_t id : ids) {
        if (id == own) continue;
        // By position, looked up afresh after every wait: another button's
        // load may have put a new feed in the store meanwhile.
        for (std::size_t i = 0; AdConfig && i < AdConfig->ADItemMessages.size(); ++i) {
            const AdItemMessage item = AdConfig->ADItemMessages[i];
            if (item.AppID != id) continue;
            GameObject* root = listRoot.Get();
            if (!root) co_return;
            const int h = chinese ? item.BigAdTexHeightCn : item.BigAdTexHeightEn;
            if (GameObject* entry = itemTemplate ? UIRoot::AddChild(root, itemTemplate) : nullptr) {
                if (auto* view = entry->GetComponent<AdItemView>()) view->ShowAd(item);
                entry->transform()->SetLocalPosition({0.0f, static_cast<float>(nextY_ - h / 2), 0.0f});
            }
            nextY_ -= h;
            AddDivider(nextY_ - kDividerGap / 2);
            nextY_ -= kDividerGap;
            co_await WaitForSeconds(kItemInterval);
            if (!self) co_return;
        }
    }
}

void AdView::OnClosePress(GameObject* /*pressed*/, bool down) {
    if (down) Close();
}

void AdView::Close() {
    if (closed_) return;
    closed_ = true;
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound("button_press", 1.0f, 1.0f);
    Destroy(gameObject());
    // The downloaded pictures go with the page's objects; art that only the
    // page used goes from the resource cache.
    Resources::UnloadUnusedAssets();
}

}  // namespace dm
