// The free arena's scene from its scene file: the opening, the play-out of
// answers with the computer's adapted timer, the rounds with their
// opponents never met before and the difficulty that follows the rounds
// won, the guards between rounds, the small pools and the bounded waits,
// and the stored car name that becomes a template path.
#include "engine/core/Time.h"
#include "game/app/MachineCarName.h"
#include "game/arena/SparePartReward.h"
#include "game/battle/BattleCamera.h"
#include "tests/game/arena/ArenaFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace dm {
namespace {

using test::ArenaRun;
using test::LogCount;

int ActiveStageObject(const ArenaBattleScene& s) {
    int active = -1;
    for (std::size_t i = 0; i < s.driverStageObjects.size(); ++i)
        if (s.driverStageObjects[i]->activeSelf()) {
            if (active >= 0) return -2;  // more than one
            active = static_cast<int>(i);
        }
    return active;
}

int PoolIndex(const ArenaBattleScene& s, const DriverDinosaur* d) {
    for (std::size_t i = 0; i < s.enemyDriverChoices.size(); ++i)
        if (s.enemyDriverChoices[i].Get() == d) return static_cast<int>(i);
    return -1;
}

TEST(ArenaBattle, TheOpeningPlaysRoundOneAtLowAgainstAnotherCarAndLogsTheMatch) {
    ArenaRun run;
    LogCapture log;
    ASSERT_TRUE(run.Start(3, "machinecar_7", [](ArenaBattleScene& s) { s.CurrentDifficulty(Difficulty::High); }));
    ArenaBattleScene* s = run.scene();
    EXPECT_EQ(s->difficulty, Difficulty::Low);
    EXPECT_FLOAT_EQ(s->currentNpcInterval, 20.0f);
    EXPECT_FLOAT_EQ(s->npcIntervalRange.y, 30.0f);
    EXPECT_EQ(s->battleState, BattleState::Underway);
    EXPECT_EQ(s->playerCarName, "machinecar_7");
    EXPECT_NE(s->enemyCarName, "machinecar_7");
    EXPECT_EQ(s->usedCarNames, (std::vector<std::string>{"machinecar_7", s->enemyCarName}));
    ASSERT_EQ(s->usedDrivers.size(), 1u);
    EXPECT_EQ(s->usedDrivers[0].Get(), s->enemyDriver.Get());
    EXPECT_EQ(run.enemy()->driver.Get(), s->enemyDriver.Get());
    EXPECT_EQ(run.player()->driver.Get(), s->playerDriver.Get());
    EXPECT_EQ(run.player()->life, 5);
    EXPECT_EQ(ActiveStageObject(*s), PoolIndex(*s, s->enemyDriver.Get()));
    EXPECT_EQ(s->sceneName, "pkscenefreedom_3");
    EXPECT_FLOAT_EQ(s->battleStartTime, s->questionStartTime);
    EXPECT_EQ(LogCount(log, "进入_pkscenefreedom_3"), 1);
    EXPECT_EQ(LogCount(log, "pkscenefreedom_3对战_1"), 1);
    EXPECT_EQ(s->roundsPlayed, 0);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST(ArenaBattle, TheStoredCarNameBecomesATemplatePathOnlyWhenItIsAMachineCar) {
    struct Case {
        const char* stored;
        const char* played;
        bool warned;
    };
    const Case cases[] = {
        {"", "machinecar_1", false},           {"machinecar_20", "machinecar_20", false},
        {"machinecar_1", "machinecar_1", false}, {"machinecar_21", "machinecar_1", true},
        {"machinecar_07", "machinecar_1", true}, {"../Prefabs/App", "machinecar_1", true},
        {"Battle/Shell_fist", "machinecar_1", true}, {"machinecar_", "machinecar_1", true},
    };
    test::TestEngine t;
    for (const Case& c : cases) {
        LogCapture log;
        SaveData::FreedomPlayerMachineName(c.stored);
        EXPECT_EQ(ArenaBattleScene::StartCarName(), c.played) << "'" << c.stored << "'";
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warned ? 1 : 0) << "'" << c.stored << "'";
    }
    // Nothing is written back: the picker's choice stays the player's.
    EXPECT_EQ(SaveData::FreedomPlayerMachineName(), "machinecar_");
}

TEST(ArenaBattle, AStartWithABadStoredCarPlaysTheBaseCar) {
    ArenaRun run;
    LogCapture log;
    ASSERT_TRUE(run.Start(2, "Prefabs/../App"));
    EXPECT_EQ(run.scene()->playerCarName, "machinecar_1");
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(LogCount(log, "is not one of machinecar_1"), 1);
}

// ---------------------------------------------------------------------------
// Answers

TEST(ArenaBattle, AWrongAnswerCountsOnlyAndTheNextQuestionComesAfterOnePointTwoSeconds) {
    ArenaRun run;
    ASSERT_TRUE(run.Start(1));
    ASSERT_TRUE(run.WaitForAnswers());
    ArenaBattleScene* s = run.scene();
    s->lastAnswerRight = true;
    const int enemyLife = run.enemy()->life, playerLife = run.player()->life;
    ASSERT_TRUE(run.enemy()->IsInvoking(BattleCar::kNpcAttacked));
    run.quiz()->SubmitAnswer(false);
    EXPECT_EQ(s->answerCount, 1);
    EXPECT_EQ(s->rightAnswerCount, 0);
    EXPECT_FALSE(run.player()->attacking);
    EXPECT_TRUE(run.enemy()->IsInvoking(BattleCar::kNpcAttacked));
    const double from = run.t->time().time;
    ASSERT_TRUE(run.WaitForAnswers(3.0));
    // 1.2 s of the answer, then 0.6 s of the board's change.
    EXPECT_NEAR(run.t->time().time - from, 1.8, 0.04);
    EXPECT_FALSE(s->lastAnswerRight);
    EXPECT_EQ(run.enemy()->life, enemyLife);
    EXPECT_EQ(run.player()->life, playerLife);
    EXPECT_FLOAT_EQ(s->currentNpcInterval, 20.0f);
}

// Right answers that each take 4 s at Low: 12, 8, 6, 5 and, clamped, 5 s.
// The third in a row is strong: it takes two lives and waits 4 s.
TEST(ArenaBattle, RightAnswersAttackAndTheComputersIntervalAdaptsWithinTheRoundsBounds) {
    ArenaRun run;
    ASSERT_TRUE(run.Start(1));
    ArenaBattleScene* s = run.scene();
    BattleCar* enemy = run.enemy();
    const float expected[] = {12.0f, 8.0f, 6.0f, 5.0f, 5.0f};
    for (int i = 0; i < 5; ++i) {
        enemy->life = enemy->shownLife = 100;  // the round must outlast the answers
        const double asked = s->questionStartTime;
        run.RunUntil([&] { return run.t->time().time >= asked + 4.0; }, 5.0);
        const int lifeBefore = enemy->life;
        run.quiz()->StartRoutine(s->AnswerResult(true));
        EXPECT_EQ(lifeBefore - enemy->life, i == 2 ? 2 : 1) << "answer " << i + 1;
        EXPECT_FALSE(enemy->IsInvoking(BattleCar::kNpcAttacked));
        EXPECT_NEAR(s->lastAnswerTime, 4.0f, 0.02f);
        const double from = run.t->time().time;
        ASSERT_TRUE(run.RunUntil([&] { return s->questionStartTime > asked + 4.5; }, 6.0));
        EXPECT_NEAR(run.t->time().time - from, i == 2 ? 4.0 : 2.0, 0.02) << "answer " << i + 1;
        EXPECT_NEAR(s->currentNpcInterval, expected[i], 0.05f) << "answer " << i + 1;
        EXPECT_TRUE(enemy->IsInvoking(BattleCar::kNpcAttacked));
    }
    EXPECT_EQ(s->rightAnswerCount, 5);
    EXPECT_EQ(s->answerCount, 5);
}

// A strong answer waits 4 s; the round ends at once, and the next round is
// under way before the wait is over. The old answer's second step must not
// act in the new round: no adapted timer, no "previous answer right".
TEST(ArenaBattle, AnAnswerOfAnEarlierRoundDoesNotActInTheNextRound) {
    ArenaRun run;
    ASSERT_TRUE(run.Start(1));
    ArenaBattleScene* s = run.scene();
    run.player()->comboCount = 2;
    s->lastAnswerRight = true;
    s->questionStartTime = Time::time() - 30.0f;
    run.quiz()->StartRoutine(s->AnswerResult(true));
    s->EndRound(true);
    ASSERT_TRUE(run.WaitForRound());
    EXPECT_EQ(s->roundsPlayed, 1);
    const float base = s->npcAttackInterval;
    run.t.Seconds(1.5);  // past the old answer's 4 s
    EXPECT_FLOAT_EQ(s->currentNpcInterval, base);
    EXPECT_FALSE(s->lastAnswerRight);
    EXPECT_EQ(s->answerCount, 1);
}

// From the end of a round until the next round's board is up, no answer is
// taken, even where a board change was under way when the round ended.
TEST(ArenaBattle, NoAnswerIsTakenDuringTheBreakBetweenRounds) {
    ArenaRun run;
    ASSERT_TRUE(run.Start(1));
    ASSERT_TRUE(run.WaitForAnswers());
    ArenaBattleScene* s = run.scene();
    ArenaQuiz* quiz = run.quiz();
    quiz->acceptingAnswers = false;
    s->StartRoutine(quiz->NextQuestion());
    run.t.Seconds(0.1);
    s->EndRound(false);
    EXPECT_FALSE(quiz->acceptingAnswers);
    bool opened = false;
    bool pressed = false;
    const double deadline = run.t->time().time + 6.0;
    while (s->battleState != BattleState::Underway && run.t->time().time < deadline) {
        opened = opened || quiz->acceptingAnswers;
        if (!pressed && run.t->time().time > 2.0) {
            run.PressRight();  // a press in the break counts nothing
            pressed = true;
        }
        run.t.Frame();
    }
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(opened);
    EXPECT_EQ(s->answerCount, 0);
    // The rest of the round banner's sweep, then the new question.
    ASSERT_TRUE(run.WaitForAnswers(3.0));
    ASSERT_TRUE(run.PressRight());
    EXPECT_EQ(s->answerCount, 1);
}

// The round banner sweeps across the board between rounds: while it is on
// the screen no answer is taken and the computer does not attack; the
// next question opens for answers once it has passed, and takes them then.
TEST(ArenaBattle, TheRoundBannerPassesBeforeTheNextQuestionTakesAnswers) {
    ArenaRun run;
    ASSERT_TRUE(run.Start(1));
    ASSERT_TRUE(run.WaitForAnswers());
    ArenaBattleScene* s = run.scene();
    ASSERT_TRUE(s->roundTween);
    const Transform* banner = s->roundTween->transform();
    s->EndRound(true);
    ASSERT_TRUE(run.RunUntil([&] { return s->BannerPassing(); }, 4.0));
    bool crossedTheMiddle = false;
    bool opened = false;
    bool attacked = false;
    int presses = 0;
    double nextPress = run.t->time().time;
    while (s->BannerPassing() && run.t->time().time < 30.0) {
        crossedTheMiddle = crossedTheMiddle || std::abs(banner->localPosition().x) < 1.0f;
        opened = opened || run.quiz()->acceptingAnswers;
        attacked = attacked || (s->enemyCar && (s->enemyCar->attackCount > 0 ||
                                                s->enemyCar->IsInvoking(BattleCar::kNpcAttacked)));
        if (run.t->time().time >= nextPress) {
            // A child taps the cards through the banner, again and again.
            if (run.PressRight()) ++presses;
            nextPress += 0.3;
            continue;
        }
        run.t.Frame();
    }
    EXPECT_FALSE(s->BannerPassing());
    EXPECT_TRUE(crossedTheMiddle) << "the banner swept across the screen";
    EXPECT_GT(presses, 0);
    EXPECT_FALSE(opened);
    EXPECT_FALSE(attacked);
    EXPECT_EQ(s->answerCount, 0);
    const double passedAt = run.t->time().time;
    ASSERT_TRUE(run.WaitForAnswers(1.0));
    EXPECT_GE(run.t->time().time - passedAt, 0.5) << "the cards come back after the banner";
    EXPECT_EQ(s->battleState, BattleState::Underway);
    EXPECT_TRUE(s->enemyCar->IsInvoking(BattleCar::kNpcAttacked)) << "the computer's timer runs again";
    ASSERT_TRUE(run.PressRight());
    EXPECT_EQ(s->answerCount, 1);
}

// ---------------------------------------------------------------------------
// Rounds

// For each way rounds 1 and 2 can go: the difficulty of rounds 2 and 3, the
// computer's first interval and its bounds, and opponents never met before.
TEST(ArenaBattle, RoundsMeetNewOpponentsAndTheDifficultyFollowsTheRoundsWon) {
    struct Case {
        bool won1, won2;
        Difficulty second, third;
    };
    const Case cases[] = {{false, false, Difficulty::Low, Difficulty::Low},
                          {true, false, Difficulty::Middle, Difficulty::Middle},
                          {false, true, Difficulty::Low, Difficulty::Middle},
                          {true, true, Difficulty::Middle, Difficulty::High}};
    const float firstInterval[] = {20.0f, 15.0f, 10.0f};
    const float upper[] = {30.0f, 20.0f, 15.0f};
    std::uint32_t seed = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "won " << c.won1 << c.won2);
        test::TestEngineOptions options;
        options.seed = seed++;
        ArenaRun run(options);
        LogCapture log;
        ASSERT_TRUE(run.Start(4, "machinecar_7"));
        ArenaBattleScene* s = run.scene();
        const Ref<DriverDinosaur> playerDriver = s->playerDriver;
        const Ref<BattleCar> firstCar = s->playerCar;
        for (int round = 2; round <= 3; ++round) {
            const Ref<BattleCar> oldEnemy = s->enemyCar;
            const double ended = run.t->time().time;
            s->EndRound(round == 2 ? c.won1 : c.won2);
            EXPECT_EQ(s->battleState, BattleState::Pause);
            EXPECT_EQ(LogCount(log, "pkscenefreedom_4对战_" + std::to_string(round)), 1);
            ASSERT_TRUE(run.WaitForRound());
            EXPECT_GE(run.t->time().time - ended, 3.25);
            EXPECT_FALSE(oldEnemy);  // the old cars are gone, new ones fight
            EXPECT_NE(s->playerCar.Get(), nullptr);
            const Difficulty d = round == 2 ? c.second : c.third;
            EXPECT_EQ(s->difficulty, d) << "round " << round;
            EXPECT_FLOAT_EQ(s->currentNpcInterval, firstInterval[static_cast<int>(d)]);
            EXPECT_FLOAT_EQ(s->npcIntervalRange.x, 5.0f);
            EXPECT_FLOAT_EQ(s->npcIntervalRange.y, upper[static_cast<int>(d)]);
            EXPECT_EQ(s->playerCar->driver.Get(), playerDriver.Get());
            EXPECT_EQ(s->enemyCar->driver.Get(), s->enemyDriver.Get());
            EXPECT_EQ(s->playerCar->life, 5);
            EXPECT_EQ(ActiveStageObject(*s), PoolIndex(*s, s->enemyDriver.Get()));
            EXPECT_TRUE(s->battleCamera->following);
        }
        EXPECT_FALSE(firstCar);
        EXPECT_EQ(s->roundsWon, (c.won1 ? 1 : 0) + (c.won2 ? 1 : 0));
        const std::set<std::string> cars(s->usedCarNames.begin(), s->usedCarNames.end());
        EXPECT_EQ(s->usedCarNames.size(), 4u);
        EXPECT_EQ(cars.size(), 4u);
        EXPECT_EQ(s->usedCarNames.front(), "machinecar_7");
        EXPECT_EQ(s->usedCarNames.back(), s->enemyCarName);
        std::set<const DriverDinosaur*> drivers;
        for (const auto& d : s->usedDrivers) drivers.insert(d.Get());
        EXPECT_EQ(s->usedDrivers.size(), 3u);
        EXPECT_EQ(drivers.size(), 3u);
        EXPECT_EQ(s->usedDrivers.back().Get(), s->enemyDriver.Get());
        // The earlier opponents' drivers wait out of any car, hidden.
        for (std::size_t i = 0; i + 1 < s->usedDrivers.size(); ++i)
            EXPECT_FALSE(s->usedDrivers[i]->gameObject()->activeSelf());
        // The third round's end starts the match end, with no round event.
        s->EndRound(true);
        EXPECT_EQ(s->roundsPlayed, 3);
        run.t.Seconds(4.0);
        EXPECT_NE(s->battleState, BattleState::Underway);
        EXPECT_EQ(LogCount(log, "对战_4"), 0);
        EXPECT_EQ(log.ErrorCount(), 0);
    }
}

