// The scene loader: from MgrLevel::LoadScene to the new scene's first frame
// for a 200-object scene, from the resources (mode Default), from a loaded
// scene bundle (mode Default) and fetched from its bundle file (StreamAsync
// in Bundle mode). The loader's fixed waits (the busy flag's 0.3 s) and the
// way back to an empty scene run outside the timed part; the one frame that
// a delay of 0 waits is a headless frame step and is timed.
//
// The loading screen: the whole change in mode LoadingFadeAsync (the fade,
// "Loading" for its second, the fade again, the 200-object scene), every
// frame stepped headless and timed, once with the game's own "Loading" and
// once with a "Loading" of nothing but its camera. The two differ only in
// the loading screen's pictures and movers, so their difference is all that
// the drawn screen adds to a change.
#include "engine/assets/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/assets/SceneManager.h"
#include "engine/runtime/Runtime.h"
#include "game/Game.h"
#include "game/app/App.h"
#include "game/flow/MgrLevel.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kBundleScene = "flowbench";     // packed from content/Bundles/flowbench/
constexpr const char* kResourceScene = "flowbench200";  // the same objects as a file of the build

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Enough for the longest plan timed here (about 100 frames at 60 a second).
constexpr int kMaxFrames = 400;

struct FlowBench {
    fs::path dir;
    std::unique_ptr<dm::Runtime> runtime;
    dm::Engine* engine = nullptr;
    dm::MgrLevel* level = nullptr;

    // `loading`: the text of the scene "Loading", or empty for none.
    explicit FlowBench(const std::string& loading = {}) {
        const fs::path game(DINOMATH_CONTENT_DIR);
        std::string pattern = (fs::temp_directory_path() / "dinomath-bench-flow-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        const fs::path content = dir / "content";
        fs::create_directories(content / "Scenes");
        fs::create_directories(content / "Resources");
        fs::create_directories(content / "StreamingAssets");
        fs::create_directories(dir / "data");
        std::ofstream(content / "scenes.json") << R"({"first": "Empty", "scenes": ["Empty", ")" << kResourceScene
                                               << (loading.empty() ? R"("]})" : R"(", "Loading"]})");
        if (!loading.empty()) {
            std::ofstream(content / "Scenes" / "Loading.scene.json") << loading;
            fs::create_directories(content / "Resources" / "Textures");
            fs::copy(game / "Resources" / "Textures" / "Loading", content / "Resources" / "Textures" / "Loading",
                     fs::copy_options::recursive);
            fs::copy(game / "Resources" / "Textures" / "Front", content / "Resources" / "Textures" / "Front",
                     fs::copy_options::recursive);
        }
        std::ofstream(content / "Scenes" / "Empty.scene.json") << R"({"objects": []})";
        std::ofstream(content / "Scenes" / (std::string(kResourceScene) + ".scene.json"))
            << ReadFile(game / "Bundles" / kBundleScene / (std::string(kBundleScene) + ".scene.json"));
        std::ofstream(content / "Resources" / "App.template.json")
            << ReadFile(game / "Resources" / "App.template.json");
        fs::copy(game / "Resources" / "Atlases", content / "Resources" / "Atlases", fs::copy_options::recursive);
        const std::string bundle = std::string(kBundleScene) + ".bundle";
        fs::copy_file(fs::path(DINOMATH_GENERATED_DIR) / "StreamingAssets" / bundle, content / "StreamingAssets" / bundle);
        dm::Log::SetConsole(false);
        dm::RegisterGameTypes();
        runtime = std::make_unique<dm::Runtime>(dm::EngineOptions{.headless = true,
                                                                .contentDir = content.string(),
                                                                .dataDir = (dir / "data").string(),
                                                                .openPreferences = false});
        engine = &runtime->engine();
        level = dm::App::GetMgrLevel();
        engine->scenes().LoadScene("Empty");
        engine->StepFrames(20);
    }
    ~FlowBench() {
        dm::AssetBundle::UnloadAll(false);
        engine = nullptr;
        runtime.reset();
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    const std::string& Active() { return engine->scenes().GetActiveScene().name; }

    void Run(benchmark::State& state, const std::string& scene, dm::LoadMode mode) {
        if (!level) {
            state.SkipWithError("no hub");
            return;
        }
        for (auto _ : state) {
            if (!level->LoadScene(scene, 0.0f, mode)) {
                state.SkipWithError("load refused");
                return;
            }
            int frames = 0;
            while (Active() != scene && frames++ < kMaxFrames) engine->Step();
            state.PauseTiming();
            state.counters["frames"] = frames;  // to the new scene: the fixed waits, the same with any "Loading"
            if (Active() != scene) {
                state.SkipWithError("scene did not load");
                return;
            }
            engine->StepFrames(19);  // the busy flag clears
            engine->scenes().LoadScene("Empty");
            engine->StepFrames(20);
            state.ResumeTiming();
        }
    }
};

