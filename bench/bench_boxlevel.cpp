// The box level as it grows: the scene "boxlevel_1" from the game's content
// with its own pile and as many more blocks as the size asks for (the
// argument is the number of boxes in the level), stacked in the free
// columns in blocks of up to four boxes. Headless, so a frame is drawn by
// the null backend.
//
// A drag frame: the pile is held by the mouse and moved a little every
// frame beside the others, so that the drag's previews (board test, drop
// gap, merge target, contact lines) all run. The contact refresh: the
// lines of every cell against the cells of the other blocks, as a landing
// block asks for (one cell's reach changes between refreshes, so that each
// is carried out); and the same ask when nothing changed, which is skipped.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "game/Game.h"
#include "game/app/SaveData.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/Grid.h"
#include "game/boxlevel/NumberBlock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

glm::vec2 Screen(glm::vec2 world) {
    const glm::vec3 s = dm::Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f});
    return {s.x, s.y};
}

// A running box level of about `boxes` boxes; `level` is null when it did not open.
struct GrownLevel {
    fs::path dir;
    std::unique_ptr<dm::Runtime> runtime;
    dm::Engine* engine = nullptr;
    dm::BoxLevelController* level = nullptr;
    int boxes = 0;

    explicit GrownLevel(int wanted) {
        std::string pattern = (fs::temp_directory_path() / "dinomath-bench-box-XXXXXX").string();
        dir = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
        dm::Log::SetConsole(false);
        dm::RegisterGameTypes();
        dm::EngineOptions options;
        // The game's own content, whatever an earlier benchmark of the run used.
        options.contentDir = DINOMATH_CONTENT_DIR;
        options.dataDir = (dir / "data").string();
        options.openPreferences = false;
        runtime = std::make_unique<dm::Runtime>(options);
        engine = &runtime->engine();
        // The island's first level, whatever an earlier benchmark played.
        dm::SaveData::BoxSceneTheme(1);
        dm::SaveData::BoxThemeLevel(1);
        engine->scenes().LoadScene("boxlevel_1");
        for (int i = 0; i < 600; ++i) {
            engine->Step();
            level = dm::BoxLevelController::instance;
            if (level && level->inputReady) break;
        }
        if (!level || !level->inputReady || level->blocks.empty()) {
            level = nullptr;
            return;
        }
        for (const auto& c : level->cells)
            if (c) ++boxes;
        // Columns clear of the pile (which the drag moves about in) take the rest.
        const float pileX = level->blocks.front()->transform()->position().x;
        std::vector<float> columns;
        for (float x : level->columnXs)
            if (std::abs(x - pileX) > 2.5f) columns.push_back(x);
        for (int row = 0; boxes < wanted; row += 4) {
            for (float x : columns) {
                if (boxes >= wanted) break;
                const int n = std::min(4, wanted - boxes);
                std::vector<glm::vec2> offsets;
                for (int k = 0; k < n; ++k) offsets.push_back({0.0f, dm::kGridPitch * static_cast<float>(k)});
                dm::GameObject* go = dm::Instantiate(level->blockTemplate);
                auto* block = go->GetComponent<dm::NumberBlock>();
                go->transform()->SetPosition({x, -6.5f + dm::kGridPitch * static_cast<float>(row), 0.0f});
                block->BuildCells(level->cellTemplate, offsets);
                level->blocks.emplace_back(block);
                boxes += n;
            }
        }
        engine->StepFrames(30);
    }
    ~GrownLevel() {
        runtime.reset();
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
};

void BM_BoxLevelDragFrame(benchmark::State& state) {
    GrownLevel grown(static_cast<int>(state.range(0)));
    if (!grown.level) {
        state.SkipWithError("the level did not open");
        return;
    }
    dm::Engine* engine = grown.engine;
    // Take the level's own pile by its bottom box and lift it.
    dm::NumberBlock* held = grown.level->blocks.front().Get();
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
    state.counters["boxes"] = grown.boxes;
    state.counters["blocks"] = static_cast<double>(grown.level->blocks.size());
    // Seconds of a frame for each box: flat when the frame grows linearly.
    state.counters["per_box"] = benchmark::Counter(
        grown.boxes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BoxLevelDragFrame)->Arg(12)->Arg(40)->Arg(140)->Unit(benchmark::kMicrosecond);

void BM_BoxLevelContactRefresh(benchmark::State& state) {
    GrownLevel grown(static_cast<int>(state.range(0)));
    if (!grown.level) {
        state.SkipWithError("the level did not open");
        return;
    }
    dm::BoxCell* cell = grown.level->cells.front().Get();
    const int before = grown.level->contactRefreshCount();
    for (auto _ : state) {
        cell->topReach = cell->topReach == 0.0f ? 1e-4f : 0.0f;
        grown.level->RefreshContactEdges();
    }
    cell->topReach = 0.0f;
    if (grown.level->contactRefreshCount() - before != static_cast<int>(state.iterations()))
        state.SkipWithError("a refresh was skipped");
    state.counters["boxes"] = grown.boxes;
}
BENCHMARK(BM_BoxLevelContactRefresh)->Arg(12)->Arg(40)->Arg(140)->Unit(benchmark::kMicrosecond);

void BM_BoxLevelContactRefreshUnchanged(benchmark::State& state) {
    GrownLevel grown(static_cast<int>(state.range(0)));
    if (!grown.level) {
        state.SkipWithError("the level did not open");
        return;
    }
    grown.level->RefreshContactEdges();
    const int before = grown.level->contactRefreshCount();
    for (auto _ : state) grown.level->RefreshContactEdges();
    if (grown.level->contactRefreshCount() != before) state.SkipWithError("a refresh was carried out");
    state.counters["boxes"] = grown.boxes;
}
BENCHMARK(BM_BoxLevelContactRefreshUnchanged)->Arg(12)->Arg(40)->Arg(140)->Unit(benchmark::kMicrosecond);

}  // namespace