TEST(ArenaBattle, TheOpponentCarDrawSkipsTheCarsAlreadyMet) {
    ArenaRun run;
    ASSERT_TRUE(run.Start(1, "machinecar_3"));
    ArenaBattleScene* s = run.scene();
    std::set<std::string> seen;
    for (int i = 0; i < 400; ++i) {
        const std::string name = s->PickOpponentCarName({"machinecar_3", "machinecar_7"});
        EXPECT_NE(name, "machinecar_3");
        EXPECT_NE(name, "machinecar_7");
        seen.insert(name);
    }
    EXPECT_EQ(seen.size(), 18u);
    // Every car met: the draw still ends, with a warning, never on the player's car.
    LogCapture log;
    std::vector<std::string> all;
    for (int n = 1; n <= 20; ++n) all.push_back(MachineCarName(n));
    for (int i = 0; i < 50; ++i) EXPECT_NE(s->PickOpponentCarName(all), "machinecar_3");
    EXPECT_EQ(log.Count(LogLevel::Warning), 50);
}

// Two stage objects for four drivers: a driver without one shows none; no
// stage objects at all: none is touched.
TEST(ArenaBattle, PickingADriverShowsOnlyItsStageObject) {
    ArenaRun run;
    ASSERT_TRUE(run.Start(1));
    ArenaBattleScene* s = run.scene();
    std::vector<Ref<GameObject>> all = s->driverStageObjects;
    s->driverStageObjects.resize(2);
    for (int i = 0; i < 40; ++i) {
        DriverDinosaur* d = s->PickOpponentDriver({});
        const int index = PoolIndex(*s, d);
        ASSERT_GE(index, 0);
        EXPECT_EQ(ActiveStageObject(*s), index < 2 ? index : -1);
    }
    s->driverStageObjects.clear();
    for (const auto& o : all) o->SetActive(true);
    s->PickOpponentDriver({});
    for (const auto& o : all) EXPECT_TRUE(o->activeSelf());
}

