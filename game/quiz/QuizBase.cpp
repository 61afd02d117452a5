#include "game/quiz/QuizBase.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/quiz/AnswerMark.h"
#include "game/quiz/EquationDisplay.h"
#include "game/quiz/QuizScene.h"

#include <algorithm>

namespace dm {

void QuizBase::Describe(Reflect<QuizBase>& r) {
    r.Field("battleScene", &QuizBase::battleScene);
    r.Field("equationObject", &QuizBase::equationObject);
    r.Field("answerCards", &QuizBase::answerCards);
}

void QuizBase::BindComponents() {
    boardTween = GetComponent<TweenPosition>();
    GameObject* board = equationObject.Get();
    equationDisplay = board ? board->GetComponent<EquationDisplay>() : nullptr;
    if (!boardTween) Log::Errorf("{} on '{}': no position tween to bring the board in", "QuizBase", gameObject()->name());
    if (!equationDisplay)
        Log::Errorf("{} on '{}': the equation object carries no EquationDisplay", "QuizBase", gameObject()->name());
}

int QuizBase::DrawNumberExcept(int center, int low, int high, int except) {
    for (;;) {
        const int v = std::clamp(center + Random::Range(low, high), 0, 20);
        if (v != except) return v;
    }
}

int QuizBase::DrawNumberNotIn(int center, int low, int high, const std::vector<int>& taken) {
    for (;;) {
        const int v = std::clamp(center + Random::Range(low, high), 0, 20);
        if (std::find(taken.begin(), taken.end(), v) == taken.end()) return v;
    }
}

void QuizBase::DealCards() {
    rightChoice = rightAnswer;
    wrongChoice1 = DrawNumberExcept(rightAnswer, -5, 6, rightChoice);
    wrongChoice2 = DrawNumberNotIn(rightAnswer, -5, 6, {rightChoice, wrongChoice1});
    const int rightCard = Random::Range(0, 3);
    const int firstWrong = DrawNumberExcept(0, 0, 3, rightCard);
    const int secondWrong = static_cast<int>(answerCards.size()) - rightCard - firstWrong;
    auto give = [this](int card, int number) {
        if (card < 0 || card >= static_cast<int>(answerCards.size())) return;
        if (AnswerMark* mark = answerCards[static_cast<std::size_t>(card)].Get()) mark->SetNumber(number);
    };
    if (answerCards.size() != 3)
        Log::Errorf("{} on '{}': {} answer cards, three expected", "QuizBase", gameObject()->name(), answerCards.size());
    give(rightCard, rightChoice);
    give(firstWrong, wrongChoice1);
    give(secondWrong, wrongChoice2);
}

void QuizBase::SubmitAnswer(bool right) {
    // The battle is over: an answer now would count and attack after the end.
    if (boardClosed_) return;
    acceptingAnswers = false;
    answeredRight = right;
    if (EquationDisplay* display = equationDisplay.Get()) display->FillUnknown(rightAnswer, right);
    QuizScene* own = battleScene.Get();
    if (!own) {
        Log::Errorf("QuizBase on '{}': no battle scene is set; the answer goes nowhere", gameObject()->name());
        return;
    }
    const GameMode mode = own->QuizGameMode();
    QuizScene* target = QuizScene::FindAnswerScene(mode);
    if (!target) return;  // a mode no scene of this kind plays: the board stays closed
    StartRoutine(target->AnswerResult(right));
}

void QuizBase::OpenAnswers() {
    if (!boardClosed_) acceptingAnswers = true;
}

void QuizBase::CloseBoard() {
    boardClosed_ = true;
    acceptingAnswers = false;
}

}  // namespace dm
