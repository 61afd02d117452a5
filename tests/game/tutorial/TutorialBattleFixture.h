#pragma once
// The scene "teach" from its file, headless, with helpers to reach its
// battle lesson and to press what a child presses: through the input layer,
// at the screen points where the main camera shows things.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/SaveData.h"
#include "game/battle/BattleCar.h"
#include "game/display/FingerGuide.h"
#include "game/quiz/AnswerMark.h"
#include "game/quiz/TutorialQuiz.h"
#include "game/tutorial/TutorialBattleScene.h"
#include "game/tutorial/TutorialDirector.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace dm::test {

class TeachRun {
public:
    TeachRun() { RenderSystem::Ensure(); }
    ~TeachRun() { SaveData::ForgetSession(); }
    TeachRun(const TeachRun&) = delete;
    TeachRun& operator=(const TeachRun&) = delete;

    TestEngine t;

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

    template <typename F>
    bool RunUntil(F done, double seconds) {
        const double until = t->time().time + seconds;
        while (t->time().time < until) {
            if (done()) return true;
            t.Frame();
        }
        return done();
    }
    bool WaitForAnswers(double seconds = 10.0) {
        return RunUntil([this] { return quiz() && quiz()->acceptingAnswers; }, seconds);
    }

    // Straight to the battle lesson, as the car lesson's block would ask for
    // it (the pile lesson's stage put away, as its change would).
    bool StartBattleLesson() {
        TutorialDirector* d = director();
        if (!d) return false;
        if (GameObject* pile = d->pileStage.Get()) pile->SetActive(false);
        d->StartRoutine(d->ShowBattleLesson());
        return RunUntil([this] { return battle() && battle()->setUp(); }, 5.0);
    }

    // The number a card shows, read from its sprite.
    static std::optional<int> Shows(const AnswerMark* card) {
        if (!card || !card->_numberRenderer) return std::nullopt;
        const auto& sprites = card->_numberSprites;
        for (std::size_t n = 0; n < sprites.size(); ++n)
            if (card->_numberRenderer->sprite() == sprites[n]) return static_cast<int>(n);
        return std::nullopt;
    }
    AnswerMark* CardShowing(int number) const {
        for (int i = 0; i < 3; ++i)
            if (Shows(card(i)) == number) return card(i);
        return nullptr;
    }

    static glm::vec2 ScreenPointOf(const glm::vec3& world) {
        Camera* cam = Camera::main();
        if (!cam) return {0.0f, 0.0f};
        const glm::vec3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // A finger's tap on a thing of the scene.
    void Tap(const glm::vec3& world) { TapScreen(ScreenPointOf(world)); }
    void TapScreen(glm::vec2 at) {
        Input::QueueMouseMove(at);
        t.Frame();
        Input::QueueMouseButton(0, true, at);
        t.Frame();
        Input::QueueMouseButton(0, false, at);
        t.Frame();
    }
    void Press(const AnswerMark* c) { Tap(c->transform()->position()); }

    bool ActiveScene(const std::string& name) { return t->scenes().GetActiveScene().name == name; }
};

}  // namespace dm::test
