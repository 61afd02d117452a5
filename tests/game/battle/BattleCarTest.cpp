// The battle car in an island battle: its drive to the spot, combos, the
// knock-back of a volley and the ground the winner gains, the island's hit
// resolution with its life pips, damage stages and defeat, the weak enemy's
// counter-attack, and the answer routine's combos and adaptive interval.
#include "engine/ui/TweenPosition.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/display/TweenHelper.h"
#include "tests/game/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dm {
namespace {

using test::BattleRun;

float X(const BattleCar* car) { return car->transform()->position().x; }

int FadingPips(const BattleCar& car) {
    int n = 0;
    for (const Ref<TweenAlpha>& pip : car.lifePips10)
        if (pip->enabled() || pip->value() < 0.99f) ++n;
    return n;
}

const std::string& Clip(const SkeletonAnimation* s) {
    static const std::string none;
    auto e = s ? s->GetCurrent(0) : nullptr;
    return e ? e->animation() : none;
}

bool AnyActive(const std::vector<Ref<GameObject>>& group) {
    for (const Ref<GameObject>& go : group)
        if (go->activeSelf()) return true;
    return false;
}

TEST(BattleCar, BothCarsDriveFromTheirStartsToTheirSpotsIn2Point5Seconds) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5));
    BattleCar* p = run.player();
    BattleCar* e = run.enemy();
    EXPECT_NEAR(X(p), -8.0f, 0.1f);
    EXPECT_NEAR(X(e), 8.0f, 0.1f);
    EXPECT_FLOAT_EQ(e->transform()->eulerAngles().y, 180.0f);
    EXPECT_FLOAT_EQ(p->driveTime, 2.5f);
    EXPECT_FLOAT_EQ(p->driveSkeleton->timeScale(), 1.0f);
    EXPECT_EQ(Clip(p->carSkeleton.Get()), p->clipNames.forward);
    run.t.Seconds(2.3);
    EXPECT_GT(X(e), 4.05f);
    run.t.Seconds(0.3);
    EXPECT_NEAR(X(p), -4.0f, 1e-3f);
    EXPECT_NEAR(X(e), 4.0f, 1e-3f);
    EXPECT_FLOAT_EQ(p->transform()->position().y, 0.2f);
    EXPECT_FLOAT_EQ(p->driveSkeleton->timeScale(), 0.0f);
    EXPECT_EQ(Clip(p->carSkeleton.Get()), p->clipNames.idle);
    // Within 0.2 of the spot a car does not drive: it goes idle.
    p->ReturnToSpot();
    EXPECT_FALSE(p->driveRoutine);
    // Only the player's 10-point display shows.
    EXPECT_TRUE(p->lifeBar->transform()->Find("Life_10")->gameObject()->activeSelf());
    EXPECT_FALSE(p->lifeBar->transform()->Find("Life_5")->gameObject()->activeSelf());
}

// A second drive asked for while one is under way takes over: the first
// one's end must not stop the car short of its new spot.
TEST(BattleCar, ANewDriveTakesOverFromTheOneUnderWay) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5));
    BattleCar* p = run.player();
    run.t.Seconds(1.0);
    run.enemy()->transform()->SetPosition({12, 0.2f, 0});  // the midpoint moves on
    run.enemy()->StopDriving();
    p->ReturnToSpot();
    const float spot = p->spot.x;
    EXPECT_GT(spot, -4.0f);
    run.t.Seconds(p->driveTime + 0.1f);
    EXPECT_NEAR(X(p), spot, 1e-3f);
}

TEST(BattleCar, EveryThirdComboInARowIsStrongAndShowsItsCount) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5));
    BattleCar* p = run.player();
    const auto shown = [&] { return p->comboRenderer->sprite(); };
    // The badge pops in and floats up out of sight.
    EXPECT_FALSE(p->AddCombo(true));
    run.t.Seconds(0.55);
    EXPECT_EQ(shown(), p->comboSprites[0]);
    EXPECT_NEAR(p->comboDisplay->transform()->localScale().x, 1.0f, 1e-3f);
    run.t.Seconds(1.1);
    EXPECT_NEAR(p->comboDisplay->transform()->localPosition().y, 3.0f, 1e-3f);
    EXPECT_FALSE(p->AddCombo(true));
    run.t.Frame();
    EXPECT_EQ(shown(), p->comboSprites[1]);
    EXPECT_TRUE(p->AddCombo(true));
    run.t.Frame();
    EXPECT_EQ(shown(), p->comboSprites[2]);
    EXPECT_EQ(p->comboCount, 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(p->AddCombo(false));
    EXPECT_EQ(shown(), p->comboSprites[0]);
}

