// The hub's managers: scheduling a delayed call, and making a 20-object
// template through MgrPrefab from the resources and from a cached bundle.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/Game.h"
#include "game/app/App.h"
#include "game/app/MgrBundle.h"
#include "game/app/MgrPrefab.h"
#include "game/app/MgrTool.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kCrowd = "Crowds/Crowd20";
constexpr const char* kCrowdBundle = "Crowds2FCrowd20";

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A headless engine on a content folder made from the game's: its hub
// template, its packed bundles, and the crowd template in Resources/Prefabs.
struct AppBench {
    fs::path dir;
    std::unique_ptr<dm::Runtime> runtime;
    dm::Engine* engine = nullptr;

    AppBench() {
        const fs::path game(DINOMATH_CONTENT_DIR);
        std::string pattern = (fs::temp_directory_path() / "dinomath-bench-app-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        const fs::path content = dir / "content";
        fs::create_directories(content / "Scenes");
        fs::create_directories(content / "Resources" / "Prefabs" / "Crowds");
        fs::create_directories(content / "StreamingAssets");
        fs::create_directories(dir / "data");
        std::ofstream(content / "scenes.json") << R"({"first": "Empty", "scenes": ["Empty"]})";
        std::ofstream(content / "Scenes" / "Empty.scene.json") << R"({"objects": []})";
        std::ofstream(content / "Resources" / "App.template.json") << ReadFile(game / "Resources" / "App.template.json");
        std::ofstream(content / "Resources" / "Prefabs" / "Crowds" / "Crowd20.template.json")
            << ReadFile(game / "Bundles" / kCrowdBundle / "Crowds" / "Crowd20.template.json");
        for (const auto& e : fs::directory_iterator(fs::path(DINOMATH_GENERATED_DIR) / "StreamingAssets"))
            if (e.path().extension() == ".bundle") fs::copy_file(e.path(), content / "StreamingAssets" / e.path().filename());
        dm::Log::SetConsole(false);
        dm::RegisterGameTypes();
        runtime = std::make_unique<dm::Runtime>(dm::EngineOptions{
            .headless = true, .contentDir = content.string(), .dataDir = (dir / "data").string(), .openPreferences = false});
        engine = &runtime->engine();
        engine->StepFrames(1);
    }
    ~AppBench() {
        engine = nullptr;
        runtime.reset();
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
};

// Scheduling one delayed call (a routine on MgrTool up to its wait). The
// pending calls are cleared outside the timed part every 1,000 calls.
void BM_AppDelayCall(benchmark::State& state) {
    AppBench b;
    dm::MgrTool* tool = dm::App::GetMgrTool();
    if (!tool) {
        state.SkipWithError("no hub");
        return;
    }
    int calls = 0, pending = 0;
    for (auto _ : state) {
        tool->DelayCall(1.0f, [&calls] { ++calls; });
        if (++pending == 1000) {
            state.PauseTiming();
            tool->ClearRepeats();
            pending = 0;
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_AppDelayCall)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One timed SpawnPrefab of the crowd from `source`; the timing is paused on
// return, after the copy has been destroyed and a frame stepped. False (with
// the benchmark's error set) when nothing was made.
bool SpawnThenClear(benchmark::State& state, AppBench& b, dm::MgrPrefab* prefab, dm::LoadSource source) {
    dm::GameObject* made = nullptr;
    prefab->SpawnPrefab(nullptr, kCrowd, [&made](dm::GameObject* go) { made = go; }, source);
    state.PauseTiming();
    if (!made) {
        state.SkipWithError("nothing was made");
        return false;
    }
    dm::Destroy(made);
    b.engine->Step();
    return true;
}

// SpawnPrefab of the 20-object crowd from Resources/Prefabs; the copy is
// destroyed outside the timed part.
void BM_AppSpawnPrefabFromResources(benchmark::State& state) {
    AppBench b;
    dm::MgrPrefab* prefab = dm::App::GetMgrPrefab();
    if (!prefab) {
        state.SkipWithError("no hub");
        return;
    }
    for (auto _ : state) {
        if (!SpawnThenClear(state, b, prefab, dm::LoadSource::Resources)) break;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AppSpawnPrefabFromResources)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// SpawnPrefab of the same crowd from its bundle, already cached: the template
// is taken from the bundle, copied and placed, and the bundle unloaded, all
// within the call. The bundle is fetched again outside the timed part.
void BM_AppSpawnPrefabFromCachedBundle(benchmark::State& state) {
    AppBench b;
    dm::MgrPrefab* prefab = dm::App::GetMgrPrefab();
    dm::MgrBundle* bundles = dm::App::GetMgrBundle();
    if (!prefab || !bundles) {
        state.SkipWithError("no hub");
        return;
    }
    auto cache = [&] {
        bundles->StartRoutine(bundles->LoadBundle(kCrowdBundle));
        for (int i = 0; i < 100 && !bundles->HasBundle(kCrowdBundle); ++i) b.engine->Step();
        return bundles->HasBundle(kCrowdBundle);
    };
    if (!cache()) {
        state.SkipWithError("the bundle did not load");
        return;
    }
    for (auto _ : state) {
        if (!SpawnThenClear(state, b, prefab, dm::LoadSource::Bundle)) break;
        if (!cache()) {
            state.SkipWithError("the bundle did not load again");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AppSpawnPrefabFromCachedBundle)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
