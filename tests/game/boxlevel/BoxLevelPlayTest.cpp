// Whole box levels played from their scene files through the input layer
// only: presses, drags and cut strokes at screen positions, as a child would,
// chosen by the solver in tests/game/support/BoxLevelSolver.h.
#include "engine/core/Log.h"
#include "engine/assets/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "game/app/App.h"
#include "game/app/SaveData.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/flow/LoadMode.h"
#include "game/flow/MgrLevel.h"
#include "tests/game/support/BoxLevelSolver.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace dm {
namespace {

// The solver's record and where the level asked to go on.
struct Played : test::BoxLevelSolver::Record {
    std::string requested;
    LoadMode mode = LoadMode::Default;
};

Played PlayLevel(test::TestEngine& t, int theme, int level) {
    SaveData::BoxSceneTheme(theme);
    SaveData::BoxThemeLevel(level);
    Played result;
    EXPECT_TRUE(t->scenes().LoadScene("boxlevel_" + std::to_string(theme)));
    t.Frame();
    EXPECT_NE(BoxLevelController::instance, nullptr);
    if (!BoxLevelController::instance) return result;
    // Removed again before `result` is handed back, so that a later request
    // cannot write through the reference.
    const auto heard = App::GetMgrLevel()->LoadRequested.Add([&](const std::string& name) {
        result.requested = name;
        result.mode = App::GetMgrLevel()->targetMode();
    });
    test::BoxLevelSolver solver(t);
    solver.Play([&] { return !result.requested.empty(); });
    App::GetMgrLevel()->LoadRequested.Remove(heard);
    static_cast<test::BoxLevelSolver::Record&>(result) = solver.record();
    return result;
}

TEST(BoxLevelPlay, FirstLevelOfTheMeadowIsSolvedThroughInputAndGoesOnToTheAssembly) {
    test::TestEngine t;
    RenderSystem::Ensure();
    LogCapture log;
    const Played played = PlayLevel(t, 1, 1);
    EXPECT_EQ(played.stall, "") << played.Report();
    EXPECT_EQ(played.questions, 5);
    EXPECT_EQ(played.delivered, 5);
    // The island's first level is played by dragging alone: each pile holds
    // just the missing number.
    EXPECT_EQ(played.cuts, 0) << played.Report();
    EXPECT_EQ(played.joins, 0) << played.Report();
    EXPECT_EQ(played.requested, "machineassemble_1");
    EXPECT_EQ(played.mode, LoadMode::StreamFadeAsync);
    EXPECT_EQ(SaveData::questionShapes.size(), 5u);
    EXPECT_EQ(log.ErrorCount(), 0);
    // The assembly scene comes in under the veil.
    t.Seconds(3.0);
    EXPECT_EQ(t->scenes().GetActiveScene().name, "machineassemble_1");
    EXPECT_EQ(log.ErrorCount(), 0);
}

// A later level with car boxes, joins and cuts on another island.
TEST(BoxLevelPlay, LaterLevelWithCarBoxesJoinsAndCutsIsSolved) {
    test::TestEngine t;
    RenderSystem::Ensure();
    LogCapture log;
    const Played played = PlayLevel(t, 4, 7);
    EXPECT_EQ(played.stall, "") << played.Report();
    EXPECT_EQ(played.questions, 5);
    EXPECT_EQ(played.delivered, 5);
    EXPECT_GE(played.joins, 1);
    EXPECT_GE(played.cuts, 1);
    EXPECT_EQ(played.requested, "machineassemble_4");
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
}  // namespace dm