// A normal volley of three shells pushes the enemy 2 units from where it
// found it; both cars then return to spots about the moved midpoint.
TEST(BattleCar, AVolleyPushesTheHitCarBackAndTheWinnerGainsGround) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5));
    BattleCar* p = run.player();
    BattleCar* e = run.enemy();
    run.t.Seconds(2.6);
    // The island scenes push 1 a normal attack: a third of it a shell, and
    // a strong attack's two shells 1 each. The volley below pushes as a
    // battle of the base's push of 2 would.
    EXPECT_FLOAT_EQ(e->normalShellPush, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(e->strongShellPush, 1.0f);
    e->BeAttacked(2.0f / 3.0f, false);
    e->BeAttacked(2.0f / 3.0f, false);
    EXPECT_EQ(e->shownLife, 10);
    e->LoseLife(1);
    e->BeAttacked(2.0f / 3.0f, true);
    EXPECT_TRUE(e->knockSettled);
    run.t.Seconds(0.45);
    EXPECT_NEAR(X(e), 6.0f, 1e-3f);
    EXPECT_EQ(e->shownLife, 9);
    EXPECT_TRUE(e->IsInvoking(BattleCar::kAfterBeAttacked));
    // The attacker's own attack ends meanwhile: it drives to its new spot
    // about the moved midpoint; after 1.3 s the hit car does the same.
    p->EndAttack();
    EXPECT_FLOAT_EQ(p->spot.x, -3.0f);
    run.t.Seconds(1.0);
    // The hit car's spot is about the midpoint of where both stand then:
    // (-3 + 6) / 2 + 4.
    EXPECT_NEAR(e->spot.x, 5.5f, 1e-3f);
    run.t.Seconds(1.5);
    EXPECT_NEAR(X(p), -3.0f, 1e-3f);
    EXPECT_NEAR(X(e), 5.5f, 1e-3f);
    // An enemy's shell pushes the player's car the other way.
    const float before = X(p);
    p->BeAttacked(-2.0f, true);
    run.t.Seconds(0.45);
    EXPECT_NEAR(X(p), before - 2.0f, 1e-3f);
}

TEST(BattleCar, TheIslandsHitsFadePipsShowDamageInStagesAndDefeatAtZero) {
    struct Case {
        int from, to;
        int group;  // 0 none, 1..3
        bool fire, dizzy;
        float after;
    };
    for (const Case& c : {Case{10, 8, 0, false, true, 2.6f}, Case{7, 6, 1, true, false, 1.3f},
                          Case{6, 4, 2, false, true, 2.6f}, Case{2, 1, 3, false, false, 1.3f}}) {
        BattleRun run;
        ASSERT_TRUE(run.Start(2, 5));
        BattleCar* e = run.enemy();
        run.t.Seconds(2.6);
        e->life = e->shownLife = c.from;
        e->LoseLife(c.from - c.to);
        e->BeAttacked(0.0f, true);
        EXPECT_EQ(e->shownLife, c.to);
        EXPECT_EQ(FadingPips(*e), c.from - c.to) << c.from << " to " << c.to;
        EXPECT_EQ(AnyActive(e->damageGroup1), c.group == 1);
        EXPECT_EQ(AnyActive(e->damageGroup2), c.group == 2);
        EXPECT_EQ(AnyActive(e->damageGroup3), c.group == 3);
        EXPECT_EQ(App::GetMgrAudio()->IsPlaying("car_fire"), c.fire);
        EXPECT_EQ(Clip(e->driver->skeleton.Get()), c.dizzy ? e->driver->clipNames.dizziness : e->driver->clipNames.beAttacked);
        run.t.Seconds(c.after - 0.05f);
        EXPECT_TRUE(e->IsInvoking(BattleCar::kAfterBeAttacked));
        run.t.Seconds(0.1);
        EXPECT_FALSE(e->IsInvoking(BattleCar::kAfterBeAttacked));
    }
}

TEST(BattleCar, TheLastPointLostEndsTheBattleWithTheLosersDefeatAndTheWinnersVictory) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5));
    BattleCar* p = run.player();
    BattleCar* e = run.enemy();
    run.t.Seconds(2.6);
    e->life = e->shownLife = 7;
    e->LoseLife(1);
    e->BeAttacked(0.0f, true);  // 7 to 6: the fire starts
    ASSERT_TRUE(App::GetMgrAudio()->IsPlaying("car_fire"));
    e->life = e->shownLife = 1;
    e->LoseLife(2);  // a strong attack on the last point ends at 0
    EXPECT_EQ(e->life, 0);
    e->BeAttacked(0.0f, true);
    EXPECT_EQ(run.scene()->battleState, BattleState::Victory);
    run.t.Frame();
    EXPECT_FALSE(App::GetMgrAudio()->IsPlaying("car_fire"));
    run.t.Seconds(0.8);
    EXPECT_EQ(Clip(e->carSkeleton.Get()), e->clipNames.ejection);
    EXPECT_EQ(Clip(e->driver->skeleton.Get()), e->driver->clipNames.die);
    EXPECT_EQ(Clip(p->driver->skeleton.Get()), p->driver->clipNames.victory);
    // Hits after the end still push, but change nothing else.
    const float before = X(p);
    p->LoseLife(1);
    p->BeAttacked(-2.0f, true);
    run.t.Seconds(0.5);
    EXPECT_NEAR(X(p), before - 2.0f, 1e-3f);
    EXPECT_EQ(p->shownLife, 10);
    EXPECT_FALSE(p->IsInvoking(BattleCar::kAfterBeAttacked));
}

