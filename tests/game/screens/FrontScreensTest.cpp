// The splash, the logo screen and the title on their own: the logo's drop
// taken from where it stands, the splash with every clip missing or without
// its logo, a load already under way; the logo screen's presses and a title
// delay shorter than its grace time; the title's subtitle in each language
// group, its intro, shake and cheering turns, and where its start button
// leads for each EnterGameNum.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Network.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/ui/TweenPosition.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/SaveData.h"
#include "game/flow/MgrLevel.h"
#include "game/screens/BrandSplash.h"
#include "game/screens/LogoScreen.h"
#include "game/screens/RatePrompt.h"
#include "game/screens/TitleScreen.h"
#include "tests/game/app/AppTestContent.h"
#include "tests/support/Play.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace dm {
namespace {

// A scene of the game (or of a fixture), with the loader's accepted loads
// and the scenes entered recorded by frame.
struct Stage {
    explicit Stage(test::TestEngineOptions options = {}) : t(options) {
        RenderSystem::Ensure();
        Network::SetReachable(false);  // the title's more-apps button stays offline
        t->scenes().sceneLoaded.Add([this](const Scene& s) { entered.push_back(s.name); });
    }
    ~Stage() {
        Input::Reset();
        SystemLanguage::ClearOverride();
    }
    // Loads `scene` and runs its first frame; returns that frame.
    int Load(const std::string& scene) {
        EXPECT_TRUE(t->scenes().LoadScene(scene));
        t.Frame();
        if (!level) {
            level = App::GetMgrLevel();
            if (level) level->LoadRequested.Add([this](const std::string& name) { requested.push_back({name, t.frame()}); });
        }
        return t.frame();
    }
    int Entered(const std::string& scene) const { return static_cast<int>(std::count(entered.begin(), entered.end(), scene)); }
    void Tap(const glm::vec3& world) { test::Tap(t, test::ScreenOf(world)); }
    void RunTo(int frame) {
        while (t.frame() < frame) t.Frame();
    }

    test::TestEngine t;
    MgrLevel* level = nullptr;
    std::vector<std::pair<std::string, int>> requested;
    std::vector<std::string> entered;
};

// --- the brand splash ------------------------------------------------------

TEST(FrontSplash, TheLogoDropsFifteenUnitsFromWhereItStandsWhenTheDropBegins) {
    Stage s;
    const int first = s.Load("splash");
    GameObject* logo = FindObjectOfType<BrandSplash>()->logo_.Get();
    ASSERT_NE(logo, nullptr);
    s.RunTo(first + 100);
    logo->transform()->SetPosition({2.0f, 3.0f, 0.0f});  // moved before the drop
    s.RunTo(first + 215);
    EXPECT_EQ(logo->GetComponent<TweenPosition>(), nullptr);  // not begun before 3.6 s
    s.RunTo(first + 216);
    ASSERT_NE(logo->GetComponent<TweenPosition>(), nullptr);
    s.RunTo(first + 246);
    const glm::vec3 at = logo->transform()->position();
    EXPECT_NEAR(at.x, 2.0f, 1e-4f);
    EXPECT_NEAR(at.y, 3.0f - 15.0f, 1e-4f);
    ASSERT_EQ(s.requested.size(), 1u);
    EXPECT_EQ(s.requested[0], (std::pair<std::string, int>{"logo", first + 246}));
}

// A content folder with no sounds at all, a splash with or without its logo.
struct SilentContent : test::AppTestContent {
    explicit SilentContent(bool withLogo) {
        Write("scenes.json", R"({"first": "splash", "scenes": ["splash", "logo"]})");
        Write("Scenes/splash.scene.json",
              withLogo ? R"({"objects": [{"name": "Splash", "components": [{"type": "BrandSplash", "_Logo": "#logo"}]},
                                        {"name": "Logo", "id": "logo"}]})"
                       : R"({"objects": [{"name": "Splash", "components": [{"type": "BrandSplash"}]}]})");
        Write("Scenes/logo.scene.json", R"({"objects": []})");
    }
};

