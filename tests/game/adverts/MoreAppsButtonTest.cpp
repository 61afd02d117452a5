// The more-apps button against a real HTTP server on the loopback: the feed
// read into the feed store, the app advertised for each store channel in
// fixed and random mode, its picture, its taps, and what it does offline,
// with the server down and with a hostile feed, while the game goes on.
#include "engine/core/Log.h"
#include "engine/platform/Network.h"
#include "engine/render/Texture.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UITexture.h"
#include "game/adverts/AdFeed.h"
#include "game/adverts/MoreAppsButton.h"
#include "tests/game/adverts/AdvertsStage.h"

#include <nlohmann/json.hpp>

namespace dm {
namespace {

using nlohmann::json;
using test::AdvertsStage;

json FeedItem(int id, const std::string& button) {
    return {{"AppID", id},
            {"Name", "App" + std::to_string(id)},
            {"RandomAd", true},
            {"GoogleAdd", "https://store.test/g/" + std::to_string(id)},
            {"AmazonAdd", "https://store.test/a/" + std::to_string(id)},
            {"HuaWeiAdd", "https://store.test/h/" + std::to_string(id)},
            {"AppleAdd", "https://store.test/p/" + std::to_string(id)},
            {"TitleButtonTexNameEn", button + "_en"},
            {"TitleButtonTexNameCn", button + "_cn"}};
}

TEST(MoreAppsButton, LoadsTheFeedAndShowsTheAdvertisedAppAtHalfItsPictureSize) {
    AdvertsStage s;
    LogCapture log;
    GameObject* go = s.PlaceButton();
    auto* button = go->GetComponent<MoreAppsButton>();
    ASSERT_TRUE(s.Until([&] { return button->ready(); }));
    // The sample feed, fixed mode: GoogleList starts with 202.
    ASSERT_TRUE(AdView::AdConfig);
    EXPECT_EQ(AdView::AdConfig->ADItemMessages.size(), 4u);
    EXPECT_EQ(button->advertisedId(), 202);
    EXPECT_FALSE(AdView::RandomAdList);  // fixed mode stores no draw
    ASSERT_GE(s.server.requests().size(), 2u);
    EXPECT_EQ(s.server.requests()[0].rfind("/ad/AdConfig.json?t=", 0), 0u);
    EXPECT_EQ(s.server.requests()[1], "/ad/Texture/shapes_button_en.png");
    EXPECT_TRUE(log.Contains(LogLevel::Info, s.server.Url("/ad/AdConfig.json?t=")));
    auto* widget = button->adButton->GetComponent<UITexture>();
    ASSERT_TRUE(widget->texture());
    EXPECT_EQ(widget->width(), 150.0f);  // the sample's 300 x 240
    EXPECT_EQ(widget->height(), 120.0f);
    EXPECT_TRUE(button->showTween->enabled());
    EXPECT_EQ(log.ErrorCount(), 0);

    // Odd sizes halve rounding down; two items of the advertised app both load, the later one stays.
    s.ServeFeed({{"GoogleList", {7}}, {"ADItemMessages", {FeedItem(7, "odd"), FeedItem(7, "later")}}});
    s.server.Set("/ad/Texture/odd_en.png", test::MakePng(301, 121));
    s.server.Set("/ad/Texture/later_en.png", test::MakePng(64, 32));
    auto* second = s.PlaceButton()->GetComponent<MoreAppsButton>();
    ASSERT_TRUE(s.Until([&] { return second->ready(); }));
    EXPECT_EQ(s.server.hits("/ad/Texture/odd_en.png"), 1);
    EXPECT_EQ(s.server.hits("/ad/Texture/later_en.png"), 1);
    EXPECT_EQ(second->adButton->GetComponent<UITexture>()->width(), 32.0f);
    s.server.Remove("/ad/Texture/later_en.png");
    auto* third = s.PlaceButton()->GetComponent<MoreAppsButton>();
    ASSERT_TRUE(s.Until([&] { return third->ready(); }));
    auto* odd = third->adButton->GetComponent<UITexture>();
    EXPECT_EQ(odd->width(), 150.0f);
    EXPECT_EQ(odd->height(), 60.0f);

    // Chinese Traditional takes the English pictures.
    SystemLanguage::SetOverride("zh_TW.UTF-8");
    auto* traditional = s.PlaceButton()->GetComponent<MoreAppsButton>();
    ASSERT_TRUE(s.Until([&] { return traditional->ready(); }));
    EXPECT_EQ(s.server.hits("/ad/Texture/odd_cn.png"), 0);
    SystemLanguage::SetOverride("zh_CN.UTF-8");
    auto* simplified = s.PlaceButton()->GetComponent<MoreAppsButton>();
    ASSERT_TRUE(s.Until([&] { return simplified->ready(); }));
    EXPECT_GE(s.server.hits("/ad/Texture/odd_cn.png"), 1);
}

TEST(MoreAppsButton, EachStoreChannelAdvertisesFromItsOwnListInBothModes) {
    AdvertsStage s;
    json items = json::array();
    for (int id : {1, 2, 3, 4}) items.push_back(FeedItem(id, "b"));
    s.server.Set("/ad/Texture/b_en.png", test::MakePng(4, 4));
    struct Case {
        StoreChannel channel;
        int fixedId;
    };
    const std::vector<Case> cases = {{StoreChannel::GoogleFree, 1}, {StoreChannel::GooglePaid, 1},
                                     {StoreChannel::AmazonFree, 2}, {StoreChannel::AmazonPaid, 2},
                                     {StoreChannel::HuaWeiFree, 3}, {StoreChannel::HuaWeiPaid, 3},
                                     {StoreChannel::ApplePay, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.channel));
        s.app->SetStoreChannel(c.channel);
        // Fixed mode: the channel's list; the running app (9) is passed over.
        s.ServeFeed({{"Type", 0},
                     {"GoogleList", {9, 1}},
                     {"AmazonList", {2}},
                     {"HuaWeiList", {3, 9}},
                     {"AppleList", {4}},
                     {"ADItemMessages", items}});
        s.app->SetAppId(9);
        auto* fixed = s.PlaceButton()->GetComponent<MoreAppsButton>();
        ASSERT_TRUE(s.Until([&] { return fixed->ready(); }));
        EXPECT_EQ(fixed->advertisedId(), c.fixedId);
        EXPECT_FALSE(AdView::RandomAdList);
        // Random mode: a draw of the channel's maximum, from the items with its link.
        json randomItems = items;
        for (auto& item : randomItems)
            if (item["AppID"] == 3) item.erase(c.channel == StoreChannel::ApplePay ? "AppleAdd" : "GoogleAdd");
        s.ServeFeed({{"Type", 1},
                     {"GoogleMaxNum", 2},
                     {"AmazonMaxNum", 3},
                     {"HuaWeiMaxNum", 4},
                     {"AppMaxNum", 1},
                     {"ADItemMessages", randomItems}});
        auto* random = s.PlaceButton()->GetComponent<MoreAppsButton>();
        ASSERT_TRUE(s.Until([&] { return random->ready(); }));
        ASSERT_TRUE(AdView::RandomAdList);
        const std::size_t expected = c.channel == StoreChannel::GoogleFree || c.channel == StoreChannel::GooglePaid ? 2
                                     : c.channel == StoreChannel::AmazonFree || c.channel == StoreChannel::AmazonPaid ? 3
                                     : c.channel == StoreChannel::ApplePay ? 1 : 4;
        EXPECT_EQ(AdView::RandomAdList->size(), expected);
        EXPECT_EQ(random->advertisedId(), AdView::RandomAdList->front());
        EXPECT_EQ(AdView::RandomAdMaxNum, static_cast<std::int32_t>(expected));
        if (c.channel == StoreChannel::GoogleFree || c.channel == StoreChannel::ApplePay) {
            for (std::int32_t id : *AdView::RandomAdList) EXPECT_NE(id, 3);
        }
        AdView::RandomAdList.reset();
    }
}

TEST(MoreAppsButton, TapsOpenThePageOnceInThreeTenthsOfASecond) {
    AdvertsStage s;
    auto* button = s.PlaceButton()->GetComponent<MoreAppsButton>();
    ASSERT_TRUE(s.Until([&] { return button->ready(); }));
    GameObject* widget = button->adButton.Get();
    s.Seconds(0.5);  // the button has slid in
    s.Tap(widget);
    ASSERT_EQ(FindObjectsOfType<AdView>().size(), 1u);
    EXPECT_EQ(s.Sounds("button_press"), 1);
    // (The page covers the screen: it goes, so that the next tap reaches the button.)
    Destroy(FindObjectOfType<AdView>()->gameObject());
    s.Frames(1);
    s.Tap(widget);  // within 0.3 s of the first: nothing
    EXPECT_TRUE(FindObjectsOfType<AdView>().empty());
    EXPECT_EQ(s.Sounds("button_press"), 1);
    s.Seconds(0.35);
    s.Tap(widget);  // handled again
    EXPECT_EQ(FindObjectsOfType<AdView>().size(), 1u);
    EXPECT_EQ(s.Sounds("button_press"), 2);
    Destroy(FindObjectOfType<AdView>()->gameObject());
    s.Seconds(0.35);
    // The network goes away after the start: the button stays, and a tap only plays its sound.
    Network::SetReachable(false);
    s.Tap(widget);
    s.Frames(2);
    EXPECT_TRUE(FindObjectsOfType<AdView>().empty());
    EXPECT_EQ(s.Sounds("button_press"), 3);
    s.Seconds(0.35);
    Network::SetReachable(true);
    s.Tap(widget);
    EXPECT_EQ(FindObjectsOfType<AdView>().size(), 1u);
}

TEST(MoreAppsButton, OfflineItRemovesItselfAndWithTheServerDownItStalls) {
    AdvertsStage s;
    LogCapture log;
    Network::SetReachable(false);
    Ref<GameObject> offline(s.PlaceButton());
    s.Frames(2);
    EXPECT_FALSE(offline);  // gone in its first frame
    EXPECT_TRUE(s.server.requests().empty());
    Network::SetReachable(true);

    // With the server down the button gets no feed: no picture and no taps.
    s.server.Stop();
    auto* stalled = s.PlaceButton()->GetComponent<MoreAppsButton>();
    const int frame = s.t.frame();
    s.Seconds(2.0);
    EXPECT_EQ(s.t.frame(), frame + 120);  // the game goes on meanwhile
    EXPECT_FALSE(stalled->ready());
    EXPECT_FALSE(AdView::AdConfig);
    EXPECT_FALSE(stalled->adButton->GetComponent<UITexture>()->texture());
    EXPECT_FALSE(stalled->showTween->enabled());
    EXPECT_TRUE(UIEventListener::Get(stalled->adButton.Get())->onClick.Empty());
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST(MoreAppsButton, AFeedOfAnEarlierLoadServesWhenTheServerFailsLater) {
    AdvertsStage s;
    auto* first = s.PlaceButton()->GetComponent<MoreAppsButton>();
    ASSERT_TRUE(s.Until([&] { return first->ready(); }));
    s.server.Set("/ad/AdConfig.json", test::HttpTestServer::Reply{.status = "500 Internal Server Error", .body = "down"});
    s.server.Remove("/ad/Texture/shapes_button_en.png");
    auto* second = s.PlaceButton()->GetComponent<MoreAppsButton>();
    ASSERT_TRUE(s.Until([&] { return second->ready(); }));
    EXPECT_EQ(second->advertisedId(), 202);  // from the feed of the first load
    // Its picture failed: no picture, but a tap still opens the page.
    EXPECT_FALSE(second->adButton->GetComponent<UITexture>()->texture());
    EXPECT_FALSE(second->showTween->enabled());
    s.Press(s.CentreOf(second->adButton.Get()));
    s.Release(s.CentreOf(second->adButton.Get()));
    EXPECT_EQ(FindObjectsOfType<AdView>().size(), 1u);
}

TEST(MoreAppsButton, AHostileFeedEndsTheLoadWithoutHarm) {
    AdvertsStage s;
    LogCapture log;
    std::string deep = "{\"Type\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    json tooLong = {{"GoogleList", {1}}, {"ADItemMessages", {{{"AppID", 1}, {"Name", std::string(5 << 20, 'x')}}}}};
    json wrongTypes = {{"Type", "random"}, {"GoogleList", "1,2"}, {"ADItemMessages", {1, "two", {{"AppID", true}}}}};
    json hugeList = {{"GoogleList", json::array()}, {"ADItemMessages", json::array()}};
    for (int i = 0; i < 200000; ++i) hugeList["GoogleList"].push_back(i % 7 + 1);
    for (const std::string& feed : {deep, tooLong.dump(), wrongTypes.dump(), hugeList.dump(), std::string("null")}) {
        s.server.Set("/ad/AdConfig.json", feed);
        auto* button = s.PlaceButton()->GetComponent<MoreAppsButton>();
        const auto start = std::chrono::steady_clock::now();
        s.Seconds(1.5);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
        EXPECT_FALSE(button->adButton->GetComponent<UITexture>()->texture());
        Destroy(button->gameObject());
    }
    // The huge list was cut and read: it advertises its first app, which has no item.
    ASSERT_TRUE(AdView::AdConfig);
    EXPECT_EQ(AdView::AdConfig->GoogleList.size(), AdFeed::kMaxListLength);
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "deeper"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "too large"));
}

}  // namespace
}  // namespace dm
