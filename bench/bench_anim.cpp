// Skeletal animation: one frame's advance of 100 skeletons (two tracks
// with events and a queued clip, a handler listening to every event); 100
// skeletons of 30 bones posed and drawn into the draw list; and a 1280x720
// software frame of 10 of them over a full-screen background.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Leaves the screen size and the frame time at the engine's defaults, which the timings below rely
// on.
dm::EngineOptions Options() {
    dm::EngineOptions o;
    o.openPreferences = false;
    o.dataDir = std::filesystem::temp_directory_path().string();
    return o;
}

// The clips hold no bone timelines, only durations and events, so the benchmark that uses them
// times the tracks and the notices and no posing.
constexpr const char* kSkeleton = R"({
  "name": "bench",
  "defaultMix": 0.2,
  "clips": [
    {"name": "idle", "duration": 1.0, "events": [{"name": "blink", "time": 0.25}, {"name": "blink", "time": 0.75}]},
    {"name": "attack", "duration": 0.5, "events": [{"name": "attack_1", "time": 0.2}, {"name": "attack_2", "time": 0.4}]},
    {"name": "drive", "duration": 0.3}
  ]
})";

// The timed loop calls the animation system alone and never steps the engine, so the cost of the
// other systems stays out of the figure.
void BM_AnimAdvance100Skeletons(benchmark::State& state) {
    dm::Runtime runtime(Options());
    dm::Engine& engine = runtime.engine();
    auto data = dm::SkeletonData::FromJson(nlohmann::json::parse(kSkeleton), "bench");
    long heard = 0;
    for (int i = 0; i < 100; ++i) {
        auto* s = dm::GameObject::Create("Skeleton" + std::to_string(i))->AddComponent<dm::SkeletonAnimation>();
        s->SetSkeletonData(data);
        s->onEvent.Add([&heard](dm::TrackEntry*, const dm::AnimationEvent&) { ++heard; });
        s->SetAnimation(0, "attack", false);
        // The attack plays once and this clip then loops behind it, so a long run settles into two
        // blinks per second of clip time for each skeleton.
        s->AddAnimation(0, "idle", true, 0.0f);
        s->SetAnimation(1, "drive", true);
        s->SetTimeScale(1.0f + 0.01f * static_cast<float>(i));  // spread the notices over frames
    }
    // It has to come before the timed loop, or the first iteration would also pay for starting 100
    // components.
    engine.Step();  // the skeletons start
    auto& system = dm::AnimationSystem::Ensure();
    for (auto _ : state) system.OnAdvance();  // advances by the frame time, 1/60 s
    benchmark::DoNotOptimize(heard);
    // Read after the loop, when the iteration count is final. The time scales run from 1.00 to
    // 1.99 and add up to 149.5, so with two blinks per second of idle at 1/60 s a frame, a long
    // run comes to about 149.5 * 2 / 60, or 5 notices a frame.
    state.counters["notices/frame"] = benchmark::Counter(static_cast<double>(heard) / static_cast<double>(state.iterations()));
}
// Each of the five repetitions calls the function anew and builds its own runtime and skeletons;
// only the statistics over them are printed.
BENCHMARK(BM_AnimAdvance100Skeletons)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// Posing and drawing: skeletons of 30 bones (a spine of 10 with two arms of
// 10 bones each) and 30 slots, every bone turning, a third of them moving
// and scaling, a blinking slot and a colour pulse, each skeleton a little
// further into its loop.
namespace {

nlohmann::json Rig30() {
    using nlohmann::json;
    // The brace levels matter: nlohmann turns a list of string-keyed pairs into an object, so the
    // inner two levels make {"name": "b0"} and the outer one is the argument list. With one level
    // fewer the element would be the array ["name", "b0"].
    json bones = json::array({{{"name", "b0"}}});
    for (int i = 1; i < 30; ++i) {
        // A parent always has a lower index than its child, so it is already in the list. Bone 7
        // hangs from 6 and 21 from 20, while 10 and 20 both branch off 5, halfway up the spine.
        const int parent = i < 10 ? i - 1 : (i == 10 || i == 20) ? 5 : i - 1;
        bones.push_back({{"name", "b" + std::to_string(i)}, {"parent", "b" + std::to_string(parent)},
                         {"x", 0.3}, {"rotation", i % 7 * 10}});
    }
    json slots = json::array(), attachments = json::object();
    for (int i = 0; i < 30; ++i) {
        const std::string n = "s" + std::to_string(i);
        slots.push_back({{"name", n}, {"bone", "b" + std::to_string(i)}, {"attachment", "part"}});
        // Keyed by slot name, as the skin expects. Neighbouring slots alternate between the two
        // sprites, and "shut" is the same width but a quarter of the height, for the blink.
        attachments[n] = {{"part", {{"sprite", i % 2 ? "a" : "b"}, {"width", 0.5}, {"height", 0.4}, {"x", 0.15}}},
                          {"shut", {{"sprite", "b"}, {"width", 0.5}, {"height", 0.1}}}};
    }
    json timelines = json::object();
    for (int i = 0; i < 30; ++i) {
        // The key at 1.5 s, the clip's duration, repeats the value at 0, so the loop closes
        // without a jump; the other looping timelines here do the same.
        json t = {{"rotate", json::array({{{"time", 0}, {"angle", 0}}, {{"time", 0.5}, {"angle", 12}, {"curve", "eased"}},
                                          {{"time", 1.0}, {"angle", -8}}, {{"time", 1.5}, {"angle", 0}}})}};
        if (i % 3 == 0) {
            t["translate"] = json::array({{{"time", 0}, {"x", 0}, {"y", 0}}, {{"time", 0.75}, {"x", 0.05}, {"y", 0.1}},
                                          {{"time", 1.5}, {"x", 0}, {"y", 0}}});
            t["scale"] = json::array({{{"time", 0}, {"x", 1}, {"y", 1}}, {{"time", 0.75}, {"x", 1.1}, {"y", 0.9}},
                                      {{"time", 1.5}, {"x", 1}, {"y", 1}}});
        }
        timelines["b" + std::to_string(i)] = t;
    }
    // The slot s3 is shut from 1.1 to 1.2 s, about six frames at normal speed, and is back on
    // "part" before the loop restarts.
    json slotLines = {{"s3", {{"attachment", json::array({{{"time", 1.1}, {"name", "shut"}}, {{"time", 1.2}, {"name", "part"}}})}}},
                      {"s4", {{"color", json::array({{{"time", 0}, {"color", {1, 1, 1, 1}}},
                                                     {{"time", 0.75}, {"color", {1, 0.6, 0.6, 1}}},
                                                     {{"time", 1.5}, {"color", {1, 1, 1, 1}}}})}}}};
    return {{"name", "rig30"}, {"defaultMix", 0.2}, {"bones", bones}, {"slots", slots},
            {"skins", json::array({{{"name", "default"}, {"attachments", attachments}}})},
            {"clips", json::array({{{"name", "idle"}, {"duration", 1.5}, {"bones", timelines}, {"slots", slotLines}}})}};
}

// Two 32 px sprites on one 64 x 32 texture: soft-edged round parts.
std::shared_ptr<dm::Atlas> Parts() {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // The centre lies at 15.5, between the two middle pixels, which keeps the disc
            // symmetric; x % 32 draws it once in each half of the texture.
            const float dx = static_cast<float>(x % 32) - 15.5f, dy = static_cast<float>(y) - 15.5f;
            const float d = dx * dx + dy * dy;
            // Compares squared distances, so no root is needed. Pixel (15, 0) has 0.25 + 240.25 =
            // 240.5, between 196 and 256, and gets the half-transparent rim; the corner (0, 0) has
            // 480.5 and stays clear.
            const std::uint8_t a = d < 14.0f * 14.0f ? 255 : d < 16.0f * 16.0f ? 128 : 0;
            // Blue peaks at 31 * 8 = 248, so it still fits a byte.
            px.insert(px.end(), {static_cast<std::uint8_t>(x < 32 ? 90 : 240), 200, static_cast<std::uint8_t>(y * 8), a});
        }
    auto atlas = dm::Atlas::Create(std::make_shared<dm::Texture>(64, 32, std::move(px)), 32.0f);
    atlas->Add("a", {0, 0, 32, 32});
    atlas->Add("b", {32, 0, 32, 32});
    return atlas;
}

