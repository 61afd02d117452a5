// Drawing: a frame of 2,000 sprites collected, sorted and handed to the
// recording backend, a frame of every kind of renderer counted for the
// memory it asks for, and a 1280x720 frame of 300 sprites drawn in software
// on one thread and on one a core.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

namespace {
// Heap allocations made while `g_counting` is set (by any thread).
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// The program's allocation functions count, so that a benchmark can tell how
// many allocations a frame makes; they allocate as the default ones do.
void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// GCC sees the replaced new inlined as malloc and the replaced delete as
// free, and takes the matched pair for a mismatch; they are one pair here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

dm::EngineOptions Options() {
    dm::EngineOptions o;
    o.openPreferences = false;
    o.dataDir = std::filesystem::temp_directory_path().string();
    return o;
}

const char* const kNames[4] = {"s0", "s1", "s2", "s3"};

// A 128 x 32 atlas of four 32 px sprites, 32 px a unit: round shapes with
// clear corners and a soft edge, as sprite art has.
std::shared_ptr<dm::Atlas> FourSprites() {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 128; ++x) {
            const auto k = static_cast<std::uint8_t>(x / 32 * 60);
            const float dx = static_cast<float>(x % 32) - 15.5f, dy = static_cast<float>(y) - 15.5f;
            const float d = dx * dx + dy * dy;
            const std::uint8_t a = d < 14.0f * 14.0f ? 255 : d < 16.0f * 16.0f ? 128 : 0;
            px.insert(px.end(), {static_cast<std::uint8_t>(255 - k), k, static_cast<std::uint8_t>(x ^ y), a});
        }
    auto atlas = dm::Atlas::Create(std::make_shared<dm::Texture>(128, 32, std::move(px)), 32.0f);
    for (int i = 0; i < 4; ++i) atlas->Add(kNames[i], {i * 32.0f, 0, 32, 32});
    return atlas;
}

// Sprites scattered over the screen at sorting orders 0 to 9, turned when asked.
void MakeScene(int sprites, bool rotate) {
    dm::GameObject* cam = dm::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<dm::Camera>();
    auto atlas = FourSprites();
    dm::Random::InitState(3);
    for (int i = 0; i < sprites; ++i) {
        dm::GameObject* go = dm::GameObject::Create("Sprite");
        go->transform()->SetPosition({dm::Random::Range(-8.0f, 8.0f), dm::Random::Range(-4.5f, 4.5f), 0});
        if (rotate) go->transform()->SetLocalEulerAngles({0, 0, dm::Random::Range(0.0f, 30.0f)});
        auto* r = go->AddComponent<dm::SpriteRenderer>();
        r->SetSprite(atlas, kNames[i % 4]);
        r->SetSortingOrder(dm::Random::Range(0, 10));
    }
}

void BM_Render2000SpritesNullBackend(benchmark::State& state) {
    dm::Runtime runtime(Options());
    dm::Engine& engine = runtime.engine();
    auto* rs = static_cast<dm::RenderSystem*>(engine.AddSystem(std::make_unique<dm::RenderSystem>()));
    MakeScene(2000, true);
    engine.Step();
    dm::NullBackend backend;
    for (auto _ : state) {
        rs->DrawWorld();
        backend.Submit(rs->drawList());
    }
    state.counters["calls"] = static_cast<double>(backend.calls().size());
    state.counters["batches"] = backend.batchCount();
}
BENCHMARK(BM_Render2000SpritesNullBackend)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Sprites, texts, lines and particles, drawn through the null backend frame
// after frame as the game runs: once running, a frame allocates nothing.
void BM_RenderEveryRendererAllocations(benchmark::State& state) {
    dm::Runtime runtime(Options());
    dm::Engine& engine = runtime.engine();
    auto* rs = static_cast<dm::RenderSystem*>(engine.AddSystem(std::make_unique<dm::RenderSystem>()));
    MakeScene(200, true);
    for (int i = 0; i < 10; ++i) {
        dm::GameObject* go = dm::GameObject::Create("Text");
        go->transform()->SetPosition({-6.0f + 1.3f * static_cast<float>(i), 3.0f, 0.0f});
        go->AddComponent<dm::TextMesh>()->SetText("A longer line of text, number " + std::to_string(i));
        dm::GameObject* line = dm::GameObject::Create("Line");
        auto* l = line->AddComponent<dm::LineRenderer>();
        l->SetPositions({{-8, -4 + 0.5f * static_cast<float>(i), 0}, {0, -3, 0}, {8, -4, 0}});
        l->SetWidth(0.1f, 0.2f);
        dm::GameObject* sparks = dm::GameObject::Create("Sparks");
        auto* p = sparks->AddComponent<dm::ParticleSystem>();
        p->SetLoop(true);
        p->SetEmissionRate(30.0f);
        p->Play();
    }
    engine.StepFrames(60);  // particles running, texts rasterised
    dm::NullBackend backend;
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.Step();  // particles move and come and go
        state.ResumeTiming();
        const long before = g_allocations.load();
        g_counting = true;
        rs->DrawWorld();
        backend.Submit(rs->drawList());
        g_counting = false;
        allocations += g_allocations.load() - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["calls"] = static_cast<double>(backend.calls().size());
}
BENCHMARK(BM_RenderEveryRendererAllocations)->Unit(benchmark::kMicrosecond);

void BM_RenderSoftware300Sprites1280x720(benchmark::State& state) {
    dm::Runtime runtime(Options());  // 1280 x 720
    dm::Engine& engine = runtime.engine();
    auto* rs = static_cast<dm::RenderSystem*>(engine.AddSystem(std::make_unique<dm::RenderSystem>()));
    MakeScene(300, true);
    engine.Step();
    std::string error;
    auto backend = dm::SoftwareBackend::Create(1280, 720, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    backend->SetThreads(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rs->DrawWorld();
        backend->Submit(rs->drawList());
    }
    benchmark::DoNotOptimize(backend->PixelAt(640, 360));
}
// threads:0 is one a core (up to 8); run under `taskset -c 0` for one CPU.
// The CPU column counts the work of every thread of the process.
BENCHMARK(BM_RenderSoftware300Sprites1280x720)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(0)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
