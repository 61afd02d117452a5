#pragma once
// A free-arena match from its scene file, headless: the player's machine
// car is stored as the vehicle picker stores it, "pkscenefreedom_<k>" is
// loaded and run until both cars are in the fight. Presses reach the answer
// cards through the input layer (the board camera's screen points), and the
// right answer is read off the board's sprites, as in the island battles.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "game/app/App.h"
#include "game/app/SaveData.h"
#include "game/arena/ArenaBattleScene.h"
#include "game/battle/BattleCar.h"
#include "game/battle/DriverDinosaur.h"
#include "game/flow/MgrLevel.h"
#include "game/quiz/AnswerMark.h"
#include "game/quiz/ArenaQuiz.h"
#include "game/quiz/EquationDisplay.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/support/TestEngine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dm::test {

class ArenaRun {
public:
    explicit ArenaRun(TestEngineOptions options = {}) : t(options) { RenderSystem::Ensure(); }
    ~ArenaRun() { SaveData::ForgetSession(); }
    ArenaRun(const ArenaRun&) = delete;
    ArenaRun& operator=(const ArenaRun&) = delete;

    TestEngine t;

    // Stores `car` (unless empty), loads arena k and runs until both cars
    // fight. `prepare` sees the scene woken but not yet started.
    bool Start(int k = 1, const std::string& car = "machinecar_7",
               const std::function<void(ArenaBattleScene&)>& prepare = {}) {
        if (!car.empty()) SaveData::FreedomPlayerMachineName(car);
        auto hook = t->scenes().sceneLoaded.Add([&](const Scene&) {
            if (prepare)
                if (ArenaBattleScene* s = scene()) prepare(*s);
        });
        const bool loaded = t->scenes().LoadScene("pkscenefreedom_" + std::to_string(k));
        bool ready = false;
        for (int i = 0; loaded && i < 30 && !ready; ++i) {
            t.Frame();
            ready = scene() && player() && enemy() && player()->opponent;
        }
        t->scenes().sceneLoaded.Remove(hook);
        return ready;
    }

    ArenaBattleScene* scene() const { return FindObjectOfType<ArenaBattleScene>(); }
    ArenaQuiz* quiz() const { return scene() ? scene()->arenaQuiz.Get() : nullptr; }
    BattleCar* player() const { return scene() ? scene()->playerCar.Get() : nullptr; }
    BattleCar* enemy() const { return scene() ? scene()->enemyCar.Get() : nullptr; }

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
    // Runs until the next round is under way (its cars fight again).
    bool WaitForRound(double seconds = 6.0) {
        return RunUntil([this] { return scene() && scene()->battleState == BattleState::Underway; }, seconds);
    }

    // The answer of the sum on the board, worked out from what it shows.
    std::optional<int> ReadBoard() const {
        ArenaQuiz* q = quiz();
        EquationDisplay* d = q ? q->equationDisplay.Get() : nullptr;
        if (!d) return std::nullopt;
        auto a = BattleRun::NumberOf(*d, d->_firstValueRenderer.Get());
        auto s1 = BattleRun::IsPlus(*d, d->_firstSignRenderer.Get());
        auto b = BattleRun::NumberOf(*d, d->_secondValueRenderer.Get());
        if (!a || !s1 || !b) return std::nullopt;
        int value = *s1 ? *a + *b : *a - *b;
        if (auto s2 = BattleRun::IsPlus(*d, d->_secondSignRenderer.Get())) {
            auto c = BattleRun::NumberOf(*d, d->_thirdValueRenderer.Get());
            if (!c) return std::nullopt;
            value = *s2 ? value + *c : value - *c;
        }
        return value;
    }

    AnswerMark* CardShowing(int number) const {
        ArenaQuiz* q = quiz();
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

    void Press(const AnswerMark* card) {
        const glm::vec2 at = BattleRun::ScreenPointOf(card->transform()->position());
        Input::QueueMouseMove(at);
        t.Frame();
        Input::QueueMouseButton(0, true, at);
        t.Frame();
        Input::QueueMouseButton(0, false, at);
        t.Frame();
    }
    // Presses the card with the right answer of the board; false when there is none.
    bool PressRight() {
        const auto answer = ReadBoard();
        AnswerMark* card = answer ? CardShowing(*answer) : nullptr;
        if (!card) return false;
        Press(card);
        return true;
    }
    void Tap() {
        const glm::vec2 at{100.0f, 600.0f};
        Input::QueueMouseButton(0, true, at);
        t.Frame();
        Input::QueueMouseButton(0, false, at);
        t.Frame();
    }

    // The scenes the loader was asked for from now on.
    std::vector<std::string>& WatchLoads() {
        App::GetMgrLevel()->LoadRequested.Add([this](const std::string& name) { loads_.push_back(name); });
        return loads_;
    }

private:
    std::vector<std::string> loads_;
};

// How many log entries hold `text`.
inline int LogCount(const LogCapture& log, const std::string& text) {
    int n = 0;
    for (const LogEntry& e : log.Entries())
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace dm::test
