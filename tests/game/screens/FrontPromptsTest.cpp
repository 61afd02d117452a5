// The two rating prompts, counted over starts of their screen in a fixture
// content folder whose hub carries a store page per channel: when each
// shows, how long it stays away after an answer, which page each store
// channel opens (the paid Amazon and HuaWei builds on purpose the free
// build's page), the language variants, the rate-us buttons deaf for their
// first second, and a store page that cannot be opened: logged, and the
// prompt answered all the same. Taps go through the input layer.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"
#include "game/app/App.h"
#include "game/screens/RatePrompt.h"
#include "game/screens/RateUsPrompt.h"
#include "tests/game/app/AppTestContent.h"
#include "tests/support/Play.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace dm {
namespace {

// The page of each channel, in the channels' order.
const char* const kPages[] = {"https://store.example/google-free", "https://store.example/google-paid",
                              "https://store.example/amazon-free", "https://store.example/amazon-paid",
                              "https://store.example/huawei-free", "https://store.example/huawei-paid",
                              "https://store.example/apple"};

// Starts from the game's own hub template and overwrites its seven link fields, so the rest of the
// hub stays as the game has it.
std::string HubWithStorePages(bool pages) {
    nlohmann::json hub = nlohmann::json::parse(test::AppTestContent::ReadGame("Resources/App.template.json"));
    // The links belong to the first component of the first object. The json operator[] creates
    // what it does not find, so a template with another order would take the links in the wrong
    // place without an error here.
    auto& app = hub["objects"][0]["components"][0];
    // Same order as kPages, and the tests cast the same index to StoreChannel: index 3 is
    // amazonPaidStoreLink, kPages[3] and channel 3. A new channel has to be entered at the same
    // place in all of them.
    const char* keys[] = {"googleFreeStoreLink", "googlePaidStoreLink", "amazonFreeStoreLink", "amazonPaidStoreLink",
                          "huaWeiFreeStoreLink", "huaWeiPaidStoreLink", "appleStoreLink"};
    for (int i = 0; i < 7; ++i) app[keys[i]] = pages ? kPages[i] : "";
    return hub.dump();
}

// A screen with the rate prompt ("rate") and one with the rate-us panel
// ("rateus", the game's template under a widget root), and one to leave to.
struct PromptContent : test::AppTestContent {
    // The base class gets the finished hub text first; the body then adds the scenes and copies in
    // the assets they use.
    explicit PromptContent(bool pages = true) : test::AppTestContent(HubWithStorePages(pages)) {
        Write("scenes.json", R"({"first": "next", "scenes": ["next", "rate", "rateus"]})");
        // The button and both dinosaurs start inactive, so whatever a test finds active was turned
        // on by the prompt. Both skeletons name "xipaizi" as their clip, which lets a test tell
        // the prompt's own choice of clip from the scene's.
        Write("Scenes/rate.scene.json", R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
             "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 7.2}, {"type": "UIEventCamera"}]},
            {"name": "RatePrompt", "components": [{"type": "RatePrompt", "_PromptButton": "#button",
                                                   "_ChineseDinosaur": "#cn", "_OtherDinosaur": "#en"}],
             "children": [{"name": "PromptButton", "id": "button", "active": false,
                           "components": [{"type": "BoxCollider2D", "size": [3, 4], "isTrigger": true}],
                           "children": [
                {"name": "cn", "id": "cn", "active": false, "components": [{"type": "SkeletonAnimation",
                    "skeletonData": "Animations/rate_dinosaur", "animationName": "xipaizi", "loop": true}]},
                {"name": "en", "id": "en", "active": false, "components": [{"type": "SkeletonAnimation",
                    "skeletonData": "Animations/rate_dinosaur", "animationName": "xipaizi", "loop": true}]}]}]}]})");
        // The panel comes from the game's template, so the taps land on the real layout and the
        // text lists are the real ones.
        nlohmann::json prompt = nlohmann::json::parse(ReadGame("Resources/Prefabs/Screens/RateUsPrompt.template.json"));
        // json::array spells out that "objects" is a list, since the library decides between
        // object and array by the shape of a plain brace list.
        nlohmann::json scene = {{"objects", nlohmann::json::array({
            {{"name", "UI Root"}, {"components", {{{"type", "UIRoot"}, {"manualWidth", 1280}}}},
             {"children", prompt["objects"]}}})}};
        Write("Scenes/rateus.scene.json", scene.dump());
        Write("Resources/Animations/rate_dinosaur.skeleton.json",
              ReadGame("Resources/Animations/rate_dinosaur.skeleton.json"));
        Write("Resources/Audios/button_press.ogg", ReadGame("Resources/Audios/button_press.ogg"));
    }
};

