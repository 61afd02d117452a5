// The road a player takes from the game's first scene, through the input
// layer only and on the engine's fixed clock: the brand splash with its
// jingle (keys and taps change nothing), the logo (a press skips it, but
// only after 0.3 s), and the title, whose start button leads 1.2 s after
// its tap to the tutorial on a fresh data folder and to the hub menu once
// the first run is done. Where the scene the title leads to is not built
// yet, the load still happens and the scene flow logs the missing scene.
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/SaveData.h"
#include "game/flow/MgrLevel.h"
#include "game/flow/SceneFader.h"
#include "game/screens/BrandSplash.h"
#include "game/screens/TitleScreen.h"
#include "tests/support/Play.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace dm {
namespace {

class FrontRoad : public ::testing::Test {
protected:
    void SetUp() override {
        RenderSystem::Ensure();
        Network::SetReachable(false);  // the title's more-apps button stays offline
        t.engine().scenes().sceneLoaded.Add([this](const Scene& s) { entered.push_back({s.name, t.frame()}); });
    }
    void TearDown() override { Input::Reset(); }

    // Starts the game as the binary does: its first scene.
    void StartGame() {
        ASSERT_EQ(t->scenes().firstScene(), "splash");
        ASSERT_TRUE(t->scenes().LoadScene(t->scenes().firstScene()));
        t.Frame();
        ASSERT_EQ(Active(), "splash");
        level = App::GetMgrLevel();
        ASSERT_NE(level, nullptr);
        level->LoadRequested.Add([this](const std::string& name) { requested.push_back({name, t.frame()}); });
    }
    std::string Active() { return t->scenes().GetActiveScene().name; }
    int EnteredAt(const std::string& scene) const {
        for (const auto& [name, frame] : entered)
            if (name == scene) return frame;
        return -1;
    }
    bool RunUntil(const std::function<bool()>& done, double seconds = 15.0) { return test::RunUntil(t, done, seconds); }
    // A key press and release, one frame each.
    void PressKey() {
        Input::QueueKey(KeyCode::Space, true);
        t.Frame();
        Input::QueueKey(KeyCode::Space, false);
        t.Frame();
    }
    void Tap(glm::vec2 screen) { test::Tap(t, screen); }
    static glm::vec2 ScreenOf(const GameObject* go) { return test::ScreenOf(go->transform()->position()); }

    // The splash: the five notes at their times, the drop, "logo" at 4.1 s,
    // whatever the player presses meanwhile.
    void PlaySplash() {
        const int first = t.frame();
        std::map<std::string, int> noteFrames;
        const auto note = [&] {
            for (const auto& [name, source] : App::GetMgrAudio()->trackedSources())
                if (source && !noteFrames.count(name)) noteFrames[name] = t.frame() - first;
        };
        note();
        for (int i = 0; i < 260 && requested.empty(); ++i) {
            if (i == 60 || i == 150) PressKey();  // keys do nothing here
            if (i == 100) Tap({640.0f, 360.0f});
            t.Frame();
            note();
        }
        const std::map<std::string, int> want = {{"quillant_idea", 0},    {"quillant_aha", 42},
                                                 {"quillant_water", 78},  {"quillant_new_brand", 108},
                                                 {"quillant_end", 198}};
        EXPECT_EQ(noteFrames, want);
        ASSERT_EQ(requested.size(), 1u);
        EXPECT_EQ(requested[0].first, "logo");
        EXPECT_EQ(requested[0].second - first, 246);  // 4.1 s
        ASSERT_TRUE(RunUntil([&] { return Active() == "logo"; }));
    }

