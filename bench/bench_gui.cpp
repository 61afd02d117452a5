// One frame of an overlay log window: a scroll view of 20 wrapped rich-text
// entries, each measured and then drawn, through both overlay passes.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Gui.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Keeps its scroll position between calls: OnGUI hands scroll_ to BeginScrollView and stores what
// comes back. Entries are stacked by their measured heights, with y moving down by h after each.
class LogWindow : public dm::Behaviour {
public:
    void OnGUI() override {
        // The content is 5300 high, 250 for each of 20 entries plus 300. This is fixed, so it has
        // to change along with the number of entries.
        scroll_ = dm::Gui::BeginScrollView({0, 0, 1024, 360}, scroll_, {0, 0, 1024, 20 * 250 + 300});
        dm::GuiStyle style;
        style.wordWrap = true;
        style.fontSize = 10;
        float y = 50;
        for (const std::string& e : entries) {
            // Measured at the same width of 600 that the label is drawn with; otherwise the
            // wrapped lines would not match the height.
            const float h = style.CalcHeight(e, 600);
            dm::Gui::Label({0, y, 600, h}, e, style);
            y += h;
        }
        dm::Gui::EndScrollView();
    }
    std::vector<std::string> entries;

private:
    glm::vec2 scroll_{0.0f};
};

void BM_GuiLogWindow20(benchmark::State& state) {
    dm::EngineOptions options;
    options.openPreferences = false;
    options.dataDir = std::filesystem::temp_directory_path().string();
    dm::Runtime runtime(options);
    dm::Engine& engine = runtime.engine();
    auto* window = dm::GameObject::Create("Console")->AddComponent<LogWindow>();
    for (int i = 0; i < 20; ++i)
        window->entries.push_back(" <" + std::to_string(i + 1) + "> <color=#A90404FF>Resources: cannot load the sprite " +
                                  std::to_string(i) + " of the island map, no such file</color> : " +
                                  "<color=#A90404FF>at Loader.Load (line 42) at Scene.Start (line 7) 调试测试程序</color>");
    // The first frame runs untimed, so that its one-time work stays out.
    engine.Step();
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_GuiLogWindow20)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
