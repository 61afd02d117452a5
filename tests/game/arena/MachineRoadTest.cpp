// The road of the machine cars as a child plays it, through the input layer
// only and from the scene files: the vehicle choice, a whole arena match,
// the spare part that the won rounds bring, the gift box that a full bar
// drops, and the garage that unveils the car it earned. Each scene change
// goes through the scene loader, "Loading" and all.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/TweenScale.h"
#include "game/arena/SparePartReward.h"
#include "game/machines/MachineCarButton.h"
#include "tests/game/arena/ArenaFixture.h"
#include "tests/game/arena/VehiclePickerKit.h"
#include "tests/support/Play.h"

#include <gtest/gtest.h>

namespace dm {
namespace {

std::string ActiveScene(test::TestEngine& t) { return t->scenes().GetActiveScene().name; }

// Presses the right card of every question until the match has had its
// three rounds; returns the presses.
int WinMatch(test::ArenaRun& run) {
    ArenaBattleScene* s = run.scene();
    int presses = 0;
    while (s->roundsPlayed < ArenaBattleScene::kRounds && presses < 60) {
        const bool ready = run.RunUntil(
            [&] { return s->roundsPlayed >= ArenaBattleScene::kRounds || run.quiz()->acceptingAnswers; }, 30.0);
        EXPECT_TRUE(ready) << "the board never opened again after " << presses << " presses";
        if (!ready || s->roundsPlayed >= ArenaBattleScene::kRounds) break;
        EXPECT_TRUE(run.PressRight()) << "no card shows the board's answer";
        ++presses;
    }
    return presses;
}

int StarsShown(const ArenaBattleScene& s) {
    int n = 0;
    for (const Ref<TweenScale>& star : s.resultStars)
        if (star && star->transform()->localScale().x > 0.5f) ++n;
    return n;
}

// Runs until the arena scene has come in and both cars fight.
bool ArenaComesIn(test::ArenaRun& run) {
    return RunUntil(
        run.t,
        [&] {
            return test::IsArena(ActiveScene(run.t)) && run.scene() && run.player() && run.enemy() &&
                   run.scene()->battleState == BattleState::Underway;
        },
        15.0);
}

TEST(MachineRoad, ThePickerLeadsToAnArenaWhoseWonMatchBringsPartsAndGoesBackToThePicker) {
    test::ArenaRun run;
    LogCapture log;
    test::PickerKit picker(run.t);
    picker.Load();
    ASSERT_NE(picker.picker(), nullptr);
    run.t.Seconds(1.0);

    // Car 3 is one of the base cars, earned from the start.
    picker.Tap(picker.SlotPoint(3));
    run.t.Seconds(0.5);
    EXPECT_EQ(picker.currentCar(), 3);
    picker.Tap(picker.ChoosePoint());
    EXPECT_EQ(SaveData::FreedomPlayerMachineName(), "machinecar_3");
    ASSERT_TRUE(ArenaComesIn(run)) << "the arena never came in; now on " << ActiveScene(run.t);
    ArenaBattleScene* s = run.scene();
    EXPECT_EQ(s->playerCarName, "machinecar_3");
    SparePartReward* reward = s->sparePartReward.Get();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->carNumber, 16);
    EXPECT_EQ(reward->partCount, 0);

    // The first won round: its part appears and flies into the bar.
    bool partFlew = false;
    int presses = 0;
    while (s->roundsPlayed < 1 && presses < 20) {
        ASSERT_TRUE(run.RunUntil([&] { return s->roundsPlayed >= 1 || run.quiz()->acceptingAnswers; }, 30.0));
        if (s->roundsPlayed >= 1) break;
        ASSERT_TRUE(run.PressRight());
        ++presses;
    }
    ASSERT_EQ(s->roundsWon, 1);
    ASSERT_TRUE(run.RunUntil([&] { return reward->partObject && reward->partObject->activeSelf(); }, 2.0));
    const glm::vec3 start = reward->partObject->transform()->localPosition();
    partFlew = run.RunUntil([&] { return reward->partCount == 1; }, 3.0);
    EXPECT_TRUE(partFlew);
    EXPECT_NE(start, reward->partObject->transform()->localPosition());
    EXPECT_GT(reward->barFill->localScale().x, 0.05f);

