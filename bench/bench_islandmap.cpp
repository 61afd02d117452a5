// A frame of the island map while the player drags the strip and the
// dinosaur walks: the scene "selectlevel" from the game's content, back from
// level 3 of the first island (its highest), so the dinosaur walks to level
// 4, with the mouse held on the island and moved a little every frame, so
// that the strip follows it at each physics step. Every run of the loop is
// one frame; a walk that ends is started again on the next path. Headless:
// the frame is drawn by the null backend.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "game/Game.h"
#include "game/app/SaveData.h"
#include "game/display/PathAnimation.h"
#include "game/islandmap/IslandCarousel.h"
#include "game/islandmap/MapDinosaur.h"
#include "game/islandmap/ThemeIsland.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

glm::vec2 Screen(glm::vec2 world) {
    const glm::vec3 s = dm::Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f});
    return {s.x, s.y};
}

void BM_IslandMapFrameDraggingWhileTheDinosaurWalks(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "dinomath-bench-map-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    dm::Log::SetConsole(false);
    dm::RegisterGameTypes();
    dm::EngineOptions options;
    options.dataDir = (dir / "data").string();
    options.openPreferences = false;
    auto runtime = std::make_unique<dm::Runtime>(options);
    dm::Engine& engine = runtime->engine();
    dm::RenderSystem::Ensure();
    dm::SaveData::EnterGameNum(2);
    dm::SaveData::BoxSceneTheme(1);
    dm::SaveData::BoxThemeLevel(3);
    dm::SaveData::SetMaxBoxThemeLevel(1, 3);
    dm::SaveData::SetAddMaxThemeLevel(1, true);
    engine.scenes().LoadScene("selectlevel");
    engine.StepFrames(2);
    dm::IslandCarousel* carousel = dm::FindObjectOfType<dm::IslandCarousel>();
    dm::MapDinosaur* dinosaur = dm::MapDinosaur::current.Get();
    if (!carousel || !carousel->inputReady || !dinosaur) {
        state.SkipWithError("the map did not open");
        return;
    }
    dm::ThemeIsland* island = carousel->islands[0]->GetComponent<dm::ThemeIsland>();
    engine.StepFrames(30);  // the walk is under way

    glm::vec2 finger{0.0f, -1.4f};
    dm::Input::QueueMouseMove(Screen(finger));
    engine.Step();
    dm::Input::QueueMouseButton(0, true, Screen(finger));
    engine.Step();
    if (!carousel->dragging()) {
        state.SkipWithError("the strip was not taken");
        return;
    }
    float step = 0.03f;
    int frames = 0, walks = 0;
    for (auto _ : state) {
        // Back and forth across the island, and the dinosaur on along the road.
        if (++frames % 60 == 0) step = -step;
        if (frames % 90 == 0) {
            const int path = 3 + (walks++ % 10);
            island->levelPaths[static_cast<std::size_t>(path)]->PlayPath(dinosaur->walker.Get());
        }
        finger.x += step;
        dm::Input::QueueMouseMove(Screen(finger));
        engine.Step();
    }
    runtime.reset();
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
}
BENCHMARK(BM_IslandMapFrameDraggingWhileTheDinosaurWalks)->Unit(benchmark::kMicrosecond);

}  // namespace