TEST(FrontSplash, WithEveryClipMissingOrNoLogoTheSplashStillAsksForTheLogoAt4Point1Seconds) {
    for (const bool withLogo : {true, false}) {
        SCOPED_TRACE(withLogo ? "every clip missing" : "no logo either");
        SilentContent content(withLogo);
        LogCapture log;
        Stage s(content.options());
        const int first = s.Load("splash");
        s.RunTo(first + 300);
        for (const BrandSplash::Note& note : BrandSplash::kJingle)
            EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string(MgrAudio::kMissingClip) + note.sound)) << note.sound;
        ASSERT_FALSE(s.requested.empty());
        EXPECT_EQ(s.requested[0], (std::pair<std::string, int>{"logo", first + 246}));
        EXPECT_EQ(log.Contains(LogLevel::Error, "no _Logo is set"), !withLogo);
        EXPECT_EQ(s.t->scenes().GetActiveScene().name, "logo");
    }
}

TEST(FrontSplash, ALoadAlreadyUnderWayIsNotAskedForAgain) {
    Stage s;
    const int first = s.Load("splash");
    ASSERT_TRUE(s.level->LoadScene("title", 10.0f, LoadMode::FadeAsync));
    s.RunTo(first + 400);
    ASSERT_EQ(s.requested.size(), 1u);
    EXPECT_EQ(s.requested[0].first, "title");
    EXPECT_EQ(s.Entered("logo"), 0);
}

// --- the logo screen -------------------------------------------------------

TEST(FrontLogo, PressesInOneFrameOrDuringTheFadeStartOneLoadOfTheTitle) {
    Stage s;
    const int first = s.Load("logo");
    s.RunTo(first + 30);
    Input::QueueKey(KeyCode::Space, true);
    Input::QueueMouseButton(0, true, {100.0f, 100.0f});
    s.t.Frame();
    Input::QueueKey(KeyCode::Space, false);
    Input::QueueMouseButton(0, false, {100.0f, 100.0f});
    for (int i = 0; i < 8; ++i) {  // more presses while the screen fades out
        s.t.Frame();
        Input::QueueKey(KeyCode::A, i % 2 == 0);
    }
    s.t.Seconds(3.0);
    ASSERT_EQ(s.requested.size(), 1u);
    EXPECT_EQ(s.requested[0], (std::pair<std::string, int>{"title", first + 31}));
    EXPECT_EQ(s.Entered("title"), 1);
}

TEST(FrontLogo, ATitleDelayShorterThanTheGraceTimeStillLoadsTheTitleOnce) {
    Stage s;
    s.Load("Loading");
    auto* screen = GameObject::Create("Logo")->AddComponent<LogoScreen>();
    screen->titleDelay_ = 0.1f;
    s.t.Frame();  // its first frame
    const int first = s.t.frame();
    s.RunTo(first + 6);
    ASSERT_EQ(s.requested.size(), 1u);
    EXPECT_EQ(s.requested[0], (std::pair<std::string, int>{"title", first + 6}));
    s.RunTo(first + 19);
    EXPECT_TRUE(screen->canSkip());  // the grace time ended after the leave
    Input::QueueKey(KeyCode::Space, true);
    s.t.Frame();
    Input::QueueKey(KeyCode::Space, false);
    s.t.Seconds(3.0);
    EXPECT_EQ(s.requested.size(), 1u);  // refused while the first load ran
    EXPECT_EQ(s.Entered("title"), 1);
}

// --- the title -------------------------------------------------------------

struct SubtitleCase {
    const char* locale;
    const char* shown;  // the subtitle object made active
    const char* line;   // the spoken line
};

class FrontTitleSubtitle : public ::testing::TestWithParam<SubtitleCase> {};

TEST_P(FrontTitleSubtitle, TheSystemLanguageChoosesTheSubtitleAndItsLineAfterOneSecond) {
    const SubtitleCase& c = GetParam();
    SystemLanguage::SetOverride(c.locale);
    Stage s;
    const int first = s.Load("title");
    auto* title = FindObjectOfType<TitleScreen>();
    ASSERT_NE(title, nullptr);
    const std::vector<GameObject*> subtitles = {title->chineseSubtitle_.Get(), title->traditionalSubtitle_.Get(),
                                                title->japaneseSubtitle_.Get(), title->koreanSubtitle_.Get(),
                                                title->otherSubtitle_.Get()};
    const auto active = [&] {
        std::vector<std::string> on;
        for (GameObject* go : subtitles)
            if (go && go->activeSelf()) on.push_back(go->name());
        return on;
    };
    s.RunTo(first + 59);
    EXPECT_TRUE(active().empty());
    EXPECT_FALSE(App::GetMgrAudio()->IsPlaying(c.line));
    s.RunTo(first + 60);
    EXPECT_EQ(active(), std::vector<std::string>{c.shown});
    EXPECT_TRUE(App::GetMgrAudio()->IsPlaying(c.line));
}

