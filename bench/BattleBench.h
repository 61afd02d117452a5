#pragma once
// The battle benches' fight: a battle scene of the game's content, headless
// (null backend), with both cars in the fight, four shells in the air above
// them, the camera shaking and the board changing its question every half
// second, the cars attacking each other in turn every two seconds and their
// life topped up so that the fight never ends while it is measured.
// BENCH_LOG=1 shows the game's log.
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
#include "game/battle/BattleScene.h"
#include "game/battle/ClawHazard.h"
#include "game/battle/Shell.h"
#include "game/quiz/QuizBase.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace dm::bench {

// A battle scene loaded from the content in a data folder of its own, run
// until its board takes answers (`scene` stays null when it does not).
template <typename Scene>
struct BattleBench {
    std::filesystem::path dir;
    std::unique_ptr<Runtime> runtime;
    Engine* engine = nullptr;
    Scene* scene = nullptr;

    // Call Open after storing what the scene reads at its start.
    BattleBench() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "dinomath-bench-battle-XXXXXX").string();
        dir = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
        Log::SetConsole(std::getenv("BENCH_LOG") != nullptr);
        RegisterGameTypes();
        EngineOptions options;
        options.dataDir = (dir / "data").string();
        options.openPreferences = false;
        runtime = std::make_unique<Runtime>(options);
        engine = &runtime->engine();
    }
    ~BattleBench() {
        runtime.reset();
        SaveData::ForgetSession();
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    BattleBench(const BattleBench&) = delete;
    BattleBench& operator=(const BattleBench&) = delete;

    void Open(const std::string& sceneName) {
        engine->scenes().LoadScene(sceneName);
        for (int i = 0; i < 600; ++i) {
            engine->Step();
            scene = FindObjectOfType<Scene>();
            QuizBase* board = scene ? scene->Board() : nullptr;
            if (board && board->acceptingAnswers) return;
        }
        scene = nullptr;
    }
    bool fighting() const { return scene && scene->playerCar && scene->enemyCar; }
};

// Frames of the fight of `scene`, one an iteration. The cars' life is put
// back to `life` before each attack, or every frame when `everyFrame` (five
// lives go fast: a laser or a fist lands more than once).
inline void FullFightFrames(benchmark::State& state, Engine& engine, BattleScene& scene, int life, bool everyFrame) {
    // Handles: should the battle end while measured, its scene goes and
    // takes the cars and the camera with it.
    const Ref<BattleScene> sceneRef(&scene);
    const Ref<BattleCar> cars[2] = {scene.playerCar, scene.enemyCar};
    cars[1]->SetNPCAttacking(false, 0.0f);
    // Over thousands of frames the pushes carry the fight sideways into a
    // claw, which would end the battle: the claws hang still here.
    for (ClawHazard* claw : FindObjectsOfType<ClawHazard>()) claw->gameObject()->SetActive(false);
    // Four shells flying well above the cars, brought back before they leave.
    std::vector<Ref<Shell>> shells;
    for (int i = 0; i < 4; ++i) {
        GameObject* go = Instantiate(cars[i % 2]->shellTemplate);
        auto* shell = go ? go->GetComponent<Shell>() : nullptr;
        if (!shell) {
            state.SkipWithError("no shell template");
            return;
        }
        shell->accelerating = false;
        shell->launchVelocity = {3.0f, 0.0f};
        if (auto* body = go->GetComponent<Rigidbody2D>()) body->SetGravityScale(0.0f);
        shells.emplace_back(shell);
    }
    auto relaunch = [&] {
        for (std::size_t i = 0; i < shells.size(); ++i) {
            Shell* s = shells[i].Get();
            if (!s) continue;
            s->transform()->SetPosition({-6.0f + 3.0f * static_cast<float>(i), 14.0f, 0.0f});
            s->Launch(i % 2 ? ShellType::EnemyShell : ShellType::PlayerShell, 0.0f, false);
        }
    };
    relaunch();
    const Ref<BattleCamera> camera(Camera::main() ? Camera::main()->GetComponent<BattleCamera>() : nullptr);
    int frame = 0;
    for (auto _ : state) {
        BattleScene* s = sceneRef.Get();
        if (!s || s->battleState != BattleState::Underway || !cars[0].Get() || !cars[1].Get()) {
            state.SkipWithError("the battle ended while measured");
            break;
        }
        ++frame;
        const bool attack = frame % 120 == 0;
        if (everyFrame || attack)
            for (const auto& car : cars) car->life = car->shownLife = life;
        if (attack) cars[(frame / 120) % 2]->Attack(false);
        if (frame % 30 == 0)
            if (QuizBase* board = s->Board()) board->StartRoutine(board->NextQuestion());
        if (frame % 240 == 0) relaunch();
        if (BattleCamera* c = camera.Get(); c && !Tweens::IsTweening(c->transform())) c->Shake();
        engine.Step();
    }
}

}  // namespace dm::bench
