// The free arena, headless (null backend), "pkscenefreedom_2" from the game's
// content:
// - a frame of a round in full fight: both cars attacking in turn, four
//   shells in the air above them, the camera shaking and the board changing
//   its question every half second (lives topped up so the round never ends);
//   BENCH_LOG=1 shows the game's log;
// - the load of the next round: both drivers taken out, both cars destroyed
//   and made anew from their templates, and the frame that builds them.
#include "engine/assets/SceneManager.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/Game.h"
#include "game/app/MachineCarName.h"
#include "game/app/SaveData.h"
#include "game/arena/ArenaBattleScene.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/BattleCar.h"
#include "game/battle/ClawHazard.h"
#include "game/battle/DriverDinosaur.h"
#include "game/battle/Shell.h"
#include "game/quiz/ArenaQuiz.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Arena {
    fs::path dir;
    std::unique_ptr<dm::Runtime> runtime;
    dm::Engine* engine = nullptr;
    dm::ArenaBattleScene* scene = nullptr;

    Arena() {
        std::string pattern = (fs::temp_directory_path() / "dinomath-bench-arena-XXXXXX").string();
        dir = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
        dm::Log::SetConsole(std::getenv("BENCH_LOG") != nullptr);
        dm::RegisterGameTypes();
        dm::EngineOptions options;
        options.dataDir = (dir / "data").string();
        options.openPreferences = false;
        runtime = std::make_unique<dm::Runtime>(options);
        engine = &runtime->engine();
        dm::SaveData::FreedomPlayerMachineName("machinecar_7");
        engine->scenes().LoadScene("pkscenefreedom_2");
        for (int i = 0; i < 600; ++i) {
            engine->Step();
            scene = dm::FindObjectOfType<dm::ArenaBattleScene>();
            dm::ArenaQuiz* quiz = scene ? scene->arenaQuiz.Get() : nullptr;
            if (quiz && quiz->acceptingAnswers) return;
        }
        scene = nullptr;
    }
    ~Arena() {
        runtime.reset();
        dm::SaveData::ForgetSession();
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
};

void BM_ArenaRoundFullFightFrame(benchmark::State& state) {
    Arena arena;
    if (!arena.scene || !arena.scene->playerCar || !arena.scene->enemyCar) {
        state.SkipWithError("the round did not start");
        return;
    }
    dm::ArenaBattleScene* scene = arena.scene;
    const dm::Ref<dm::ArenaBattleScene> sceneRef(scene);
    const dm::Ref<dm::BattleCar> cars[2] = {scene->playerCar, scene->enemyCar};
    cars[1]->SetNPCAttacking(false, 0.0f);
    // Over thousands of frames the pushes carry the fight sideways into a
    // claw, which would end the round: the claws hang still here.
    for (dm::ClawHazard* claw : dm::FindObjectsOfType<dm::ClawHazard>()) claw->gameObject()->SetActive(false);
    std::vector<dm::Ref<dm::Shell>> shells;
    for (int i = 0; i < 4; ++i) {
        dm::GameObject* go = dm::Instantiate(cars[i % 2]->shellTemplate);
        auto* shell = go ? go->GetComponent<dm::Shell>() : nullptr;
        if (!shell) {
            state.SkipWithError("no shell template");
            return;
        }
        shell->accelerating = false;
        shell->launchVelocity = {3.0f, 0.0f};
        if (auto* body = go->GetComponent<dm::Rigidbody2D>()) body->SetGravityScale(0.0f);
        shells.emplace_back(shell);
    }
    auto relaunch = [&] {
        for (std::size_t i = 0; i < shells.size(); ++i) {
            dm::Shell* s = shells[i].Get();
            if (!s) continue;
            s->transform()->SetPosition({-6.0f + 3.0f * static_cast<float>(i), 14.0f, 0.0f});
            s->Launch(i % 2 ? dm::ShellType::EnemyShell : dm::ShellType::PlayerShell, 0.0f, false);
        }
    };
    relaunch();
    const dm::Ref<dm::BattleCamera> camera(
        dm::Camera::main() ? dm::Camera::main()->GetComponent<dm::BattleCamera>() : nullptr);
    int frame = 0;
    for (auto _ : state) {
        dm::ArenaBattleScene* s = sceneRef.Get();
        if (!s || s->battleState != dm::BattleState::Underway || !cars[0].Get() || !cars[1].Get()) {
            state.SkipWithError("the round ended while measured");
            break;
        }
        ++frame;
        // Five lives go fast (a laser or a fist lands more than once): topped up every frame.
        for (const auto& car : cars) car->life = car->shownLife = 5;
        if (frame % 120 == 0) cars[(frame / 120) % 2]->Attack(false);
        if (frame % 30 == 0)
            if (dm::ArenaQuiz* quiz = s->arenaQuiz.Get()) quiz->StartRoutine(quiz->NextQuestion());
        if (frame % 240 == 0) relaunch();
        if (dm::BattleCamera* c = camera.Get(); c && !dm::Tweens::IsTweening(c->transform())) c->Shake();
        arena.engine->Step();
    }
}
BENCHMARK(BM_ArenaRoundFullFightFrame)->Unit(benchmark::kMicrosecond);

void BM_ArenaNextRoundLoad(benchmark::State& state) {
    Arena arena;
    if (!arena.scene || !arena.scene->playerCar || !arena.scene->enemyCar) {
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
