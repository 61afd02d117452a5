#pragma once
// QuizBase: the base of every question board (the island battle's
// BoxLevelQuiz; the arena's and the tutorial's boards derive from it too).
// It holds the board's parts (the tween that brings the panel in, the
// equation display and the three answer cards), the current right answer
// and the three numbers dealt to the cards, the first two numbers of the
// previous question, and the result of the last answer with a count of
// right answers. It deals the cards and takes each answer: the answer
// closes the board, shows the right number on the display and is handed to
// the battle scene of the board's game mode, whose answer routine runs on
// the board.
//
// Once the board has been taken away at the end of a battle
// (`CloseBoard`), nothing opens the answers again: a board routine still
// running from before the end leaves them closed.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/TweenPosition.h"

#include <vector>

namespace dm {

class AnswerMark;
class EquationDisplay;
class QuizScene;

class QuizBase : public Behaviour {
public:
    static void Describe(Reflect<QuizBase>& r);

    Ref<QuizScene> battleScene;
    // The position tween of the board's own object: forward brings it in, backward takes it out.
    Ref<TweenPosition> boardTween;
    // While set, a press on an answer card is taken as the answer.
    bool acceptingAnswers = false;
    // The object that carries the equation display; the board routines move it.
    Ref<GameObject> equationObject;
    Ref<EquationDisplay> equationDisplay;
    std::vector<Ref<AnswerMark>> answerCards;
    int rightAnswer = 0;
    int rightChoice = 0;
    int wrongChoice1 = 0;
    int wrongChoice2 = 0;
    int lastNumber1 = -1;
    int lastNumber2 = -1;
    bool answeredRight = false;
    // Right answers counted by the generators; below 4 the easy ranges hold.
    int rightCount = 0;

    // Takes the board's position tween and the equationObject's display.
    void BindComponents();
    // center + a random offset from low to high - 1, clamped to 0..20,
    // drawn again while it equals `except`.
    static int DrawNumberExcept(int center, int low, int high, int except);
    // The same, drawn again while it equals any number of `taken`.
    static int DrawNumberNotIn(int center, int low, int high, const std::vector<int>& taken);
    // The right number and two near wrong ones on the three cards, in random places.
    void DealCards();
    // One answer: closes the answers, shows the right number and starts the
    // answer routine of the battle scene of the board's game mode on this board.
    void SubmitAnswer(bool right);

    // Opens the answers, unless the board has been taken away for good.
    void OpenAnswers();
    // Closes the answers for good: the battle is over.
    void CloseBoard();
    bool boardClosed() const { return boardClosed_; }
    // Closes the answers; the board routines under way now no longer open them.
    void HoldAnswers();

    // The board's moves; each only makes its routine, the caller runs it.
    // The board comes in with the first question and opens the answers 1.8 s on.
    Routine ShowQuestion();
    // The board dips, changes its question and opens the answers again 0.6 s on.
    Routine NextQuestion();
    // Closes the answers for good and takes the board away.
    Routine HideQuestion();
    // Makes the next question, shows it and deals the cards (each board its own).
    virtual Routine SetUpQuestion() = 0;

private:
    static Routine ShowRoutine(Ref<QuizBase> self);
    static Routine NextRoutine(Ref<QuizBase> self);
    static Routine HideRoutine(Ref<QuizBase> self);
    // Opens the answers unless a hold came after `ticket` was taken.
    void OpenAnswersFor(int ticket);

    bool boardClosed_ = false;
    int holdTicket_ = 0;
};

}  // namespace dm
