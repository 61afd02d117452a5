// The more-apps list page and its entries against a real HTTP server on the
// loopback: the layout of each kind of list, the entries 0.2 s apart, the
// background, the close button, pictures that arrive late (or not at all,
// asked for again at growing intervals), and the taps that open store links
// through the URL opener.
#include "engine/core/Log.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPopup.h"
#include "engine/ui/UITexture.h"
#include "game/adverts/AdFeed.h"
#include "game/adverts/AdItemView.h"
#include "game/adverts/ListScrollView.h"
#include "tests/game/adverts/AdvertsStage.h"

#include <nlohmann/json.hpp>

namespace dm {
namespace {

using nlohmann::json;
using test::AdvertsStage;

// Builds one feed item whose name and store links carry its id, so a test can tell from an opened
// link which entry was tapped. A negative heightCn stands for "same as heightEn"; a test passes it
// only when the two languages must differ.
json Item(int id, int heightEn, const std::string& picture = "p", int heightCn = -1) {
    return {{"AppID", id},
            {"Name", "App" + std::to_string(id)},
            {"GoogleAdd", "https://store.test/g/" + std::to_string(id)},
            {"AppleAdd", "https://store.test/p/" + std::to_string(id)},
            {"BigAdTexNameEn", picture + "_en"},
            {"BigAdTexNameCn", picture + "_cn"},
            {"BigAdTexHeightEn", heightEn},
            {"BigAdTexHeightCn", heightCn < 0 ? heightEn : heightCn}};
}

// One child of the list as the tests compare it. The comparison of y is exact, which works because
// the expected positions are whole numbers.
struct Entry {
    std::string kind;  // "item" or "divider"
    float y;
    bool operator==(const Entry&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Entry& e) { return os << e.kind << "@" << e.y; }

// A stage whose running app is 9, so an item with that id is the one the list has to leave out.
// Both language pictures are PNG bytes under .jpg names, 800 x 200 unless a test replaces them.
struct Page : AdvertsStage {
    GameObject* page = nullptr;
    AdView* view = nullptr;

