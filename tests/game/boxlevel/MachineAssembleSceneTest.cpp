// The scene after a box level: the delivered shapes land on their holders as
// counted box groups, and the "next" button sends the board away and goes on
// to the level selection.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/app/App.h"
#include "game/app/SaveData.h"
#include "game/boxlevel/BoxGroup.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/MachineAssembleScene.h"
#include "game/boxlevel/Skateboard.h"
#include "game/flow/LoadMode.h"
#include "game/flow/MgrLevel.h"
#include "game/flow/MgrScene.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace dm {
namespace {

TEST(MachineAssembleScene, ShapesLandOnTheirHoldersAndNextGoesOnToTheLevelSelection) {
    test::TestEngine t;
    RenderSystem::Ensure();
    LogCapture log;
    // Questions 1 and 3 delivered a shape; question 2's entry is empty.
    SaveData::questionShapes = {{{0, 0}, {1.5f, 0}, {0, 1.5f}}, {}, {{0, 0}}, {}, {}};
    ASSERT_TRUE(t->scenes().LoadScene("machineassemble_2"));
    t.Frame();
    auto* scene = FindObjectOfType<MachineAssembleScene>();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->nextButton);
    EXPECT_FALSE(scene->nextButton->activeSelf());  // not before the shapes are in

    t.Seconds(5.0);
    auto* first = scene->holders[0]->GetComponentInChildren<BoxGroup>();
    auto* third = scene->holders[2]->GetComponentInChildren<BoxGroup>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(scene->holders[1]->GetComponentInChildren<BoxGroup>(), nullptr);
    EXPECT_EQ(first->boxes.size(), 3u);
    EXPECT_TRUE(first->countRenderer->enabled());
    EXPECT_LT(glm::length(first->transform()->localScale()), 1e-3f);  // vanished into the holder
    EXPECT_FLOAT_EQ(scene->skateboard->transform()->position().x, 0.0f);
    ASSERT_TRUE(scene->nextButton->activeSelf());

    std::string requested;
    LoadMode mode = LoadMode::Default;
    App::GetMgrLevel()->LoadRequested.Add([&](const std::string& name) {
        requested = name;
        mode = App::GetMgrLevel()->targetMode();
    });
    const glm::vec3 p = Camera::main()->WorldToScreenPoint(scene->nextButton->transform()->position());
    Input::QueueMouseButton(0, true, {p.x, p.y});
    t.Frame();
    Input::QueueMouseButton(0, false, {p.x, p.y});
    t.Frame();
    t.Frame();
    Input::QueueMouseButton(0, true, {p.x, p.y});  // a second press does nothing more
    t.Frame();
    Input::QueueMouseButton(0, false, {p.x, p.y});
    t.Seconds(1.0);
    EXPECT_TRUE(requested.empty());  // the board leaves first
    EXPECT_GT(scene->skateboard->transform()->position().x, 0.0f);
    t.Seconds(1.5);
    EXPECT_EQ(requested, "selectlevel");
    EXPECT_EQ(mode, LoadMode::LoadingCacheStreamFadeAsync);
    t.Seconds(4.0);
    EXPECT_EQ(t->scenes().GetActiveScene().name, "selectlevel");
    EXPECT_EQ(log.ErrorCount(), 0);
    SaveData::questionShapes.clear();
}

// Each box scene's controller is the scene's base: the one scene controller
// of its scene, the one the hub knows once the scene has woken.
TEST(MachineAssembleScene, TheBoxScenesControllersAreTheirScenesBase) {
    test::TestEngine t;
    for (int theme = 1; theme <= 6; ++theme) {
        const std::string number = std::to_string(theme);
        SaveData::BoxSceneTheme(theme);
        ASSERT_TRUE(t->scenes().LoadScene("boxlevel_" + number));
        t.Frame();
        auto* level = FindObjectOfType<BoxLevelController>();
        ASSERT_NE(level, nullptr) << theme;
        EXPECT_EQ(FindObjectsOfType<MgrScene>(true), std::vector<MgrScene*>{level}) << theme;
        EXPECT_EQ(App::GetMgrScene(), level) << theme;

        ASSERT_TRUE(t->scenes().LoadScene("machineassemble_" + number));
        t.Frame();
        auto* assembly = FindObjectOfType<MachineAssembleScene>();
        ASSERT_NE(assembly, nullptr) << theme;
        EXPECT_EQ(FindObjectsOfType<MgrScene>(true), std::vector<MgrScene*>{assembly}) << theme;
        EXPECT_EQ(App::GetMgrScene(), assembly) << theme;
    }
}

}  // namespace
}  // namespace dm