// The engine owns the render system, so the returned pointer must not outlive it. The system is
// made without a backend: callers submit its draw list to one of their own.
dm::RenderSystem* SkeletonScene(dm::Engine& engine, int count, bool background) {
    auto* rs = static_cast<dm::RenderSystem*>(engine.AddSystem(std::make_unique<dm::RenderSystem>()));
    dm::GameObject* cam = dm::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<dm::Camera>();
    auto atlas = Parts();
    if (background) {
        std::vector<std::uint8_t> sky;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) sky.insert(sky.end(), {120, static_cast<std::uint8_t>(160 + y), 240, 255});
        auto* bg = dm::GameObject::Create("Background")->AddComponent<dm::SpriteRenderer>();
        bg->SetSprite(dm::Sprite::FromTexture(std::make_shared<dm::Texture>(64, 64, std::move(sky))));
        bg->SetSize({18.0f, 10.0f});  // the whole 16 x 10 view
        bg->SetSortingOrder(-1);
    }
    auto data = dm::SkeletonData::FromJson(Rig30(), "rig30");
    data->SetAtlas(atlas);
    for (int i = 0; i < count; ++i) {
        dm::GameObject* go = dm::GameObject::Create("Skeleton" + std::to_string(i));
        // Rows of ten: skeleton 0 stands at (-6, -3.5) and skeleton 99 at column 9, row 9, which
        // is (5.7, 2.8). The row relies on i / 10 being an integer division.
        go->transform()->SetPosition({-6.0f + static_cast<float>(i % 10) * 1.3f, -3.5f + static_cast<float>(i / 10) * 0.7f, 0});
        auto* s = go->AddComponent<dm::SkeletonAnimation>();
        s->SetSkeletonData(data);
        s->SetAnimation(0, "idle", true);
        s->SetTimeScale(1.0f + 0.01f * static_cast<float>(i));
    }
    engine.Step();  // the skeletons start
    return rs;
}