// A pool of one driver: round 2 meets it again (a warning), and the match
// goes on; a pool with no driver at all leaves for the picker at once.
TEST(ArenaBattle, APoolTooSmallForTheMatchReusesADriverAndAnEmptyOneLeaves) {
    {
        ArenaRun run;
        LogCapture log;
        ASSERT_TRUE(run.Start(1, "machinecar_7", [](ArenaBattleScene& s) { s.enemyDriverChoices.resize(1); }));
        ArenaBattleScene* s = run.scene();
        s->EndRound(false);
        ASSERT_TRUE(run.WaitForRound());
        EXPECT_EQ(s->enemyDriver.Get(), s->enemyDriverChoices[0].Get());
        EXPECT_EQ(s->enemyCar->driver.Get(), s->enemyDriver.Get());
        EXPECT_EQ(LogCount(log, "opponent drivers have been met"), 1);
        EXPECT_EQ(log.ErrorCount(), 0);
    }
    {
        ArenaRun run;
        LogCapture log;
        auto& loads = run.WatchLoads();
        bool failed = false;
        EXPECT_FALSE(run.Start(1, "machinecar_7", [&](ArenaBattleScene& s) {
            s.enemyDriverChoices.clear();
            failed = true;
        }));
        EXPECT_TRUE(failed);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "no opponent drivers"));
        ASSERT_FALSE(loads.empty());
        EXPECT_EQ(loads[0], "selectmachine");
    }
}

