// An island battle in full fight: the scene "pkscene_2" from the game's
// content, headless (null backend), as the battle benches' fight
// (BattleBench.h) sets it up: both cars attacking in turn every two
// seconds, four shells in the air, the camera shaking, the board changing
// its question every half second; the cars' life is topped up before each
// attack so that the battle never ends while it is measured.
#include "bench/BattleBench.h"
#include "game/app/SaveData.h"
#include "game/battle/IslandBattleScene.h"

#include <benchmark/benchmark.h>

namespace {

void BM_IslandBattleFullFightFrame(benchmark::State& state) {
    dm::bench::BattleBench<dm::IslandBattleScene> fight;
    dm::SaveData::BoxSceneTheme(2);
    dm::SaveData::BoxThemeLevel(10);
    dm::SaveData::battlePlayerCar = "machinecar_7";
    fight.Open("pkscene_2");
    if (!fight.fighting()) {
        state.SkipWithError("the battle did not start");
        return;
    }
    dm::bench::FullFightFrames(state, *fight.engine, *fight.scene, 10, false);
}
BENCHMARK(BM_IslandBattleFullFightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
