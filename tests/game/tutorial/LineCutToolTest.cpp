// The tutorial's line-cut tool driven like the game drives it: finger 0
// through the mouse, the gesture recogniser's messages and the physics steps
// of the engine's clock, on blocks of the tutorial grid built in code, with
// the real director taking the lesson on.
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/input/Input.h"
#include "engine/render/LineRenderer.h"
#include "game/app/SaveData.h"
#include "game/tutorial/LineCutTool.h"
#include "game/tutorial/TutorialCheck.h"
#include "game/tutorial/TutorialDirector.h"
#include "tests/game/tutorial/TutorialBlockFixture.h"
#include "tests/support/Play.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

#include <vector>

namespace dm {
namespace {

using test::TutorialBlockFixture;
using Points = std::vector<glm::vec2>;
constexpr float kEps = 1e-3f;

class LineCutToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject::Create("Gestures")->AddComponent<GestureRecognizer>();
        parent = GameObject::Create("CutBlocks");
        parent->transform()->SetPosition({2.0f, 1.0f, 0.0f});
        GameObject* go = GameObject::Create("LineCutTool");
        tool = go->AddComponent<LineCutTool>();
        tool->_lineRender = go->AddComponent<LineRenderer>();
        tool->_blockParent = parent->transform();
        // A block placed away from its parent's origin by the template.
        nlohmann::json block = {{"name", "TeachBlock"},
                                {"transform", {{"position", {5.0, 5.0, 0.0}}}},
                                {"components", nlohmann::json::array({{{"type", "TutorialNumberBlock"}}})}};
        tool->_blockTemplate = Template::FromJson({{"objects", nlohmann::json::array({block})}}, "TeachBlock.template.json");
        director = GameObject::Create("Director")->AddComponent<TutorialDirector>();
        director->cutTool = tool;
        fx.Frame();
    }

    TutorialNumberBlock* Cuttable(const Points& cells) {
        TutorialNumberBlock* b = fx.MakeBlock(cells);
        b->director = director.Get();
        fx.Frame();
        return b;
    }
    glm::vec2 Screen(glm::vec2 world) const {
        return test::ScreenOf({world.x, world.y, 0.0f}, fx.camera);
    }
    // One frame that runs a physics step.
    void Step() {
        const float before = Time::fixedTime();
        for (int i = 0; i < 3 && Time::fixedTime() == before; ++i) fx.Frame();
    }
    void Stroke(const Points& path) {
        Input::QueueMouseMove(Screen(path.front()));
        Input::QueueMouseButton(0, true, Screen(path.front()));
        Step();
        for (std::size_t i = 1; i < path.size(); ++i) {
            Input::QueueMouseMove(Screen(path[i]));
            Step();
        }
    }
    void Up() {
        Input::QueueMouseButton(0, false, GestureRecognizer::GetFinger(0).position);
        Step();
    }

    TutorialBlockFixture fx;
    Ref<GameObject> parent;
    Ref<LineCutTool> tool;
    Ref<TutorialDirector> director;
};

// A row of three at y = -2; a stroke down just right of the middle box's centre.
const Points kRow{{-1.5f, -2.0f}, {0.0f, -2.0f}, {1.5f, -2.0f}};
const Points kDownTheMiddle{{0.45f, 1.0f}, {0.45f, 0.0f}, {0.45f, -1.0f}, {0.45f, -1.8f}, {0.45f, -2.5f}};

TEST_F(LineCutToolTest, WhileTheToolIsOffAStrokeStartsNothing) {
    TutorialNumberBlock* b = Cuttable(kRow);
    Stroke(kDownTheMiddle);
    EXPECT_FALSE(tool->_isDrawing);
    EXPECT_EQ(b->_cells.size(), 3u);
    Up();
    // A finger-up with the tool off leaves a stroke in progress as it is.
    tool->cutEnabled = true;
    Stroke({{0.45f, 1.0f}, {0.45f, 0.5f}});
    ASSERT_TRUE(tool->_isDrawing);
    tool->cutEnabled = false;
    Up();
    EXPECT_TRUE(tool->_isDrawing);
}

