#pragma once
// A free-arena match from its scene file, headless: the player's machine
// car is stored as the vehicle picker stores it, "pkscenefreedom_<k>" is
// loaded and run until both cars are in the fight. The board is played as
// in the island battles (BoardPlayer, through the board camera).
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/app/App.h"
#include "game/app/SaveData.h"
#include "game/arena/ArenaBattleScene.h"
#include "game/battle/BattleCar.h"
#include "game/battle/DriverDinosaur.h"
#include "game/flow/MgrLevel.h"
#include "game/quiz/ArenaQuiz.h"
#include "tests/game/battle/BattleFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace dm::test {

class ArenaRun : public BoardPlayer {
public:
    explicit ArenaRun(TestEngineOptions options = {}) : BoardPlayer(options) {}
    ~ArenaRun() override { SaveData::ForgetSession(); }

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

    QuizBase* board() const override { return quiz(); }
    const Camera* boardCamera() const override { return BattleBoardCamera(); }

    // Runs until the next round is under way (its cars fight again).
    bool WaitForRound(double seconds = 6.0) {
        return RunUntil([this] { return scene() && scene()->battleState == BattleState::Underway; }, seconds);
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
