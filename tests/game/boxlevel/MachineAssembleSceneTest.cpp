// The scene after a box level: the delivered shapes land on their holders as
// counted box groups, and the "next" button sends the board away and goes on
// to the level selection.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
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

#include <algorithm>
#include <cmath>
#include <vector>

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

// The tallest shape a level can deliver (five rows, its pivot on the second)
// hops at half size with its count above it: boxes and count stay below the
// screen's top through the whole hop, and the "next" button after it is
// whole on the screen, on every landscape screen.
TEST(MachineAssembleScene, TheHoppingShapeItsCountAndTheNextButtonStayOnScreen) {
    std::vector<glm::vec2> tall;
    for (int row = -1; row <= 3; ++row)
        for (int col = -1; col <= 1; ++col) tall.push_back({1.5f * static_cast<float>(col), 1.5f * static_cast<float>(row)});
    const struct {
        const char* name;
        int width, height;
    } screens[] = {{"4:3", 1024, 768}, {"16:9", 1280, 720}, {"19.5:9", 1560, 720}};
    struct ClearShapes {
        ~ClearShapes() { SaveData::questionShapes.clear(); }
    } clearShapes;
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        test::TestEngineOptions options;
        options.width = screen.width;
        options.height = screen.height;
        test::TestEngine t(options);
        RenderSystem::Ensure();
        SaveData::questionShapes = {tall, {}, {}, {}, {}};
        ASSERT_TRUE(t->scenes().LoadScene("machineassemble_1"));
        t.Frame();
        const float top = Camera::main()->ScreenToWorldPoint({0.0f, static_cast<float>(screen.height), 10.0f}).y;
        float highest = -1e9f;
        bool counted = false;
        for (int frame = 0; frame < 4 * 60; ++frame) {
            t.Frame();
            for (BoxGroup* group : FindObjectsOfType<BoxGroup>()) {
                counted = counted || (group->countRenderer && group->countRenderer->enabled());
                for (SpriteRenderer* r : group->GetComponentsInChildren<SpriteRenderer>()) {
                    if (!r->enabled() || !r->sprite()) continue;
                    const glm::vec3 scale = r->transform()->lossyScale();
                    const glm::vec2 size = (r->size().x > 0.0f ? r->size() : r->sprite()->size()) * std::abs(scale.y);
                    highest = std::max(highest, r->transform()->position().y + 0.5f * size.y);
                }
            }
        }
        EXPECT_TRUE(counted);
        EXPECT_LE(highest, top) << "the hop reaches " << highest << ", the screen ends at " << top;
        // The "next" button that follows is whole on the screen too.
        auto* scene = FindObjectOfType<MachineAssembleScene>();
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(scene->nextButton && scene->nextButton->activeSelf());
        const auto* button = scene->nextButton->GetComponent<SpriteRenderer>();
        ASSERT_NE(button, nullptr);
        const glm::vec3 at = scene->nextButton->transform()->position();
        const glm::vec3 right = Camera::main()->ScreenToWorldPoint({static_cast<float>(screen.width), 0.0f, 10.0f});
        const glm::vec3 left = Camera::main()->ScreenToWorldPoint({0.0f, 0.0f, 10.0f});
        EXPECT_LE(at.x + 0.5f * button->size().x, right.x);
        EXPECT_GE(at.y - 0.5f * button->size().y, left.y);
    }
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
