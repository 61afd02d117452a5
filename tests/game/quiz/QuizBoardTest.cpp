// The question board of an island battle in its scene: the board's moves
// between questions and at the end, where an answer goes, the equation
// display's layouts and its wrong look, and the answer cards.
#include "engine/core/Time.h"
#include "engine/ui/TweenPosition.h"
#include "game/app/MgrAudio.h"
#include "tests/game/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace dm {
namespace {

using test::BattleRun;

float BoardY(BattleRun& run) { return run.quiz()->equationObject->transform()->localPosition().y; }

// A press on the card with the right answer, when there is one.
void PressRight(BattleRun& run) {
    const auto answer = run.ReadBoard();
    ASSERT_TRUE(answer.has_value());
    AnswerMark* card = run.CardShowing(*answer);
    ASSERT_NE(card, nullptr);
    run.Press(card);
}

bool SoundMade(const std::string& name) {
    Transform* root = MgrAudio::audioRoot();
    return root && root->Find("Audio:" + name);
}

TEST(QuizBoard, TheBoardDipsForTheNextQuestionAndTakesPressesOnlyOnceItIsUp) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5));
    ASSERT_TRUE(run.WaitForAnswers());
    EXPECT_NEAR(BoardY(run), 3.0f, 1e-3f);
    BoxLevelQuiz* quiz = run.quiz();
    IslandBattleScene* scene = run.scene();
    quiz->acceptingAnswers = false;  // as an answer leaves it
    scene->StartRoutine(quiz->NextQuestion());
    // Down to (0, 0.3) in 0.3 s and back up by 0.6 s; a press meanwhile is
    // not an answer.
    const double from = run.t->time().time;
    float lowest = BoardY(run);
    bool pressed = false;
    while (!quiz->acceptingAnswers && run.t->time().time - from < 2.0) {
        lowest = std::min(lowest, BoardY(run));
        if (!pressed && run.t->time().time - from > 0.35) {
            run.Press(quiz->answerCards[0].Get());
            pressed = true;
            continue;
        }
        run.t.Frame();
    }
    // The raise takes over in the frame the lowering ends, before that
    // frame's tween step: the board turns within a frame's travel of the bottom.
    EXPECT_NEAR(lowest, 0.3f, 0.3f);
    EXPECT_NEAR(run.t->time().time - from, 0.6, 0.02);
    EXPECT_EQ(scene->answerCount, 0);
    run.t.Frame();
    EXPECT_NEAR(BoardY(run), 3.0f, 1e-3f);
    EXPECT_TRUE(quiz->acceptingAnswers);
    PressRight(run);
    EXPECT_EQ(scene->answerCount, 1);
    EXPECT_EQ(scene->rightAnswerCount, 1);
}

TEST(QuizBoard, AtTheEndTheBoardClosesStaysUpASecondThenSinksAndSlidesAway) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5));
    ASSERT_TRUE(run.WaitForAnswers());
    BoxLevelQuiz* quiz = run.quiz();
    run.scene()->StartRoutine(quiz->HideQuestion());
    EXPECT_FALSE(quiz->acceptingAnswers);
    run.t.Seconds(0.9);
    EXPECT_NEAR(BoardY(run), 3.0f, 1e-3f);
    run.t.Seconds(0.45);
    EXPECT_NEAR(BoardY(run), 0.3f, 1e-3f);
    EXPECT_EQ(quiz->boardTween->direction(), -1);
    run.t.Seconds(0.6);
    EXPECT_NEAR(quiz->transform()->localPosition().y, quiz->boardTween->from.y, 1e-3f);
}

// A battle that ends while the board is still coming up with the next
// question: the answers stay closed, and a press on the right card counts
// for nothing.
TEST(QuizBoard, NoAnswerIsTakenOnceTheBattleHasEnded) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5));
    ASSERT_TRUE(run.WaitForAnswers());
    BoxLevelQuiz* quiz = run.quiz();
    IslandBattleScene* scene = run.scene();
    quiz->acceptingAnswers = false;
    scene->StartRoutine(quiz->NextQuestion());
    run.t.Seconds(0.1);
    scene->StartRoutine(scene->BattleResult(BattleState::Victory));  // the enemy fell meanwhile
    run.t.Seconds(0.8);
    EXPECT_FALSE(quiz->acceptingAnswers);
    const int answers = scene->answerCount;
    if (const auto answer = run.ReadBoard())
        if (AnswerMark* card = run.CardShowing(*answer)) run.Press(card);
    EXPECT_EQ(scene->answerCount, answers);
    EXPECT_EQ(scene->rightAnswerCount, 0);
    // Nor does an answer handed in past the cards, or an answer routine
    // that still arrives: no count, no attack.
    quiz->SubmitAnswer(true);
    scene->StartRoutine(scene->AnswerResult(true));
    run.t.Frame();
    EXPECT_EQ(scene->answerCount, answers);
    EXPECT_EQ(scene->rightAnswerCount, 0);
    EXPECT_FALSE(run.player()->attacking);
    EXPECT_EQ(run.player()->attackCount, 0);
}

