/*
 * Fills the board with its fixed question in two stages: the answer and its "?" place at once, the
 * cards after the frame has ended.
 */
#include "game/quiz/TutorialQuiz.h"

#include "engine/core/Log.h"
#include "game/quiz/AnswerMark.h"
#include "game/quiz/EquationDisplay.h"

#include <algorithm>

namespace dm {

void TutorialQuiz::Describe(Reflect<TutorialQuiz>& r) {
    r.Base<ArenaQuiz>();
    r.Field("tutorialQuestion", &TutorialQuiz::tutorialQuestion);
}

void TutorialQuiz::Start() {
    BindComponents();
    if (!tutorialQuestion)
        Log::Errorf("TutorialQuiz on '{}': no tutorial question in the scene; the board shows only the cards",
                    gameObject()->name());
}

Routine TutorialQuiz::SetUpQuestion() { return SetUpSteps(Ref<TutorialQuiz>(this)); }

Routine TutorialQuiz::SetUpSteps(Ref<TutorialQuiz> self) {
    // The routine holds a Ref instead of relying on `this`, because the board can be destroyed
    // while it waits; the test is repeated after the wait, before a member is touched.
    if (!self) co_return;
    self->rightAnswer = kRightAnswer;
    if (EquationDisplay* display = self->equationDisplay.Get())
        if (GameObject* question = self->tutorialQuestion.Get()) display->AttachUnknownSlot(question);
    co_await WaitForEndOfFrame();
    if (!self) co_return;
    // Bounded by the three entries of kCardNumbers: five cards get three numbers, two cards get
    // two.
    const std::size_t count = std::min<std::size_t>(self->answerCards.size(), 3);
    if (self->answerCards.size() != 3)
        Log::Errorf("TutorialQuiz on '{}': {} answer cards, three expected", self->gameObject()->name(),
                    self->answerCards.size());
    for (std::size_t i = 0; i < count; ++i)
        if (AnswerMark* card = self->answerCards[i].Get()) card->SetNumber(kCardNumbers[i]);
}

}  // namespace dm
