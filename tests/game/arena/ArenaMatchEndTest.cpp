// The end of an arena match: the free-mode statistics against matches worked
// out by hand (with the half-to-even percentages and sums that must not wrap
// after very many matches), the result panel and its stars on the match
// end's timeline, and the leave: 4 s after the last star, or at once on a
// key or touch once the stars are in.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/TweenScale.h"
#include "game/flow/ConfirmView.h"
#include "game/flow/LoadMode.h"
#include "tests/game/arena/ArenaFixture.h"
#include "tests/support/Hands.h"

#include <gtest/gtest.h>

#include <climits>

namespace dm {
namespace {

using test::ArenaRun;
using test::LogCount;

int Pref(const std::string& key) { return PreferenceStore::Shared().GetInt(key, -1); }

int StarsShown(const ArenaBattleScene& s) {
    int n = 0;
    for (const Ref<TweenScale>& star : s.resultStars)
        if (star && star->transform()->localScale().x > 0.5f) ++n;
    return n;
}

// Plays the three round ends (won as `wins` says), with the match's answers
// set by hand, and returns the time of the last round's end.
double PlayRounds(ArenaRun& run, const bool (&wins)[3], int right, int answered) {
    ArenaBattleScene* s = run.scene();
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            EXPECT_TRUE(run.WaitForRound());
        }
        if (i == 2) {
            s->rightAnswerCount = right;
            s->answerCount = answered;
        }
        s->EndRound(wins[i]);
    }
    return run.t->time().time;
}

TEST(ArenaMatchEnd, TheStatisticsOfAMatchAddUpAsWorkedOutByHand) {
    ArenaRun run;
    // Four matches before: 10 of 20 right.
    SaveData::FreedomRightTopicCount(10);
    SaveData::FreedomAllTopicCount(20);
    SaveData::FreedomPKNumber(4);
    SaveData::FreedomAllAccuracy(50);
    ASSERT_TRUE(run.Start(3));
    ArenaBattleScene* s = run.scene();
    const bool wins[3] = {true, false, true};
    const double ended = PlayRounds(run, wins, 5, 8);
    EXPECT_EQ(s->battleState, BattleState::Victory);

    // Nothing is stored during the first 3.5 s.
    run.RunUntil([&] { return run.t->time().time >= ended + 3.4; }, 4.0);
    EXPECT_EQ(Pref("FreedomPKNumber"), 4);
    EXPECT_FALSE(run.quiz()->acceptingAnswers);
    run.RunUntil([&] { return run.t->time().time >= ended + 3.6; }, 1.0);
    // 5 of 8: 625 tenths, 62 (half to even); 15 of 28: 535 tenths, 54.
    EXPECT_EQ(Pref("FreedomRightTopicCount"), 15);
    EXPECT_EQ(Pref("FreedomAllTopicCount"), 28);
    EXPECT_EQ(Pref("FreedomAllAccuracy"), 54);
    EXPECT_EQ(Pref("FreedomPKNumber"), 5);
    EXPECT_EQ(Pref("FreedomOnceAccuracy5"), 62);
    EXPECT_EQ(Pref("FreedomOnceAccuracy4"), -1);  // earlier slots are never rewritten
    EXPECT_FALSE(s->resultPanel->activeSelf());

    // The panel at 5.5 s: score 60 + 25, two rounds won.
    run.RunUntil([&] { return s->resultPanel->activeSelf(); }, 3.0);
    EXPECT_NEAR(run.t->time().time - ended, 5.5, 0.04);
    EXPECT_EQ(s->scoreText->text(), "85");
    EXPECT_EQ(s->answerCountText->text(), "8");
    EXPECT_EQ(s->winCountText->text(), "2");
    EXPECT_EQ(s->accuracyText->text(), "62%");
    EXPECT_EQ(s->overallAccuracyText->text(), "54%");
    EXPECT_EQ(s->durationText->text(), BattleScene::DurationText(s->battleDuration));
    // The match is timed from its first round to 3 s after its last.
    EXPECT_NEAR(s->battleDuration, ended + 3.0 - s->battleStartTime, 0.05);
    EXPECT_EQ(s->resultDinosaur->GetCurrent(0)->animation(), "kaixin");
    EXPECT_TRUE(s->victoryObjects[0]->activeSelf());
    EXPECT_FALSE(s->defeatObjects[0]->activeSelf());

    // Two stars from 7 s, the hand-over at 7.6 s, the leave at 11.6 s.
    auto& loads = run.WatchLoads();
    run.RunUntil([&] { return s->leaveArmed; }, 3.0);
    EXPECT_NEAR(run.t->time().time - ended, 7.6, 0.04);
    run.t.Seconds(0.5);
    EXPECT_EQ(StarsShown(*s), 2);
    run.RunUntil([&] { return !loads.empty(); }, 5.0);
    EXPECT_NEAR(run.t->time().time - ended, 11.6, 0.04);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0], "selectmachine");
    EXPECT_EQ(App::GetMgrLevel()->targetMode(), LoadMode::LoadingCacheStreamFadeAsync);
}

