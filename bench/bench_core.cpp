// The engine's core costs a game pays every frame or every load: a frame of
// many behaviours, instantiating a template, loading a scene file.
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/assets/SceneManager.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Its counter lets the frame benchmark check that Update ran once for each timed step.
class BenchSpinner : public dm::Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
    static void Describe(dm::Reflect<BenchSpinner>&) {}
};

// Fields of several kinds, so that building a part converts numbers, text and a vector and looks
// up an object. The names given in Describe must match the keys that Part writes.
class BenchPart : public dm::Behaviour {
public:
    int count = 0;
    float speed = 1.0f;
    std::string label;
    glm::vec3 offset{0.0f};
    dm::Ref<dm::GameObject> target;
    static void Describe(dm::Reflect<BenchPart>& r) {
        r.Field("count", &BenchPart::count)
            .Field("speed", &BenchPart::speed)
            .Field("label", &BenchPart::label)
            .Field("offset", &BenchPart::offset)
            .Field("target", &BenchPart::target);
    }
};

// Never finishes: when an hour's wait ends the loop starts another, so the routine stays with the
// engine and the count of 1000 checked by the frame benchmark holds.
dm::Routine WaitLong() {
    for (;;) co_await dm::WaitForSeconds(3600.0f);
}

// The values follow from i: Part(3, "Rig") gives count 3, speed 1.5, label "part 3" and offset 3,
// 1, 0.
json Part(int i, const std::string& target) {
    return {{"type", "BenchPart"}, {"count", i}, {"speed", 0.5 * i}, {"label", "part " + std::to_string(i)},
            {"offset", {i, 1, 0}}, {"target", target}};
}

// 50 objects (a root, 7 branches of 7 leaves) with two components each.
json FiftyObjectTemplate() {
    // Targets are written as a name ("Rig"), as "#" with an id ("#b0" is the first branch, which
    // gets the id "b0" below) or as a path ("Rig/Branch2"), so several ways of finding an object
    // are used.
    json root = {{"name", "Rig"}, {"components", json::array({Part(0, "Rig"), Part(1, "#b0")})}, {"children", json::array()}};
    // b and l both run from 0 to 6, which puts 7 branches and 49 leaves under the root, 57 objects
    // with it.
    for (int b = 0; b < 7; ++b) {
        json branch = {{"name", "Branch" + std::to_string(b)},
                       {"id", "b" + std::to_string(b)},
                       {"transform", {{"position", {b, 0, 0}}}},
                       {"components", json::array({Part(b, "Rig"), Part(b, "#b" + std::to_string(b))})},
                       {"children", json::array()}};
        for (int l = 0; l < 7; ++l)
            branch["children"].push_back({{"name", "Leaf" + std::to_string(l)},
                                          {"transform", {{"position", {0, l, 0}}}},
                                          {"components", json::array({Part(l, "Rig/Branch" + std::to_string(b)), Part(l, "")})}});
        root["children"].push_back(std::move(branch));
    }
    // json::array is spelled out because braces round a single json value can be taken as a copy
    // of it, which would lose the list.
    return {{"objects", json::array({root})}};
}

// 500 objects: 50 roots of 9 children each, one component an object.
json FiveHundredObjectScene() {
    json objects = json::array();
    for (int r = 0; r < 50; ++r) {
        const std::string name = "Root" + std::to_string(r);
        json root = {{"name", name}, {"transform", {{"position", {r, 0, 0}}}}, {"components", json::array({Part(r, "")})},
                     {"children", json::array()}};
        // Each child targets its own root by name, so a child of Root3 looks up "Root3" among the
        // 50 roots.
        for (int c = 0; c < 9; ++c)
            root["children"].push_back({{"name", "Child" + std::to_string(c)},
                                        {"transform", {{"position", {0, c, 0}}, {"rotation", {0, 0, 10 * c}}}},
                                        {"components", json::array({Part(c, name)})}});
        objects.push_back(std::move(root));
    }
    return {{"objects", objects}};
}

// A headless engine on a content folder written to a temporary folder.
struct BenchEngine {
    fs::path dir;
    std::unique_ptr<dm::Runtime> runtime;
    dm::Engine* engine = nullptr;