// A new car that never stands (here: destroyed as soon as it is made) is
// waited for 10 s of game time, then the arena goes back to the picker.
TEST(ArenaBattle, ARoundWhoseCarsNeverArriveGivesUpAfterTheBoundedWait) {
    ArenaRun run;
    ASSERT_TRUE(run.Start(1));
    ArenaBattleScene* s = run.scene();
    LogCapture log;
    auto& loads = run.WatchLoads();
    const Ref<BattleCar> oldEnemy = s->enemyCar;
    s->EndRound(true);
    // The old cars go and the new ones are made in one frame; the new
    // enemy's car loses its BattleCar before the next round can see it.
    ASSERT_TRUE(run.RunUntil([&] { return !oldEnemy && s->enemyCar; }, 4.0));
    Destroy(s->enemyCar.Get());
    const Ref<ArenaBattleScene> arena(s);
    run.t.Seconds(9.0);
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(s->startFailed());
    ASSERT_TRUE(run.RunUntil([&] { return !loads.empty(); }, 1.5));
    ASSERT_TRUE(arena);  // the way back has only been asked for
    EXPECT_TRUE(s->startFailed());
    EXPECT_NE(s->battleState, BattleState::Underway);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "did not arrive within 10 s"));
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0], "selectmachine");
}

// ---------------------------------------------------------------------------
// Around the rounds

