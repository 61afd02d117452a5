// The arena's question board: which generator the matches played and the
// round's difficulty pick, what each generator makes, and the board's three
// routines in an arena scene, with the hold that keeps the answers closed
// between rounds.
#include "engine/core/GameObject.h"
#include "engine/ui/TweenPosition.h"
#include "game/quiz/ArenaQuiz.h"
#include "tests/game/arena/ArenaFixture.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dm {
namespace {

using Kind = ArenaQuiz::Kind;
using Op = EquationDisplay::Operator;

TEST(ArenaQuiz, TheMatchesPlayedAndTheDifficultyPickTheGenerator) {
    struct Case {
        int matches, difficulty, coin;
        Kind kind;
    };
    const Case cases[] = {
        // Up to 18 matches, and at Low always, the easy sums.
        {0, 2, 1, Kind::EasyTwoTerm},        {18, 2, 1, Kind::EasyTwoTerm},
        {500, 0, 1, Kind::EasyTwoTerm},      {19, 0, 0, Kind::EasyTwoTerm},
        {19, 1, 0, Kind::TwoTermWithin10},   {36, 2, 1, Kind::TwoTermWithin10},
        {37, 1, 1, Kind::TwoTermWithin10},   {37, 2, 0, Kind::TwoTermWithin20},
        {54, 2, 1, Kind::TwoTermWithin20},   {55, 1, 1, Kind::TwoTermWithin20},
        {55, 1, 0, Kind::TwoTermWithin10},   {55, 2, 1, Kind::ThreeTermSmall},
        {95, 2, 0, Kind::ThreeTermSmall},    {96, 2, 1, Kind::ThreeTermLarge},
        {96, 2, 0, Kind::ThreeTermSmall},    {96, 1, 1, Kind::TwoTermWithin20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArenaQuiz::KindFor(c.matches, c.difficulty, c.coin), c.kind)
            << c.matches << " matches, difficulty " << c.difficulty << ", coin " << c.coin;
}

struct Board {
    test::TestEngine t;
    ArenaQuiz* quiz = nullptr;
    Board() { quiz = GameObject::Create("Quiz")->AddComponent<ArenaQuiz>(); }
};

TEST(ArenaQuiz, EveryGeneratorKeepsToItsRangesAndNeverRepeatsTheQuestionBefore) {
    struct Row {
        Kind kind;
        int x1, x2, y1, y2, z1, z2, lo, hi;
    };
    const Row rows[] = {
        {Kind::EasyTwoTerm, 1, 10, 0, 4, 0, 0, 0, 10},      {Kind::TwoTermWithin10, 5, 10, 0, 9, 0, 0, 0, 10},
        {Kind::TwoTermWithin20, 10, 20, 0, 10, 0, 0, 0, 20}, {Kind::ThreeTermSmall, 1, 10, 0, 10, 1, 10, 1, 20},
        {Kind::ThreeTermLarge, 1, 20, 0, 20, 1, 20, 1, 20},
    };
    Board b;
    for (const Row& r : rows) {
        b.quiz->lastNumber1 = b.quiz->lastNumber2 = -1;
        bool zero = false, minus = false, plus = false;
        for (int i = 0; i < 1500; ++i) {
            const int before1 = b.quiz->lastNumber1, before2 = b.quiz->lastNumber2;
            const Question q = b.quiz->Make(r.kind);
            SCOPED_TRACE(testing::Message() << static_cast<int>(r.kind) << ": " << q.number1 << " " << q.number2 << " "
                                            << q.number3);
            ASSERT_TRUE(q.number1 >= r.x1 && q.number1 <= r.x2);
            ASSERT_TRUE(q.number2 >= r.y1 && q.number2 <= r.y2);
            int value = q.operator1 == Op::Plus ? q.number1 + q.number2 : q.number1 - q.number2;
            if (ArenaQuiz::IsThreeTerm(r.kind)) {
                ASSERT_TRUE(q.number3 >= r.z1 && q.number3 <= r.z2);
                // Minus then plus only when the first step stays at zero or above.
                if (q.operator1 == Op::Minus && q.operator2 == Op::Plus) {
                    ASSERT_GE(q.number1, q.number2);
                }
                value = q.operator2 == Op::Plus ? value + q.number3 : value - q.number3;
            } else {
                ASSERT_EQ(q.number3, 0);
                ASSERT_EQ(q.operator2, Op::Plus);
            }
            ASSERT_EQ(value, b.quiz->rightAnswer);
            ASSERT_TRUE(value >= r.lo && value <= r.hi);
            ASSERT_FALSE(q.number1 == before1 && q.number2 == before2);
            ASSERT_EQ(b.quiz->lastNumber1, q.number1);
            ASSERT_EQ(b.quiz->lastNumber2, q.number2);
            zero = zero || value == 0;
            (q.operator1 == Op::Minus ? minus : plus) = true;
        }
        // Two-number sums reach 0 (4 - 4); three-number ones never do.
        EXPECT_EQ(zero, !ArenaQuiz::IsThreeTerm(r.kind)) << static_cast<int>(r.kind);
        EXPECT_TRUE(minus && plus) << static_cast<int>(r.kind);
    }
}

// The question before 7 + 2 was 7 - 2: the pair repeats, so it is drawn
// again; after 5 + 2 it may stand.
TEST(ArenaQuiz, ThePreviousQuestionTestLooksAtTheFirstTwoNumbersOnly) {
    Board b;
    int sevenTwo = 0;
    for (int i = 0; i < 3000; ++i) {
        b.quiz->lastNumber1 = 7;
        b.quiz->lastNumber2 = 2;
        const Question q = b.quiz->MakeEasyTwoTerm();
        EXPECT_FALSE(q.number1 == 7 && q.number2 == 2);
        b.quiz->lastNumber1 = 5;
        if (const Question r = b.quiz->MakeEasyTwoTerm(); r.number1 == 7 && r.number2 == 2) ++sevenTwo;
    }
    EXPECT_GT(sevenTwo, 0);
}

// ---------------------------------------------------------------------------
// The board in an arena scene

float BoardY(test::ArenaRun& run) { return run.quiz()->equationObject->transform()->localPosition().y; }

TEST(ArenaQuiz, TheBoardComesInOpensAfterOnePointEightSecondsAndGoesOutAtTheEnd) {
    test::ArenaRun run;
    ASSERT_TRUE(run.Start(1));
    ArenaQuiz* quiz = run.quiz();
    // The opening started ShowQuestion at the end of the first frame.
    const double shown = run.t->time().time;
    EXPECT_FALSE(quiz->acceptingAnswers);
    ASSERT_TRUE(run.WaitForAnswers(3.0));
    EXPECT_NEAR(run.t->time().time - shown, 1.8, 0.04);
    EXPECT_NEAR(BoardY(run), 3.0f, 1e-3f);
    EXPECT_TRUE(run.ReadBoard().has_value());

    // NextQuestion dips to 0.3 and opens again 0.6 s later.
    quiz->acceptingAnswers = false;
    const double from = run.t->time().time;
    run.scene()->StartRoutine(quiz->NextQuestion());
    float lowest = BoardY(run);
    while (!quiz->acceptingAnswers && run.t->time().time - from < 2.0) {
        lowest = std::min(lowest, BoardY(run));
        run.t.Frame();
    }
    EXPECT_NEAR(run.t->time().time - from, 0.6, 0.02);
    EXPECT_NEAR(lowest, 0.3f, 0.3f);

    // HideQuestion closes at once, sinks after 1 s and plays the board out.
    run.scene()->StartRoutine(quiz->HideQuestion());
    EXPECT_FALSE(quiz->acceptingAnswers);
    run.t.Seconds(0.9);
    EXPECT_NEAR(BoardY(run), 3.0f, 1e-3f);
    run.t.Seconds(0.45);
    EXPECT_NEAR(BoardY(run), 0.3f, 1e-3f);
    EXPECT_EQ(quiz->boardTween->direction(), -1);
    // Nothing opens the board again once it has gone.
    run.scene()->StartRoutine(quiz->NextQuestion());
    run.t.Seconds(1.0);
    EXPECT_FALSE(quiz->acceptingAnswers);
}

// A round that ends while the board changes its question: the routine under
// way when the answers were held leaves them closed; the next one opens them.
TEST(ArenaQuiz, AHoldKeepsTheAnswersClosedFromTheRoutinesAlreadyUnderWay) {
    test::ArenaRun run;
    ASSERT_TRUE(run.Start(1));
    ASSERT_TRUE(run.WaitForAnswers());
    ArenaQuiz* quiz = run.quiz();
    for (const bool show : {false, true}) {
        quiz->acceptingAnswers = false;
        run.scene()->StartRoutine(show ? quiz->ShowQuestion() : quiz->NextQuestion());
        run.t.Seconds(0.1);
        quiz->HoldAnswers();
        run.t.Seconds(2.5);
        EXPECT_FALSE(quiz->acceptingAnswers) << (show ? "ShowQuestion" : "NextQuestion");
    }
    run.scene()->StartRoutine(quiz->NextQuestion());
    run.t.Seconds(0.7);
    EXPECT_TRUE(quiz->acceptingAnswers);
}

}  // namespace
}  // namespace dm
