#include "game/quiz/RegisterQuiz.h"

#include "engine/core/TypeRegistry.h"
#include "game/quiz/AnswerMark.h"
#include "game/quiz/BoxLevelQuiz.h"
#include "game/quiz/EquationDisplay.h"

namespace dm {

void RegisterQuizTypes() {
    TypeRegistry::RegisterComponent<EquationDisplay>("EquationDisplay");
    TypeRegistry::RegisterComponent<AnswerMark>("AnswerMark");
    TypeRegistry::RegisterComponent<BoxLevelQuiz>("BoxLevelQuiz");
}

}  // namespace dm
