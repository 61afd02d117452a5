/*
 * Turns a match count and a round difficulty into one sum after another. SetUpRoutine has PickKind
 * choose a generator, Make run it, the display show the sum and, at the end of the frame,
 * DealCards fill the cards. The generators draw numbers until a sum fits its bounds and differs
 * from the last one. Besides the Question they return, they leave rightAnswer in the board, so a
 * question must be made before the cards are dealt.
 */
#include "game/quiz/ArenaQuiz.h"

#include "engine/core/Random.h"
#include "game/app/SaveData.h"
#include "game/quiz/EquationDisplay.h"
#include "game/quiz/QuizScene.h"

namespace dm {

namespace {

using Op = EquationDisplay::Operator;

// A random integer from `a` to `b`, both included.
int Draw(int a, int b) { return Random::Range(a, b + 1); }


}  // namespace

void ArenaQuiz::Describe(Reflect<ArenaQuiz>& r) { r.Base<QuizBase>(); }

void ArenaQuiz::Start() {
    pkNumber = SaveData::FreedomPKNumber();
    BindComponents();
}

int ArenaQuiz::SceneDifficulty() const {
    const QuizScene* scene = battleScene.Get();
    return scene ? scene->QuizDifficulty() : 0;
}

// --------------------------------------------------------------------------
// Which generator

ArenaQuiz::Kind ArenaQuiz::KindFor(int matchesPlayed, int difficulty, int coin) {
    // The tests run from few matches to many, so each can rely on the earlier ones having failed.
    // KindFor(60, 1, 1) is past 54, is not high and gives TwoTermWithin20; KindFor(60, 2, 1) gives
    // ThreeTermSmall whatever the coin.
    if (matchesPlayed <= 18 || difficulty <= 0) return Kind::EasyTwoTerm;
    const bool high = difficulty >= 2;
    if (matchesPlayed <= 36) return Kind::TwoTermWithin10;
    if (matchesPlayed <= 54) return high ? Kind::TwoTermWithin20 : Kind::TwoTermWithin10;
    if (!high) return coin == 1 ? Kind::TwoTermWithin20 : Kind::TwoTermWithin10;
    if (matchesPlayed <= 95) return Kind::ThreeTermSmall;
    return coin == 1 ? Kind::ThreeTermLarge : Kind::ThreeTermSmall;
}

ArenaQuiz::Kind ArenaQuiz::PickKind() {
    const int difficulty = SceneDifficulty();
    // The coin is thrown only where a cell of the table names two generators.
    const bool twoNamed = pkNumber >= 55 && difficulty >= 1 && !(difficulty >= 2 && pkNumber <= 95);
    // The limits 55 and 95 mirror those of KindFor and must move with them: 80 matches at
    // difficulty 1 throw a coin, at difficulty 2 they do not.
    return KindFor(pkNumber, difficulty, twoNamed ? Draw(0, 1) : 0);
}

// --------------------------------------------------------------------------
// The generators

Question ArenaQuiz::TwoTerms(int x1, int x2, int y1, int y2, int lowest, int highest) {
    // Draws again until a sum passes, with no limit on the tries, so the ranges must hold at least
    // two passing pairs. For MakeEasyTwoTerm 3 - 4 = -1 and 9 + 4 = 13 are refused, and 9 - 4 = 5
    // is taken.
    for (;;) {
        Question q;
        q.number1 = Draw(x1, x2);
        q.number2 = Draw(y1, y2);
        q.operator1 = Draw(0, 1) == 1 ? Op::Minus : Op::Plus;
        rightAnswer = q.operator1 == Op::Minus ? q.number1 - q.number2 : q.number1 + q.number2;
        if (rightAnswer < lowest || rightAnswer > highest) continue;
        // The operator is not compared: after 5 + 2, 5 - 2 counts as a repeat too.
        if (q.number1 == lastNumber1 && q.number2 == lastNumber2) continue;
        lastNumber1 = q.number1;
        lastNumber2 = q.number2;
        return q;
    }
}

Question ArenaQuiz::ThreeTerms(int x1, int x2, int y1, int y2, int z1, int z2, int lowest, int highest) {
    for (;;) {
        Question q;
        q.number1 = Draw(x1, x2);
        q.number2 = Draw(y1, y2);
        q.number3 = Draw(z1, z2);
        const int a = q.number1, b = q.number2, c = q.number3;
        int result = 0;
        switch (Draw(0, 3)) {
            case 0:
                q.operator1 = q.operator2 = Op::Plus;
                result = a + b + c;
                break;
            case 1:
                q.operator1 = q.operator2 = Op::Minus;
                result = a - b - c;
                break;
            case 2:
                q.operator1 = Op::Plus;
                q.operator2 = Op::Minus;
                result = a + b - c;
                break;
            default:
                // A child works left to right: a - b must not go below zero.
                if (a < b) continue;
                q.operator1 = Op::Minus;
                q.operator2 = Op::Plus;
                result = a - b + c;
                break;
        }
        rightAnswer = result;
        // The lower bound also covers the double minus: a - b - c of at least 1 means that a - b
        // was above zero.
        if (result < lowest || result > highest) continue;
        if (q.number1 == lastNumber1 && q.number2 == lastNumber2) continue;
        lastNumber1 = q.number1;
        lastNumber2 = q.number2;
        return q;
    }
}

Question ArenaQuiz::MakeEasyTwoTerm() { return TwoTerms(1, 10, 0, 4, 0, 10); }
Question ArenaQuiz::MakeTwoTermWithin10() { return TwoTerms(5, 10, 0, 9, 0, 10); }
Question ArenaQuiz::MakeTwoTermWithin20() { return TwoTerms(10, 20, 0, 10, 0, 20); }
Question ArenaQuiz::MakeThreeTermSmall() { return ThreeTerms(1, 10, 0, 10, 1, 10, 1, 20); }
Question ArenaQuiz::MakeThreeTermLarge() { return ThreeTerms(1, 20, 0, 20, 1, 20, 1, 20); }

Question ArenaQuiz::Make(Kind kind) {
    switch (kind) {
        case Kind::TwoTermWithin10: return MakeTwoTermWithin10();
        case Kind::TwoTermWithin20: return MakeTwoTermWithin20();
        case Kind::ThreeTermSmall: return MakeThreeTermSmall();
        case Kind::ThreeTermLarge: return MakeThreeTermLarge();
        case Kind::EasyTwoTerm: break;
    }
    // EasyTwoTerm arrives here, as would a kind added without a case.
    return MakeEasyTwoTerm();
}

// --------------------------------------------------------------------------
// The board routines

Routine ArenaQuiz::SetUpQuestion() { return SetUpRoutine(Ref<ArenaQuiz>(this)); }

// Static, with the board held as a Ref: the board may be destroyed during the wait, and the test
// after it then ends the routine.
Routine ArenaQuiz::SetUpRoutine(Ref<ArenaQuiz> self) {
    if (!self) co_return;
    const Kind kind = self->PickKind();
    const Question q = self->Make(kind);
    if (EquationDisplay* display = self->equationDisplay.Get()) {
        if (IsThreeTerm(kind))
            display->ShowThreeValue(q.number1, q.operator1, q.number2, q.operator2, q.number3);
        else
            display->ShowTwoValue(q.number1, q.operator1, q.number2);
    }
    co_await WaitForEndOfFrame();
    if (!self) co_return;
    self->DealCards();
}

}  // namespace dm