// The results of each number of rounds won: state, stars, clip, score and
// the time of the leave (after the last star).
TEST(ArenaMatchEnd, TheResultFollowsTheRoundsWon) {
    struct Case {
        bool wins[3];
        BattleState state;
        int stars;
        const char* clip;
        const char* score;
        double leave;
    };
    const Case cases[] = {
        {{true, true, true}, BattleState::Victory, 3, "huanhu", "100", 11.9},
        {{false, true, false}, BattleState::Defeated, 1, "shangxin2", "90", 11.3},
        {{false, false, false}, BattleState::Defeated, 1, "weiqu", "90", 11.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        ArenaRun run;
        ASSERT_TRUE(run.Start(5));
        ArenaBattleScene* s = run.scene();
        const double ended = PlayRounds(run, c.wins, 6, 6);
        auto& loads = run.WatchLoads();
        run.RunUntil([&] { return !loads.empty(); }, 13.0);
        EXPECT_NEAR(run.t->time().time - ended, c.leave, 0.04);
        EXPECT_EQ(s->battleState, c.state);
        EXPECT_EQ(StarsShown(*s), c.stars);
        EXPECT_EQ(s->resultDinosaur->GetCurrent(0)->animation(), c.clip);
        EXPECT_EQ(s->scoreText->text(), c.score);
        EXPECT_EQ((c.state == BattleState::Victory ? s->victoryObjects : s->defeatObjects)[0]->activeSelf(), true);
    }
}

// The first match ever, with no answer at all: nothing divides, the totals
// stay, the match is still counted and its slot written as 0.
TEST(ArenaMatchEnd, AFirstMatchWithoutAnswersIsCountedAtZero) {
    ArenaRun run;
    ASSERT_TRUE(run.Start(1));
    ArenaBattleScene* s = run.scene();
    const bool wins[3] = {false, false, false};
    PlayRounds(run, wins, 0, 0);
    run.RunUntil([&] { return s->leaveArmed; }, 9.0);
    EXPECT_EQ(s->accuracyText->text(), "0%");
    EXPECT_EQ(s->overallAccuracyText->text(), "0%");
    EXPECT_EQ(s->scoreText->text(), "50");
    EXPECT_EQ(Pref("FreedomPKNumber"), 1);
    EXPECT_EQ(Pref("FreedomOnceAccuracy1"), 0);
    EXPECT_EQ(Pref("FreedomAllTopicCount"), 0);
    EXPECT_EQ(Pref("FreedomRightTopicCount"), 0);
    EXPECT_EQ(Pref("FreedomAllAccuracy"), 0);
}

// After very many matches the sums stay at the largest 32-bit value instead
// of wrapping to negative counts; the percentage is worked in 64 bits.
TEST(ArenaMatchEnd, TheSumsSaturateInsteadOfWrapping) {
    EXPECT_EQ(ArenaBattleScene::SaturatingAdd(INT_MAX - 1, 5), INT_MAX);
    EXPECT_EQ(ArenaBattleScene::SaturatingAdd(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(ArenaBattleScene::SaturatingAdd(20, 8), 28);
    EXPECT_EQ(BattleScene::Accuracy(INT_MAX, INT_MAX), 100);
    EXPECT_EQ(BattleScene::Accuracy(INT_MAX / 2, INT_MAX), 50);
    ArenaRun run;
    SaveData::FreedomRightTopicCount(INT_MAX - 3);
    SaveData::FreedomAllTopicCount(INT_MAX - 3);
    SaveData::FreedomPKNumber(INT_MAX);
    ASSERT_TRUE(run.Start(1));
    const bool wins[3] = {true, true, true};
    PlayRounds(run, wins, 10, 10);
    run.RunUntil([&] { return run.scene()->leaveArmed; }, 9.0);
    EXPECT_EQ(Pref("FreedomRightTopicCount"), INT_MAX);
    EXPECT_EQ(Pref("FreedomAllTopicCount"), INT_MAX);
    EXPECT_EQ(Pref("FreedomAllAccuracy"), 100);
    EXPECT_EQ(Pref("FreedomPKNumber"), INT_MAX);
    EXPECT_EQ(run.scene()->overallAccuracyText->text(), "100%");
}

TEST(ArenaMatchEnd, AKeyLeavesOnlyOnceTheStarsAreInAndTheTimedLeaveDoesNotFollow) {
    ArenaRun run;
    ASSERT_TRUE(run.Start(3));
    ArenaBattleScene* s = run.scene();
    LogCapture log;
    const bool wins[3] = {true, true, false};
    PlayRounds(run, wins, 3, 4);
    auto& loads = run.WatchLoads();
    run.t.Seconds(6.0);
    run.Tap();  // the panel is up, the stars still to come
    EXPECT_FALSE(s->leaveArmed);
    ASSERT_TRUE(run.RunUntil([&] { return s->leaveArmed; }, 3.0));
    EXPECT_TRUE(loads.empty());
    run.Tap();
    run.Tap();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0], "selectmachine");
    EXPECT_FALSE(s->leaveArmed);
    EXPECT_FALSE(s->IsInvoking(BattleScene::kLeaveBattle));
    EXPECT_EQ(LogCount(log, "退出_pkscenefreedom_3"), 1);
}

TEST(ArenaMatchEnd, TheBackKeyAtTheEndAsksNothingAndOnceTheStarsAreInLeaves) {
    ArenaRun run;
    test::Hands hands(run.t);
    ASSERT_TRUE(run.Start(3));
    ArenaBattleScene* s = run.scene();
    const bool wins[3] = {true, false, true};
    PlayRounds(run, wins, 3, 4);
    auto& loads = run.WatchLoads();
    for (double wait : {0.0, 2.0, 4.0}) {
        run.t.Seconds(wait);
        hands.BackKey();
        EXPECT_TRUE(FindObjectsOfType<ConfirmView>().empty()) << wait;
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
    ASSERT_TRUE(run.RunUntil([&] { return s->leaveArmed; }, 8.0));
    EXPECT_TRUE(loads.empty());
    hands.BackKey();
    EXPECT_EQ(loads, std::vector<std::string>{"selectmachine"});
    EXPECT_TRUE(FindObjectsOfType<ConfirmView>().empty());
}

TEST(ArenaMatchEnd, TheTimedLeaveLogsNoExitEvent) {
    ArenaRun run;
    ASSERT_TRUE(run.Start(1));
    LogCapture log;
    const bool wins[3] = {false, true, true};
    PlayRounds(run, wins, 3, 4);
    auto& loads = run.WatchLoads();
    run.RunUntil([&] { return !loads.empty(); }, 13.0);
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_EQ(LogCount(log, "退出_"), 0);
}

}  // namespace
}  // namespace dm
