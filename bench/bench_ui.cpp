// One frame's advance of the widget toolkit's tweeners: 500 running tweeners
// on 500 objects (positions, scales, rotations, alphas and colours of
// sprite widgets, each method, ping-ponging without end).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

void BM_UITweeners500(benchmark::State& state) {
    dm::EngineOptions options;
    options.openPreferences = false;
    options.dataDir = std::filesystem::temp_directory_path().string();
    dm::Runtime runtime(options);
    dm::Engine& engine = runtime.engine();
    for (int i = 0; i < 500; ++i) {
        dm::GameObject* go = dm::GameObject::Create("Tweened" + std::to_string(i));
        // Added before the tweener, so that the alpha and colour kinds find a widget on the
        // object.
        go->AddComponent<dm::UISprite>();
        const float f = static_cast<float>(i);
        dm::UITweener* tw = nullptr;
        // Each kind gets 100 objects. The default branch takes remainder 4, so tw is assigned on
        // every path before it is used below.
        switch (i % 5) {
            case 0: tw = dm::TweenPosition::Begin(go, 2.0f, {f, 1.0f, 0.0f}); break;
            case 1: tw = dm::TweenScale::Begin(go, 0.5f, {1.2f, 1.2f, 1.0f}); break;
            case 2: tw = dm::TweenRotation::Begin(go, 1.5f, dm::Transform::EulerToQuat({0, 0, 90})); break;
            case 3: tw = dm::TweenAlpha::Begin(go, 1.0f, 0.0f); break;
            default: tw = dm::TweenColor::Begin(go, 1.0f, dm::Color{1, 0, 0, 1}); break;
        }
        // Kinds repeat every 5 objects and methods every 6, so any 30 objects in a row cover all
        // 30 pairings; object 7 is a scale (7 % 5 = 2 is a rotation, so object 6 is the scale)
        // with method 7 % 6 = 1.
        tw->method = static_cast<dm::UITweener::Method>(i % 6);
        // Set before the first step. Without a repeating style the 0.5 s scales would end after 30
        // iterations and the load would shrink.
        tw->style = dm::UITweener::Style::PingPong;
    }
    engine.Step();  // the tweeners start
    auto& system = dm::UISystem::Ensure();
    // A fixed step, not the measured time, makes the advance the same in each iteration.
    for (auto _ : state) system.AdvanceTweeners(1.0f / 60.0f, 1.0f / 60.0f);
    state.counters["tweeners"] = static_cast<double>(system.tweenerCount());
}
BENCHMARK(BM_UITweeners500)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
