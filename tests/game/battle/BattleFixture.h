#pragma once
// An island battle from its scene file, headless: the level and the car are
// handed over as the island map does it, the scene is loaded and run until
// the fight is on. Presses reach the answer cards through the input layer
// (the board camera's screen points), and the right answer is read off the
// board: the sprites the equation display shows, not the quiz's fields.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/SaveData.h"
#include "game/battle/BattleCar.h"
#include "game/battle/DriverDinosaur.h"
#include "game/battle/IslandBattleScene.h"
#include "game/quiz/AnswerMark.h"
#include "game/quiz/BoxLevelQuiz.h"
#include "game/quiz/EquationDisplay.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace dm::test {

class BattleRun {
public:
    explicit BattleRun(TestEngineOptions options = {}) : t(options) { RenderSystem::Ensure(); }
    // The car hand-over lives in memory, outside the test engine's store.
    ~BattleRun() { SaveData::battlePlayerCar.clear(); }
    BattleRun(const BattleRun&) = delete;
    BattleRun& operator=(const BattleRun&) = delete;

    TestEngine t;

    // Hands over level `level` of island `theme` and the car, loads the
    // island's battle scene and runs until both cars are in the fight.
    bool Start(int theme, int level, const std::string& car = "machinecar_1") {
        SaveData::BoxSceneTheme(theme);
        SaveData::BoxThemeLevel(level);
        SaveData::battlePlayerCar = car;
        if (!t->scenes().LoadScene("pkscene_" + std::to_string(theme))) return false;
        for (int i = 0; i < 30; ++i) {
            t.Frame();
            if (scene() && player() && enemy() && player()->opponent) return true;
        }
        return false;
    }

    IslandBattleScene* scene() const { return FindObjectOfType<IslandBattleScene>(); }
    BoxLevelQuiz* quiz() const { return scene() ? scene()->boxLevelQuiz.Get() : nullptr; }
    BattleCar* player() const { return scene() ? scene()->playerCar.Get() : nullptr; }
    BattleCar* enemy() const { return scene() ? scene()->enemyCar.Get() : nullptr; }

    // Steps frames until `done` holds, for at most `seconds` of game time.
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

    // The number a sprite of the board shows, from the display's own table.
    static std::optional<int> NumberOf(const EquationDisplay& d, const SpriteRenderer* r) {
        if (!r || !r->gameObject()->activeInHierarchy() || !r->sprite()) return std::nullopt;
        for (std::size_t n = 0; n < d._numberSprites.size(); ++n)
            if (d._numberSprites[n] == r->sprite()) return static_cast<int>(n);
        return std::nullopt;
    }
    static std::optional<bool> IsPlus(const EquationDisplay& d, const SpriteRenderer* r) {
        if (!r || !r->gameObject()->activeInHierarchy() || !r->sprite()) return std::nullopt;
        if (r->sprite() == d._plusSprite) return true;
        if (r->sprite() == d._minusSprite) return false;
        return std::nullopt;
    }

    // The answer of the sum on the board, worked out from what it shows.
    std::optional<int> ReadBoard() const {
        BoxLevelQuiz* q = quiz();
        EquationDisplay* d = q ? q->equationDisplay.Get() : nullptr;
        if (!d) return std::nullopt;
        auto a = NumberOf(*d, d->_firstValueRenderer.Get());
        auto s1 = IsPlus(*d, d->_firstSignRenderer.Get());
        auto b = NumberOf(*d, d->_secondValueRenderer.Get());
        if (!a || !s1 || !b) return std::nullopt;
        int value = *s1 ? *a + *b : *a - *b;
        if (auto s2 = IsPlus(*d, d->_secondSignRenderer.Get())) {
            auto c = NumberOf(*d, d->_thirdValueRenderer.Get());
            if (!c) return std::nullopt;
            value = *s2 ? value + *c : value - *c;
        }
        return value;
    }

    // The card that shows `number`, read from its sprite.
    AnswerMark* CardShowing(int number) const {
        BoxLevelQuiz* q = quiz();
        if (!q) return nullptr;
        for (const Ref<AnswerMark>& ref : q->answerCards) {
            AnswerMark* card = ref.Get();
            if (!card || !card->_numberRenderer) continue;
            const auto& sprites = card->_numberSprites;
            if (number >= 0 && number < static_cast<int>(sprites.size()) &&
                card->_numberRenderer->sprite() == sprites[static_cast<std::size_t>(number)])
                return card;
        }
        return nullptr;
    }
    AnswerMark* CardNotShowing(int number) const {
        BoxLevelQuiz* q = quiz();
        if (!q) return nullptr;
        for (const Ref<AnswerMark>& ref : q->answerCards)
            if (AnswerMark* card = ref.Get(); card && card != CardShowing(number)) return card;
        return nullptr;
    }

    // A press and a release on the card, through the input layer.
    void Press(const AnswerMark* card) {
        const glm::vec2 at = ScreenPointOf(card->transform()->position());
        Input::QueueMouseMove(at);
        t.Frame();
        Input::QueueMouseButton(0, true, at);
        t.Frame();
        Input::QueueMouseButton(0, false, at);
        t.Frame();
    }
    // A tap anywhere, away from the cards.
    void Tap() {
        const glm::vec2 at{100.0f, 600.0f};
        Input::QueueMouseButton(0, true, at);
        t.Frame();
        Input::QueueMouseButton(0, false, at);
        t.Frame();
    }

    // Where the camera that draws the board shows a point of it.
    static glm::vec2 ScreenPointOf(const glm::vec3& world) {
        for (Camera* cam : Camera::allCameras())
            if (cam->cullingMask() == (1 << 5)) {
                const glm::vec3 s = cam->WorldToScreenPoint(world);
                return {s.x, s.y};
            }
        return {0.0f, 0.0f};
    }

    bool ActiveScene(const std::string& name) { return t->scenes().GetActiveScene().name == name; }
};

}  // namespace dm::test
