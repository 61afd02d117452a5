// The scene loader: from MgrLevel::LoadScene to the new scene's first frame
// for a 200-object scene, from the resources (mode Default), from a loaded
// scene bundle (mode Default) and fetched from its bundle file (StreamAsync
// in Bundle mode). The loader's fixed waits (the busy flag's 0.3 s) and the
// way back to an empty scene run outside the timed part; the one frame that
// a delay of 0 waits is a headless frame step and is timed.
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

struct FlowBench {
    fs::path dir;
    std::unique_ptr<dm::Runtime> runtime;
    dm::Engine* engine = nullptr;
    dm::MgrLevel* level = nullptr;

    FlowBench() {
        const fs::path game(DINOMATH_CONTENT_DIR);
        std::string pattern = (fs::temp_directory_path() / "dinomath-bench-flow-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        const fs::path content = dir / "content";
        fs::create_directories(content / "Scenes");
        fs::create_directories(content / "Resources");
        fs::create_directories(content / "StreamingAssets");
        fs::create_directories(dir / "data");
        std::ofstream(content / "scenes.json")
            << R"({"first": "Empty", "scenes": ["Empty", ")" << kResourceScene << R"("]})";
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
            while (Active() != scene && frames++ < 100) engine->Step();
            state.PauseTiming();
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

}  // namespace