void BM_AnimPoseAndDraw100Skeletons30Bones(benchmark::State& state) {
    dm::Runtime runtime(Options());
    dm::Engine& engine = runtime.engine();
    dm::RenderSystem* rs = SkeletonScene(engine, 100, false);
    auto& system = dm::AnimationSystem::Ensure();
    dm::NullBackend backend;
    for (auto _ : state) {
        system.OnAdvance();  // 1/60 s: every skeleton moves, so each is posed again
        // Fills the draw list from the poses just advanced, so it must run between the advance and
        // the submit.
        rs->DrawWorld();
        backend.Submit(rs->drawList());
    }
    state.counters["calls"] = static_cast<double>(backend.calls().size());
    state.counters["batches"] = backend.batchCount();
}
BENCHMARK(BM_AnimPoseAndDraw100Skeletons30Bones)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_AnimSoftware10Skeletons1280x720(benchmark::State& state) {
    dm::Runtime runtime(Options());  // 1280 x 720
    dm::Engine& engine = runtime.engine();
    dm::RenderSystem* rs = SkeletonScene(engine, 10, true);
    auto& system = dm::AnimationSystem::Ensure();
    std::string error;
    // The size matches the runtime's screen, for which the draw list is built.
    auto backend = dm::SoftwareBackend::Create(1280, 720, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        // SkipWithError does not leave the function; without the return, the pixel read at the end
        // would go through a null backend.
        return;
    }
    for (auto _ : state) {
        system.OnAdvance();
        rs->DrawWorld();
        backend->Submit(rs->drawList());
    }
    // Reading the centre pixel makes the rendered image an observed result.
    benchmark::DoNotOptimize(backend->PixelAt(640, 360));
}
BENCHMARK(BM_AnimSoftware10Skeletons1280x720)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
