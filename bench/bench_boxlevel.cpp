// A frame of a box level while the player drags a block: the scene
// "boxlevel_1" from the game's content with twelve blocks on the ground (the
// level's own pile and eleven more made from the level's block template),
// the pile held by the mouse and moved a little every frame, so that the
// drag's previews (board test, drop gap, merge target, contact lines) all
// run. Headless, so the frame is drawn by the null backend.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/Game.h"
#include "game/blocks/NumberBlock.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/BoxLevelController.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

glm::vec2 Screen(glm::vec2 world) {
    const glm::vec3 s = dm::Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f});
    return {s.x, s.y};
}

void BM_BoxLevelFrameDragging12Blocks(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "dinomath-bench-box-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    dm::Log::SetConsole(false);
    dm::RegisterGameTypes();
    dm::EngineOptions options;
    options.dataDir = (dir / "data").string();
    options.openPreferences = false;
    auto engine = std::make_unique<dm::Engine>(options);
    engine->scenes().LoadScene("boxlevel_1");
    dm::BoxLevelController* level = nullptr;
    for (int i = 0; i < 600; ++i) {
        engine->Step();
        level = dm::BoxLevelController::instance;
        if (level && level->inputReady) break;
    }
    if (!level || !level->inputReady || level->blocks.empty()) {
        state.SkipWithError("the level did not open");
        return;
    }
    // Eleven more blocks of three boxes in a column, one per free column.
    for (float x : {-11.25f, -9.75f, -8.25f, -6.75f, -5.25f, -3.75f, 2.25f, 3.75f, 5.25f, 6.75f, 8.25f}) {
        dm::GameObject* go = dm::Instantiate(level->blockTemplate);
        auto* block = go->GetComponent<dm::NumberBlock>();
        go->transform()->SetPosition({x, -6.5f, 0.0f});
        block->BuildCells(level->cellTemplate, {{0.0f, 0.0f}, {0.0f, 1.5f}, {0.0f, 3.0f}});
        level->blocks.emplace_back(block);
    }
    engine->StepFrames(30);

    // Take the level's own pile by its bottom box and lift it.
    dm::NumberBlock* held = level->blocks.front().Get();
    const glm::vec3 bottom = held->_cells.front()->transform()->position();
    glm::vec2 finger{bottom.x, bottom.y};
    dm::Input::QueueMouseMove(Screen(finger));
    engine->Step();
    dm::Input::QueueMouseButton(0, true, Screen(finger));
    engine->StepFrames(3);
    if (!held->_dragging) {
        state.SkipWithError("the block was not picked up");
        return;
    }
    for (int i = 0; i < 40; ++i) {
        finger.y += 0.1f;
        dm::Input::QueueMouseMove(Screen(finger));
        engine->Step();
    }
    float step = 0.05f;
    int frames = 0;
    for (auto _ : state) {
        // Back and forth over the ground, beside the other blocks.
        if (++frames % 60 == 0) step = -step;
        finger.x += step;
        dm::Input::QueueMouseMove(Screen(finger));
        engine->Step();
    }
    state.counters["blocks"] = static_cast<double>(level->blocks.size());
    engine.reset();
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
}
BENCHMARK(BM_BoxLevelFrameDragging12Blocks)->Unit(benchmark::kMicrosecond);

}  // namespace
