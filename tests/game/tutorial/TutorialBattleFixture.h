#pragma once
// The scene "teach" from its file, headless, with helpers to reach its
// battle lesson and to press what a child presses (BoardPlayer): through
// the input layer, at the screen points where the main camera shows things.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "game/app/SaveData.h"
#include "game/battle/BattleCar.h"
#include "game/display/FingerGuide.h"
#include "game/quiz/AnswerMark.h"
#include "game/quiz/TutorialQuiz.h"
#include "game/tutorial/TutorialBattleScene.h"
#include "game/tutorial/TutorialDirector.h"
#include "tests/support/BoardPlayer.h"

#include <gtest/gtest.h>

#include <string>

namespace dm::test {

class TeachRun : public BoardPlayer {
public:
    ~TeachRun() override { SaveData::ForgetSession(); }

    bool Load() {
        if (!t->scenes().LoadScene("teach")) return false;
        t.Frame();
        t.Frame();
        return director() != nullptr;
    }

    TutorialDirector* director() const { return FindObjectOfType<TutorialDirector>(); }
    TutorialBattleScene* battle() const {
        TutorialDirector* d = director();
        GameObject* stage = d ? d->battleStage.Get() : nullptr;
        return stage ? stage->GetComponentInChildren<TutorialBattleScene>(true) : nullptr;
    }
    TutorialQuiz* quiz() const { return battle() ? battle()->quiz.Get() : nullptr; }
    BattleCar* player() const { return battle() ? battle()->playerCar.Get() : nullptr; }
    BattleCar* enemy() const { return battle() ? battle()->enemyCar.Get() : nullptr; }
    AnswerMark* card(int i) const {
        TutorialQuiz* q = quiz();
        return q && i < static_cast<int>(q->answerCards.size()) ? q->answerCards[static_cast<std::size_t>(i)].Get()
                                                                 : nullptr;
    }

    // The lesson's board is drawn by the main camera.
    QuizBase* board() const override { return quiz(); }

    // Straight to the battle lesson, as the car lesson's block would ask for
    // it (the pile lesson's stage put away, as its change would).
    bool StartBattleLesson() {
        TutorialDirector* d = director();
        if (!d) return false;
        if (GameObject* pile = d->pileStage.Get()) pile->SetActive(false);
        d->StartRoutine(d->ShowBattleLesson());
        return RunUntil([this] { return battle() && battle()->setUp(); }, 5.0);
    }

    // A finger's tap on a thing of the scene.
    using BoardPlayer::Tap;
    void Tap(const glm::vec3& world) { test::Tap(t, ScreenOf(world)); }
};

}  // namespace dm::test
