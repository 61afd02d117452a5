// LoadWhenFree, the one way the game asks the scene loader for a way out
// that the loader may refuse for a moment: taken at once when the loader is
// free; asked again each frame while it is busy, the scene still coming when
// its delay said; given up after 30 s of unscaled time, also while the game
// stands still at a time scale of 0; and a name the loader refuses outright
// is not asked for again.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/app/App.h"
#include "game/flow/LoadWhenFree.h"
#include "game/flow/MgrLevel.h"
#include "tests/game/flow/FlowTestContent.h"
#include "tests/support/Play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dm {
namespace {

// The object that runs the asking, as a battle or a gift box would.
struct Asker : Behaviour {};

class LoadWhenFreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        level = App::GetMgrLevel();
        ASSERT_NE(level, nullptr);
        t->scenes().LoadScene("start");
        t.Frames(20);  // the first scene is in and the loader free
        ASSERT_FALSE(level->isLoading());
        level->LoadRequested.Add([this](const std::string& name) { requested.push_back(name); });
        asker = GameObject::Create("Asker")->AddComponent<Asker>();
        DontDestroyOnLoad(asker->gameObject());
    }
    void Ask(const std::string& scene, float delay) { asker->StartRoutine(LoadWhenFree(scene, delay, LoadMode::Default)); }
    void RunFor(double seconds) { test::RunUntil(t, [] { return false; }, seconds); }
    std::string ActiveScene() { return t->scenes().GetActiveScene().name; }

    test::FlowTestContent content;
    test::TestEngine t{content.options()};
    MgrLevel* level = nullptr;
    Asker* asker = nullptr;
    std::vector<std::string> requested;
};

TEST_F(LoadWhenFreeTest, AFreeLoaderTakesTheLoadInTheCallWithItsDelay) {
    LogCapture log;
    const double asked = Time::timeAsDouble();
    Ask("next", 0.5f);
    EXPECT_EQ(requested, std::vector<std::string>{"next"});
    RunFor(0.45);
    EXPECT_EQ(ActiveScene(), "start");
    ASSERT_TRUE(test::RunUntil(t, [&] { return ActiveScene() == "next"; }, 0.2));
    EXPECT_NEAR(Time::timeAsDouble() - asked, 0.5, 0.04);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.ErrorCount(), 0);
}

// Another load holds the loader for about half a second: the way out is
// asked for each frame, with one warning, and keeps what is left of its
// delay, so it comes 2 s after it was asked for, not 2 s after the loader
// came free.
TEST_F(LoadWhenFreeTest, ABusyLoaderIsAskedAgainAndTheSceneComesWhenItsDelaySaid) {
    ASSERT_TRUE(level->LoadScene("title", 0.2f, LoadMode::Default));
    LogCapture log;
    const double asked = Time::timeAsDouble();
    Ask("next", 2.0f);
    EXPECT_EQ(requested, std::vector<std::string>{"title"});
    ASSERT_TRUE(test::RunUntil(t, [&] { return requested.size() == 2; }, 1.0));
    EXPECT_EQ(requested.back(), "next");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "busy"));
    RunFor(asked + 1.9 - Time::timeAsDouble());
    EXPECT_EQ(ActiveScene(), "title");
    ASSERT_TRUE(test::RunUntil(t, [&] { return ActiveScene() == "next"; }, 0.3));
    EXPECT_NEAR(Time::timeAsDouble() - asked, 2.0, 0.05);
    EXPECT_EQ(log.ErrorCount(), 0);
}

// A loader that never comes free, while the confirm view holds the game at
// a time scale of 0: the asking still ends, after 30 s of unscaled time,
// with one error naming the scene.
TEST_F(LoadWhenFreeTest, AStuckLoaderIsGivenUpAfterThirtySecondsEvenWhileTheGameStandsStill) {
    ASSERT_TRUE(level->LoadScene("title", 1000.0f, LoadMode::Default));
    level->StopAllRoutines();
    ASSERT_TRUE(level->isLoading());
    Time::SetTimeScale(0.0f);
    LogCapture log;
    Ask("next", 0.0f);
    RunFor(29.9);
    EXPECT_EQ(log.ErrorCount(), 0);
    RunFor(0.2);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "next was not loaded"));
    RunFor(5.0);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(requested, std::vector<std::string>{"title"});
    Time::SetTimeScale(1.0f);
}

// A name that would become a path is refused by the loader itself, which
// says so once; asking again each frame would only say it again.
TEST_F(LoadWhenFreeTest, ANameTheLoaderRefusesIsNotAskedForAgain) {
    LogCapture log;
    Ask("../next", 0.0f);
    RunFor(1.0);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(requested.empty());
    EXPECT_FALSE(level->isLoading());
}

}  // namespace
}  // namespace dm