    Page() {
        app->SetAppId(9);
        server.Set("/ad/Texture/p_en.jpg", test::MakePng(800, 200));
        server.Set("/ad/Texture/p_cn.jpg", test::MakePng(800, 200));
    }
    // Fills the feed store directly, with no button and no download of AdConfig.json, so it has to
    // run before Open. A failed ASSERT here leaves only this helper: the calling test goes on with
    // the store as it was.
    void UseFeed(const json& feed) {
        AdMessage m;
        std::string error;
        ASSERT_TRUE(AdFeed::Parse(feed.dump(), m, error)) << error;
        AdView::AdConfig = m;
        AdView::AdServerUrl = server.Url("/ad/");
    }
    // Runs one frame after creating the page, and the first entry is made in it. Language, store
    // channel and random draw therefore have to be set beforehand. Both pointers are raw and
    // dangle once the page closes; tests that close it hold a Ref instead.
    void Open() {
        page = OpenPage();
        view = page->GetComponent<AdView>();
        Frames(1);
    }
    GameObject* list() const { return view->listRoot.Get(); }
    // Reads the children in their order under the list. A child that is neither an item nor a
    // divider keeps its own name, so it shows up as a mismatch instead of being skipped.
    std::vector<Entry> Entries() const {
        std::vector<Entry> out;
        for (Transform* c : list()->transform()->children()) {
            const std::string& n = c->gameObject()->name();
            out.push_back({n == "AdItem(Clone)" ? "item" : n == "Divider(Clone)" ? "divider" : n, c->localPosition().y});
        }
        return out;
    }
    std::vector<AdItemView*> Items() const { return list()->GetComponentsInChildren<AdItemView>(); }
};

// Positions are centres below the list's origin, with 10 units between neighbours. The first
// divider is at -10, so an item 300 high starts at -20, has its centre at -170 and ends at -320,
// and the next divider is at -330. The odd height 301 starts at -340: its centre drops the half
// (-340 - 150 = -490) while the next divider counts the full height (-340 - 301 - 10 = -651).
TEST(AdViewLayout, EachKindOfListIsLaidOutFromTheTopByTheFeedsHeights) {
    const json items = {Item(1, 300), Item(2, 301), Item(3, 100), Item(3, 120), Item(9, 50)};
    struct Case {
        std::string name;
        std::vector<int> ids;
        std::vector<Entry> entries;
        bool centred;
    };
    const Entry top{"divider", -10};
    // The ids are counted before the running app is passed over: {9, 1} shows one app but is still
    // laid out as a list with dividers, while {1} alone is centred. A single id is centred even
    // when no item matches it, unless it is the running app.
    const std::vector<Case> cases = {
        {"one app: alone in the middle", {1}, {{"item", 0}}, true},
        {"only the running app", {9}, {}, false},
        {"nothing", {}, {top}, false},
        {"the running app and another", {9, 1}, {top, {"item", -170}, {"divider", -330}}, false},
        {"two apps, an odd height", {1, 2}, {top, {"item", -170}, {"divider", -330}, {"item", -490}, {"divider", -651}},
         false},
        {"an app of two items", {3, 1},
         {top, {"item", -70}, {"divider", -130}, {"item", -200}, {"divider", -270}, {"item", -430}, {"divider", -590}},
         false},
        {"one id, two items: the first only", {3}, {{"item", 0}}, true},
        {"an id twice", {1, 1}, {top, {"item", -170}, {"divider", -330}, {"item", -490}, {"divider", -650}}, false},
        {"one id without an item", {5}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page p;
        p.UseFeed({{"GoogleList", c.ids}, {"ADItemMessages", items}});
        p.Open();
        // The longest lists here have three items, complete after 0.4 s, so 1.2 s also shows that
        // nothing further is added.
        p.Seconds(1.2);
        EXPECT_EQ(p.Entries(), c.entries);
        EXPECT_EQ(p.list()->GetComponent<UIAnchor>() != nullptr, c.centred);
        // A centred entry has an anchor and no scrolling; a list has scrolling and no anchor.
        EXPECT_EQ(p.list()->GetComponent<ListScrollView>()->enabled(), !c.centred);
        if (c.entries.size() > 1) {
            // The next free position is 10 below the last divider, for example -661 after one at
            // -651. Centred and empty lists have no such divider and are left out.
            EXPECT_EQ(p.view->nextY(), static_cast<int>(c.entries.back().y) - 10);
        }
    }
}

TEST(AdViewLayout, EntriesComeOneEveryFifthOfASecond) {
    Page p;
    p.UseFeed({{"GoogleList", {1, 2, 1}}, {"ADItemMessages", {Item(1, 300), Item(2, 300)}}});
    p.Open();
    EXPECT_EQ(p.Items().size(), 1u);  // the first while the page starts
    // At 60 frames a second 0.2 s is 12 frames: after 11 the second entry must still be missing,
    // and the twelfth brings it.
    p.Frames(11);
    EXPECT_EQ(p.Items().size(), 1u);
    p.Frames(1);
    EXPECT_EQ(p.Items().size(), 2u);
    p.Frames(12);
    EXPECT_EQ(p.Items().size(), 3u);
}

// AppleList names only app 2, so two items in the order 2, 1 can only come from the draw. The
// heights tell the languages apart: the English 200 puts the first item at -20 - 100 = -120, where
// the Chinese 400 would put it at -220.
TEST(AdViewLayout, RandomModeListsTheDrawAndChineseTraditionalTakesTheEnglishHeights) {
    Page p;
    p.app->SetStoreChannel(StoreChannel::ApplePay);
    p.UseFeed({{"Type", 3}, {"AppleList", {2}}, {"ADItemMessages", {Item(1, 300, "p", 500), Item(2, 200, "p", 400)}}});
    AdView::RandomAdList = std::vector<std::int32_t>{2, 1};
    SystemLanguage::SetOverride("zh_Hant_TW");
    p.Open();
    p.Seconds(0.5);
    EXPECT_EQ(p.Entries(), (std::vector<Entry>{{"divider", -10}, {"item", -120}, {"divider", -230},
                                               {"item", -390}, {"divider", -550}}));
}

TEST(AdViewLayout, RandomModeWithoutADrawListsNothingAndStillCloses) {
    Page empty;
    empty.UseFeed({{"Type", 1}, {"ADItemMessages", {Item(1, 300)}}});
    empty.Open();
    empty.Seconds(0.5);
    EXPECT_TRUE(empty.Entries().empty());
    // The Ref turns false when the page is destroyed, so the check after the tap never reads the
    // raw pointer.
    Ref<GameObject> page(empty.page);
    empty.Tap(empty.view->closeButton.Get());
    EXPECT_FALSE(page);
}

TEST(AdViewPage, TheBackgroundIsTheFeedsColourAlwaysOpaqueAndTheCloseButtonClosesOnPress) {
    Page p;
    p.UseFeed({{"BGColor", {{"r", 255}, {"g", 102}, {"b", 0}, {"a", 0}}}, {"GoogleList", {1}},
               {"ADItemMessages", {Item(1, 300)}}});
    p.Open();
    // The feed's channels run from 0 to 255 and the widget's from 0 to 1, so 102 becomes 0.4. The
    // feed's alpha of 0 must not reach the page.
    const Color c = p.view->background->color();
    EXPECT_NEAR(c.r, 1.0f, 1e-6f);
    EXPECT_NEAR(c.g, 0.4f, 1e-6f);
    EXPECT_NEAR(c.b, 0.0f, 1e-6f);
    EXPECT_EQ(c.a, 1.0f);
    EXPECT_EQ(AdView::AdConfig->BGColor.a, 255);  // written into the shared feed
    p.Seconds(UIPopup::kDismissDelay);  // the page takes presses from then on
    GameObject* close = p.view->closeButton.Get();
    // A release alone does nothing; a press closes at once, before its release.
    UIEventListener::Get(close)->onPress.Invoke(close, false);
    p.Frames(1);
    Ref<GameObject> page(p.page);
    ASSERT_TRUE(page);
    // The button is gone once the press closes the page: its place is taken first.
    const glm::vec2 at = p.CentreOf(close);
    p.Press(at);
    EXPECT_FALSE(page);
    EXPECT_EQ(p.Sounds("button_press"), 1);
    p.Release(at);
}

TEST(AdViewPage, AFeedWithoutASoundColourLeavesThePageItsOwnColour) {
    const json cases[] = {
        json::object(),                                                  // no colour at all
        {{"BGColor", "orange"}},                                         // not a colour
        {{"BGColor", {{"r", 255}, {"g", 102}}}},                         // b missing
        {{"BGColor", {{"r", 255}, {"g", "red"}, {"b", 0}}}},             // not a number
        {{"BGColor", {{"r", 999}, {"g", 102}, {"b", 0}, {"a", 255}}}},   // out of range
        {{"BGColor", {{"r", 2.5}, {"g", 102}, {"b", 0}}}},               // not whole
    };
    // The template's own colour, read from a page opened with an empty feed store and before any
    // frame has run. The block ends that stage before the next begins, since its destructor resets
    // the feed store, the URL handler and the server override that all stages share.
    Color own;
    {
        Page plain;
        own = plain.OpenPage()->GetComponent<AdView>()->background->color();
    }
    ASSERT_GT(own.r + own.g + own.b, 2.0f);  // the template's light page, far from black
    for (const json& c : cases) {
        SCOPED_TRACE(c.dump());
        Page p;
        json feed = c;
        feed["GoogleList"] = {1};
        feed["ADItemMessages"] = {Item(1, 300)};
        p.UseFeed(feed);
        p.Open();
        const Color shown = p.view->background->color();
        EXPECT_EQ(shown.r, own.r);
        EXPECT_EQ(shown.g, own.g);
        EXPECT_EQ(shown.b, own.b);
        EXPECT_EQ(shown.a, 1.0f);
    }
}

// The 4096 x 4096 picture is scaled to 300 x 300, keeping its shape within the feed's height of
// 300. The entries are tapped in reverse, so the order of the opened links shows that each tap
// reached its own entry.
TEST(AdViewItem, AHugeListPictureFitsItsEntryAndEachEntryOpensItsOwnApp) {
    Page p;
    p.server.Set("/ad/Texture/huge_en.jpg", test::MakeLargePng(4096, 4096));
    p.UseFeed({{"GoogleList", {1, 2}}, {"ADItemMessages", {Item(1, 300, "huge"), Item(2, 300)}}});
    p.Open();
    std::vector<AdItemView*> items;
    // The list is read anew on each pass because the second entry comes 12 frames after the first;
    // the size is tested before either element is touched.
    ASSERT_TRUE(p.Until([&] {
        items = p.Items();
        return items.size() == 2 && items[0]->ready() && items[1]->ready();
    }));
    // Drawn and touched within its place: the entry's width, the feed's height.
    const auto* picture = items[0]->GetComponent<UITexture>();
    EXPECT_EQ(picture->width(), 300.0f);
    EXPECT_EQ(picture->height(), 300.0f);
    EXPECT_EQ(items[0]->GetComponent<UIBoxCollider>()->size, glm::vec2(300, 300));
    // A picture smaller than its place keeps its size.
    EXPECT_EQ(items[1]->GetComponent<UITexture>()->width(), 800.0f);
    p.Seconds(UIPopup::kDismissDelay);  // the page takes presses from then on
    p.Tap(items[1]->gameObject());
    p.Tap(items[0]->gameObject());
    EXPECT_EQ(p.opened, (std::vector<std::string>{"https://store.test/g/2", "https://store.test/g/1"}));
}

TEST(AdViewItem, APictureThatArrivesLateTakesItsOwnSizeAndThenTheEntryOpensItsLink) {
    Page p;
    LogCapture log;
    // The reply is held back, so the entry stays in its loading state until the test lets it go.
    p.server.Hold("/ad/Texture/p_en.jpg", true);
    p.UseFeed({{"GoogleList", {1, 2}}, {"ADItemMessages", {Item(1, 300), Item(2, 300)}}});
    p.Open();
    p.Seconds(0.6);
    std::vector<AdItemView*> items = p.Items();
    ASSERT_EQ(items.size(), 2u);
    AdItemView* first = items[0];
    EXPECT_FALSE(first->ready());
    EXPECT_EQ(first->placeholderSprite->height(), 300.0f);
    EXPECT_TRUE(first->loadingObject);
    // Kept to show later that the picture's 200, replacing a place 300 high, does not move the
    // entry below.
    const float secondY = items[1]->transform()->localPosition().y;
    // A tap while the picture loads does nothing, not even the sound.
    p.Tap(first->gameObject());
    EXPECT_EQ(p.Sounds("button_press"), 0);
    EXPECT_TRUE(p.opened.empty());

    p.server.Hold("/ad/Texture/p_en.jpg", false);
    ASSERT_TRUE(p.Until([&] { return first->ready(); }));
    auto* picture = first->GetComponent<UITexture>();
    ASSERT_TRUE(picture->texture());
    EXPECT_EQ(picture->width(), 800.0f);
    EXPECT_EQ(picture->height(), 200.0f);
    const auto* box = first->GetComponent<UIBoxCollider>();
    EXPECT_EQ(box->size, glm::vec2(800, 200));
    // The placeholder and the loading object are looked for one frame later, when their removal
    // has been carried out.
    p.Frames(1);
    EXPECT_FALSE(first->placeholderSprite);
    EXPECT_FALSE(first->loadingObject);
    EXPECT_EQ(items[1]->transform()->localPosition().y, secondY);  // the others stay where the feed put them

    p.Tap(first->gameObject());
    EXPECT_EQ(p.Sounds("button_press"), 1);
    EXPECT_EQ(p.opened, std::vector<std::string>{"https://store.test/g/1"});
    EXPECT_TRUE(log.Contains("onclick_App1"));
    p.Tap(first->gameObject());  // no debounce: every tap opens again
    EXPECT_EQ(p.opened.size(), 2u);
    EXPECT_EQ(p.Sounds("button_press"), 2);

    // A store channel outside the seven: the sound, and nothing more.
    p.app->SetStoreChannel(static_cast<StoreChannel>(9));
    // Cleared so that the "onclick_" lines of the earlier taps cannot be taken for one from this
    // tap.
    log.Clear();
    p.Tap(first->gameObject());
    EXPECT_EQ(p.Sounds("button_press"), 3);
    EXPECT_EQ(p.opened.size(), 2u);
    EXPECT_FALSE(log.Contains("onclick_"));
}

TEST(AdViewItem, OnlyWebLinksAreOpened) {
    Page p;
    LogCapture log;
    json items = json::array();
    const std::vector<std::string> links = {"javascript:alert(1)", "market://details?id=x", "file:///etc/passwd",
                                            "https://store.test/ok", "http://store.test/ok two", "-o http://x/"};
    for (std::size_t i = 0; i < links.size(); ++i) {
        json item = Item(static_cast<int>(i + 1), 100);
        item["GoogleAdd"] = links[i];
        items.push_back(item);
    }
    json ids = json::array();
    for (std::size_t i = 0; i < links.size(); ++i) ids.push_back(i + 1);
    p.UseFeed({{"GoogleList", ids}, {"ADItemMessages", items}});
    p.Open();
    // Six entries 0.2 s apart are complete after 1.0 s.
    p.Seconds(1.5);
    const std::vector<AdItemView*> all = p.Items();
    ASSERT_EQ(all.size(), links.size());
    for (AdItemView* item : all) {
        ASSERT_TRUE(p.Until([&] { return item->ready(); }));
        // All entries are moved far down first, so that just one at a time is under the tap point
        // and no neighbour can take its tap.
        item->transform()->SetLocalPosition({0, -5000, 0});
    }
    for (AdItemView* item : all) {
        item->transform()->SetLocalPosition({0, -200, 0});  // each in turn where it can be tapped
        p.Tap(item->gameObject());
        item->transform()->SetLocalPosition({0, -5000, 0});
    }
    EXPECT_EQ(p.opened, std::vector<std::string>{"https://store.test/ok"});
    EXPECT_EQ(UrlOpener::Opened(), p.opened);
    // One warning for each refused link: six links less the one opened.
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "javascript:alert(1)"));
}

TEST(AdViewItem, AMissingPictureIsAskedForAgainAtGrowingIntervalsUntilItArrives) {
    // The picture fails: each attempt waits longer than the one before (up to
    // a cap) instead of asking the failing server again at once, every frame.
    Page p;
    p.server.Remove("/ad/Texture/p_en.jpg");
    p.UseFeed({{"GoogleList", {1}}, {"ADItemMessages", {Item(1, 300)}}});
    p.Open();
    std::vector<int> attemptFrames;
    AdItemView* item = nullptr;
    // Twenty seconds of frames, long enough for at least five attempts with growing waits between
    // them.
    for (int f = 0; f < 60 * 20; ++f) {
        p.Frames(1);
        if (!item && !p.Items().empty()) item = p.Items()[0];
        // The first frame is noted when the loop first sees the item, the later ones whenever its
        // attempt count passes the number already noted.
        if (item && (attemptFrames.empty() || static_cast<int>(attemptFrames.size()) < item->attempts()))
            attemptFrames.push_back(p.t.frame());
    }
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->ready());
    EXPECT_LE(p.server.hits("/ad/Texture/p_en.jpg"), 8);
    ASSERT_GE(attemptFrames.size(), 5u);
    // Compares each gap with the one before, so it starts at the third attempt: frames 10, 40 and
    // 100 would give gaps of 30 and 60. Equal gaps pass, as they must once the wait has reached
    // its cap.
    for (std::size_t i = 2; i < attemptFrames.size(); ++i)
        EXPECT_GE(attemptFrames[i] - attemptFrames[i - 1], attemptFrames[i - 1] - attemptFrames[i - 2]) << i;
    EXPECT_LE(attemptFrames.back() - attemptFrames[attemptFrames.size() - 2],
              static_cast<int>((AdItemView::kMaxRetryDelay + 0.5f) * 60));
    // Once the server has it, the next attempt shows it.
    p.server.Set("/ad/Texture/p_en.jpg", test::MakePng(640, 300));
    // The next attempt may be a full capped wait away, so the limit is that wait plus one second,
    // in frames.
    EXPECT_TRUE(p.Until([&] { return item->ready(); }, static_cast<int>((AdItemView::kMaxRetryDelay + 1.0f) * 60)));
    // Closing the page ends the item and its attempts.
    Destroy(p.page);
    // Two frames let the destruction take effect before the requests are counted; from then on the
    // count must not change.
    p.Frames(2);
    const int hits = p.server.hits("/ad/Texture/p_en.jpg");
    p.Seconds(10);
    EXPECT_EQ(p.server.hits("/ad/Texture/p_en.jpg"), hits);
}

}  // namespace
}  // namespace dm
