// A frame of the scenery demonstration: the scene "scenerydemo" from the
// game's content (five water bodies with waves and springs, twenty floaters
// bobbing in them, two ropes, drifting clouds and a spawner that drops a
// ball every few seconds), after it has settled. Every run of the loop is
// one whole headless frame including the physics step; drawn by the null
// backend.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "game/Game.h"
#include "game/scenery/Floater.h"
#include "game/scenery/WaterBody.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

void BM_SceneryDemoFrame(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "dinomath-bench-scenery-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    dm::Log::SetConsole(false);
    dm::RegisterGameTypes();
    dm::EngineOptions options;
    options.dataDir = (dir / "data").string();
    options.openPreferences = false;
    auto runtime = std::make_unique<dm::Runtime>(options);
    dm::Engine& engine = runtime->engine();
    dm::RenderSystem::Ensure();
    engine.scenes().LoadScene("scenerydemo");
    engine.StepFrames(120);
    const std::size_t waters = dm::FindObjectsOfType<dm::WaterBody>().size();
    const std::size_t floaters = dm::FindObjectsOfType<dm::Floater>().size();
    if (waters != 5 || floaters < 15) {
        state.SkipWithError(("scenerydemo opened with " + std::to_string(waters) + " waters and " +
                             std::to_string(floaters) + " floaters")
                                .c_str());
        return;
    }
    state.counters["floaters"] = static_cast<double>(floaters);
    for (auto _ : state) engine.Step();
    runtime.reset();
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
}
BENCHMARK(BM_SceneryDemoFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