// Each test calls Make, sets the stored counts, then calls Start once per counted start. The URL
// handler, language override and input state are global, so TearDown puts them back for the next
// test.
class FrontPrompts : public ::testing::Test {
protected:
    void SetUp() override {
        UrlOpener::ClearOpened();
        // The handler captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        UrlOpener::SetHandler([this](const std::string& url) { opened.push_back(url); });
    }
    void TearDown() override {
        UrlOpener::SetHandler({});
        UrlOpener::ClearOpened();
        SystemLanguage::ClearOverride();
        Input::Reset();
    }
    // The content is replaced before the engine. A test that calls Make again therefore resets t
    // at the end of each pass, or the old engine would still be alive when its content object
    // goes.
    void Make(bool pages = true) {
        content = std::make_unique<PromptContent>(pages);
        t = std::make_unique<test::TestEngine>(content->options());
    }
    // One start of a screen: loaded, its first frame run.
    void Start(const std::string& scene) {
        // A failed ASSERT leaves only this helper; the test itself carries on, which is why the
        // tests check the prompt again before they use it.
        ASSERT_TRUE((*t)->scenes().LoadScene(scene));
        t->Frame();
    }
    void Tap(glm::vec2 screen) { test::Tap(*t, screen); }
    // The rate prompt's button when it shows, else null.
    static GameObject* RateShown() {
        // An answered prompt is destroyed, so finding none is a normal result and counts as not
        // shown.
        auto* prompt = FindObjectOfType<RatePrompt>();
        GameObject* button = prompt ? prompt->promptButton_.Get() : nullptr;
        return button && button->activeSelf() ? button : nullptr;
    }
    // Returns the prompt and not its panel, because callers go on to its buttons, icons and text
    // lists.
    static RateUsPrompt* RateUsShown() {
        auto* prompt = FindObjectOfType<RateUsPrompt>();
        return prompt && prompt->panel_ && prompt->panel_->activeSelf() ? prompt : nullptr;
    }
    // Needs a showing prompt: the result of RateShown() is used without a null check.
    void TapRatePrompt() { Tap(test::ScreenOf(RateShown()->transform())); }

    // Declared before the engine, so it is destroyed after it.
    std::unique_ptr<PromptContent> content;
    std::unique_ptr<test::TestEngine> t;
    std::vector<std::string> opened;
};

// --- the rate prompt -------------------------------------------------------

TEST_F(FrontPrompts, TheRatePromptShowsFromTheThirdStartAndStaysAwayFiveStartsAfterATap) {
    Make();
    // start: 1 2 3 (tap) 4 5 6 7 8 9 10 (not tapped) 11
    const std::vector<bool> shows = {false, false, true, false, false, false, false, false, true, true, true};
    // The count goes up by one per start and the prompt shows from 3 on. The tap on start 3 sets
    // it to -3, so starts 4 to 8 count -2, -1, 0, 1, 2 and stay hidden; start 9 counts 3 and shows
    // again.
    for (std::size_t i = 0; i < shows.size(); ++i) {
        SCOPED_TRACE(fmt::format("start {}", i + 1));
        Start("rate");
        EXPECT_EQ(RateShown() != nullptr, shows[i]);
        if (i == 2) {
            TapRatePrompt();
            EXPECT_EQ(RatePrompt::RateInterval(), -3);
            // The answer is stored by the time the tap returns, but the object is gone only after
            // a further frame.
            t->Frame();
            EXPECT_EQ(FindObjectOfType<RatePrompt>(), nullptr);  // gone with its object
        }
    }
    // Starts 10 and 11 counted 4 and 5: a prompt left untapped keeps counting and keeps showing.
    EXPECT_EQ(RatePrompt::RateInterval(), 5);
    EXPECT_EQ(opened, std::vector<std::string>{kPages[0]});
}

