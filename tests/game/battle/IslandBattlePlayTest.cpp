// Whole island battles from their scene files, played through the input
// layer only: each press lands on the card that shows (or, to lose, does
// not show) the answer of the sum read off the board. Each battle ends in
// the result stage with the figures it computes, the island's statistics in
// the preference store and the way back to the island map.
#include "engine/platform/PreferenceStore.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/TweenScale.h"
#include "game/app/App.h"
#include "game/flow/LoadMode.h"
#include "engine/core/Time.h"
#include "game/flow/ConfirmView.h"
#include "game/flow/MgrLevel.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/support/Hands.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace dm {
namespace {

using test::BattleRun;

struct Played {
    int presses = 0;
    int right = 0;
    std::string requested;
    LoadMode mode = LoadMode::Default;
};

// Answers every question until the battle is over: right ones when `win`.
Played Fight(BattleRun& run, bool win, int maxPresses) {
    Played p;
    App::GetMgrLevel()->LoadRequested.Add([&p](const std::string& name) {
        p.requested = name;
        p.mode = App::GetMgrLevel()->targetMode();
    });
    IslandBattleScene* scene = run.scene();
    while (p.presses < maxPresses) {
        const bool ready = run.RunUntil(
            [&] { return scene->battleState != BattleState::Underway || run.quiz()->acceptingAnswers; }, 60.0);
        EXPECT_TRUE(ready) << "the board never opened again after " << p.presses << " presses";
        if (!ready || scene->battleState != BattleState::Underway) break;
        const std::optional<int> answer = run.ReadBoard();
        EXPECT_TRUE(answer.has_value()) << "the board shows no sum";
        if (!answer) break;
        AnswerMark* card = win ? run.CardShowing(*answer) : run.CardNotShowing(*answer);
        EXPECT_NE(card, nullptr) << "no card for the answer " << *answer;
        if (!card) break;
        run.Press(card);
        ++p.presses;
        if (win) ++p.right;
    }
    return p;
}

int Pref(const std::string& key) { return PreferenceStore::Shared().GetInt(key, -1); }

int StarsShown(const IslandBattleScene& scene) {
    int n = 0;
    for (const Ref<TweenScale>& star : scene.resultStars)
        if (star && star->transform()->localScale().x > 0.5f) ++n;
    return n;
}

TEST(IslandBattlePlay, RightAnswersWinTheBattleAndTheResultGoesBackToTheMap) {
    BattleRun run;
    LogCapture log;
    ASSERT_TRUE(run.Start(2, 10));
    IslandBattleScene* scene = run.scene();
    const Played p = Fight(run, true, 40);
    EXPECT_EQ(scene->battleState, BattleState::Victory);
    EXPECT_GE(p.presses, 4);
    EXPECT_EQ(scene->answerCount, p.presses);
    EXPECT_EQ(scene->rightAnswerCount, p.presses);

    // The panel, the music and the stars: every answer right gives 100 %.
    run.RunUntil([&] { return scene->leaveArmed; }, 8.0);
    ASSERT_TRUE(scene->leaveArmed);
    EXPECT_TRUE(scene->resultPanel->activeInHierarchy());
    EXPECT_EQ(scene->scoreText->text(), "100");
    EXPECT_EQ(scene->accuracyText->text(), "100%");
    EXPECT_EQ(scene->answerCountText->text(), std::to_string(p.presses));
    EXPECT_EQ(scene->durationText->text(), IslandBattleScene::DurationText(scene->battleDuration));
    EXPECT_GT(scene->battleDuration, 10.0f);
    EXPECT_EQ(scene->resultDinosaur->GetCurrent(0)->animation(), "huanhu");
    EXPECT_TRUE(scene->victoryObjects[0]->activeSelf());
    EXPECT_FALSE(scene->defeatObjects[0]->activeSelf());
    run.t.Seconds(0.5);
    EXPECT_EQ(StarsShown(*scene), 3);

    EXPECT_EQ(Pref("BasicAllTopicCount2"), p.presses);
    EXPECT_EQ(Pref("BasicRightTopicCount2"), p.presses);
    EXPECT_EQ(Pref("BasicDetailAllTopicCount2-10"), p.presses);
    EXPECT_EQ(Pref("BasicDetailRightTopicCount2-10"), p.presses);
    EXPECT_EQ(Pref("BasicBoolIsPlay2"), 1);

    // Nobody presses: the exit comes 4 s after the last star.
    EXPECT_TRUE(p.requested.empty());
    std::string requested;
    App::GetMgrLevel()->LoadRequested.Add([&](const std::string& name) { requested = name; });
    run.RunUntil([&] { return !requested.empty(); }, 5.0);
    EXPECT_EQ(requested, "selectlevel");
    EXPECT_EQ(App::GetMgrLevel()->targetMode(), LoadMode::LoadingCacheStreamFadeAsync);
    run.RunUntil([&] { return run.ActiveScene("selectlevel"); }, 6.0);
    EXPECT_TRUE(run.ActiveScene("selectlevel"));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST(IslandBattlePlay, WrongAnswersLoseTheBattleAndAPressLeavesOnceTheResultIsUp) {
    test::TestEngineOptions slow;
    slow.frameTime = 1.0 / 30.0;
    BattleRun run(slow);
    LogCapture log;
    ASSERT_TRUE(run.Start(3, 10));
    IslandBattleScene* scene = run.scene();
    const Played p = Fight(run, false, 200);
    EXPECT_EQ(scene->battleState, BattleState::Defeated);
    EXPECT_EQ(scene->rightAnswerCount, 0);
    EXPECT_EQ(scene->answerCount, p.presses);

    // A press while the panel still fills in does nothing.
    run.t.Seconds(1.0);
    EXPECT_FALSE(scene->leaveArmed);
    run.Tap();
    run.RunUntil([&] { return scene->leaveArmed; }, 8.0);
    ASSERT_TRUE(scene->leaveArmed);
    EXPECT_EQ(scene->scoreText->text(), "50");
    EXPECT_EQ(scene->accuracyText->text(), "0%");
    EXPECT_EQ(scene->resultDinosaur->GetCurrent(0)->animation(), "weiqu");
    EXPECT_TRUE(scene->defeatObjects[0]->activeSelf());
    EXPECT_EQ(StarsShown(*scene), 1);
    EXPECT_EQ(Pref("BasicAllTopicCount3"), p.presses);
    EXPECT_EQ(Pref("BasicRightTopicCount3"), 0);
    EXPECT_EQ(Pref("BasicDetailAllTopicCount3-10"), p.presses);
    EXPECT_EQ(Pref("BasicDetailRightTopicCount3-10"), 0);
    EXPECT_EQ(Pref("BasicBoolIsPlay3"), 1);

    // The first press once the result is up leaves at once, and only once.
    std::vector<std::string> requested;
    App::GetMgrLevel()->LoadRequested.Add([&](const std::string& name) { requested.push_back(name); });
    run.Tap();
    run.Tap();
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0], "selectlevel");
    const auto exits = std::count_if(log.Entries().begin(), log.Entries().end(), [](const LogEntry& e) {
        return e.message.find("退出岛屿_3_对战关卡_10") != std::string::npos;
    });
    EXPECT_EQ(exits, 1);
    run.RunUntil([&] { return run.ActiveScene("selectlevel"); }, 6.0);
    EXPECT_TRUE(run.ActiveScene("selectlevel"));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST(IslandBattlePlay, OnceTheResultStageBeginsTheBackKeyAsksNothingAndThenLeaves) {
    BattleRun run;
    test::Hands hands(run.t);
    ASSERT_TRUE(run.Start(2, 10));
    IslandBattleScene* scene = run.scene();
    // During the fight the back key asks; the cross keeps the battle going.
    hands.BackKey();
    ASSERT_EQ(FindObjectsOfType<ConfirmView>().size(), 1u);
    run.t.Seconds(0.4);
    hands.Tap(test::ScreenOf(FindObjectOfType<ConfirmView>()->cancelButton_->transform()));
    run.t.Frame();
    ASSERT_TRUE(FindObjectsOfType<ConfirmView>().empty());

    const Played played = Fight(run, true, 40);
    ASSERT_EQ(scene->battleState, BattleState::Victory);
    EXPECT_GT(played.presses, 0);
    std::vector<std::string> requested;
    App::GetMgrLevel()->LoadRequested.Add([&](const std::string& name) { requested.push_back(name); });
    // While the result fills in: no "leave now?" over it, and the game goes on.
    for (double wait : {0.0, 1.0, 2.5}) {
        run.t.Seconds(wait);
        hands.BackKey();
        EXPECT_TRUE(FindObjectsOfType<ConfirmView>().empty()) << wait;
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
    ASSERT_TRUE(run.RunUntil([&] { return scene->leaveArmed; }, 8.0));
    EXPECT_TRUE(requested.empty());
    // Once the stars are in, the back key leaves as any press does.
    hands.BackKey();
    EXPECT_EQ(requested, std::vector<std::string>{"selectlevel"});
    EXPECT_TRUE(FindObjectsOfType<ConfirmView>().empty());
    run.RunUntil([&] { return run.ActiveScene("selectlevel"); }, 6.0);
    EXPECT_TRUE(run.ActiveScene("selectlevel"));
}

}  // namespace
}  // namespace dm
