// Scripted input (--input FILE) as the script grows: reading it, and playing
// three seconds of it, with every event due within those three seconds. Both
// should grow in step with the number of events.
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

namespace {

// `count` taps spread evenly over the first three seconds, on finger 0.
std::string Taps(int count) {
    std::string text;
    text.reserve(static_cast<std::size_t>(count) * 40);
    for (int i = 0; i < count; ++i)
        text += fmt::format("{{\"t\": {:.6f}, \"tap\": [{}, {}]}}\n", 3.0 * i / count, 100 + i % 1000, 100 + i % 500);
    return text;
}

void BM_ScriptedInputLoad(benchmark::State& state) {
    const std::string text = Taps(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        dm::ScriptedInput script;
        benchmark::DoNotOptimize(script.LoadText(text, "bench.jsonl"));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ScriptedInputLoad)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

// 180 frames at 60 Hz, each pumping the script into Input and beginning the
// frame, as the game's frame loop does. Most taps are still waiting for
// their finger when the three seconds are up.
void BM_ScriptedInputPlayThreeSeconds(benchmark::State& state) {
    const std::string text = Taps(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        dm::Input::Reset();
        dm::ScriptedInput script;
        script.LoadText(text, "bench.jsonl");
        state.ResumeTiming();
        for (int frame = 1; frame <= 180; ++frame) {
            const double t = frame / 60.0;
            script.Pump(t, frame);
            dm::Input::BeginFrame(t, frame);
        }
        benchmark::DoNotOptimize(dm::Input::touchCount());
    }
    dm::Input::Reset();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ScriptedInputPlayThreeSeconds)
    ->RangeMultiplier(10)
    ->Range(1000, 300000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
