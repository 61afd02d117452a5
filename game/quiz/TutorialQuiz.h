#pragma once
// TutorialQuiz: the question board of the tutorial's battle lesson. It asks
// one fixed question, drawn in the scene as `tutorialQuestion` with a child
// "?" for the missing number: the right answer is 2 and the three cards
// show 1, 2 and 3, so the right card is always the second of `answerCards`.
// After a wrong answer the same question comes back, for as long as it
// takes; after the right one the board stays where it is, closed.
//
// Nothing is drawn at random, no answer is counted and the display's number
// layouts are never used: the display only takes the "?" child over as its
// answer place. The board comes in and changes its question with the arena
// board's routines (ShowQuestion: answers 1.8 s on; NextQuestion: 0.6 s
// on); only the set-up that they start is this board's own.
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/quiz/ArenaQuiz.h"

namespace dm {

class TutorialQuiz : public ArenaQuiz {
public:
    static void Describe(Reflect<TutorialQuiz>& r);

    static constexpr int kRightAnswer = 2;
    static constexpr int kCardNumbers[3] = {1, 2, 3};

    // The question as the scene draws it; its child "?" becomes the answer place.
    Ref<GameObject> tutorialQuestion;

    // Puts the question up and deals 1, 2 and 3 to the cards (at the end of the frame).
    Routine SetUpQuestion() override;

    // Takes the board's parts, and nothing else: the arena's match count plays no part here.
    void Start() override;

private:
    static Routine SetUpSteps(Ref<TutorialQuiz> self);
};

}  // namespace dm