TEST_F(LineCutToolTest, ACutMovesTheNearSideUnderTheParentAndEndsTheLessonOnce) {
    tool->cutEnabled = true;
    TutorialNumberBlock* b = Cuttable(kRow);
    const std::vector<TutorialBoxCell*> cells = b->_cells;
    Stroke(kDownTheMiddle);
    // The line at x = 0.75: the left two leave, the right one stays.
    ASSERT_EQ(b->_cells.size(), 1u);
    EXPECT_NEAR(TutorialBlockFixture::CellAt(b, 0).x, 1.5f, kEps);
    EXPECT_EQ(b->_number, 1);
    TutorialNumberBlock* made = cells[0]->GetComponentInParent<TutorialNumberBlock>();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, b);
    EXPECT_EQ(made->transform()->parent(), parent->transform());
    EXPECT_EQ(cells[1]->GetComponentInParent<TutorialNumberBlock>(), made);
    // The cut boxes keep their world places, whatever the template's place under the parent.
    EXPECT_NEAR(cells[0]->transform()->position().x, -1.5f, kEps);
    EXPECT_NEAR(cells[1]->transform()->position().y, -2.0f, kEps);
    // The lesson is reported: the tool is off, block input too, the stroke over.
    EXPECT_FALSE(tool->cutEnabled);
    EXPECT_FALSE(fx.grid->blockInputEnabled);
    EXPECT_TRUE(director->started(TutorialDirector::Step::CarLesson));
    EXPECT_FALSE(tool->_isDrawing);
    Up();  // the finger-up that ends the gesture changes nothing
    fx.Frame();
    EXPECT_EQ(made->_number, 2);  // the new block has set itself up
    EXPECT_EQ(std::count(fx.grid->blocks.begin(), fx.grid->blocks.end(), made), 1);
    // A second stroke in the same lesson cuts nothing.
    Stroke({{-0.75f, 1.0f}, {-0.75f, 0.0f}, {-0.75f, -1.0f}, {-0.75f, -2.2f}, {-0.75f, -3.0f}});
    EXPECT_EQ(made->_cells.size(), 2u);
}

TEST_F(LineCutToolTest, AStrokeThatLeavesTheBlockWholeKeepsTheLessonOpen) {
    tool->cutEnabled = true;
    TutorialNumberBlock* b = Cuttable(kRow);
    struct Case {
        const char* what;
        Points path;
    };
    const std::vector<Case> cases = {
        {"along the row", {{-3.0f, -1.7f}, {-2.0f, -1.7f}, {-1.0f, -1.7f}, {0.5f, -1.7f}, {2.0f, -1.7f}, {3.0f, -1.7f}}},
        {"down the outer half of the left box", {{-1.9f, 1.0f}, {-1.9f, -1.0f}, {-1.9f, -2.0f}, {-1.9f, -3.0f}}},
        {"beside the block", {{4.0f, 1.0f}, {4.0f, -2.0f}, {4.0f, -4.0f}}},
    };
    for (const Case& c : cases) {
        Stroke(c.path);
        EXPECT_EQ(b->_cells.size(), 3u) << c.what;
        EXPECT_TRUE(tool->cutEnabled) << c.what;
        Up();
    }
    EXPECT_FALSE(director->started(TutorialDirector::Step::CarLesson));
    // And the cut can still be made.
    Stroke(kDownTheMiddle);
    EXPECT_EQ(b->_cells.size(), 1u);
}

// No cut can ever be made: the block stays whole, and the tutorial gives
// up (to the hub menu) rather than wait for a cut that never comes.
TEST_F(LineCutToolTest, WithoutATemplateTheBlockStaysWholeAndTheTutorialGivesUp) {
    tool->cutEnabled = true;
    tool->_blockTemplate = nullptr;
    TutorialNumberBlock* b = Cuttable(kRow);
    LogCapture log;
    Stroke(kDownTheMiddle);
    EXPECT_EQ(b->_cells.size(), 3u);
    EXPECT_FALSE(tool->_isDrawing);
    EXPECT_FALSE(director->started(TutorialDirector::Step::CarLesson));
    EXPECT_TRUE(TutorialCheck::gaveUp());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the line-cut tool's block template made no number block"));
    EXPECT_EQ(SaveData::EnterGameNum(), 1);
}

}  // namespace
}  // namespace dm
