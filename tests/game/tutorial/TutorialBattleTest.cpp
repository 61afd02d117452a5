// The tutorial's battle lesson in the scene "teach": its set-up when the
// stage is shown, the one question asked again after each wrong answer, the
// single attack and the gift box after the right one, and a lesson that
// still ends when its scene lacks a piece.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/battle/DriverDinosaur.h"
#include "game/quiz/EquationDisplay.h"
#include "tests/game/tutorial/TutorialBattleFixture.h"

#include <gtest/gtest.h>

namespace dm {
namespace {

using test::TeachRun;
using Step = TutorialDirector::Step;

TEST(TutorialBattle, SetsUpItsStandingCarsWhenTheStageIsShown) {
    TeachRun r;
    ASSERT_TRUE(r.Load());
    ASSERT_NE(r.battle(), nullptr);
    EXPECT_FALSE(r.battle()->setUp());  // the stage waits hidden
    ASSERT_TRUE(r.StartBattleLesson());
    TutorialBattleScene* b = r.battle();
    ASSERT_NE(r.player(), nullptr);
    ASSERT_NE(r.enemy(), nullptr);
    EXPECT_EQ(b->gameMode, GameMode::Teach);
    EXPECT_EQ(b->enemyDriver.Get(), b->enemyDriverChoices.front().Get());
    EXPECT_EQ(r.player()->driver.Get(), b->playerDriver.Get());
    EXPECT_EQ(r.enemy()->driver.Get(), b->enemyDriver.Get());
    EXPECT_EQ(r.player()->gameObject()->tag(), "Player");
    EXPECT_EQ(r.enemy()->gameObject()->tag(), "Enemy");
    EXPECT_EQ(r.player()->opponent.Get(), r.enemy());
    EXPECT_EQ(r.enemy()->opponent.Get(), r.player());
    EXPECT_EQ(r.player()->life, 10);
    EXPECT_EQ(r.enemy()->life, 10);
    EXPECT_EQ(b->battleState, BattleState::Underway);
}

// The question opens 1.8 s after the set-up; a tap before does nothing.
// The cards show 1, 2 and 3 and the answer place shows "?".
TEST(TutorialBattle, AsksOneQuestionAfterItsBoardHasComeIn) {
    TeachRun r;
    ASSERT_TRUE(r.Load());
    ASSERT_TRUE(r.StartBattleLesson());
    const double setUpAt = r.t->time().time;
    r.t.Seconds(1.2);
    ASSERT_NE(r.card(1), nullptr);
    r.Press(r.card(1));  // at about 1.25 s: not yet
    EXPECT_EQ(r.player()->attackCount, 0);
    EXPECT_FALSE(r.battle()->answeredRight());
    ASSERT_TRUE(r.WaitForAnswers());
    EXPECT_NEAR(r.t->time().time - setUpAt, 1.8, 0.05);
    EXPECT_EQ(TeachRun::Shows(r.card(0)), 1);
    EXPECT_EQ(TeachRun::Shows(r.card(1)), 2);
    EXPECT_EQ(TeachRun::Shows(r.card(2)), 3);
    EXPECT_EQ(r.quiz()->rightAnswer, 2);
    EquationDisplay* display = r.quiz()->equationDisplay.Get();
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->_unknownRenderer.Get(), nullptr);
    EXPECT_EQ(display->_unknownRenderer->gameObject()->name(), "?");
    EXPECT_EQ(display->_unknownRenderer->sprite(), display->_questionSprite);
}

// Wrong, wrong, right: each wrong card brings the question back with the
// cards dealt again and the pressed one back in place; nobody attacks and
// the hint stays until the right card, which ends the lesson for good.
TEST(TutorialBattle, WrongAnswersRepeatTheQuestionAndTheRightOneAttacksOnce) {
    TeachRun r;
    ASSERT_TRUE(r.Load());
    ASSERT_TRUE(r.StartBattleLesson());
    LogCapture log;  // from the battle lesson on
    Ref<FingerGuide> hint = r.battle()->fingerGuide;
    ASSERT_TRUE(hint);
    for (int wrongCard : {0, 2}) {
        SCOPED_TRACE(wrongCard);
        ASSERT_TRUE(r.WaitForAnswers());
        AnswerMark* wrong = r.card(wrongCard);
        r.Press(wrong);
        EXPECT_FALSE(r.quiz()->acceptingAnswers);
        EXPECT_EQ(wrong->_state, AnswerMark::AnswerState::wrong);
        // Pressing the right card while the question is being replaced does nothing.
        r.t.Seconds(1.3);
        r.Press(r.card(1));
        EXPECT_FALSE(r.battle()->answeredRight());
        ASSERT_TRUE(r.WaitForAnswers(2.0));
        EXPECT_EQ(TeachRun::Shows(r.card(0)), 1);
        EXPECT_EQ(TeachRun::Shows(r.card(1)), 2);
        EXPECT_EQ(TeachRun::Shows(r.card(2)), 3);
        EXPECT_EQ(wrong->_state, AnswerMark::AnswerState::nurmal);
        EXPECT_EQ(r.player()->attackCount, 0);
        EXPECT_EQ(r.enemy()->life, 10);
        EXPECT_TRUE(hint);
    }
    r.Press(r.card(1));
    EXPECT_TRUE(r.battle()->answeredRight());
    EXPECT_EQ(r.player()->attackCount, 1);
    EXPECT_EQ(r.enemy()->life, 9);  // one normal attack; the battle does not end by lives
    EXPECT_TRUE(r.director()->started(Step::GiftBox));
    r.t.Seconds(0.5);
    EXPECT_FALSE(hint);  // faded and gone with the right answer
    // Answers stay closed: no card press counts again, and the enemy never attacks.
    r.t.Seconds(3.0);
    r.Press(r.card(1));
    r.Press(r.card(0));
    EXPECT_FALSE(r.quiz()->acceptingAnswers);
    EXPECT_EQ(r.player()->attackCount, 1);
    r.t.Seconds(25.0);
    EXPECT_EQ(r.enemy()->attackCount, 0);
    EXPECT_EQ(r.player()->life, 10);
    EXPECT_EQ(log.ErrorCount(), 0);
}

// Without the player's car there is no attack, but the right answer still
// hands the tutorial on: nothing waits for a car to arrive.
TEST(TutorialBattle, WithoutThePlayerCarTheRightAnswerStillDropsTheGiftBox) {
    TeachRun r;
    ASSERT_TRUE(r.Load());
    ASSERT_NE(r.player(), nullptr);
    Destroy(r.player()->gameObject());
    r.t.Frame();
    ASSERT_TRUE(r.StartBattleLesson());
    ASSERT_TRUE(r.WaitForAnswers());
    r.Press(r.card(1));
    EXPECT_TRUE(r.battle()->answeredRight());
    EXPECT_TRUE(r.director()->started(Step::GiftBox));
    r.t.Seconds(4.3);
    EXPECT_TRUE(r.director()->giftBoxReady);
}

// A battle lesson whose scene lacks its board, its cars and the right game
// mode still hands the tutorial on to the gift box instead of leaving the
// child before a board that never comes.
TEST(TutorialBattle, WithoutItsBoardTheLessonStillEndsWithTheGiftBox) {
    test::TestEngine t;
    TutorialDirector* director = GameObject::Create("Director")->AddComponent<TutorialDirector>();
    GameObject* stage = GameObject::Create("BattleStage");
    stage->SetActive(false);
    TutorialBattleScene* b = stage->AddComponent<TutorialBattleScene>();
    b->director = director;
    b->gameMode = GameMode::Basic;
    int errors = 0;
    const int sub = Log::Subscribe([&errors](const LogEntry& e) { errors += e.level == LogLevel::Error; });
    stage->SetActive(true);
    t.Frame();
    Log::Unsubscribe(sub);
    EXPECT_TRUE(b->setUp());
    EXPECT_EQ(b->gameMode, GameMode::Teach);
    EXPECT_GE(errors, 2);
    EXPECT_TRUE(director->started(Step::GiftBox));
    t.Seconds(4.3);
    EXPECT_TRUE(director->giftBoxReady);
}

}  // namespace
}  // namespace dm
