#pragma once
// An island battle from its scene file, headless: the level and the car are
// handed over as the island map does it, the scene is loaded and run until
// the fight is on. The board is played as a child plays it (BoardPlayer):
// read off its sprites, pressed through the input layer where the board
// camera shows it.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/app/SaveData.h"
#include "game/battle/BattleCar.h"
#include "game/battle/DriverDinosaur.h"
#include "game/battle/IslandBattleScene.h"
#include "game/quiz/BoxLevelQuiz.h"
#include "tests/support/BoardPlayer.h"

#include <gtest/gtest.h>

#include <string>

namespace dm::test {

// The camera that draws a battle's board and result panel (layer 5), which
// takes the touches.
inline const Camera* BattleBoardCamera() {
    for (Camera* cam : Camera::allCameras())
        if (cam->cullingMask() == (1 << 5)) return cam;
    return nullptr;
}

class BattleRun : public BoardPlayer {
public:
    explicit BattleRun(TestEngineOptions options = {}) : BoardPlayer(options) {}
    // The car hand-over lives in memory, outside the test engine's store.
    ~BattleRun() override { SaveData::battlePlayerCar.clear(); }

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

    QuizBase* board() const override { return quiz(); }
    const Camera* boardCamera() const override { return BattleBoardCamera(); }
};

}  // namespace dm::test
