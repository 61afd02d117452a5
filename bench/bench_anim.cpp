// One frame's advance of the animation system: 100 skeletons, each on two
// tracks with events and a queued clip, a handler listening to every event.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

constexpr const char* kSkeleton = R"({
  "name": "bench",
  "defaultMix": 0.2,
  "clips": [
    {"name": "idle", "duration": 1.0, "events": [{"name": "blink", "time": 0.25}, {"name": "blink", "time": 0.75}]},
    {"name": "attack", "duration": 0.5, "events": [{"name": "attack_1", "time": 0.2}, {"name": "attack_2", "time": 0.4}]},
    {"name": "drive", "duration": 0.3}
  ]
})";

void BM_AnimAdvance100Skeletons(benchmark::State& state) {
    dm::EngineOptions options;
    options.openPreferences = false;
    options.dataDir = std::filesystem::temp_directory_path().string();
    dm::Engine engine(options);
    auto data = dm::SkeletonData::FromJson(nlohmann::json::parse(kSkeleton), "bench");
    long heard = 0;
    for (int i = 0; i < 100; ++i) {
        auto* s = dm::GameObject::Create("Skeleton" + std::to_string(i))->AddComponent<dm::SkeletonAnimation>();
        s->SetSkeletonData(data);
        s->onEvent.Add([&heard](dm::TrackEntry*, const dm::AnimationEvent&) { ++heard; });
        s->SetAnimation(0, "attack", false);
        s->AddAnimation(0, "idle", true, 0.0f);
        s->SetAnimation(1, "drive", true);
        s->SetTimeScale(1.0f + 0.01f * static_cast<float>(i));  // spread the notices over frames
    }
    engine.Step();  // the skeletons start
    auto& system = dm::AnimationSystem::Ensure();
    for (auto _ : state) system.OnAdvance();  // advances by the frame time, 1/60 s
    benchmark::DoNotOptimize(heard);
    state.counters["notices/frame"] = benchmark::Counter(static_cast<double>(heard) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_AnimAdvance100Skeletons)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
