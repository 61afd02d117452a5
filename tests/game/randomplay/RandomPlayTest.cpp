// Random play: a child who presses anything, anywhere, in any way, on every
// scene of the build's scene list and through a long session from the first
// scene. The game must take all of it: no crash, no sanitizer report (the
// dev build has them abort), no error in the log, and a clock that goes on.
// The seeds are fixed, so a failure plays again the same way; each gesture
// is printed as it is played.
#include "engine/assets/Json.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Network.h"
#include "engine/render/RenderSystem.h"
#include "game/app/App.h"
#include "game/app/MachineCarName.h"
#include "game/app/SaveData.h"
#include "game/flow/MgrLevel.h"
#include "game/tutorial/TutorialDirector.h"
#include "tests/game/randomplay/RandomChild.h"
#include "tests/support/Hands.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace dm {
namespace {

std::vector<std::string> BuildScenes() {
    std::string error;
    const auto doc = Json::ParseFile(std::string(DINOMATH_CONTENT_DIR) + "/scenes.json", error);
    std::vector<std::string> out;
    if (doc && doc->contains("scenes"))
        for (const auto& s : (*doc)["scenes"])
            if (s.is_string()) out.push_back(s.get<std::string>());
    return out;
}

// Rounds of each scene, each with a seed and a screen of its own; more
// with DINOMATH_RANDOM_ROUNDS=N in the environment of the test binary run
// by hand.
int RoundsAScene() {
    const char* env = std::getenv("DINOMATH_RANDOM_ROUNDS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? std::min(n, 1000) : 2;
}

std::uint32_t SeedOf(const std::string& text) {
    std::uint32_t h = 2166136261u;  // FNV-1a: the same on every library
    for (const unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// One run of the game under a random child, with the log watched: errors
// are kept (and printed when they come, with warnings); the console's
// stream of info lines is left out.
class RandomSession {
public:
    RandomSession(std::uint32_t seed, test::ScreenSize screen)
        : t_(Options(seed, screen)), child_(t_, seed) {
        RenderSystem::Ensure();
        // The advert feed stays offline: its one warning, no waiting on a network.
        Network::SetReachable(false);
        Log::SetConsole(false);
        printer_ = Log::Subscribe([](const LogEntry& e) {
            if (e.level != LogLevel::Info) std::printf("  [%s] %s\n", LogLevelName(e.level), e.message.c_str());
        });
        t_->scenes().sceneLoaded.Add([this](const Scene& s) {
            visited_.insert(s.name);
            sceneSince_ = t_->time().unscaledTime;
            std::printf("  scene: %s\n", s.name.c_str());
        });
        std::printf("seed %u, screen %s\n", seed, screen.name().c_str());
    }
    ~RandomSession() {
        Log::Unsubscribe(printer_);
        Log::SetConsole(true);
        Input::Reset();
        Application::ResetQuit();
    }
    static test::TestEngineOptions Options(std::uint32_t seed, test::ScreenSize screen) {
        test::TestEngineOptions o;
        o.seed = seed;
        o.width = screen.width;
        o.height = screen.height;
        return o;
    }
    RandomSession(const RandomSession&) = delete;
    RandomSession& operator=(const RandomSession&) = delete;

    enum class Roam {
        // The child is brought back to the start when the game has been
        // elsewhere for a while.
        StayNear,
        // The child goes wherever the game leads; only a child that has
        // been on one scene for long (a lesson it cannot do, a level it
        // cannot solve) is taken by a grown-up to another of the build's
        // scenes, picked by the seed.
        Wander,
    };

    // Plays for `seconds` of unscaled time from `start`. A game told to
    // quit is started again at `start`, as a child opens it again.
    void Play(const std::string& start, double seconds, Roam roam) {
        const bool stayNear = roam == Roam::StayNear;
        ASSERT_TRUE(t_->scenes().LoadScene(start)) << start;
        t_.Frame();
        const double until = t_->time().unscaledTime + seconds;
        double awaySince = -1.0;
        while (t_->time().unscaledTime < until) {
            const int frameBefore = t_.frame();
            child_.Play();
            ASSERT_GT(t_.frame(), frameBefore) << "a gesture played no frame";
            const double now = t_->time().unscaledTime;
            if (Application::IsQuitRequested()) {
                std::printf("  the game quit; it starts again at %s\n", start.c_str());
                Application::ResetQuit();
                ASSERT_TRUE(t_->scenes().LoadScene(start));
                t_.Frame();
                awaySince = -1.0;
                continue;
            }
            if (!stayNear) {
                if (now - sceneSince_ > kStuckSeconds) TakeElsewhere();
                continue;
            }
            if (Active() == start) {
                awaySince = -1.0;
            } else if (awaySince < 0.0) {
                awaySince = now;
            } else if (now - awaySince > kAwaySeconds) {
                MgrLevel* level = App::GetMgrLevel();
                if (level && !level->isLoading() && level->LoadScene(start, 0.0f, LoadMode::Default)) {
                    std::printf("  back to %s\n", start.c_str());
                    awaySince = -1.0;
                } else if (!level) {
                    ASSERT_TRUE(t_->scenes().LoadScene(start));
                    awaySince = -1.0;
                }
            }
        }
        // What the last gesture started plays out with the hands off.
        t_.Seconds(2.0);
    }

    // The progress of a child who has played for a while: the tutorial
    // done and its car chosen, island 1 open to level 4 and played, the
    // base cars and three arena matches.
    static void UsePlayedProgress() {
        SaveData::EnterGameNum(2);
        SaveData::SetMachineLock(TutorialDirector::kRewardCar, 2);
        SaveData::FreedomPlayerMachineName(MachineCarName(TutorialDirector::kRewardCar));
        SaveData::GrantBaseMachines();
        SaveData::SetMaxBoxThemeLevel(1, 4);
        SaveData::BoxSceneTheme(1);
        SaveData::BoxThemeLevel(3);
        SaveData::SetBasicBoolIsPlay(1, true);
        SaveData::FreedomPKNumber(3);
        SaveData::FreedomAllTopicCount(12);
        SaveData::FreedomRightTopicCount(9);
    }

    std::string Active() { return t_->scenes().GetActiveScene().name; }
    const std::set<std::string>& visited() const { return visited_; }
    const LogCapture& log() const { return log_; }
    int gestures() const { return child_.gestures(); }
    std::string Errors() const {
        std::string out;
        for (const LogEntry& e : log_.Entries())
            if (e.level != LogLevel::Info && e.level != LogLevel::Warning) out += e.message + "\n";
        return out;
    }

private:
    // How long the game may lead the child away from the scene under test.
    static constexpr double kAwaySeconds = 4.0;
    // How long a wandering child stays on one scene before a grown-up steps in.
    static constexpr double kStuckSeconds = 60.0;

    void TakeElsewhere() {
        MgrLevel* level = App::GetMgrLevel();
        if (!level || level->isLoading()) return;
        const std::vector<std::string>& scenes = t_->scenes().buildScenes();
        grownUp_ = grownUp_ * 1103515245u + 12345u;
        const std::string& next = scenes[(grownUp_ >> 8) % scenes.size()];
        std::printf("  a grown-up takes the child from %s to %s\n", Active().c_str(), next.c_str());
        // Asked for whether or not the loader takes it: the wait starts again.
        sceneSince_ = t_->time().unscaledTime;
        level->LoadScene(next, 0.0f, LoadMode::FadeAsync);
    }

    LogCapture log_;
    test::TestEngine t_;
    test::RandomChild child_;
    int printer_ = 0;
    std::set<std::string> visited_;
    double sceneSince_ = 0.0;
    std::uint32_t grownUp_ = 7;
};

struct Round {
    std::string scene;
    int round;
};

std::vector<Round> Rounds() {
    std::vector<Round> out;
    for (const std::string& scene : BuildScenes())
        for (int round = 0, rounds = RoundsAScene(); round < rounds; ++round) out.push_back({scene, round});
    return out;
}

class RandomPlay : public ::testing::TestWithParam<Round> {};

// Each scene of the build, on its own, in rounds of their own seed, each
// on another of the child's screens: even rounds on a fresh data folder,
// odd ones on the progress of a child who has played for a while.
TEST_P(RandomPlay, Scene) {
    const Round& r = GetParam();
    const std::uint32_t seed = SeedOf(r.scene) + static_cast<std::uint32_t>(r.round);
    const auto& screens = test::ChildScreens();
    RandomSession session(seed, screens[seed % screens.size()]);
    if (r.round % 2 == 1) RandomSession::UsePlayedProgress();
    session.Play(r.scene, 25.0, RandomSession::Roam::StayNear);
    EXPECT_EQ(session.log().ErrorCount(), 0) << session.Errors();
    EXPECT_GT(session.gestures(), 5);
}

INSTANTIATE_TEST_SUITE_P(, RandomPlay, ::testing::ValuesIn(Rounds()), [](const ::testing::TestParamInfo<Round>& p) {
    return p.param.scene + "_" + std::to_string(p.param.round);
});

// Ten minutes of game time from the first scene on a fresh data folder,
// wherever the child's hands lead.
TEST_F(RandomPlay, TenMinutesFromTheFirstScene) {
    RandomSession session(20261231u, test::ChildScreens()[0]);
    session.Play("splash", 600.0, RandomSession::Roam::Wander);
    EXPECT_EQ(session.log().ErrorCount(), 0) << session.Errors();
    std::string visited;
    for (const std::string& s : session.visited()) visited += s + " ";
    std::printf("visited: %s\n", visited.c_str());
    // The hands (and the grown-up) got well past the front screens.
    EXPECT_GE(session.visited().size(), 8u) << visited;
}

}  // namespace
}  // namespace dm
