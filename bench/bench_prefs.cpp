#include "engine/platform/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A store in a fresh temporary folder, removed afterwards.
struct TempStore {
    fs::path dir;
    dm::PreferenceStore store;
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "dinomath-bench-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        store.Open((dir / "prefs.sqlite3").string());
    }
    ~TempStore() {
        store.Close();
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
};

// One committed write per call: what a game pays for saving a score.
void BM_PreferenceDurableWrite(benchmark::State& state) {
    TempStore t;
    int value = 0;
    for (auto _ : state) t.store.SetInt("score", ++value);
}
BENCHMARK(BM_PreferenceDurableWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Reads come from memory; the game may read keys every frame.
void BM_PreferenceRead(benchmark::State& state) {
    TempStore t;
    for (int i = 0; i < 100; ++i) t.store.SetInt("key" + std::to_string(i), i);
    const std::string key = "key42";
    for (auto _ : state) benchmark::DoNotOptimize(t.store.GetInt(key));
}
BENCHMARK(BM_PreferenceRead)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
