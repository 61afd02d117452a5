// One frame's advance of the tweening library: 500 running tweens on 500
// objects (moves, axis moves, scales and curved paths, looping without end).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// The engine is started and filled once, outside the timed loop, so an iteration pays only for
// moving the tweens on.
void BM_TweenLibrary500(benchmark::State& state) {
    dm::EngineOptions options;
    options.openPreferences = false;
    options.dataDir = std::filesystem::temp_directory_path().string();
    dm::Runtime runtime(options);
    dm::Engine& engine = runtime.engine();
    for (int i = 0; i < 500; ++i) {
        dm::Transform* t = dm::GameObject::Create("Tweened" + std::to_string(i))->transform();
        const float f = static_cast<float>(i);
        dm::TweenHandle h;
        // The remainder shares the objects out evenly, 125 to each kind; object 6, for one, gets a
        // scale, as 6 % 4 is 2.
        switch (i % 4) {
            case 0: h = dm::Tweens::Move(t, {f, 1.0f, 0.0f}, 2.0f).SetEase(dm::Ease::InOutQuad); break;
            case 1: h = dm::Tweens::LocalMoveY(t, 3.0f, 1.5f).SetEase(dm::Ease::OutBack); break;
            case 2: h = dm::Tweens::Scale(t, {1.2f, 1.2f, 1.0f}, 0.5f).SetEase(dm::Ease::OutElastic); break;
            default:
                h = dm::Tweens::Path(t, {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, 1.5f, dm::PathType::CatmullRom,
                                     dm::PathMode::SideScroller2D, 10, 0.05f);
                break;
        }
        // Endless loops keep the load constant however many iterations are run. A single pass of
        // the 0.5 s scale would be over after 30 advances of 1/60 s, leaving later iterations less
        // to do.
        h.SetLoops(-1, dm::LoopType::Yoyo);
    }
    engine.Step();  // the tweens begin
    auto& system = dm::TweenSystem::Ensure();
    // Calling the system directly leaves the rest of an engine frame out of the figure.
    for (auto _ : state) system.OnAdvance();  // advances by the frame time, 1/60 s
    // Read after the loop: a value below 500 would show that tweens had dropped out during the
    // timing.
    state.counters["playing"] = system.PlayingCount();
}
BENCHMARK(BM_TweenLibrary500)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