INSTANTIATE_TEST_SUITE_P(Front, FrontTitleSubtitle,
                         ::testing::Values(SubtitleCase{"zh_CN.UTF-8", "Subtitle_cn", "subtitle_china"},
                                           SubtitleCase{"zh", "Subtitle_cn", "subtitle_china"},
                                           SubtitleCase{"zh_TW.UTF-8", "Subtitle_tw", "subtitle_china"},
                                           SubtitleCase{"zh-Hant-HK", "Subtitle_tw", "subtitle_china"},
                                           SubtitleCase{"ja_JP.UTF-8", "Subtitle_jp", "subtitle_china"},
                                           SubtitleCase{"ko_KR.UTF-8", "Subtitle_kr", "subtitle_china"},
                                           SubtitleCase{"en_US.UTF-8", "Subtitle_en", "subtitle_english"},
                                           SubtitleCase{"fr_FR.UTF-8", "Subtitle_en", "subtitle_english"}));

std::string Clip(const Ref<SkeletonAnimation>& d) {
    const auto entry = d ? d->GetCurrent(0) : nullptr;
    return entry ? entry->animation() : std::string();
}

TEST(FrontTitle, TheIntroTheShakeAndTheCheeringTurnsKeepTheirTimes) {
    Stage s;
    const int first = s.Load("title");
    auto* title = FindObjectOfType<TitleScreen>();
    ASSERT_NE(title, nullptr);
    const Ref<SkeletonAnimation>* dinosaurs[] = {&title->dinosaur1_, &title->dinosaur2_, &title->dinosaur3_,
                                                 &title->dinosaur4_};
    for (const auto* d : dinosaurs) EXPECT_EQ(Clip(*d), TitleScreen::kIntroClip);
    EXPECT_TRUE(App::GetMgrAudio()->IsPlaying("car_com_crach"));

    // The shake: still until 1.15 s, moving for 0.4 s, then back where it was.
    Transform* sign = title->shakeTarget_.Get();
    ASSERT_NE(sign, nullptr);
    const glm::vec3 rest = sign->localPosition();
    int firstMoved = -1;
    while (s.t.frame() < first + 100) {
        s.t.Frame();
        const bool moved = glm::length(sign->localPosition() - rest) > 1e-5f;
        if (moved && firstMoved < 0) firstMoved = s.t.frame() - first;
        if (s.t.frame() - first >= 94) {
            EXPECT_FALSE(moved) << "frame " << s.t.frame() - first;
        }
    }
    EXPECT_EQ(firstMoved, 69);  // 1.15 s

    // The intro gives way to the idle before the first turn.
    s.RunTo(first + 141);
    for (const auto* d : dinosaurs) EXPECT_EQ(Clip(*d), TitleScreen::kIdleClip);
    // Each turn, 2.36 s in and every 4 s after, at least one of the last two
    // roars; the first two only ever idle.
    for (const int turn : {142, 382, 622, 862, 1102, 1342}) {
        s.RunTo(first + turn);
        SCOPED_TRACE(turn);
        const std::string c = Clip(*dinosaurs[2]), d = Clip(*dinosaurs[3]);
        EXPECT_TRUE(c == TitleScreen::kRoarClip || d == TitleScreen::kRoarClip) << c << " / " << d;
        EXPECT_EQ(Clip(*dinosaurs[0]), TitleScreen::kIdleClip);
        EXPECT_EQ(Clip(*dinosaurs[1]), TitleScreen::kIdleClip);
    }
}

struct LeaveCase {
    int enterGameNum;
    const char* next;
};

class FrontTitleLeave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(FrontTitleLeave, TheStartButtonLeadsByEnterGameNum) {
    Stage s;
    SaveData::EnterGameNum(GetParam().enterGameNum);  // in this test's data folder
    const int first = s.Load("title");
    s.RunTo(first + 20);  // before the subtitle: a tap works from the first frames on
    auto* title = FindObjectOfType<TitleScreen>();
    ASSERT_NE(title, nullptr);
    s.Tap(title->startButton_->transform()->position());
    ASSERT_EQ(s.requested.size(), 1u);
    EXPECT_EQ(s.requested[0].first, GetParam().next);
    EXPECT_TRUE(App::GetMgrAudio()->IsPlaying("button_click"));
}

