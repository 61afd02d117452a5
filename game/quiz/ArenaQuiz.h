#pragma once
// ArenaQuiz: the question board of the free arena. It asks one sum at a
// time and deals the right answer and two near wrong ones to its three
// cards. How hard the sums are follows two things: the arena matches the
// player has finished ("FreedomPKNumber", read once when the board starts)
// and the difficulty of the round that the arena scene is playing (Low in
// round 1, Middle after one round won, High after two):
//
//   matches played   Low        Middle                 High
//   0 .. 18          easy       easy                   easy
//   19 .. 36         easy       within 10              within 10
//   37 .. 54         easy       within 10              within 20
//   55 .. 95         easy       within 20 | within 10  three small numbers
//   96 and more      easy       within 20 | within 10  three large | three small
//
// ("a | b": a coin decides.) Every number on the board and the cards lies
// from 0 to 20.
//
// The three board routines move the board and open the answers:
// ShowQuestion brings it in for the first question of a match (answers
// 1.8 s later), NextQuestion dips it for the next question (answers 0.6 s
// later), HideQuestion closes the answers and takes it away. They call the
// virtual SetUpQuestion for each question, so another board that asks its
// own questions the same way derives from this one and replaces only that.
//
// Between rounds the arena holds the answers (`HoldAnswers`): a board
// routine that was under way when the round ended leaves them closed, and
// only a routine started after the hold opens them again.
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/quiz/Question.h"
#include "game/quiz/QuizBase.h"

namespace dm {

class ArenaQuiz : public QuizBase {
public:
    static void Describe(Reflect<ArenaQuiz>& r);

    // The five question generators.
    enum class Kind { EasyTwoTerm, TwoTermWithin10, TwoTermWithin20, ThreeTermSmall, ThreeTermLarge };

    // Arena matches finished, as the store held it when the board started.
    int pkNumber = 0;

    // The generator of a match count and a difficulty; `coin` is the draw
    // of 0 or 1 that picks between two named generators (1 the first).
    static Kind KindFor(int matchesPlayed, int difficulty, int coin);
    static bool IsThreeTerm(Kind kind) { return kind == Kind::ThreeTermSmall || kind == Kind::ThreeTermLarge; }
    // The generator of the next question: by pkNumber and the scene's difficulty.
    Kind PickKind();

    // Each makes one question, writing rightAnswer, lastNumber1 and lastNumber2.
    Question MakeEasyTwoTerm();
    Question MakeTwoTermWithin10();
    Question MakeTwoTermWithin20();
    Question MakeThreeTermSmall();
    Question MakeThreeTermLarge();
    Question Make(Kind kind);

    // Makes the next question, shows it and, at the end of the frame, deals the cards.
    Routine SetUpQuestion() override;

    // The difficulty the scene plays (its QuizDifficulty; 0 without a scene).
    int SceneDifficulty() const;

    void Start() override;

private:
    static Routine SetUpRoutine(Ref<ArenaQuiz> self);
    Question TwoTerms(int x1, int x2, int y1, int y2, int lowest, int highest);
    Question ThreeTerms(int x1, int x2, int y1, int y2, int z1, int z2, int lowest, int highest);
};

}  // namespace dm
