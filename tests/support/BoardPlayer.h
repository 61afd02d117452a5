#pragma once
// Playing a question board headless as a child does: the sum is read off
// what the board shows (the equation display's sprites, not the quiz's
// fields), the card that shows a number is found by its sprite, and a
// finger presses it where the board's camera draws it. The island battle's,
// the arena's and the tutorial's runs derive from it and say which board
// they play and which camera draws it.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/quiz/AnswerMark.h"
#include "game/quiz/EquationDisplay.h"
#include "game/quiz/QuizBase.h"
#include "tests/support/Play.h"
#include "tests/support/TestEngine.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace dm::test {

class BoardPlayer {
public:
    explicit BoardPlayer(TestEngineOptions options = {}) : t(options) { RenderSystem::Ensure(); }
    virtual ~BoardPlayer() = default;
    BoardPlayer(const BoardPlayer&) = delete;
    BoardPlayer& operator=(const BoardPlayer&) = delete;

    TestEngine t;

    // The board being played, or null.
    virtual QuizBase* board() const = 0;
    // The camera that draws the board (null: the main camera).
    virtual const Camera* boardCamera() const { return nullptr; }

    // Steps frames until `done` holds, for at most `seconds`.
    template <typename F>
    bool RunUntil(F done, double seconds) {
        return test::RunUntil(t, done, seconds);
    }
    bool WaitForAnswers(double seconds = 10.0) {
        return RunUntil([this] { return board() && board()->acceptingAnswers; }, seconds);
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
        QuizBase* q = board();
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

    // The number a card shows, read from its sprite.
    static std::optional<int> Shows(const AnswerMark* card) {
        if (!card || !card->_numberRenderer) return std::nullopt;
        const auto& sprites = card->_numberSprites;
        for (std::size_t n = 0; n < sprites.size(); ++n)
            if (card->_numberRenderer->sprite() == sprites[n]) return static_cast<int>(n);
        return std::nullopt;
    }
    AnswerMark* CardShowing(int number) const {
        QuizBase* q = board();
        if (!q) return nullptr;
        for (const Ref<AnswerMark>& ref : q->answerCards)
            if (AnswerMark* card = ref.Get(); card && Shows(card) == number) return card;
        return nullptr;
    }
    AnswerMark* CardNotShowing(int number) const {
        QuizBase* q = board();
        if (!q) return nullptr;
        for (const Ref<AnswerMark>& ref : q->answerCards)
            if (AnswerMark* card = ref.Get(); card && card != CardShowing(number)) return card;
        return nullptr;
    }

    // Where the board's camera shows a point of the board.
    glm::vec2 ScreenPointOf(const glm::vec3& world) const { return ScreenOf(world, boardCamera()); }
    // A finger's tap on the card.
    void Press(const AnswerMark* card) { test::Tap(t, ScreenPointOf(card->transform()->position())); }
    // Presses the card with the right answer of the board; false when there is none.
    bool PressRight() {
        const auto answer = ReadBoard();
        AnswerMark* card = answer ? CardShowing(*answer) : nullptr;
        if (!card) return false;
        Press(card);
        return true;
    }
    // A tap anywhere, away from the cards.
    void Tap() { test::Tap(t, {100.0f, 600.0f}); }

    bool ActiveScene(const std::string& name) { return t->scenes().GetActiveScene().name == name; }
};

}  // namespace dm::test
