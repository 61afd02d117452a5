// The free arena, headless (null backend), "pkscenefreedom_2" from the game's
// content:
// - a frame of a round in full fight, as the battle benches' fight
//   (BattleBench.h) sets it up, the lives topped up every frame so that the
//   round never ends; BENCH_LOG=1 shows the game's log;
// - the load of the next round: both drivers taken out, both cars destroyed
//   and made anew from their templates, and the frame that builds them.
#include "bench/BattleBench.h"
#include "game/app/MachineCarName.h"
#include "game/app/SaveData.h"
#include "game/arena/ArenaBattleScene.h"
#include "game/battle/DriverDinosaur.h"

#include <benchmark/benchmark.h>

namespace {

using Arena = dm::bench::BattleBench<dm::ArenaBattleScene>;

// The arena with the player's car stored, run until the board takes answers.
void OpenArena(Arena& arena) {
    dm::SaveData::FreedomPlayerMachineName("machinecar_7");
    arena.Open("pkscenefreedom_2");
}

void BM_ArenaRoundFullFightFrame(benchmark::State& state) {
    Arena arena;
    OpenArena(arena);
    if (!arena.fighting()) {
        state.SkipWithError("the round did not start");
        return;
    }
    dm::bench::FullFightFrames(state, *arena.engine, *arena.scene, 5, true);
}
BENCHMARK(BM_ArenaRoundFullFightFrame)->Unit(benchmark::kMicrosecond);

void BM_ArenaNextRoundLoad(benchmark::State& state) {
    Arena arena;
    OpenArena(arena);
    if (!arena.fighting()) {
        state.SkipWithError("the round did not start");
        return;
    }
    const dm::Ref<dm::ArenaBattleScene> sceneRef(arena.scene);
    int round = 0;
    for (auto _ : state) {
        dm::ArenaBattleScene* s = sceneRef.Get();
        if (!s) {
            state.SkipWithError("the arena went away");
            break;
        }
        for (dm::DriverDinosaur* d : {s->playerDriver.Get(), s->enemyDriver.Get()}) {
            if (!d) continue;
            d->transform()->SetParent(nullptr, true);
            d->gameObject()->SetActive(false);
        }
        s->RemoveCars();
        s->enemyCarName = dm::MachineCarName(1 + (round++ % 20));
        if (s->enemyCarName == s->playerCarName) s->enemyCarName = "machinecar_20";
        s->LoadCars(s->playerCarName, s->enemyCarName, true);
        arena.engine->Step();
        if (!s->playerCar || !s->enemyCar) {
            state.SkipWithError("the new cars did not arrive");
            break;
        }
    }
}
BENCHMARK(BM_ArenaNextRoundLoad)->Unit(benchmark::kMillisecond);

}  // namespace
