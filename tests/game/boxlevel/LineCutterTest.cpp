// The line cutter driven like the game drives it: finger 0 through the mouse
// (down, moves, up), the gesture recogniser's messages, and the physics steps
// of the engine's clock. Blocks are made in code from the fixture's templates,
// their cells at the given world points.
#include "engine/assets/Template.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/RecordingSink.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/Grid.h"
#include "game/boxlevel/LineCutter.h"
#include "game/boxlevel/NumberBlock.h"
#include "tests/game/support/BoxLevelFixture.h"
#include "tests/support/Play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace dm {
namespace {

using Points = std::vector<glm::vec2>;
using test::BoxLevelFixture;

class LineCutterTest : public ::testing::Test {
protected:
    void SetUp() override {
        sink = AudioMixer::Ensure().UseSink(std::make_unique<RecordingSink>());
        GameObject::Create("Gestures")->AddComponent<GestureRecognizer>();
        cutter = MakeCutter();
        fx.Frame();  // the cutter starts
    }

    LineCutter* MakeCutter() {
        GameObject* go = GameObject::Create("LineCutter");
        auto* line = go->AddComponent<LineRenderer>();
        auto* c = go->AddComponent<LineCutter>();
        c->_lineRender = line;
        for (int i = 0; i < 6; ++i) c->lineRendererColors[i] = Color{0.1f * static_cast<float>(i + 1), 0, 0, 1};
        return c;
    }
    LineRenderer* line() const { return cutter->_lineRender.Get(); }

    // A block from the level's block template whose cells (from the cell
    // template) lie at the given world points.
    NumberBlock* MakeBlock(const Points& cells) {
        GameObject* go = Instantiate(fx.blockTemplate);
        auto* block = go->GetComponent<NumberBlock>();
        fx.Dress(block);
        for (const glm::vec2& p : cells) {
            GameObject* cellObject = Instantiate(fx.cellTemplate, go->transform());
            cellObject->transform()->SetPosition({p.x, p.y, 0.0f});
            auto* cell = cellObject->GetComponent<BoxCell>();
            cell->seamLine = fx.seam;
            cell->contactLine = fx.contact;
            cell->boxTrait.boxSolidLine = fx.contact;
        }
        block->RefreshBlock();
        fx.controller->blocks.emplace_back(block);
        return block;
    }

    glm::vec2 Screen(glm::vec2 world) const {
        return test::ScreenOf({world.x, world.y, 0.0f}, fx.camera);
    }
    // One frame that runs a physics step (frames of 1/60 s, steps of 0.02 s).
    void Step() {
        const float before = Time::fixedTime();
        for (int i = 0; i < 3 && Time::fixedTime() == before; ++i) fx.Frame();
    }
    void Down(glm::vec2 world) {
        Input::QueueMouseButton(0, true, Screen(world));
        Step();
    }
    void MoveTo(glm::vec2 world) {
        Input::QueueMouseMove(Screen(world));
        Step();
    }
    void Up() {
        Input::QueueMouseButton(0, false, GestureRecognizer::GetFinger(0).position);
        Step();
    }
    // Down at the first point, a physics step at each further one; the finger stays down.
    void Stroke(const Points& path) {
        Down(path.front());
        for (std::size_t i = 1; i < path.size(); ++i) MoveTo(path[i]);
    }

    // The world points of the cells that now lie under another block than `block`.
    static Points MovedCells(const std::vector<BoxCell*>& cells, const NumberBlock* block) {
        Points out;
        for (BoxCell* c : cells)
            if (c->GetComponentInParent<NumberBlock>() != block) out.push_back(BoxLevelFixture::XY(c->transform()->position()));
        return out;
    }
    static bool SameSet(Points a, Points b) {
        if (a.size() != b.size()) return false;
        for (const glm::vec2& p : a)
            if (std::none_of(b.begin(), b.end(), [&](const glm::vec2& q) { return SameSpot(p, q); })) return false;
        return true;
    }
    static std::string Show(const Points& ps) {
        std::string s;
        for (const glm::vec2& p : ps) s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
        return s;
    }
    bool LineCleared() const {
        const auto& ps = line()->positions();
        return std::all_of(ps.begin(), ps.end(), [](const glm::vec3& p) { return p == glm::vec3(0.0f); });
    }
    std::size_t CutSounds() const { return sink->Events(AudioEventKind::Started, "number_cut").size(); }