TEST_F(FrontPrompts, TheRatePromptOpensThePageOfEachStoreChannel) {
    for (int channel = 0; channel < 7; ++channel) {
        SCOPED_TRACE(channel);
        opened.clear();
        Make();
        // One short of the threshold, so the single start below counts 3 and shows the prompt.
        PreferenceStore::Shared().SetInt(RatePrompt::kCounterKey, 2);
        App::Instance()->SetStoreChannel(static_cast<StoreChannel>(channel));
        Start("rate");
        ASSERT_NE(RateShown(), nullptr);
        TapRatePrompt();
        // This prompt opens each channel's own page, the paid Amazon and HuaWei ones included;
        // only the rate-us prompt redirects those two.
        EXPECT_EQ(opened, std::vector<std::string>{kPages[channel]});
        t.reset();
    }
}

TEST_F(FrontPrompts, TheRatePromptChoosesItsDinosaurByLanguageAndIdlesAtRandom) {
    struct Case {
        const char* locale;
        const char* dinosaur;
    };
    // Traditional Chinese gets the other dinosaur here, while the rate-us texts have a group of
    // their own for it.
    for (const Case& c : {Case{"zh_CN", "cn"}, Case{"zh", "cn"}, Case{"zh_TW", "en"}, Case{"ja_JP", "en"},
                          Case{"en_GB", "en"}}) {
        SCOPED_TRACE(c.locale);
        // Set before the engine is made, so the language is in place when the prompt picks its
        // dinosaur.
        SystemLanguage::SetOverride(c.locale);
        Make();
        PreferenceStore::Shared().SetInt(RatePrompt::kCounterKey, 2);
        Start("rate");
        auto* prompt = FindObjectOfType<RatePrompt>();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->chineseDinosaur_->activeSelf(), std::string(c.dinosaur) == "cn");
        EXPECT_EQ(prompt->otherDinosaur_->activeSelf(), std::string(c.dinosaur) == "en");
        ASSERT_NE(prompt->dinosaur(), nullptr);
        // The prompt starts with "chuxian" although the scene names "xipaizi" for both skeletons.
        EXPECT_EQ(prompt->dinosaur()->GetCurrent(0)->animation(), "chuxian");
        // Within 5 s an idle gesture replaces what plays.
        bool idled = false;
        // 300 frames are 5 s at 60 frames a second. "xipaizi" does not count as a gesture, so
        // falling back to the scene's looping clip would not pass. Track 0 must hold an entry on
        // every frame looked at, as it is read without a null check.
        for (int i = 0; i < 300 && !idled; ++i) {
            t->Frame();
            const std::string clip = prompt->dinosaur()->GetCurrent(0)->animation();
            idled = clip != "chuxian" && clip != "xipaizi";
        }
        EXPECT_TRUE(idled);
        t.reset();
    }
}

// --- the rate-us prompt ----------------------------------------------------

