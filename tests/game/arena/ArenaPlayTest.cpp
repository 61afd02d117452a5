// A whole arena match played through the input layer only: every press
// lands on the card that shows the answer of the sum read off the board.
// Three rounds won against three different opponents, the result with its
// three stars, the free-mode statistics, and the way back to the picker.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/ScreenshotSchedule.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "tests/game/arena/ArenaFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

namespace dm {
namespace {

// A picture of the screen as it is drawn, kept where DINOMATH_TEST_SHOTS
// says (else in the test's data folder, which goes with it).
ScreenshotSchedule* Shoot(test::ArenaRun& run, const char* name) {
    const char* keep = std::getenv("DINOMATH_TEST_SHOTS");
    const std::filesystem::path shot =
        std::filesystem::path(keep && *keep ? keep : run.t.dataDir().string()) / name;
    auto* shots = static_cast<ScreenshotSchedule*>(run.t->AddSystem(std::make_unique<ScreenshotSchedule>(
        std::vector<ScreenshotSchedule::Shot>{{run.t->time().unscaledTime, shot.string()}})));
    run.t.Frame();
    EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
    return shots;
}

TEST(ArenaPlay, RightAnswersWinAThreeRoundMatchAndTheArenaLeavesForThePicker) {
    test::ArenaRun run;
    LogCapture log;
    ASSERT_TRUE(run.Start(2, "machinecar_12"));
    ArenaBattleScene* s = run.scene();
    std::vector<Difficulty> difficulties;
    std::set<std::string> opponents;
    int presses = 0;
    int round = -1;
    bool bannerShot = false;
    while (s->roundsPlayed < ArenaBattleScene::kRounds && presses < 60) {
        const Transform* banner = s->roundTween->transform();
        // The banner sweeps across between rounds 1 and 2, over a board that takes no answer.
        const auto bannerInSight = [&] {
            return !bannerShot && s->roundsPlayed == 1 && banner->localPosition().x > -1.0f;
        };
        const bool ready = run.RunUntil(
            [&] {
                return s->roundsPlayed >= ArenaBattleScene::kRounds || run.quiz()->acceptingAnswers || bannerInSight();
            },
            30.0);
        ASSERT_TRUE(ready) << "the board never opened again after " << presses << " presses";
        if (bannerInSight()) {
            EXPECT_FALSE(run.quiz()->acceptingAnswers);
            Shoot(run, "arena_round_banner.png");
            bannerShot = true;
            continue;
        }
        if (s->roundsPlayed >= ArenaBattleScene::kRounds) break;
        if (s->roundsPlayed != round) {
            round = s->roundsPlayed;
            difficulties.push_back(s->difficulty);
            opponents.insert(s->enemyCarName);
        }
        ASSERT_TRUE(run.PressRight()) << "no card shows the board's answer";
        ++presses;
    }
    EXPECT_TRUE(bannerShot);
    EXPECT_EQ(s->roundsPlayed, 3);
    EXPECT_EQ(s->roundsWon, 3);
    EXPECT_EQ(difficulties, (std::vector<Difficulty>{Difficulty::Low, Difficulty::Middle, Difficulty::High}));
    EXPECT_EQ(opponents.size(), 3u);
    EXPECT_EQ(opponents.count("machinecar_12"), 0u);
    EXPECT_EQ(s->answerCount, presses);
    EXPECT_EQ(s->rightAnswerCount, presses);
    // Five lives a round: 1, 1, 2 (strong), 1 take at least four right answers.
    EXPECT_GE(presses, 12);

    std::vector<std::string> loads;
    App::GetMgrLevel()->LoadRequested.Add([&](const std::string& name) { loads.push_back(name); });
    ASSERT_TRUE(run.RunUntil([&] { return s->leaveArmed; }, 10.0));
    run.t.Seconds(0.5);
    EXPECT_EQ(s->battleState, BattleState::Victory);
    EXPECT_TRUE(s->resultPanel->activeInHierarchy());
    EXPECT_EQ(s->scoreText->text(), "100");
    EXPECT_EQ(s->winCountText->text(), "3");
    EXPECT_EQ(s->accuracyText->text(), "100%");
    EXPECT_EQ(s->overallAccuracyText->text(), "100%");
    EXPECT_EQ(s->answerCountText->text(), std::to_string(presses));
    EXPECT_EQ(s->resultDinosaur->GetCurrent(0)->animation(), "huanhu");
    int stars = 0;
    for (const Ref<TweenScale>& star : s->resultStars)
        if (star->transform()->localScale().x > 0.5f) ++stars;
    EXPECT_EQ(stars, 3);
    EXPECT_EQ(Shoot(run, "arena_results.png")->taken(), 1);
    auto& prefs = PreferenceStore::Shared();
    EXPECT_EQ(prefs.GetInt("FreedomPKNumber", -1), 1);
    EXPECT_EQ(prefs.GetInt("FreedomOnceAccuracy1", -1), 100);
    EXPECT_EQ(prefs.GetInt("FreedomAllTopicCount", -1), presses);
    EXPECT_EQ(prefs.GetInt("FreedomRightTopicCount", -1), presses);

    // Nobody presses: the arena leaves 4 s after the last star.
    EXPECT_TRUE(loads.empty());
    run.RunUntil([&] { return !loads.empty(); }, 5.0);
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads[0], "selectmachine");
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
}  // namespace dm