INSTANTIATE_TEST_SUITE_P(Front, FrontTitleLeave,
                         ::testing::Values(LeaveCase{-1, "teach"}, LeaveCase{0, "teach"}, LeaveCase{2, "selectgame"},
                                           LeaveCase{7, "selectgame"}));

// ---------------------------------------------------------------- the title's layout

// The picture with only `only` (and everything under it) drawn, in software:
// every other renderer is off for that frame. Null: nothing but the camera's
// clear colour and the widgets.
std::vector<std::uint32_t> DrawnAlone(test::TestEngine& t, const SoftwareBackend& sw, const GameObject* only) {
    std::vector<Renderer*> off;
    for (Renderer* r : FindObjectsOfType<Renderer>()) {
        const bool under = only && (r->transform() == only->transform() || r->transform()->IsChildOf(only->transform()));
        if (r->enabled() && !under) {
            r->SetEnabled(false);
            off.push_back(r);
        }
    }
    t.Frame();
    std::vector<std::uint32_t> picture = sw.pixels();
    for (Renderer* r : off) r->SetEnabled(true);
    return picture;
}

// Where a piece of the title draws: the pixels it changes, and their columns.
struct Drawn {
    std::vector<bool> at;
    int left = 1 << 30, right = -1;
};

TEST(FrontTitle, TheRateDinosaurStandsBesideTheFourthDinosaurAndTheMastClearsEveryDinosaur) {
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{2340, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        std::string error;
        auto backend = SoftwareBackend::Create(w, h, error);
        ASSERT_NE(backend, nullptr) << error;
        const SoftwareBackend* sw = backend.get();
        test::TestEngineOptions options;
        options.width = w;
        options.height = h;
        test::TestEngine t(options);
        t->AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
        RatePrompt::RateInterval(5);  // a child who has started the game often: the rate dinosaur shows
        ASSERT_TRUE(t->scenes().LoadScene("title"));
        t.Seconds(2.5);
        ASSERT_NE(GameObject::Find("RatePrompt/PromptButton"), nullptr) << "the rate dinosaur shows";
        Time::SetTimeScale(0.0f);  // every piece is drawn in the same pose
        const std::vector<std::uint32_t> empty = DrawnAlone(t, *sw, nullptr);
        const auto drawn = [&](const char* name) {
            const GameObject* go = GameObject::Find(name);
            Drawn d;
            if (!go) {
                ADD_FAILURE() << name << " is not in the title";
                return d;
            }
            const std::vector<std::uint32_t> picture = DrawnAlone(t, *sw, go);
            d.at.resize(picture.size());
            for (std::size_t i = 0; i < picture.size(); ++i) {
                d.at[i] = picture[i] != empty[i];
                if (!d.at[i]) continue;
                const int x = static_cast<int>(i % static_cast<std::size_t>(w));
                d.left = std::min(d.left, x);
                d.right = std::max(d.right, x);
            }
            return d;
        };
        const auto shared = [](const Drawn& a, const Drawn& b) {
            int n = 0;
            for (std::size_t i = 0; i < a.at.size() && i < b.at.size(); ++i) n += a.at[i] && b.at[i];
            return n;
        };
        const Drawn rate = drawn("RatePrompt"), fourth = drawn("Dinosaur_4"), boat = drawn("Boat");
        ASSERT_GE(rate.right, 0);
        EXPECT_EQ(shared(rate, fourth), 0) << "the rate dinosaur or its sign stands on the fourth dinosaur";
        EXPECT_GT(rate.left, fourth.left) << "beside it, on its right";
        // Inside the screen with a margin, the sign and the tail too.
        EXPECT_LE(rate.right, w - 1 - w / 100);
        for (const char* dino : {"Dinosaur_1", "Dinosaur_2", "Dinosaur_3", "Dinosaur_4"})
            EXPECT_EQ(shared(boat, drawn(dino)), 0) << "the boat's mast runs into " << dino;
        Time::SetTimeScale(1.0f);
    }
}

}  // namespace
}  // namespace dm
