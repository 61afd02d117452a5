// A battle car's attack: the opponent's life drops at once, the clip's
// events fire the shells (only the last of a volley marked so), the driver
// sits back and cheers, the fist punches with its shells, the laser beam
// follows the opponent, and nothing that was scheduled for a car reaches it
// once it is gone.
#include "engine/core/Time.h"
#include "tests/game/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace dm {
namespace {

using test::BattleRun;

std::vector<Shell*> Shells() { return FindObjectsOfType<Shell>(); }

const std::string& Clip(const SkeletonAnimation* s) {
    static const std::string none;
    auto e = s ? s->GetCurrent(0) : nullptr;
    return e ? e->animation() : none;
}

TEST(BattleAttack, ANormalAttackFiresThreeShellsAndOnlyTheThirdIsTheLast) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5, "machinecar_1"));
    run.t.Seconds(2.6);
    BattleCar* p = run.player();
    BattleCar* e = run.enemy();
    p->Attack(false);
    EXPECT_TRUE(p->attacking);
    EXPECT_EQ(e->life, 9);  // before any shell has left
    EXPECT_EQ(e->shownLife, 10);
    std::vector<bool> lastFlags;
    std::vector<Ref<Shell>> seen;
    int backSits = 0;
    for (int frame = 0; frame < 90; ++frame) {
        run.t.Frame();
        for (Shell* s : Shells()) {
            if (s->owner != ShellType::PlayerShell) continue;
            if (std::any_of(seen.begin(), seen.end(), [s](const Ref<Shell>& r) { return r.Get() == s; })) continue;
            seen.emplace_back(s);
            lastFlags.push_back(s->lastShell);
            EXPECT_FLOAT_EQ(s->push, 1.0f / 3.0f);  // the island's push of 1, over three shells
            if (Clip(p->driver->skeleton.Get()) == p->driver->clipNames.backSit) ++backSits;
        }
    }
    EXPECT_EQ(lastFlags, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(backSits, 3);
    EXPECT_EQ(e->shownLife, 9);
    run.t.Seconds(0.5);
    EXPECT_FALSE(p->attacking);
    EXPECT_EQ(p->shotsFired, 0);
}

TEST(BattleAttack, AStrongAttackTakesTwoPointsWithTwoShellsAndTheDriverCheersAtTheLast) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5, "machinecar_2"));
    run.t.Seconds(2.6);
    BattleCar* p = run.player();
    BattleCar* e = run.enemy();
    e->life = 1;
    p->Attack(true);
    EXPECT_EQ(e->life, 0);
    EXPECT_EQ(Clip(p->carSkeleton.Get()), p->clipNames.attack_2);
    std::vector<std::string> driverAtShot;
    int seen = 0;
    for (int frame = 0; frame < 120 && seen < 2; ++frame) {
        run.t.Frame();
        if (p->shotsFired > seen) {
            seen = p->shotsFired;
            driverAtShot.push_back(Clip(p->driver->skeleton.Get()));
        }
    }
    EXPECT_EQ(driverAtShot, (std::vector<std::string>{"4_houqing", "5_kaixin"}));
    run.t.Seconds(1.0);
    EXPECT_EQ(run.scene()->battleState, BattleState::Victory);
}

TEST(BattleAttack, AFistCarsShellsRideOnTheGloveWhichPunchesPastTheOpponent) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5, "machinecar_6"));
    run.t.Seconds(2.6);
    BattleCar* p = run.player();
    ASSERT_TRUE(p->hasFist);
    GameObject* glove = p->fistSkeleton->gameObject();
    EXPECT_FALSE(glove->activeSelf());
    p->Attack(false);
    // The first shot comes at 0.3 s of the clip.
    run.RunUntil([&] { return p->shotsFired == 1; }, 1.0);
    ASSERT_EQ(p->shotsFired, 1);
    Shell* shell = nullptr;
    for (Shell* s : Shells())
        if (s->owner == ShellType::PlayerShell) shell = s;
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->transform()->parent(), p->fist.Get());
    EXPECT_TRUE(glove->activeSelf());
    const float strikeX = p->fistAim->localPosition().x + 1.0f;
    EXPECT_NEAR(p->fistAim->position().x, run.enemy()->transform()->position().x, 1e-3f);
    run.t.Seconds(0.1);
    EXPECT_NEAR(p->fist->localPosition().x, strikeX, 0.05f);
    EXPECT_NEAR(p->fist->localPosition().y, 2.22f, 1e-3f);
    // Three punches; the glove goes 0.5 s after the last has started back.
    run.t.Seconds(1.5);
    EXPECT_NEAR(p->fist->localPosition().x, 3.0f, 1e-3f);
    EXPECT_FALSE(glove->activeSelf());
    EXPECT_EQ(run.enemy()->shownLife, 9);
}

TEST(BattleAttack, ALaserCarsStrongAttackFiresItsBeamWhichFollowsTheOpponent) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5, "machinecar_11"));
    run.t.Seconds(2.6);
    BattleCar* p = run.player();
    ASSERT_TRUE(p->hasLaser);
    p->Attack(true);
    ASSERT_TRUE(p->laserRoutine);
    run.t.Seconds(p->strongLaserDelay - 0.05f);
    EXPECT_FALSE(p->isLaserOn);
    run.t.Seconds(0.1);
    EXPECT_TRUE(p->isLaserOn);
    EXPECT_EQ(Clip(p->laserSkeleton.Get()), "1_chixu");
    const float ex = run.enemy()->transform()->position().x;
    float gap = std::fabs(p->laserBeam->position().x - ex);
    for (int i = 0; i < 10; ++i) {
        run.t.Frame();
        const float now = std::fabs(p->laserBeam->position().x - ex);
        EXPECT_LE(now, gap + 1e-4f);
        gap = now;
    }
    EXPECT_NEAR(p->laserBeam->position().y, p->laserBeam->parent()->position().y, 1e-4f);
    run.t.Seconds(p->strongLaserDuration);
    EXPECT_FALSE(p->isLaserOn);
    EXPECT_FALSE(p->laserRoutine);
    EXPECT_EQ(Clip(p->laserSkeleton.Get()), "2_xiaoshi");
}

TEST(BattleAttack, AnAttackEndingAfterTheBattleClearsItsFlagButDoesNotDrive) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5));
    run.t.Seconds(2.6);
    BattleCar* p = run.player();
    p->Attack(false);
    run.scene()->battleState = BattleState::Victory;
    run.t.Seconds(1.5);
    EXPECT_FALSE(p->attacking);
    EXPECT_FALSE(p->driveRoutine);
}

// A car that goes while its attack, its drive, its punches, its voice and
// its opponent's victory are still to come: none of them reaches it.
TEST(BattleAttack, WorkScheduledForACarThatIsGoneDoesNothing) {
    for (const char* car : {"machinecar_2", "machinecar_7", "machinecar_12"}) {
        BattleRun run;
        LogCapture log;
        ASSERT_TRUE(run.Start(2, 5, car));
        run.t.Seconds(0.5);  // still driving
        BattleCar* p = run.player();
        BattleCar* e = run.enemy();
        p->Attack(true);
        p->AddCombo(true);
        run.t.Seconds(0.8);  // a shot has been fired, the punch and the beam are under way
        e->StartRoutine(p->VictoryRoutine());
        Destroy(p->gameObject());
        run.t.Seconds(4.0);
        EXPECT_EQ(run.player(), nullptr) << car;
        EXPECT_EQ(log.Count(LogLevel::Exception), 0) << car;
        EXPECT_EQ(log.ErrorCount(), 0) << car;
    }
}

}  // namespace
}  // namespace dm
