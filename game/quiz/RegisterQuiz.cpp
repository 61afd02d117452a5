/*
 * Puts the quiz display, the cards and the concrete boards into the type registry. QuizBase is
 * left out: it has a pure virtual SetUpQuestion, so no object of it can be made.
 */
#include "game/quiz/RegisterQuiz.h"

#include "engine/core/TypeRegistry.h"
#include "game/quiz/AnswerMark.h"
#include "game/quiz/ArenaQuiz.h"
#include "game/quiz/BoxLevelQuiz.h"
#include "game/quiz/EquationDisplay.h"
#include "game/quiz/TutorialQuiz.h"

namespace dm {

void RegisterQuizTypes() {
    TypeRegistry::RegisterComponent<EquationDisplay>("EquationDisplay");
    TypeRegistry::RegisterComponent<AnswerMark>("AnswerMark");
    TypeRegistry::RegisterComponent<BoxLevelQuiz>("BoxLevelQuiz");
    TypeRegistry::RegisterComponent<ArenaQuiz>("ArenaQuiz");
    TypeRegistry::RegisterComponent<TutorialQuiz>("TutorialQuiz");
}

}  // namespace dm
