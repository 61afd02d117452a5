// The learning report, the heaviest of the front screens: loading its scene
// (six detail panels of five languages, twenty chart points) and one frame
// of it with a full chart and its values shown, the line following its
// points. And one frame of the hub menu with its car on the road. Headless:
// frames are drawn by the null backend, so the visibility notices run.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "game/Game.h"
#include "game/app/SaveData.h"
#include "game/screens/ReportScreen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

struct Bench {
    fs::path dir;
    std::unique_ptr<dm::Runtime> runtime;

    Bench() {
        std::string pattern = (fs::temp_directory_path() / "dinomath-bench-hub-XXXXXX").string();
        dir = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
        dm::Log::SetConsole(false);
        dm::RegisterGameTypes();
        dm::EngineOptions options;
        options.dataDir = (dir / "data").string();
        options.openPreferences = false;
        runtime = std::make_unique<dm::Runtime>(options);
        dm::RenderSystem::Ensure();
    }
    ~Bench() {
        runtime.reset();
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    dm::Engine& engine() { return runtime->engine(); }
};

void FillStatistics() {
    for (int theme = 1; theme <= 6; ++theme) {
        dm::SaveData::SetBasicRightTopicCount(theme, 3 * theme);
        dm::SaveData::SetBasicAllTopicCount(theme, 20);
    }
    dm::SaveData::FreedomPKNumber(25);
    for (int battle = 1; battle <= 25; ++battle) dm::SaveData::SetFreedomOnceAccuracy(battle, (battle * 37) % 101);
}

void BM_ReportSceneLoad(benchmark::State& state) {
    Bench bench;
    FillStatistics();
    for (auto _ : state) {
        bench.engine().scenes().LoadScene("report");
        bench.engine().Step();  // built, woken and its first frame run
    }
}
BENCHMARK(BM_ReportSceneLoad)->Unit(benchmark::kMillisecond);

void BM_ReportFrameFullChartValuesShown(benchmark::State& state) {
    Bench bench;
    FillStatistics();
    bench.engine().scenes().LoadScene("report");
    bench.engine().Step();
    dm::ReportScreen* screen = dm::FindObjectOfType<dm::ReportScreen>();
    if (!screen || screen->shownPoints_.size() != 20) {
        state.SkipWithError("the report did not fill its chart");
        return;
    }
    screen->OnSwitchPress(nullptr, true);
    bench.engine().StepSeconds(1.0);  // everything has risen
    for (auto _ : state) bench.engine().Step();
}
BENCHMARK(BM_ReportFrameFullChartValuesShown)->Unit(benchmark::kMicrosecond);

void BM_HubMenuFrame(benchmark::State& state) {
    Bench bench;
    bench.engine().scenes().LoadScene("selectgame");
    bench.engine().StepFrames(2);
    for (auto _ : state) bench.engine().Step();
}
BENCHMARK(BM_HubMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