    // The logo: a press in the first 0.3 s, and a key held past them, count
    // for nothing; the next press asks for the title in its own frame.
    void SkipLogo() {
        const int first = EnteredAt("logo");
        ASSERT_GE(first, 0);
        requested.clear();
        while (t.frame() < first + 6) t.Frame();
        PressKey();
        Input::QueueKey(KeyCode::Return, true);  // held from 0.15 s to past 0.3 s
        while (t.frame() < first + 9) t.Frame();
        while (t.frame() < first + 25) t.Frame();
        Input::QueueKey(KeyCode::Return, false);
        t.Frame();
        EXPECT_TRUE(requested.empty());
        Input::QueueKey(KeyCode::Space, true);
        t.Frame();
        const int pressed = t.frame();
        Input::QueueKey(KeyCode::Space, false);
        t.Frame();
        ASSERT_EQ(requested.size(), 1u);
        EXPECT_EQ(requested[0].first, "title");
        EXPECT_EQ(requested[0].second, pressed);
        ASSERT_TRUE(RunUntil([&] { return Active() == "title" && !level->isLoading(); }));
    }

    // The title: one tap on the start button; the veil begins to whiten
    // 1.2 s later on the way to `next`.
    void StartFromTitle(const std::string& next) {
        requested.clear();
        t.Seconds(0.5);
        auto* title = FindObjectOfType<TitleScreen>();
        ASSERT_NE(title, nullptr);
        GameObject* button = title->startButton_.Get();
        ASSERT_NE(button, nullptr);
        Tap(ScreenOf(button));
        const int clicked = t.frame();
        ASSERT_EQ(requested.size(), 1u);
        EXPECT_EQ(requested[0].first, next);
        EXPECT_EQ(requested[0].second, clicked);
        EXPECT_FALSE(button->GetComponent<Collider2D>()->enabled());
        Tap(ScreenOf(button));  // a second tap asks for nothing more
        EXPECT_EQ(requested.size(), 1u);
        int whitening = -1;
        for (int i = 0; i < 120 && whitening < 0; ++i) {
            t.Frame();
            if (SceneFader* f = SceneFader::Instance(); f && f->fadeDirection() > 0) whitening = t.frame();
        }
        EXPECT_EQ(whitening - clicked, 72);  // 1.2 s
        EXPECT_EQ(Active(), "title");
    }

    // Where `next` is built it comes; until then the flow names it in the
    // log and goes back to the title.
    void Arrive(const std::string& next, const LogCapture& log) {
        if (t->scenes().IsKnown(next)) {
            EXPECT_TRUE(RunUntil([&] { return Active() == next; }));
            return;
        }
        EXPECT_TRUE(RunUntil([&] { return log.Contains(LogLevel::Error, "'" + next + "' is missing"); }))
            << "the missing scene '" << next << "' is not in the log";
        EXPECT_TRUE(RunUntil([&] { return Active() == "title" && !level->isLoading(); }));
    }

    test::TestEngine t;
    MgrLevel* level = nullptr;
    std::vector<std::pair<std::string, int>> requested;
    std::vector<std::pair<std::string, int>> entered;
};

TEST_F(FrontRoad, AFreshPlayerGoesFromTheSplashThroughTheLogoAndTitleToTheTutorial) {
    LogCapture log;
    StartGame();
    EXPECT_EQ(SaveData::EnterGameNum(), 0);
    PlaySplash();
    SkipLogo();
    StartFromTitle("teach");
    Arrive("teach", log);
}

TEST_F(FrontRoad, APlayerPastTheFirstRunGoesFromTheTitleToTheHubMenu) {
    LogCapture log;
    SaveData::EnterGameNum(1);
    StartGame();
    PlaySplash();
    SkipLogo();
    StartFromTitle("selectgame");
    Arrive("selectgame", log);
}

// Without a press the logo leads on by itself after 8 s.
TEST_F(FrontRoad, TheLogoLeadsToTheTitleAfterEightSecondsWithoutAPress) {
    StartGame();
    PlaySplash();
    const int first = EnteredAt("logo");
    requested.clear();
    ASSERT_TRUE(RunUntil([&] { return !requested.empty(); }, 10.0));
    EXPECT_EQ(requested[0].first, "title");
    EXPECT_EQ(requested[0].second - first, 480);
}

}  // namespace
}  // namespace dm