    test::BoxLevelFixture fx;
    RecordingSink* sink = nullptr;
    LineCutter* cutter = nullptr;
};

const Points kRow{{0, 0}, {1.5f, 0}, {3, 0}};
const Points kEll{{0, 0}, {0, 1.5f}, {0, 3}, {1.5f, 0}};
const Points kArch{{0, 0}, {0, 1.5f}, {1.5f, 1.5f}, {3, 1.5f}, {3, 0}};

TEST_F(LineCutterTest, StrokeAcrossABlockMovesTheFirstCellsSideIntoANewBlock) {
    struct Case {
        const char* name;
        Points cells;
        Points path;   // finger down at the first point (off the cells), then one step per point
        Points moved;  // empty: no cut
    } cases[] = {
        {"row, down through the middle right of x 1.5: line x 2.25",
         kRow, {{1.8f, 2}, {1.8f, 1.2f}, {1.8f, 0.3f}}, {{0, 0}, {1.5f, 0}}},
        {"row, down through the middle left of x 1.5: line x 0.75",
         kRow, {{1.2f, 2}, {1.2f, 1.2f}, {1.2f, 0.3f}}, {{1.5f, 0}, {3, 0}}},
        {"L, down the column right of x 0: line x 0.75",
         kEll, {{0.3f, 5}, {0.3f, 4}, {0.3f, 3.5f}, {0.3f, 2}, {0.3f, 0.5f}}, {{0, 3}, {0, 1.5f}, {0, 0}}},
        {"L, down the column left of x 0: every cell on the near side",
         kEll, {{-0.3f, 5}, {-0.3f, 4}, {-0.3f, 3.5f}, {-0.3f, 2}, {-0.3f, 0.5f}, {-0.3f, -0.3f}}, {}},
        {"arch, left to right through the top row's lower half: the left leg stays",
         kArch, {{-1.5f, 1}, {-1, 1}, {-0.3f, 1}, {1, 1}, {2.5f, 1}}, {{0, 1.5f}, {1.5f, 1.5f}, {3, 1.5f}, {3, 0}}},
        {"one cell, straight down", {{0, 0}}, {{0.3f, 2}, {0.3f, 1.2f}, {0.3f, 0.2f}, {0.3f, -0.3f}}, {}},
        {"row, left to right along it", kRow, {{-2, 0.3f}, {-1.2f, 0.3f}, {-0.3f, 0.3f}, {1.2f, 0.3f}, {2.7f, 0.3f}, {3.5f, 0.3f}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumberBlock* block = MakeBlock(c.cells);
        const std::vector<BoxCell*> cells = block->_cells;
        const std::size_t blocksBefore = fx.controller->blocks.size();
        const std::size_t soundsBefore = CutSounds();
        fx.Frame();

        Stroke(c.path);
        const Points moved = MovedCells(cells, block);
        EXPECT_TRUE(SameSet(moved, c.moved)) << "moved: " << Show(moved);
        for (std::size_t i = 0; i < cells.size(); ++i)
            EXPECT_TRUE(SameSpot(BoxLevelFixture::XY(cells[i]->transform()->position()), c.cells[i]));

        if (c.moved.empty()) {
            EXPECT_EQ(fx.controller->blocks.size(), blocksBefore);
            EXPECT_TRUE(cutter->_isDrawing);
            EXPECT_EQ(CutSounds(), soundsBefore);
        } else {
            // The new block is listed by the controller and holds the moved cells.
            ASSERT_EQ(fx.controller->blocks.size(), blocksBefore + 1);
            NumberBlock* made = fx.controller->blocks.back().Get();
            ASSERT_NE(made, nullptr);
            EXPECT_NE(made, block);
            for (BoxCell* cell : cells) {
                NumberBlock* owner = cell->GetComponentInParent<NumberBlock>();
                if (owner != block) {
                    EXPECT_EQ(owner, made);
                }
            }
            EXPECT_FALSE(cutter->_isDrawing);
            EXPECT_TRUE(LineCleared());
            fx.Frame();
            EXPECT_EQ(CutSounds(), soundsBefore + 1);
        }
        Up();
        EXPECT_FALSE(cutter->_isDrawing);
        EXPECT_EQ(cutter->_cutAxis, CutAxis::None);
        EXPECT_TRUE(cutter->_cutCells.empty() && cutter->_farCells.empty());
        // Out of the way of the next case, its sound over.
        for (BoxCell* cell : cells) Destroy(cell->gameObject());
        fx.Seconds(2.0);
    }
}

TEST_F(LineCutterTest, FingerDownStartsAStrokeOnlyOffTheCellsWithTheGateOpen) {
    MakeBlock(kRow);
    fx.Frame();
    struct Case {
        const char* name;
        glm::vec2 at;
        bool gate;
        bool drawing;
    } cases[] = {
        {"off the cells, gate open", {0, 3}, true, true},
        {"on a cell", {1.5f, 0.2f}, true, false},
        {"off the cells, gate closed", {0, 3}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fx.controller->inputReady = c.gate;
        Down(c.at);
        EXPECT_EQ(cutter->_isDrawing, c.drawing);
        fx.controller->inputReady = true;
        Up();
        EXPECT_FALSE(cutter->_isDrawing);
    }

    // A finger-up while the gate is closed leaves the stroke going.
    Down({0, 3});
    fx.controller->inputReady = false;
    Up();
    EXPECT_TRUE(cutter->_isDrawing);
    fx.controller->inputReady = true;
    Down({0, 3});  // the mouse was released; press again, then lift with the gate open
    Up();
    EXPECT_FALSE(cutter->_isDrawing);
}

TEST_F(LineCutterTest, AfterACutNothingMoreHappensUntilTheFingerGoesDownAgain) {
    NumberBlock* block = MakeBlock(kRow);
    const std::vector<BoxCell*> cells = block->_cells;
    fx.Frame();
    Stroke({{1.8f, 2}, {1.8f, 1.2f}, {1.8f, 0.3f}});
    ASSERT_EQ(fx.controller->blocks.size(), 2u);

    // Moving on, across both blocks, draws nothing and cuts nothing.
    for (glm::vec2 p : Points{{1.8f, -2}, {0.3f, -2}, {0.3f, 2}, {0.3f, 0.3f}, {-2, 0.3f}}) MoveTo(p);
    EXPECT_TRUE(LineCleared());
    EXPECT_EQ(fx.controller->blocks.size(), 2u);
    EXPECT_FALSE(cutter->_isDrawing);

    // A new stroke cuts again: the new block (0, 0), (1.5, 0) down through
    // (0, 0), right of x 0, loses (0, 0).
    Up();
    NumberBlock* made = fx.controller->blocks.back().Get();
    std::vector<BoxCell*> madeCells;
    for (BoxCell* c : cells)
        if (c->GetComponentInParent<NumberBlock>() == made) madeCells.push_back(c);
    ASSERT_EQ(madeCells.size(), 2u);
    EXPECT_EQ(made->_cells.size(), 2u);
    EXPECT_EQ(block->_cells.size(), 1u);
    Stroke({{0.3f, 2}, {0.3f, 1.2f}, {0.3f, 0.3f}});
    EXPECT_EQ(fx.controller->blocks.size(), 3u);
    EXPECT_TRUE(SameSet(MovedCells(madeCells, made), {{0, 0}})) << Show(MovedCells(madeCells, made));
}

TEST_F(LineCutterTest, LineShowsTheLastTenRecordedPointsNewestLast) {
    Down({-6, 5});
    EXPECT_TRUE(LineCleared());
    ASSERT_EQ(line()->positionCount(), 10);
    EXPECT_EQ(line()->sortingOrder(), 200);

    // The finger-down point is never recorded; the first point fills the line.
    MoveTo({-5, 5});
    for (const glm::vec3& p : line()->positions()) EXPECT_NEAR(p.x, -5.0f, 1e-3f);

    for (int i = 1; i <= 11; ++i) MoveTo({-5.0f + 0.5f * static_cast<float>(i), 5});
    const auto& ps = line()->positions();
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(ps[i].x, -5.0f + 0.5f * static_cast<float>(i + 2), 1e-3f) << i;
    Up();
    EXPECT_TRUE(LineCleared());
}

TEST_F(LineCutterTest, StillFingerClearsTheLineOnATenthFrameAndMovingOnStartsANewOne) {
    Down({-6, 5});
    MoveTo({-5, 5});
    MoveTo({-4, 5});
    ASSERT_FALSE(LineCleared());
    // Held still: the line stands until a physics step runs in a frame whose
    // count is a multiple of 10.
    while (fx.engine.frame() % 10 != 9) {
        fx.Frame();
        EXPECT_FALSE(LineCleared()) << "frame " << fx.engine.frame();
    }
    fx.Frame();
    EXPECT_TRUE(LineCleared()) << "frame " << fx.engine.frame();
    EXPECT_TRUE(cutter->_isDrawing);

    MoveTo({-3, 5});
    for (const glm::vec3& p : line()->positions()) EXPECT_NEAR(p.x, -3.0f, 1e-3f);
}

TEST_F(LineCutterTest, LeavingTheBlockAndEnteringAgainBeginsANewAttemptWithTheNewAxis) {
    NumberBlock* block = MakeBlock(kRow);
    const std::vector<BoxCell*> cells = block->_cells;
    fx.Frame();
    // In from the left (horizontal), out upwards, then down into the middle cell.
    Stroke({{-2, 0.3f}, {-1.2f, 0.3f}, {-0.3f, 0.3f}});
    EXPECT_EQ(cutter->_cutAxis, CutAxis::Horizontal);
    EXPECT_EQ(cutter->_firstCell.Get(), cells[0]);
    MoveTo({0.3f, 1.2f});
    EXPECT_EQ(cutter->_cutAxis, CutAxis::None);
    EXPECT_EQ(cutter->_firstCell.Get(), nullptr);
    MoveTo({1.8f, 1.2f});
    MoveTo({1.8f, 0.3f});
    EXPECT_TRUE(SameSet(MovedCells(cells, block), {{0, 0}, {1.5f, 0}})) << Show(MovedCells(cells, block));
}

TEST_F(LineCutterTest, ThemeWithoutAColourLeavesTheLineColourAsItIs) {
    struct Case {
        int theme;
        int colours;
        bool coloured;
    } cases[] = {{1, 6, true}, {6, 6, true}, {0, 6, false}, {7, 6, false}, {3, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        fx.controller->boxTheme = c.theme;
        LineCutter* other = MakeCutter();
        other->lineRendererColors.resize(static_cast<std::size_t>(c.colours));
        fx.Frame();
        const Color expected = c.coloured ? other->lineRendererColors[static_cast<std::size_t>(c.theme - 1)] : Color::white();
        EXPECT_EQ(other->_lineRender->startColor(), expected);
        EXPECT_EQ(other->_lineRender->endColor(), expected);
        EXPECT_EQ(other->_blockTemplate, fx.blockTemplate);
        Destroy(other->gameObject());
    }
}

TEST_F(LineCutterTest, BrokenSetUpsMakeNoCutAndNoCrash) {
    // A collider tagged "MathBox" without a cell, and a cell without a block above it.
    GameObject* bare = GameObject::Create("Bare");
    bare->SetTag("MathBox");
    bare->transform()->SetPosition({-6, 0, 0});
    bare->AddComponent<BoxCollider2D>()->SetSize({1.5f, 1.5f});
    GameObject* orphan = Instantiate(fx.cellTemplate);
    orphan->transform()->SetPosition({-9, 0, 0});
    fx.Frame();
    Stroke({{-6.3f, 2}, {-6.3f, 1.2f}, {-6.3f, 0.3f}, {-6.3f, -0.3f}, {-9.3f, 2}, {-9.3f, 0.3f}, {-9.3f, -0.3f}});
    EXPECT_EQ(cutter->_cutAxis, CutAxis::None);
    EXPECT_TRUE(cutter->_isDrawing);
    Up();

    // No block template: the block stays whole and the stroke ends.
    cutter->_blockTemplate = nullptr;
    NumberBlock* block = MakeBlock(kRow);
    fx.Frame();
    Stroke({{1.8f, 2}, {1.8f, 1.2f}, {1.8f, 0.3f}});
    EXPECT_TRUE(MovedCells(block->_cells, block).empty());
    EXPECT_EQ(fx.controller->blocks.size(), 1u);
    EXPECT_FALSE(cutter->_isDrawing);
    Up();
    cutter->_blockTemplate = fx.blockTemplate;

    // A cell moved off the plane z = 0 since its block's last refresh is
    // found by the point test but not by the search: no empty block is cut off.
    NumberBlock* lifted = MakeBlock({{-4, -6}});
    lifted->_cells[0]->transform()->SetPosition({-4, -6, 0.5f});
    fx.Frame();
    Stroke({{-3.7f, -4}, {-3.7f, -5}, {-3.7f, -5.8f}});
    EXPECT_EQ(cutter->_targetBlock.Get(), lifted);
    EXPECT_EQ(fx.controller->blocks.size(), 2u);
    Up();

    // The block of the attempt destroyed in the middle of the stroke: the
    // next cell under the finger, of another block, begins a new attempt.
    NumberBlock* next = MakeBlock({{4.5f, 0}});
    fx.Frame();
    Stroke({{-2, 0.3f}, {-1.2f, 0.3f}, {-0.3f, 0.3f}});
    ASSERT_EQ(cutter->_targetBlock.Get(), block);
    Destroy(block->gameObject());
    fx.Frame();
    MoveTo({4.2f, 0.3f});
    EXPECT_EQ(cutter->_targetBlock.Get(), next);
    EXPECT_EQ(cutter->_firstCell.Get(), next->_cells[0]);
    EXPECT_EQ(cutter->_cutAxis, CutAxis::Horizontal);
    Up();

    // No controller: no stroke starts, and one going on ends.
    Down({0, 3});
    ASSERT_TRUE(cutter->_isDrawing);
    BoxLevelController::instance = nullptr;
    MoveTo({0, 4});
    EXPECT_FALSE(cutter->_isDrawing);
    Up();
    Down({0, 3});
    EXPECT_FALSE(cutter->_isDrawing);
    MoveTo({0, 4});
    Up();
    BoxLevelController::instance = fx.controller;
}

}  // namespace
}  // namespace dm