void BM_FlowLoadDefaultFromResources(benchmark::State& state) {
    FlowBench b;
    b.Run(state, kResourceScene, dm::LoadMode::Default);
}
BENCHMARK(BM_FlowLoadDefaultFromResources)->Unit(benchmark::kMillisecond);

void BM_FlowLoadDefaultFromLoadedBundle(benchmark::State& state) {
    FlowBench b;
    auto bundle = dm::AssetBundle::LoadFromMemory(
        ReadFile(fs::path(DINOMATH_GENERATED_DIR) / "StreamingAssets" / (std::string(kBundleScene) + ".bundle")),
        kBundleScene);
    if (!bundle) {
        state.SkipWithError("no bundle");
        return;
    }
    b.Run(state, kBundleScene, dm::LoadMode::Default);
}
BENCHMARK(BM_FlowLoadDefaultFromLoadedBundle)->Unit(benchmark::kMillisecond);

void BM_FlowLoadStreamedFromBundleFile(benchmark::State& state) {
    FlowBench b;
    if (dm::App* app = dm::App::Instance()) app->SetResourceMode(dm::ResourceMode::Bundle);
    b.Run(state, kBundleScene, dm::LoadMode::StreamAsync);
}
BENCHMARK(BM_FlowLoadStreamedFromBundleFile)->Unit(benchmark::kMillisecond);

void BM_FlowChangeThroughLoadingScreen(benchmark::State& state) {
    FlowBench b(ReadFile(fs::path(DINOMATH_CONTENT_DIR) / "Scenes" / "Loading.scene.json"));
    b.Run(state, kResourceScene, dm::LoadMode::LoadingFadeAsync);
}
BENCHMARK(BM_FlowChangeThroughLoadingScreen)->Unit(benchmark::kMillisecond);

void BM_FlowChangeThroughBareLoadingScene(benchmark::State& state) {
    FlowBench b(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
                  "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5}]}]})");
    b.Run(state, kResourceScene, dm::LoadMode::LoadingFadeAsync);
}
BENCHMARK(BM_FlowChangeThroughBareLoadingScene)->Unit(benchmark::kMillisecond);

// The loading screen's own share: bringing "Loading" in (its file, its
// pictures, its first frame), and one frame of it once it shows.
void BM_FlowLoadingScreenIn(benchmark::State& state) {
    FlowBench b(ReadFile(fs::path(DINOMATH_CONTENT_DIR) / "Scenes" / "Loading.scene.json"));
    for (auto _ : state) {
        b.engine->scenes().LoadScene("Loading");
        b.engine->Step();
        state.PauseTiming();
        b.engine->scenes().LoadScene("Empty");
        b.engine->StepFrames(2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FlowLoadingScreenIn)->Unit(benchmark::kMillisecond);

void BM_FlowLoadingScreenFrame(benchmark::State& state) {
    FlowBench b(ReadFile(fs::path(DINOMATH_CONTENT_DIR) / "Scenes" / "Loading.scene.json"));
    b.engine->scenes().LoadScene("Loading");
    b.engine->StepFrames(30);
    for (auto _ : state) b.engine->Step();
}
BENCHMARK(BM_FlowLoadingScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