TEST(QuizBoard, AnAnswerGoesOnlyToTheBattleSceneOfTheBoardsGameMode) {
    for (int mode : {1, 2, 7}) {  // Freedom and Teach have no scene here; 7 is no mode at all
        BattleRun run;
        ASSERT_TRUE(run.Start(2, 5));
        ASSERT_TRUE(run.WaitForAnswers());
        IslandBattleScene* scene = run.scene();
        scene->gameMode = static_cast<GameMode>(mode);
        const auto answer = run.ReadBoard();
        ASSERT_TRUE(answer);
        run.Press(run.CardShowing(*answer));
        EXPECT_EQ(scene->answerCount, 0) << "mode " << mode;
        EXPECT_FALSE(run.quiz()->acceptingAnswers);
        // The display still shows the right number in the "?".
        EquationDisplay* d = run.quiz()->equationDisplay.Get();
        EXPECT_EQ(d->_unknownRenderer->sprite(), d->_numberSprites[static_cast<std::size_t>(*answer)]);
        run.t.Seconds(3.0);
        EXPECT_FALSE(run.quiz()->acceptingAnswers) << "the board stays closed";
    }
}

TEST(QuizBoard, TheEquationDisplayLaysOutTwoAndThreeNumbersAndShowsAWrongAnswer) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5));
    ASSERT_TRUE(run.WaitForAnswers());
    EquationDisplay* d = run.quiz()->equationDisplay.Get();
    auto x = [](const Ref<SpriteRenderer>& r) { return r->transform()->localPosition().x; };
    using Op = EquationDisplay::Operator;
    d->ShowThreeValue(9, Op::Plus, 1, Op::Minus, 7);
    EXPECT_EQ(d->_valueCount, EquationDisplay::ValueCount::ThreeValue);
    EXPECT_FLOAT_EQ(x(d->_firstValueRenderer), -4.5f);
    EXPECT_FLOAT_EQ(x(d->_thirdValueRenderer), 1.5f);
    EXPECT_FLOAT_EQ(x(d->_unknownRenderer), 4.5f);
    EXPECT_TRUE(d->_thirdValueRenderer->gameObject()->activeSelf());
    EXPECT_EQ(d->_secondSignRenderer->sprite(), d->_minusSprite);
    d->ShowTwoValue(4, Op::Minus, 3);
    EXPECT_FALSE(d->_secondSignRenderer->gameObject()->activeSelf());
    EXPECT_FALSE(d->_thirdValueRenderer->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(x(d->_firstValueRenderer), -3.4f);
    EXPECT_FLOAT_EQ(x(d->_equalsRenderer), 1.7f);
    EXPECT_EQ(d->_unknownRenderer->sprite(), d->_questionSprite);
    // The same layout again changes sprites only.
    d->_firstValueRenderer->transform()->SetLocalPosition({-3.0f, 0.0f, 0.0f});
    d->ShowTwoValue(5, Op::Plus, 3);
    EXPECT_FLOAT_EQ(x(d->_firstValueRenderer), -3.0f);
    EXPECT_EQ(d->_firstValueRenderer->sprite(), d->_numberSprites[5]);

    // A right answer changes only the "?"; a wrong one shows the wrong board
    // for 1 s and the red marker, which then fades.
    SpriteRenderer* board = d->_boardRenderer.Get();
    d->FillUnknown(8, true);
    EXPECT_EQ(d->_unknownRenderer->sprite(), d->_numberSprites[8]);
    EXPECT_EQ(board->sprite(), d->_normalBoardSprite);
    d->FillUnknown(8, false);
    EXPECT_EQ(board->sprite(), d->_wrongBoardSprite);
    auto* marker = d->_unknownMarker->GetComponent<SpriteRenderer>();
    EXPECT_FLOAT_EQ(marker->color().r, 1.0f);
    EXPECT_FLOAT_EQ(marker->color().a, 1.0f);
    run.t.Seconds(0.9);
    EXPECT_EQ(board->sprite(), d->_wrongBoardSprite);
    EXPECT_FLOAT_EQ(marker->color().a, 1.0f);
    run.t.Seconds(0.4);
    EXPECT_EQ(board->sprite(), d->_normalBoardSprite);
    EXPECT_NEAR(marker->color().a, 0.0f, 1e-4f);
}

TEST(QuizBoard, ACardAnswersOnlyWhileTheBoardTakesAnswersAndComesBackWithTheNextNumber) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5));
    ASSERT_TRUE(run.WaitForAnswers());
    BoxLevelQuiz* quiz = run.quiz();
    const auto answer = run.ReadBoard();
    ASSERT_TRUE(answer);
    AnswerMark* wrong = run.CardNotShowing(*answer);
    quiz->acceptingAnswers = false;
    run.Press(wrong);
    EXPECT_FALSE(wrong->_pressed);
    EXPECT_EQ(wrong->_state, AnswerMark::AnswerState::nurmal);
    EXPECT_FALSE(SoundMade("number_error"));

    quiz->acceptingAnswers = true;
    run.Press(wrong);
    EXPECT_TRUE(wrong->_pressed);
    EXPECT_EQ(wrong->_state, AnswerMark::AnswerState::wrong);
    EXPECT_TRUE(SoundMade("number_error"));
    EXPECT_FALSE(quiz->answeredRight);
    run.t.Seconds(0.2);
    EXPECT_NEAR(wrong->_cardBody->transform()->localPosition().y, -0.16f, 1e-3f);
    // The next question raises the card and brings back its normal look.
    ASSERT_TRUE(run.WaitForAnswers(5.0));
    EXPECT_FALSE(wrong->_pressed);
    EXPECT_EQ(wrong->_state, AnswerMark::AnswerState::nurmal);
    EXPECT_NEAR(wrong->_cardBody->transform()->localPosition().y, 0.0f, 1e-3f);
    PressRight(run);
    EXPECT_TRUE(quiz->answeredRight);
    EXPECT_TRUE(SoundMade("number_correct"));
}

}  // namespace
}  // namespace dm