    // Files and component types come before the runtime, so that it starts on a complete content
    // folder and "BenchPart" is known by name when the files are built into objects.
    BenchEngine() {
        std::string pattern = (fs::temp_directory_path() / "dinomath-bench-core-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        fs::create_directories(dir / "content" / "Scenes");
        fs::create_directories(dir / "content" / "Resources" / "Prefabs");
        fs::create_directories(dir / "data");
        // Each stream is a temporary that closes at the end of its statement, so the text is
        // written out before the runtime can read it.
        std::ofstream(dir / "content" / "scenes.json") << R"({"first": "Empty", "scenes": ["Empty", "Big"]})";
        std::ofstream(dir / "content" / "Scenes" / "Empty.scene.json") << R"({"objects": []})";
        std::ofstream(dir / "content" / "Scenes" / "Big.scene.json") << FiveHundredObjectScene().dump(1);
        std::ofstream(dir / "content" / "Resources" / "Prefabs" / "Rig.template.json") << FiftyObjectTemplate().dump(1);
        dm::Log::SetConsole(false);
        dm::TypeRegistry::RegisterComponent<BenchSpinner>("BenchSpinner");
        dm::TypeRegistry::RegisterComponent<BenchPart>("BenchPart");
        runtime = std::make_unique<dm::Runtime>(dm::EngineOptions{
            .headless = true, .contentDir = (dir / "content").string(), .dataDir = (dir / "data").string(), .openPreferences = false});
        engine = &runtime->engine();
    }
    ~BenchEngine() {
        engine = nullptr;
        // The runtime goes before the folder, since its content and data paths lie inside it.
        runtime.reset();
        // With ec a failed removal is reported there; the overload without it could throw out of
        // the destructor and end the program.
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
};

// One frame with 1,000 active behaviours, each updated and each hosting a
// routine that waits.
void BM_FrameThousandBehaviours(benchmark::State& state) {
    BenchEngine b;
    BenchSpinner* first = nullptr;
    for (int i = 0; i < 1000; ++i) {
        auto* s = dm::GameObject::Create("Spinner")->AddComponent<BenchSpinner>();
        s->StartRoutine(WaitLong());
        if (!first) first = s;
    }
    b.engine->StepFrames(2);  // every Start has run
    // Updates from the setup frames are subtracted below: with 2 before the loop and 500
    // iterations, the counter must read 502.
    const int before = first->updates;
    for (auto _ : state) b.engine->Step();
    if (b.engine->routines().Count() != 1000 || first->updates - before != static_cast<int>(state.iterations()))
        state.SkipWithError("the behaviours did not all run");
}
BENCHMARK(BM_FrameThousandBehaviours)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Instantiating a template of 50 objects and 100 components; the copies are
// destroyed outside the timed part.
void BM_InstantiateFiftyObjectTemplate(benchmark::State& state) {
    BenchEngine b;
    auto rig = dm::Resources::Load<dm::Template>("Prefabs/Rig");
    if (!rig) {
        state.SkipWithError("the template did not load");
        return;
    }
    for (auto _ : state) {
        dm::GameObject* go = dm::Instantiate(rig);
        benchmark::DoNotOptimize(go);
        // Destroying the copy and the frame after it stay out of the time, and copies do not pile
        // up over the iterations.
        state.PauseTiming();
        dm::Destroy(go);
        b.engine->Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateFiftyObjectTemplate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Loading a scene file of 500 objects: reading, parsing, building, waking,
// and tearing down the copy loaded before it.
void BM_LoadFiveHundredObjectScene(benchmark::State& state) {
    BenchEngine b;
    for (auto _ : state) {
        b.engine->scenes().LoadScene("Big");
        b.engine->Step();
    }
    // 50 roots and 450 children make 500; a copy left from an earlier iteration would raise the
    // count, so this checks the teardown too.
    if (b.engine->ObjectCount() != 500) state.SkipWithError("the scene did not load");
}
BENCHMARK(BM_LoadFiveHundredObjectScene)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
