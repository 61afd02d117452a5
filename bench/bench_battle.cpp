// An island battle in full fight: the scene "pkscene_2" from the game's
// content, headless (null backend), with both cars in the fight, four
// shells in the air above them, the camera shaking and the question board
// changing its question every half second. The cars attack each other in
// turn every two seconds; their life is topped up so that the battle never
// ends while it is measured.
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
#include "game/app/SaveData.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/BattleCar.h"
#include "game/battle/ClawHazard.h"
#include "game/battle/IslandBattleScene.h"
#include "game/battle/Shell.h"
#include "game/quiz/BoxLevelQuiz.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Fight {
    fs::path dir;
    std::unique_ptr<dm::Runtime> runtime;
    dm::Engine* engine = nullptr;
    dm::IslandBattleScene* scene = nullptr;

    Fight() {
        std::string pattern = (fs::temp_directory_path() / "dinomath-bench-battle-XXXXXX").string();
        dir = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
        dm::Log::SetConsole(false);
        dm::RegisterGameTypes();
        dm::EngineOptions options;
        options.dataDir = (dir / "data").string();
        options.openPreferences = false;
        runtime = std::make_unique<dm::Runtime>(options);
        engine = &runtime->engine();
        dm::SaveData::BoxSceneTheme(2);
        dm::SaveData::BoxThemeLevel(10);
        dm::SaveData::battlePlayerCar = "machinecar_7";
        engine->scenes().LoadScene("pkscene_2");
        for (int i = 0; i < 600; ++i) {
            engine->Step();
            scene = dm::FindObjectOfType<dm::IslandBattleScene>();
            dm::BoxLevelQuiz* quiz = scene ? scene->boxLevelQuiz.Get() : nullptr;
            if (quiz && quiz->acceptingAnswers) return;
        }
        scene = nullptr;
    }
    ~Fight() {
        runtime.reset();
        dm::SaveData::battlePlayerCar.clear();
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
};

void BM_IslandBattleFullFightFrame(benchmark::State& state) {
    Fight fight;
    if (!fight.scene || !fight.scene->playerCar || !fight.scene->enemyCar) {
        state.SkipWithError("the battle did not start");
        return;
    }
    dm::IslandBattleScene* scene = fight.scene;
    // Handles: should the battle end while measured, its scene goes and
    // takes the cars and the camera with it.
    const dm::Ref<dm::IslandBattleScene> sceneRef(scene);
    const dm::Ref<dm::BattleCar> cars[2] = {scene->playerCar, scene->enemyCar};
    cars[1]->SetNPCAttacking(false, 0.0f);
    // Over thousands of frames the pushes carry the fight sideways into a
    // claw, which would end the battle: the claws hang still here.
    for (dm::ClawHazard* claw : dm::FindObjectsOfType<dm::ClawHazard>()) claw->gameObject()->SetActive(false);
    // Four shells flying well above the cars, brought back before they leave.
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
        dm::IslandBattleScene* s = sceneRef.Get();
        if (!s || s->battleState != dm::BattleState::Underway || !cars[0].Get() || !cars[1].Get()) {
            state.SkipWithError("the battle ended while measured");
            break;
        }
        ++frame;
        if (frame % 120 == 0) {
            dm::BattleCar* attacker = cars[(frame / 120) % 2].Get();
            for (const auto& car : cars) car->life = car->shownLife = 10;
            attacker->Attack(false);
        }
        if (frame % 30 == 0)
            if (dm::BoxLevelQuiz* quiz = s->boxLevelQuiz.Get()) quiz->StartRoutine(quiz->NextQuestion());
        if (frame % 240 == 0) relaunch();
        if (dm::BattleCamera* c = camera.Get(); c && !dm::Tweens::IsTweening(c->transform())) c->Shake();
        fight.engine->Step();
    }
}
BENCHMARK(BM_IslandBattleFullFightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
