// The advert feed on its own: how its JSON is read (and a hostile one
// refused or clamped), the random draw and the fixed lists, the advertised
// app, and the advert server each store channel and region choose.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/SystemLanguage.h"
#include "game/adverts/AdFeed.h"
#include "game/adverts/AdView.h"
#include "game/adverts/MoreAppsButton.h"
#include "game/app/App.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <string>

namespace dm {
namespace {

using nlohmann::json;

AdMessage Read(const std::string& text) {
    AdMessage m;
    std::string error;
    EXPECT_TRUE(AdFeed::Parse(text, m, error)) << error;
    return m;
}

json Item(int id, bool random, const std::string& google) {
    return {{"AppID", id}, {"RandomAd", random}, {"GoogleAdd", google}, {"AppleAdd", "https://a/" + std::to_string(id)}};
}

TEST(AdFeedRead, KeysAreExactAndMissingOnesKeepTheirDefaults) {
    const AdMessage m = Read(json{{"Type", 1},
                                  {"GoogleMaxNum", 4},
                                  {"GoogleList", {3, 4}},
                                  {"Unknown", "skipped"},
                                  {"OthersMaxNum", 77},
                                  {"OthersList", {1, 2, 3}},
                                  {"ADItemMessages",
                                   {{{"appid", 9}, {"Name", "Lower"}, {"SortID", -4}, {"IcoName", "anything"}},
                                    {{"AppID", 5}, {"RandomAd", true}, {"BigAdTexHeightEn", 301}}}}}
                                 .dump());
    EXPECT_EQ(m.Type, 1);
    EXPECT_EQ(m.GoogleMaxNum, 4);
    EXPECT_EQ(m.GoogleList, (std::vector<std::int32_t>{3, 4}));
    EXPECT_TRUE(m.AppleList.empty());  // missing: an empty list
    // No "BGColor": all four members 0.
    EXPECT_EQ(m.BGColor.r + m.BGColor.g + m.BGColor.b + m.BGColor.a, 0);
    ASSERT_EQ(m.ADItemMessages.size(), 2u);
    EXPECT_EQ(m.ADItemMessages[0].AppID, 0);  // "appid" names no field
    EXPECT_EQ(m.ADItemMessages[0].Name, "Lower");
    EXPECT_FALSE(m.ADItemMessages[0].RandomAd);
    EXPECT_TRUE(m.ADItemMessages[0].GoogleAdd.empty());
    EXPECT_EQ(m.ADItemMessages[1].BigAdTexHeightEn, 301);
}

TEST(AdFeedRead, AHostileFeedIsRefusedOrClampedNeverTrusted) {
    // Not a feed at all: refused whole, with a reason.
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    struct Bad {
        std::string text, reason;
    };
    for (const Bad& b : {Bad{"", "parse error"}, Bad{"[1, 2]", "not a JSON object"}, Bad{"{\"Type\": ", "parse error"},
                         Bad{"{\"a\":" + deep + "}", "deeper"},
                         // A number past a double's range (found by the fuzzer; it once ended the game).
                         Bad{"{\"Type\": 1e400}", "number overflow"},
                         Bad{std::string(AdFeed::kMaxFeedBytes + 1, ' '), "bytes long"},
                         Bad{json{{"Type", 0}, {"ADItemMessages", {{{"Name", std::string(5 * 1024 * 1024, 'x')}}}}}.dump(),
                             "bytes long"}}) {
        AdMessage m;
        m.Type = 42;
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(AdFeed::Parse(b.text, m, error));
        EXPECT_NE(error.find(b.reason), std::string::npos) << error;
        EXPECT_EQ(m.Type, 42);  // the record is left as it was
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
    // A feed with bad values: they keep their defaults or are held to what fits.
    json huge = json::array();
    for (int i = 0; i < 100000; ++i) huge.push_back(i);
    json items = json::array();
    for (int i = 0; i < 1000; ++i) items.push_back({{"AppID", i}});
    items[3] = "not an item";
    items[4] = {{"AppID", "7"}, {"Name", std::string(3000, 'x')}, {"RandomAd", 1},
                {"GoogleAdd", {{"nested", true}}}, {"BigAdTexHeightEn", -5}, {"BigAdTexHeightCn", 2147483647}};
    LogCapture log;
    const AdMessage m = Read(json{{"Type", 2.5},
                                  {"BGColor", {{"r", 999}, {"g", "red"}, {"b", -1}, {"a", 12}}},
                                  {"GoogleMaxNum", 2147483647},
                                  {"AmazonMaxNum", -3},
                                  {"AppMaxNum", 1e12},
                                  {"GoogleList", huge},
                                  {"AppleList", {1, "two", 3.5, 4, nullptr}},
                                  {"HuaWeiList", "not a list"},
                                  {"ADItemMessages", items}}
                                 .dump());
    EXPECT_EQ(m.Type, 0);
    EXPECT_EQ(m.BGColor.r, 255);
    EXPECT_EQ(m.BGColor.g, 0);
    EXPECT_EQ(m.BGColor.b, 0);
    EXPECT_EQ(m.BGColor.a, 12);
    EXPECT_EQ(m.GoogleMaxNum, static_cast<std::int32_t>(AdFeed::kMaxListLength));
    EXPECT_EQ(m.AmazonMaxNum, 0);
    EXPECT_EQ(m.AppMaxNum, 0);
    EXPECT_EQ(m.GoogleList.size(), AdFeed::kMaxListLength);
    EXPECT_EQ(m.AppleList, (std::vector<std::int32_t>{1, 4}));
    EXPECT_TRUE(m.HuaWeiList.empty());
    ASSERT_EQ(m.ADItemMessages.size(), AdFeed::kMaxListLength);
    const AdItemMessage& bad = m.ADItemMessages[3];  // item 4 of the feed: item 3 was skipped
    EXPECT_EQ(bad.AppID, 0);
    EXPECT_TRUE(bad.Name.empty());
    EXPECT_FALSE(bad.RandomAd);
    EXPECT_TRUE(bad.GoogleAdd.empty());
    EXPECT_EQ(bad.BigAdTexHeightEn, 0);
    EXPECT_EQ(bad.BigAdTexHeightCn, AdFeed::kMaxPictureHeight);
    // One warning tells what was refused; nothing is an error.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.ErrorCount(), 0);
    // A picture name can only ever name one file under the server's "Texture/".
    EXPECT_EQ(AdFeed::PictureUrl("http://h/ad/", "../../secret?x=1#y", ".png"),
              "http://h/ad/Texture/..%2F..%2Fsecret%3Fx%3D1%23y.png");
    EXPECT_EQ(AdFeed::PictureUrl("http://h/ad/", "Colours_En", ".jpg"), "http://h/ad/Texture/Colours_En.jpg");
}

TEST(AdFeedDraw, RandomModeDrawsFromTheCandidatesOfTheChannel) {
    test::TestEngine t;
    // A: random with a link; B: random, empty link; C: not random; D: the running app.
    AdMessage feed = Read(json{{"Type", 1},
                               {"GoogleMaxNum", 5},
                               {"ADItemMessages",
                                {Item(1, true, "https://g/1"), Item(2, true, ""), Item(3, false, "https://g/3"),
                                 Item(99, true, "https://g/99")}}}
                              .dump());
    std::int32_t max = 0;
    AdFeed::Draw d = AdFeed::RandomDraw(feed, StoreChannel::GoogleFree, 99, max);
    EXPECT_EQ(max, 5);
    ASSERT_TRUE(d.list);
    EXPECT_EQ(*d.list, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(AdFeed::AdvertisedId(*d.list, 99), 1);

    // Two of four candidates, drawn at random, in random order.
    feed.GoogleMaxNum = 2;
    feed.ADItemMessages = {};
    for (int id = 1; id <= 4; ++id) feed.ADItemMessages.push_back(Read(json{{"ADItemMessages", {Item(id, true, "https://g")}}}.dump()).ADItemMessages[0]);
    std::set<std::vector<std::int32_t>> seen;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        Random::InitState(seed);
        d = AdFeed::RandomDraw(feed, StoreChannel::GooglePaid, 0, max);
        ASSERT_TRUE(d.list);
        ASSERT_EQ(d.list->size(), 2u);
        EXPECT_NE((*d.list)[0], (*d.list)[1]);
        seen.insert(*d.list);
    }
    EXPECT_GE(seen.size(), 8u);  // of the 12 ordered pairs

    // ApplePay draws with AppMaxNum and AppleAdd.
    feed.AppMaxNum = 3;
    d = AdFeed::RandomDraw(feed, StoreChannel::ApplePay, 0, max);
    EXPECT_EQ(max, 3);
    ASSERT_TRUE(d.list);
    EXPECT_EQ(d.list->size(), 3u);

    // A maximum of 0: no list, and the advertised id stays 0.
    feed.GoogleMaxNum = 0;
    d = AdFeed::RandomDraw(feed, StoreChannel::GoogleFree, 0, max);
    EXPECT_TRUE(d.maxIsZero);
    EXPECT_FALSE(d.list);

    // No candidate left after the running app is taken out, or none at all:
    // the draw ends instead of picking from an empty list.
    feed.GoogleMaxNum = 3;
    for (auto& item : feed.ADItemMessages) item.AppID = 7;
    d = AdFeed::RandomDraw(feed, StoreChannel::GoogleFree, 7, max);
    EXPECT_FALSE(d.list);
    EXPECT_FALSE(d.maxIsZero);
    d = AdFeed::RandomDraw(AdMessage{}, StoreChannel::GoogleFree, 7, max);
    EXPECT_FALSE(d.list);
    EXPECT_EQ(max, 3);  // nothing to walk: the maximum keeps its value
}

TEST(AdFeedDraw, FixedListsAndTheAdvertisedApp) {
    AdMessage feed;
    feed.GoogleList = {10};
    feed.AmazonList = {20};
    feed.HuaWeiList = {30};
    feed.AppleList = {40};
    const std::vector<std::pair<StoreChannel, int>> lists = {
        {StoreChannel::GoogleFree, 10}, {StoreChannel::GooglePaid, 10}, {StoreChannel::AmazonFree, 20},
        {StoreChannel::AmazonPaid, 20}, {StoreChannel::HuaWeiFree, 30}, {StoreChannel::HuaWeiPaid, 30},
        {StoreChannel::ApplePay, 40}};
    for (const auto& [channel, id] : lists) EXPECT_EQ(AdFeed::ChannelList(feed, channel), std::vector<std::int32_t>{id});
    EXPECT_TRUE(AdFeed::ChannelList(feed, static_cast<StoreChannel>(9)).empty());
    struct Case {
        std::vector<std::int32_t> list;
        std::optional<std::int32_t> advertised;
    };
    const std::int32_t own = 5;
    for (const Case& c : {Case{{own, 11, 12}, 11}, Case{{11, own}, 11}, Case{{own}, std::nullopt}, Case{{}, std::nullopt}})
        EXPECT_EQ(AdFeed::AdvertisedId(c.list, own), c.advertised);
}

TEST(AdFeedServer, EachStoreChannelChoosesItsServerAndAnOverrideWinsOverAll) {
    test::TestEngine t;
    App* app = App::Instance();
    ASSERT_TRUE(app);
    App::ClearAdServerOverride();
    ::unsetenv(App::kAdServerEnvironment);
    std::set<std::string> servers;
    for (int c = 0; c <= 6; ++c) {
        const std::string url = app->AdServerFor(static_cast<StoreChannel>(c));
        EXPECT_EQ(url.substr(url.size() - 3), "ad/") << url;
        EXPECT_EQ(url.rfind(c <= 1 ? "https://" : "http://", 0), 0u) << url;
        servers.insert(url);
    }
    app->SetStoreRegion("CN");
    servers.insert(app->AdServerFor(StoreChannel::ApplePay));
    EXPECT_EQ(servers.size(), 5u);  // Google, Amazon, HuaWei, Apple, Apple for CN
    const std::string cn = app->AdServerFor(StoreChannel::ApplePay);
    app->SetStoreRegion("cn");  // the region is compared exactly
    EXPECT_NE(app->AdServerFor(StoreChannel::ApplePay), cn);
    app->SetStoreRegion("");
    EXPECT_EQ(app->AdServerFor(static_cast<StoreChannel>(9)), "");

    // The button puts the channel's server into the feed store.
    AdView::ResetFeedStore();
    EXPECT_EQ(AdView::AdServerUrl, AdView::kDefaultServerUrl);
    app->SetStoreChannel(StoreChannel::AmazonPaid);
    GameObject::Create("Button")->AddComponent<MoreAppsButton>()->ChooseAdServer();
    EXPECT_EQ(AdView::AdServerUrl, app->AdServerFor(StoreChannel::AmazonPaid));

    // The environment points every channel elsewhere; the command line wins over it.
    ::setenv(App::kAdServerEnvironment, "http://127.0.0.1:9/feeds", 1);
    EXPECT_EQ(app->AdServerFor(StoreChannel::GoogleFree), "http://127.0.0.1:9/feeds/");
    ::setenv(App::kAdServerEnvironment, "file:///etc/", 1);  // not http: ignored, with a warning
    EXPECT_EQ(app->AdServerFor(StoreChannel::GoogleFree), app->AdServerFor(StoreChannel::GooglePaid));
    EXPECT_NE(app->AdServerFor(StoreChannel::GoogleFree).rfind("https://", 0), std::string::npos);
    EXPECT_FALSE(App::SetAdServerOverride("ftp://h/"));
    EXPECT_TRUE(App::SetAdServerOverride("https://local.test/ad/"));
    EXPECT_EQ(app->AdServerFor(StoreChannel::HuaWeiFree), "https://local.test/ad/");
    App::ClearAdServerOverride();
    ::unsetenv(App::kAdServerEnvironment);
    AdView::ResetFeedStore();
}

TEST(AdFeedLanguage, OnlySimplifiedChineseTakesTheChineseVariants) {
    for (const auto& [locale, chinese] : std::vector<std::pair<std::string, bool>>{
             {"zh_CN.UTF-8", true}, {"zh", true}, {"zh_TW", false}, {"zh-Hant", false}, {"en_GB", false}}) {
        SystemLanguage::SetOverride(locale);
        EXPECT_EQ(AdFeed::UseChinese(), chinese) << locale;
    }
    SystemLanguage::ClearOverride();
}

}  // namespace
}  // namespace dm