TEST_F(FrontPrompts, TheRateUsPromptShowsFromTheFourthStartAndStaysAwayTenStartsAfterAnAnswer) {
    Make();
    for (const char* button : {"rate", "close"}) {
        SCOPED_TRACE(button);
        // Both answers run in one engine, so the count left by the first has to be cleared. From
        // 0, starts 1 to 3 count 1 to 3 and stay hidden; start 4 counts 4 and shows.
        RateUsPrompt::CenterRateInterval(0);  // a fresh install
        for (int start = 1; start <= 3; ++start) {
            Start("rateus");
            EXPECT_EQ(RateUsShown(), nullptr) << "start " << start;
        }
        Start("rateus");
        RateUsPrompt* prompt = RateUsShown();
        ASSERT_NE(prompt, nullptr);
        GameObject* target = std::string(button) == "rate" ? prompt->rateButton_.Get() : prompt->closeButton_.Get();
        // Kept as a plain position, since the same spot is tapped twice and the button is
        // destroyed with the prompt after the second tap.
        const glm::vec2 at = test::ScreenOf(target->transform());
        // Deaf for its first second.
        t->Seconds(0.5);
        Tap(at);
        ASSERT_NE(RateUsShown(), nullptr);
        // The early tap left the count at 4, so it was no answer.
        EXPECT_EQ(RateUsPrompt::CenterRateInterval(), 4);
        // With the 0.5 s before, at least 1.1 s have passed and the buttons listen.
        t->Seconds(0.6);
        Tap(at);
        EXPECT_EQ(RateUsPrompt::CenterRateInterval(), -7);
        t->Frame();
        EXPECT_EQ(FindObjectOfType<RateUsPrompt>(), nullptr);
        // From -7, these ten starts count -6 to 3, all below 4; the eleventh counts 4 and shows.
        for (int start = 1; start <= 10; ++start) {
            Start("rateus");
            EXPECT_EQ(RateUsShown(), nullptr) << "start " << start << " after the answer";
        }
        Start("rateus");
        EXPECT_NE(RateUsShown(), nullptr);
    }
    EXPECT_EQ(opened, std::vector<std::string>{kPages[0]});  // only the rate button opens a page
}

TEST_F(FrontPrompts, ARateUsThresholdOfNShowsOnStartNPlusTwo) {
    Make();
    for (const int threshold : {0, 5}) {
        SCOPED_TRACE(threshold);
        RateUsPrompt::CenterRateInterval(0);
        int shownAt = 0;
        // Runs one start past the expected one, so a prompt that is a start late reports N + 3,
        // and one that does not show within the loop leaves 0. With threshold 5 the expected start
        // is 7 and the loop ends at 8.
        for (int start = 1; start <= threshold + 3 && !shownAt; ++start) {
            // Loading a screen afresh clears away the prompt built in the previous pass, so one
            // new prompt counts per start.
            Start("next");
            // A screen whose prompt the scene gives another threshold.
            GameObject* go = GameObject::Create("Prompt");
            GameObject* panel = GameObject::Create("Panel");
            panel->transform()->SetParent(go->transform());
            auto* prompt = go->AddComponent<RateUsPrompt>();
            prompt->panel_ = panel;
            // The panel and threshold are set before the frame below, in which the prompt counts
            // its start and decides whether to show.
            prompt->showThreshold_ = threshold;
            t->Frame();
            if (panel->activeSelf()) shownAt = start;
        }
        EXPECT_EQ(shownAt, threshold + 2);
    }
}

TEST_F(FrontPrompts, TheRateUsPageOfEachChannelSendsThePaidAmazonAndHuaWeiBuildsToTheFreePage) {
    // The badge shown per channel (1 Google, 2 Amazon, 3 HuaWei; 0 none of its own).
    const int badges[] = {1, 1, 2, 2, 3, 3, 0};
    // Indexes into kPages by channel: channel 3 (paid Amazon) gives 2, the free Amazon page, and
    // channel 5 (paid HuaWei) gives 4. Paid Google keeps its own page, 1.
    const int pages[] = {0, 1, 2, 2, 4, 4, 6};
    for (int channel = 0; channel < 7; ++channel) {
        SCOPED_TRACE(channel);
        opened.clear();
        Make();
        // The start below brings the count to 4, the first that shows the panel.
        RateUsPrompt::CenterRateInterval(3);
        App::Instance()->SetStoreChannel(static_cast<StoreChannel>(channel));
        Start("rateus");
        RateUsPrompt* prompt = RateUsShown();
        ASSERT_NE(prompt, nullptr);
        // Icon i stands for badge i + 1, so the Apple channel's 0 matches none and all three icons
        // must be off.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(prompt->storeIcons_[static_cast<std::size_t>(i)]->activeSelf(), badges[channel] == i + 1) << i;
        t->Seconds(1.1);
        Tap(test::ScreenOf(prompt->rateButton_->transform()));
        EXPECT_EQ(opened, std::vector<std::string>{kPages[pages[channel]]});
        EXPECT_EQ(RateUsPrompt::CenterRateInterval(), -7);
        t.reset();
    }
}