TEST(BattleCar, AWeakEnemyThatHasNotAttackedYetStrikesBack) {
    struct Case {
        int life, attacks;
        bool strikes;
    };
    for (const Case& c : {Case{5, 0, true}, Case{5, 1, false}, Case{3, 1, true}, Case{3, 2, false}, Case{1, 2, true},
                          Case{1, 3, false}, Case{6, 0, false}}) {
        BattleRun run;
        ASSERT_TRUE(run.Start(2, 5));
        BattleCar* e = run.enemy();
        run.t.Seconds(2.6);
        e->life = c.life;
        e->attackCount = c.attacks;
        EXPECT_EQ(e->WillStrikeBack(), c.strikes) << c.life << ", " << c.attacks;
        e->AfterBeAttacked();
        EXPECT_EQ(e->attacking, c.strikes);
        EXPECT_EQ(e->attackCount, c.attacks + (c.strikes ? 1 : 0));
        // The player's car never strikes back.
        run.player()->life = c.life;
        EXPECT_FALSE(run.player()->WillStrikeBack());
    }
}

// The enemy's interval after a right answer: the mean of the interval and
// the answer's time, kept within 5 to 30 s on the island.
TEST(BattleCar, TheEnemysAttackIntervalFollowsHowFastThePlayerAnswers) {
    struct Case {
        float interval, answerTime, expected;
    };
    for (const Case& c : {Case{20, 8, 14}, Case{20, 60, 30}, Case{5, 1, 5}}) {
        BattleRun run;
        ASSERT_TRUE(run.Start(2, 5));
        ASSERT_TRUE(run.WaitForAnswers());
        IslandBattleScene* s = run.scene();
        s->currentNpcInterval = c.interval;
        s->questionStartTime = Time::time() - c.answerTime;
        run.quiz()->StartRoutine(s->AnswerResult(true));
        EXPECT_NEAR(s->lastAnswerTime, c.answerTime, 1e-3f);
        EXPECT_FALSE(run.enemy()->IsInvoking(BattleCar::kNpcAttacked));
        run.t.Seconds(2.05);
        EXPECT_FLOAT_EQ(s->currentNpcInterval, c.expected);
        EXPECT_TRUE(run.enemy()->IsInvoking(BattleCar::kNpcAttacked));
        EXPECT_NEAR(s->questionStartTime, Time::time(), 0.05f);
        EXPECT_TRUE(s->lastAnswerRight);
    }
}

TEST(BattleCar, ARightAnswerWhoseWaitEndsAfterTheBattleAsksNothingMore) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5));
    ASSERT_TRUE(run.WaitForAnswers());
    IslandBattleScene* s = run.scene();
    run.quiz()->acceptingAnswers = false;
    run.quiz()->StartRoutine(s->AnswerResult(true));
    s->battleState = BattleState::Victory;
    run.t.Seconds(2.5);
    EXPECT_FALSE(run.enemy()->IsInvoking(BattleCar::kNpcAttacked));
    EXPECT_FALSE(s->lastAnswerRight);
    EXPECT_FALSE(run.quiz()->acceptingAnswers);
}

// Three right answers in a row: two normal attacks, then a strong one; a
// wrong answer in between starts the count again.
TEST(BattleCar, RightAnswersInARowBuildACombo) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 10));
    BattleCar* p = run.player();
    BattleCar* e = run.enemy();
    auto answer = [&](bool right) {
        ASSERT_TRUE(run.WaitForAnswers(10.0));
        const auto sum = run.ReadBoard();
        ASSERT_TRUE(sum.has_value());
        run.Press(right ? run.CardShowing(*sum) : run.CardNotShowing(*sum));
    };
    const std::vector<std::pair<bool, const char*>> steps = {
        {true, "3_attack_1"}, {true, "3_attack_1"}, {false, nullptr}, {true, "3_attack_1"},
        {true, "3_attack_1"}, {true, "4_attack_2"}};
    int lost = 0;
    for (const auto& [right, clip] : steps) {
        const int before = e->life;
        answer(right);
        if (!right) continue;
        lost += before - e->life;
        EXPECT_EQ(Clip(p->carSkeleton.Get()), clip);
        EXPECT_EQ(before - e->life, std::string(clip) == "4_attack_2" ? 2 : 1);
        // The answer routine waits 4 s after a strong attack, 2 s after a
        // normal one, before the board dips for the next question.
        const float wait = std::string(clip) == "4_attack_2" ? 4.0f : 2.0f;
        const auto boardY = [&] { return run.quiz()->equationObject->transform()->localPosition().y; };
        run.t.Seconds(wait - 0.1f);
        EXPECT_NEAR(boardY(), 3.0f, 1e-3f) << clip;
        run.t.Seconds(0.2);
        EXPECT_LT(boardY(), 2.9f) << clip;
    }
    EXPECT_EQ(lost, 6);
    EXPECT_EQ(run.scene()->answerCount, 6);
    EXPECT_EQ(run.scene()->rightAnswerCount, 5);
}

}  // namespace
}  // namespace dm