TEST(ArenaBattle, ARoundEndOutsideARoundIsIgnored) {
    ArenaRun run;
    ASSERT_TRUE(run.Start(1));
    ArenaBattleScene* s = run.scene();
    LogCapture log;
    s->EndRound(true);
    s->EndRound(true);  // both cars down in one volley
    EXPECT_EQ(s->roundsPlayed, 1);
    EXPECT_EQ(s->roundsWon, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(ArenaBattle, WithoutARewardBarAWonRoundFliesNoPartAndTheLeaveGoesToThePicker) {
    ArenaRun run;
    ASSERT_TRUE(run.Start(1, "machinecar_7", [](ArenaBattleScene& s) { s.sparePartReward = nullptr; }));
    ArenaBattleScene* s = run.scene();
    LogCapture log;
    auto& loads = run.WatchLoads();
    s->EndRound(true);
    ASSERT_TRUE(run.WaitForRound());
    s->LeaveBattle();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0], "selectmachine");
    EXPECT_EQ(App::GetMgrLevel()->targetMode(), LoadMode::LoadingCacheStreamFadeAsync);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST(ArenaBattle, WithTheBarFullLeavingDropsTheGiftBoxInsteadOfLoading) {
    ArenaRun run;
    ASSERT_TRUE(run.Start(1));
    ArenaBattleScene* s = run.scene();
    if (!s->sparePartReward) GTEST_SKIP() << "this build's arenas have no reward bar";
    auto& loads = run.WatchLoads();
    s->sparePartReward->isFull = true;
    s->resultPanel->SetActive(true);
    s->leaveArmed = true;
    s->LeaveBattle();
    EXPECT_FALSE(s->leaveArmed);
    EXPECT_TRUE(loads.empty());
    // The box falls onto a clear screen, not onto the result rows.
    EXPECT_TRUE(s->sparePartReward->giftBox->activeInHierarchy());
    EXPECT_FALSE(s->resultPanel->activeInHierarchy());
}

}  // namespace
}  // namespace dm