TEST_F(FrontPrompts, TheRateUsTextsFollowTheLanguageGroup) {
    struct Case {
        const char* locale;
        const char* group;  // the suffix of the texts turned on
    };
    // Korean and German both fall to the English texts: only the two Chinese groups have their
    // own.
    for (const Case& c : {Case{"zh_CN", "cn"}, Case{"zh", "cn"}, Case{"zh_TW", "tw"}, Case{"ko_KR", "en"},
                          Case{"de_DE", "en"}}) {
        SCOPED_TRACE(c.locale);
        SystemLanguage::SetOverride(c.locale);
        Make();
        RateUsPrompt::CenterRateInterval(3);
        Start("rateus");
        RateUsPrompt* prompt = RateUsShown();
        ASSERT_NE(prompt, nullptr);
        const std::pair<const std::vector<Ref<GameObject>>*, const char*> groups[] = {
            {&prompt->chineseVariants_, "cn"}, {&prompt->traditionalVariants_, "tw"}, {&prompt->otherVariants_, "en"}};
        for (const auto& [list, name] : groups) {
            // An empty list would let the loop below pass without checking anything.
            ASSERT_FALSE(list->empty());
            // All three lists are checked, so the texts of the other two groups must also be off.
            for (const Ref<GameObject>& o : *list) EXPECT_EQ(o->activeSelf(), std::string(name) == c.group) << o->name();
        }
        t.reset();
    }
}

// --- pages that cannot be opened --------------------------------------------

TEST_F(FrontPrompts, AStorePageThatCannotBeOpenedIsLoggedAndThePromptsAreAnsweredAllTheSame) {
    Make(false);  // the hub sets no store page at all
    // Listens from here to the end of the test, so it catches the warnings of both prompts.
    LogCapture log;
    PreferenceStore::Shared().SetInt(RatePrompt::kCounterKey, 2);
    Start("rate");
    TapRatePrompt();
    // The same value as after a page that opened: the prompt stays away although the player
    // reached no store.
    EXPECT_EQ(RatePrompt::RateInterval(), -3);
    t->Frame();
    EXPECT_EQ(FindObjectOfType<RatePrompt>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RatePrompt: the store page could not be opened"));

    RateUsPrompt::CenterRateInterval(3);
    Start("rateus");
    RateUsPrompt* prompt = RateUsShown();
    ASSERT_NE(prompt, nullptr);
    t->Seconds(1.1);
    Tap(test::ScreenOf(prompt->rateButton_->transform()));
    EXPECT_EQ(RateUsPrompt::CenterRateInterval(), -7);
    t->Frame();
    EXPECT_EQ(FindObjectOfType<RateUsPrompt>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RateUsPrompt: the store page could not be opened"));
    // Neither prompt's attempt reached the URL handler.
    EXPECT_TRUE(opened.empty());
}

// Leaving within the first second: the late binding does nothing; a count
// stored at the top of the range stays there.
TEST_F(FrontPrompts, LeavingBeforeTheButtonsListenAndACountAtTheTopOfItsRange) {
    Make();
    RateUsPrompt::CenterRateInterval(3);
    Start("rateus");
    ASSERT_NE(RateUsShown(), nullptr);
    // Half of the deaf second, so the buttons' binding is still pending when the screen is left.
    t->Seconds(0.5);
    Start("next");
    // Takes the clock to 1.5 s after the panel came up. Nothing is asserted here; a binding that
    // touched the destroyed prompt would show as a crash.
    t->Seconds(1.0);  // the delayed binding would have come now
    // Adding one to INT_MAX overflows a signed int, which is undefined in C++, so both prompts
    // have to stop counting there. Each screen is started once, so that each prompt meets its own
    // full count.
    PreferenceStore::Shared().SetInt(RatePrompt::kCounterKey, INT_MAX);
    RateUsPrompt::CenterRateInterval(INT_MAX);
    Start("rate");
    Start("rateus");
    EXPECT_EQ(RatePrompt::RateInterval(), INT_MAX);
    EXPECT_EQ(RateUsPrompt::CenterRateInterval(), INT_MAX);
}

}  // namespace
}  // namespace dm
