// The question board of an island battle in its scene: the board's moves
// between questions and at the end, where an answer goes, the equation
// display's layouts and its wrong look, and the answer cards.
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenPosition.h"
#include "game/app/MgrAudio.h"
#include "game/quiz/EquationDisplay.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/support/Play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

// The row's shown pieces, left to right as the display orders them.
std::vector<SpriteRenderer*> RowPieces(EquationDisplay& d) {
    std::vector<SpriteRenderer*> pieces;
    for (const Ref<SpriteRenderer>* r : {&d._firstValueRenderer, &d._firstSignRenderer, &d._secondValueRenderer,
                                         &d._secondSignRenderer, &d._thirdValueRenderer, &d._equalsRenderer,
                                         &d._unknownRenderer})
        if (SpriteRenderer* piece = r->Get(); piece && piece->gameObject()->activeInHierarchy()) pieces.push_back(piece);
    return pieces;
}

TEST(QuizBoard, TheEquationDisplayLaysOutTwoAndThreeNumbersAndShowsAWrongAnswer) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5));
    ASSERT_TRUE(run.WaitForAnswers());
    EquationDisplay* d = run.quiz()->equationDisplay.Get();
    using Op = EquationDisplay::Operator;
    // Side by side without overlap, centred on the board.
    auto expectRow = [&](std::size_t count, const char* what) {
        SCOPED_TRACE(what);
        const std::vector<SpriteRenderer*> pieces = RowPieces(*d);
        ASSERT_EQ(pieces.size(), count);
        for (std::size_t i = 1; i < pieces.size(); ++i)
            EXPECT_LE(test::DrawnBox(*pieces[i - 1]).max.x, test::DrawnBox(*pieces[i]).min.x + 1e-4f) << "piece " << i;
        const float middle = 0.5f * (test::DrawnBox(*pieces.front()).min.x + test::DrawnBox(*pieces.back()).max.x);
        EXPECT_NEAR(middle, d->transform()->position().x, 1e-3f);
    };
    d->ShowThreeValue(9, Op::Plus, 1, Op::Minus, 7);
    EXPECT_EQ(d->_valueCount, EquationDisplay::ValueCount::ThreeValue);
    expectRow(7, "three numbers");
    EXPECT_TRUE(d->_thirdValueRenderer->gameObject()->activeSelf());
    EXPECT_EQ(d->_secondSignRenderer->sprite(), d->_minusSprite);
    d->ShowTwoValue(4, Op::Minus, 3);
    EXPECT_FALSE(d->_secondSignRenderer->gameObject()->activeSelf());
    EXPECT_FALSE(d->_thirdValueRenderer->gameObject()->activeSelf());
    expectRow(5, "two numbers");
    EXPECT_EQ(d->_unknownRenderer->sprite(), d->_questionSprite);
    // The same layout with a two-digit number makes room for it.
    d->ShowTwoValue(15, Op::Plus, 3);
    expectRow(5, "a two-digit number");
    EXPECT_EQ(d->_firstValueRenderer->sprite(), d->_numberSprites[15]);
    // A two-digit answer in place of the "?" too.
    d->FillUnknown(18, true);
    expectRow(5, "a two-digit answer");
    d->ShowTwoValue(5, Op::Plus, 3);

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

// Every number of the row at one height, a two-digit one as tall as a
// one-digit one and not squeezed, and the widest row the questions can ask
// for (three two-digit numbers and a two-digit answer) inside its board with
// a margin, on the narrowest and the widest screen.
TEST(QuizBoard, TheEquationRowDrawsEveryNumberAtOneHeightInsideItsBoard) {
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{1024, 768}, Shape{2340, 1080}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        test::TestEngineOptions options;
        options.width = shape.width;
        options.height = shape.height;
        BattleRun run(options);
        ASSERT_TRUE(run.Start(3, 5));
        ASSERT_TRUE(run.WaitForAnswers());
        EquationDisplay* d = run.quiz()->equationDisplay.Get();
        const Camera* camera = test::BattleBoardCamera();
        ASSERT_NE(camera, nullptr);
        // A drawn box in screen pixels.
        auto onScreen = [&](const SpriteRenderer& r) {
            const test::WorldBox w = test::DrawnBox(r);
            const glm::vec3 a = camera->WorldToScreenPoint({w.min, 0.0f});
            const glm::vec3 b = camera->WorldToScreenPoint({w.max, 0.0f});
            return test::WorldBox{glm::min(glm::vec2(a), glm::vec2(b)), glm::max(glm::vec2(a), glm::vec2(b))};
        };
        using Op = EquationDisplay::Operator;
        struct Row {
            int a, b, c, answer;
        };
        for (const Row row : {Row{7, 2, 1, 8}, Row{12, 5, 3, 14}, Row{20, 19, 18, 17}, Row{20, 10, 0, 10}}) {
            SCOPED_TRACE(testing::Message() << row.a << " " << row.b << " " << row.c << " = " << row.answer);
            d->ShowThreeValue(row.a, Op::Plus, row.b, Op::Minus, row.c);
            d->FillUnknown(row.answer, true);
            const std::vector<SpriteRenderer*> pieces = RowPieces(*d);
            ASSERT_EQ(pieces.size(), 7u);
            const test::WorldBox board = onScreen(*d->_boardRenderer);
            // The board on the screen, the row inside it with a margin of a
            // twentieth of the board's height all round.
            EXPECT_GE(board.min.x, 0.0f);
            EXPECT_LE(board.max.x, static_cast<float>(shape.width));
            const float margin = board.height() / 20.0f;
            float numberHeight = -1.0f;
            for (SpriteRenderer* piece : pieces) {
                const test::WorldBox p = onScreen(*piece);
                EXPECT_GE(p.min.x, board.min.x + margin) << piece->gameObject()->name();
                EXPECT_LE(p.max.x, board.max.x - margin) << piece->gameObject()->name();
                EXPECT_GE(p.min.y, board.min.y + margin) << piece->gameObject()->name();
                EXPECT_LE(p.max.y, board.max.y - margin) << piece->gameObject()->name();
            }
            for (SpriteRenderer* number : {d->_firstValueRenderer.Get(), d->_secondValueRenderer.Get(),
                                           d->_thirdValueRenderer.Get(), d->_unknownRenderer.Get()}) {
                const test::WorldBox n = onScreen(*number);
                if (numberHeight < 0.0f) numberHeight = n.height();
                EXPECT_NEAR(n.height(), numberHeight, 0.5f) << number->gameObject()->name();
                // Drawn in its sprite's own proportions.
                const glm::vec2 own = number->sprite()->size();
                EXPECT_NEAR(n.width() / n.height(), own.x / own.y, 0.01f) << number->gameObject()->name();
            }
            // Big enough to read: a number at least 40 pixels high.
            EXPECT_GE(numberHeight, 40.0f);
        }
    }
}

}  // namespace
}  // namespace dm
