/*
 * Runs a quiz board from question to answer: it moves the board, deals one right and two wrong
 * numbers to the cards and passes the result to the battle. The Show and Next routines start
 * SetUpQuestion and open the answers only after their last move. Two guards can stop that opening:
 * HoldAnswers makes the tickets of running routines stale, and CloseBoard shuts the board for
 * good.
 */
#include "game/quiz/QuizBase.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/display/TweenHelper.h"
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

// Missing parts are logged but not fatal; the code here tests these references before using them.
void QuizBase::BindComponents() {
    boardTween = GetComponent<TweenPosition>();
    GameObject* board = equationObject.Get();
    equationDisplay = board ? board->GetComponent<EquationDisplay>() : nullptr;
    if (!boardTween) Log::Errorf("{} on '{}': no position tween to bring the board in", "QuizBase", gameObject()->name());
    if (!equationDisplay)
        Log::Errorf("{} on '{}': the equation object carries no EquationDisplay", "QuizBase", gameObject()->name());
}

int QuizBase::DrawNumberExcept(int center, int low, int high, int except) {
    // Draws again until the value differs, so the clamped range must hold something besides the
    // excepted number. Around 0 with -5 to 6, every draw below 0 becomes 0, leaving 1 to 5 as
    // other values. The high end counts as excluded, as the card index from Range(0, 3) needs.
    for (;;) {
        const int v = std::clamp(center + Random::Range(low, high), 0, 20);
        if (v != except) return v;
    }
}

int QuizBase::DrawNumberNotIn(int center, int low, int high, const std::vector<int>& taken) {
    // Ends only if the clamped range holds a value that is not taken.
    for (;;) {
        const int v = std::clamp(center + Random::Range(low, high), 0, 20);
        if (std::find(taken.begin(), taken.end(), v) == taken.end()) return v;
    }
}

void QuizBase::DealCards() {
    // rightAnswer has to be set before the cards are dealt, since the wrong numbers are drawn
    // around it.
    rightChoice = rightAnswer;
    wrongChoice1 = DrawNumberExcept(rightAnswer, -5, 6, rightChoice);
    wrongChoice2 = DrawNumberNotIn(rightAnswer, -5, 6, {rightChoice, wrongChoice1});
    const int rightCard = Random::Range(0, 3);
    // The same draw picks a card here: 0, 1 or 2, but not the right one.
    const int firstWrong = DrawNumberExcept(0, 0, 3, rightCard);
    // Three card indices add up to 3, so the last one is what remains: right card 2 and first
    // wrong card 0 leave 1. With another number of cards this can fall outside the list, and give
    // then skips it.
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
    // Shows the right answer even after a wrong choice; the flag only decides whether the wrong
    // look appears.
    if (EquationDisplay* display = equationDisplay.Get()) display->FillUnknown(rightAnswer, right);
    QuizScene* own = battleScene.Get();
    if (!own) {
        Log::Errorf("QuizBase on '{}': no battle scene is set; the answer goes nowhere", gameObject()->name());
        return;
    }
    const GameMode mode = own->QuizGameMode();
    // The quiz's own scene supplies just the mode; the result goes to whichever scene is found for
    // that mode.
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

void QuizBase::HoldAnswers() {
    // A routine that started with ticket 4 finds 5 here at its end and leaves the answers shut;
    // one started after the hold takes 5 and may open them.
    ++holdTicket_;
    acceptingAnswers = false;
}

void QuizBase::OpenAnswersFor(int ticket) {
    if (ticket == holdTicket_) OpenAnswers();
}

// --------------------------------------------------------------------------
// The board's moves

namespace {

using Method = TweenHelper::Method;
using Style = TweenHelper::Style;

// Where the equation stands while asked, and where it dips to between questions.
constexpr glm::vec3 kRaised{0.0f, 3.0f, 0.0f};
constexpr glm::vec3 kLowered{0.0f, 0.3f, 0.0f};

}  // namespace

Routine QuizBase::ShowQuestion() { return ShowRoutine(Ref<QuizBase>(this)); }
Routine QuizBase::NextQuestion() { return NextRoutine(Ref<QuizBase>(this)); }
Routine QuizBase::HideQuestion() { return HideRoutine(Ref<QuizBase>(this)); }

Routine QuizBase::ShowRoutine(Ref<QuizBase> self) {
    if (!self) co_return;
    // Read before the first wait, so a hold at any moment of the 1.8 s that follow counts. The
    // quiz can be destroyed during a wait, hence the check of self after each one.
    const int ticket = self->holdTicket_;
    co_await WaitForSeconds(0.5f);
    if (!self) co_return;
    if (TweenPosition* tween = self->boardTween.Get()) tween->PlayForward();
    self->StartRoutine(self->SetUpQuestion());
    co_await WaitForSeconds(1.0f);
    if (!self) co_return;
    TweenHelper::TweenPositionTo(self->equationObject.Get(), 0.3f, kRaised, Method::EaseOut, Style::Once, 0.0f);
    co_await WaitForSeconds(0.3f);
    if (!self) co_return;
    self->OpenAnswersFor(ticket);
}

Routine QuizBase::NextRoutine(Ref<QuizBase> self) {
    if (!self) co_return;
    const int ticket = self->holdTicket_;
    TweenHelper::TweenPositionTo(self->equationObject.Get(), 0.3f, kLowered, Method::EaseIn, Style::Once, 0.0f);
    co_await WaitForSeconds(0.3f);
    if (!self) co_return;
    // The question is changed while the equation is at its lowest, between the two moves.
    self->StartRoutine(self->SetUpQuestion());
    TweenHelper::TweenPositionTo(self->equationObject.Get(), 0.3f, kRaised, Method::EaseOut, Style::Once, 0.0f);
    co_await WaitForSeconds(0.3f);
    if (!self) co_return;
    self->OpenAnswersFor(ticket);
}

Routine QuizBase::HideRoutine(Ref<QuizBase> self) {
    if (!self) co_return;
    // The battle is over: nothing opens the answers again.
    self->HoldAnswers();
    self->CloseBoard();
    co_await WaitForSeconds(1.0f);
    if (!self) co_return;
    // Undoes ShowRoutine in reverse: the equation sinks first, then the board leaves.
    TweenHelper::TweenPositionTo(self->equationObject.Get(), 0.3f, kLowered, Method::EaseIn, Style::Once, 0.0f);
    co_await WaitForSeconds(0.3f);
    if (!self) co_return;
    if (TweenPosition* tween = self->boardTween.Get()) tween->PlayReverse();
}

}  // namespace dm
