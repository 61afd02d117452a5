/*
 * Sets up two cars and a question board, then waits for answers. SetUp runs from Start and shows
 * the question; each answer comes back through AnswerResult, and either repeats the question or
 * ends in FinishLesson, which hands over to the director's gift box. Two flags keep this to one
 * pass: setUp_ for the preparation and answeredRight_ for the ending.
 */
#include "game/tutorial/TutorialBattleScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/battle/BattleCar.h"
#include "game/battle/DriverDinosaur.h"
#include "game/display/FingerGuide.h"
#include "game/quiz/TutorialQuiz.h"
#include "game/tutorial/TutorialCheck.h"
#include "game/tutorial/TutorialDirector.h"

namespace dm {

void TutorialBattleScene::Describe(Reflect<TutorialBattleScene>& r) {
    r.Base<BattleScene>();
    r.Field("quiz", &TutorialBattleScene::quiz);
    r.Field("fingerGuide", &TutorialBattleScene::fingerGuide);
    r.Field("director", &TutorialBattleScene::director);
}

void TutorialBattleScene::Start() {
    // MgrScene's Start is called directly, passing over BattleScene, so SetUp below does all the
    // battle preparation of this lesson.
    MgrScene::Start();
    SetUp();
}

QuizBase* TutorialBattleScene::Board() const { return quiz.Get(); }

void TutorialBattleScene::ResolveHit(BattleCar& car) { car.ResolveHitTutorial(); }

void TutorialBattleScene::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    if (gameMode != GameMode::Teach) {
        // Answers go to the battle of the board's mode: any other would leave
        // the child in front of a board that never answers.
        Log::Errorf("TutorialBattleScene on '{}': game mode {} in the scene; the tutorial battle plays Teach (2)",
                    gameObject()->name(), static_cast<int>(gameMode));
        gameMode = GameMode::Teach;
    }
    if (enemyDriverChoices.empty())
        Log::Errorf("TutorialBattleScene on '{}': no enemy driver; the enemy car drives without one",
                    gameObject()->name());
    else
        enemyDriver = enemyDriverChoices.front();
    BattleCar* player = playerCar.Get();
    BattleCar* enemy = enemyCar.Get();
    if (!player || !enemy)
        Log::Errorf("TutorialBattleScene on '{}': the {} car is missing from the scene", gameObject()->name(),
                    player ? "enemy" : "player");
    // Both cars are initialised before either enters the battle, since EnterBattle hands each one
    // the other. With one car missing, the remaining one still enters, with a null opponent.
    if (player) player->InitCar(this, playerDriver.Get(), CarAttribute::Player, lifeCount);
    if (enemy) enemy->InitCar(this, enemyDriver.Get(), CarAttribute::Enemy, lifeCount);
    if (player) player->EnterBattle(enemy);
    if (enemy) enemy->EnterBattle(player);
    if (TutorialQuiz* board = quiz.Get()) {
        StartRoutine(board->ShowQuestion());
        return;
    }
    Log::Errorf("TutorialBattleScene on '{}': no question board; the lesson goes on to the gift box",
                gameObject()->name());
    FinishLesson();
}

// The steps live in a static routine that owns a Ref by value. The quiz runs the routine, so it
// may resume when this scene is gone, and a member routine would then use a dead `this`.
Routine TutorialBattleScene::AnswerResult(bool right) { return AnswerSteps(Ref<TutorialBattleScene>(this), right); }

Routine TutorialBattleScene::AnswerSteps(Ref<TutorialBattleScene> self, bool right) {
    TutorialBattleScene* s = self.Get();
    // The lesson is over once answered right: a late answer changes nothing.
    if (!s || s->answeredRight_) co_return;
    if (right) {
        // Set first, so that any answer still waiting below finds the lesson closed. This branch
        // has no wait: board, attack, hint and handover all happen in one go.
        s->answeredRight_ = true;
        if (TutorialQuiz* board = s->quiz.Get()) board->CloseBoard();
        if (BattleCar* player = s->playerCar.Get()) player->Attack(false);
        if (FingerGuide* guide = s->fingerGuide.Get()) guide->HideGuide();
        s->FinishLesson();
        co_return;
    }
    co_await WaitForSeconds(1.2f);
    // The scene is resolved afresh because the pointer from before the wait may no longer hold.
    // The flag is checked again too: a wrong answer followed by a right one within 1.2 s must not
    // bring the question back.
    if (!(s = self.Get()) || s->answeredRight_) co_return;
    if (TutorialQuiz* board = s->quiz.Get()) s->StartRoutine(board->NextQuestion());
}

void TutorialBattleScene::FinishLesson() {
    if (TutorialDirector* d = director.Get()) {
        StartRoutine(d->DropGiftBox());
        return;
    }
    // With no director nothing would follow the lesson, so the tutorial is told to give up instead
    // of waiting.
    TutorialCheck::GiveUp(fmt::format("the battle lesson on '{}' has no tutorial director to hand its end to",
                                      gameObject()->name()));
}

}  // namespace dm