    presses += WinMatch(run);
    EXPECT_EQ(s->roundsWon, 3);
    ASSERT_TRUE(run.RunUntil([&] { return s->leaveArmed; }, 12.0));
    run.t.Seconds(0.3);
    EXPECT_TRUE(s->resultPanel->activeInHierarchy());
    EXPECT_EQ(StarsShown(*s), 3);
    EXPECT_EQ(reward->partCount, 3);
    EXPECT_EQ(SaveData::GetMachinePartNumber(16), 3);
    EXPECT_FALSE(reward->isFull);

    // Nobody presses: back to the vehicle choice, which opens on car 3.
    ASSERT_TRUE(RunUntil(run.t, [&] { return ActiveScene(run.t) == "selectmachine" && picker.picker(); }, 10.0))
        << "now on " << ActiveScene(run.t);
    run.t.Seconds(1.0);
    EXPECT_EQ(picker.currentCar(), 3);
    EXPECT_EQ(PreferenceStore::Shared().GetInt("FreedomPKNumber", -1), 1);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST(MachineRoad, TheRoundThatFillsTheBarDropsAGiftBoxWhoseCarTheGarageUnveils) {
    test::ArenaRun run;
    LogCapture log;
    SaveData::SetMachinePartNumber(16, 9);  // one part short of car 16
    ASSERT_TRUE(run.Start(4, "machinecar_5"));
    ArenaBattleScene* s = run.scene();
    SparePartReward* reward = s->sparePartReward.Get();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->partCount, 9);
    EXPECT_FALSE(reward->isFull);

    WinMatch(run);
    ASSERT_TRUE(reward->isFull);
    EXPECT_EQ(SaveData::GetMachinePartNumber(16), 10);
    EXPECT_EQ(SaveData::GetMachineLock(16), 0);

    // The results, then the leave: the gift box falls instead of a load.
    std::vector<std::string>& loads = run.WatchLoads();
    ASSERT_TRUE(run.RunUntil([&] { return s->leaveArmed; }, 12.0));
    ASSERT_TRUE(run.RunUntil([&] { return reward->giftBox->activeSelf(); }, 5.0));
    EXPECT_TRUE(loads.empty());
    ASSERT_TRUE(run.RunUntil([&] { return reward->canOpenBox; }, 2.0));
    run.t.Seconds(2.0);  // the box waits as long as it takes
    EXPECT_TRUE(loads.empty());
    run.Tap();
    EXPECT_EQ(SaveData::GetMachineLock(16), 1);
    ASSERT_TRUE(run.RunUntil([&] { return reward->carReveal && reward->carReveal->activeSelf(); }, 1.0));
    ASSERT_TRUE(RunUntil(run.t, [&] { return ActiveScene(run.t) == "selectmachine"; }, 8.0))
        << "now on " << ActiveScene(run.t);
    EXPECT_EQ(loads, std::vector<std::string>{"selectmachine"});

    // The garage unveils car 16: it is stored as shown and lit in full colour.
    run.t->scenes().LoadScene("carport");
    run.t.Frame();
    MachineCarButton* car16 = nullptr;
    for (MachineCarButton* b : FindObjectsOfType<MachineCarButton>())
        if (b->CarNumber == 16) car16 = b;
    ASSERT_NE(car16, nullptr);
    EXPECT_TRUE(car16->UnlockPending);
    ASSERT_TRUE(RunUntil(run.t, [&] { return SaveData::GetMachineLock(16) == 2; }, 12.0));
    run.t.Seconds(1.0);
    EXPECT_EQ(car16->Skeleton->color(), Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(SaveData::GetMachineLock(17), 0);
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
}  // namespace dm
