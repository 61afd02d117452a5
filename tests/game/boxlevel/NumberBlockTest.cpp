// The number block keeping itself consistent: how it is built, where its
// pivot and anchor go, its badge and number, its shadows, the shape record
// and its removal.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/app/SaveData.h"
#include "tests/game/support/BoxLevelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dm {
namespace {

using test::BoxLevelFixture;

constexpr float kEps = 1e-4f;

void ExpectNear2(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

class NumberBlockTest : public ::testing::Test {
protected:
    BoxLevelFixture fx;
};

TEST_F(NumberBlockTest, PivotAndAnchorFollowTheShape) {
    struct Case {
        std::string name;
        std::vector<glm::vec2> offsets;
        glm::vec2 pivot;  // relative to where the block was put
        int anchor;       // index of the anchor cell
    };
    const std::vector<Case> cases = {
        {"one cell", {{0, 0}}, {0, 0}, 0},
        {"two side by side", {{0, 0}, {1.5f, 0}}, {0.75f, 0}, 0},
        {"two stacked", {{0, 0}, {0, 1.5f}}, {0, 0.75f}, 0},
        {"square", {{0, 0}, {1.5f, 0}, {0, 1.5f}, {1.5f, 1.5f}}, {0.75f, 0.75f}, 0},
        // Three equal distances: k = 3, the last of them is the pivot.
        {"L of three", {{0, 0}, {1.5f, 0}, {0, 1.5f}}, {0, 1.5f}, 0},
        {"row of three", {{0, 0}, {1.5f, 0}, {3, 0}}, {1.5f, 0}, 0},
        // The bottom row holds the second and third cell: the first of them anchors.
        {"tall on two", {{0, 1.5f}, {1.5f, 0}, {0, 0}, {0, 3}}, {0, 1.5f}, 1},
    };
    const glm::vec2 at{-2.25f, -5.0f};
    for (const Case& c : cases) {
        NumberBlock* b = fx.MakeBlock(at, c.offsets);
        ASSERT_EQ(b->_cells.size(), c.offsets.size()) << c.name;
        ExpectNear2(BoxLevelFixture::XY(b->transform()->position()), at + c.pivot, c.name + ": pivot");
        for (std::size_t i = 0; i < c.offsets.size(); ++i) {
            ExpectNear2(BoxLevelFixture::XY(b->_cells[i]->transform()->position()), at + c.offsets[i],
                        c.name + ": cell stays");
            EXPECT_EQ(b->_cells[i]->ownerBlock.Get(), b) << c.name;
        }
        EXPECT_EQ(b->_anchor.Get(), b->_cells[static_cast<std::size_t>(c.anchor)]->gameObject()) << c.name;
        ExpectNear2(b->MinCorner(), at + glm::vec2(0, 0), c.name + ": min corner");
        // Every other cell keeps its offset from the anchor.
        const glm::vec3 anchor = b->_anchor->transform()->position();
        for (BoxCell* cell : b->_cells)
            ExpectNear2(BoxLevelFixture::XY(cell->followOffset),
                        BoxLevelFixture::XY(cell->transform()->position() - anchor), c.name + ": offset");
        Destroy(b->gameObject());
        fx.Frame();
    }
}

TEST_F(NumberBlockTest, BuildLiftsTheBadgeDownAndDrawsAtRest) {
    NumberBlock* b = fx.MakeBlock({0.75f, -6.5f}, {{0, 0}, {1.5f, 0}, {3, 0}}, {1, 2, 2});
    Transform* badge = b->_numberBadge->transform();
    EXPECT_GT(badge->localPosition().y, 0.3f);  // starts at 0.5
    EXPECT_EQ(b->_number, 5);
    EXPECT_EQ(b->_numberSign->sprite(), fx.signSprites[4]);
    EXPECT_EQ(b->_numberBadge->sortingOrder(), 110);
    EXPECT_EQ(b->_numberSign->sortingOrder(), 112);
    for (BoxCell* cell : b->_cells) EXPECT_EQ(cell->edgeTop->sortingOrder(), 102);
    fx.Seconds(0.3);
    EXPECT_NEAR(badge->localPosition().y, 0.0f, 1e-3f);
    for (BoxCell* cell : b->_cells) EXPECT_NEAR(cell->boxBody->transform()->localPosition().y, 0.0f, 1e-3f);
}

// The badge sits on a cell, never on the seam between two: a block whose
// pivot lies between cells (two cells, a square) carries it on the nearest
// cell, at rest, lifted and after a change of shape.
TEST_F(NumberBlockTest, TheBadgeSitsOnACellClearOfTheSeams) {
    const struct {
        std::string name;
        std::vector<glm::vec2> offsets;
    } cases[] = {
        {"two side by side", {{0, 0}, {1.5f, 0}}},
        {"two stacked", {{0, 0}, {0, 1.5f}}},
        {"square", {{0, 0}, {1.5f, 0}, {0, 1.5f}, {1.5f, 1.5f}}},
        {"row of three", {{0, 0}, {1.5f, 0}, {3, 0}}},
    };
    const glm::vec2 at{-2.25f, -5.0f};
    for (const auto& c : cases) {
        NumberBlock* b = fx.MakeBlock(at, c.offsets);
        auto onACell = [b](float lift) {
            const glm::vec2 badge = BoxLevelFixture::XY(b->_numberBadge->transform()->position());
            for (BoxCell* cell : b->_cells)
                if (glm::distance(badge, BoxLevelFixture::XY(cell->transform()->position()) + glm::vec2(0, lift)) <
                    1e-3f)
                    return true;
            return false;
        };
        fx.Seconds(0.3);
        EXPECT_TRUE(onACell(0.0f)) << c.name << ": at rest";
        b->LiftBlock({.order = 120, .height = NumberBlock::kHeldHeight});
        fx.Seconds(0.3);
        EXPECT_TRUE(onACell(NumberBlock::kHeldHeight)) << c.name << ": lifted";
        b->LiftBlock({});
        fx.Seconds(0.3);
        // One cell more, on top of the first: the pivot moves to a cell.
        GameObject* extra = Instantiate(fx.cellTemplate, b->transform());
        ASSERT_NE(extra, nullptr);
        extra->transform()->SetPosition({at.x, at.y + 3.0f, 0.0f});
        b->RefreshBlock();
        b->LiftBlock({});
        fx.Seconds(0.3);
        EXPECT_TRUE(onACell(0.0f)) << c.name << ": after a change of shape";
        Destroy(b->gameObject());
        fx.Frame();
    }
}

// With the badges off the number still follows the cells (a block is judged
// by what it holds); only the badge hides.
TEST_F(NumberBlockTest, NumberFollowsTheCellsWithTheBadgesOff) {
    fx.controller->showBlockNumbers = false;
    NumberBlock* b = fx.MakeBlock({0.75f, -6.5f}, {{0, 0}, {1.5f, 0}});
    EXPECT_FALSE(b->_numberBadge->gameObject()->activeSelf());
    EXPECT_EQ(b->_number, 2);

    fx.controller->showBlockNumbers = true;
    b->_cells[0]->_value = 3;
    b->RefreshBlock();
    EXPECT_TRUE(b->_numberBadge->gameObject()->activeSelf());
    EXPECT_EQ(b->_number, 4);
    EXPECT_EQ(b->_numberSign->sprite(), fx.signSprites[3]);
}

TEST_F(NumberBlockTest, NumberPastTheSignTableHidesTheSignAndWarnsOnce) {
    LogCapture log;
    NumberBlock* b = fx.MakeBlock({0.75f, -6.5f}, {{0, 0}, {1.5f, 0}}, {BoxLevelFixture::kSignCount, 1});
    EXPECT_EQ(b->_number, BoxLevelFixture::kSignCount + 1);
    EXPECT_FALSE(b->_numberSign->enabled());
    EXPECT_TRUE(b->_numberBadge->gameObject()->activeSelf());
    b->RefreshBlock();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.ErrorCount(), 0);

    // Back inside the table the sign shows again.
    b->_cells[0]->_value = 2;
    b->RefreshBlock();
    EXPECT_TRUE(b->_numberSign->enabled());
    EXPECT_EQ(b->_numberSign->sprite(), fx.signSprites[2]);

    // A block without any sign sprites (and a number of 0 cells' worth) is no fault either.
    b->_signSprites.clear();
    b->RefreshBlock();
    EXPECT_FALSE(b->_numberSign->enabled());
}

TEST_F(NumberBlockTest, ShadowsLieUnderTheBottomRowAndHideHigh) {
    NumberBlock* low = fx.MakeBlock({0.75f, -5.0f}, {{0, 0}, {1.5f, 0}, {1.5f, 1.5f}});
    for (BoxCell* cell : low->_cells) {
        EXPECT_NEAR(cell->boxShadow->transform()->position().y, -5.75f, kEps);
        EXPECT_TRUE(cell->boxShadow->activeSelf());
    }
    NumberBlock* high = fx.MakeBlock({0.75f, 4.0f}, {{0, 0}});
    EXPECT_FALSE(high->_cells[0]->boxShadow->activeSelf());

    // UpdateShadows acts on a change only, and keeps its flag.
    low->_anchor->transform()->SetPosition({0.75f, 2.5f, 0.0f});
    low->SnapAndFollow(NumberBlock::Snap::None);
    low->UpdateShadows();
    EXPECT_FALSE(low->_shadowsShown);
    for (BoxCell* cell : low->_cells) EXPECT_FALSE(cell->boxShadow->activeSelf());
    low->_anchor->transform()->SetPosition({0.75f, 1.0f, 0.0f});
    low->SnapAndFollow(NumberBlock::Snap::None);
    low->UpdateShadows();
    EXPECT_TRUE(low->_shadowsShown);
    for (BoxCell* cell : low->_cells) EXPECT_TRUE(cell->boxShadow->activeSelf());
}

TEST_F(NumberBlockTest, DustPuffsOnlyOnAGroundLanding) {
    NumberBlock* b = fx.MakeBlock({-0.75f, -2.0f}, {{0, 0}, {1.5f, 0}, {3, 0}, {1.5f, 1.5f}});
    b->LiftBlock({.order = 100, .dust = true});
    EXPECT_TRUE(b->_dustLeft->isPlaying());
    EXPECT_TRUE(b->_dustRight->isPlaying());
    ExpectNear2(BoxLevelFixture::XY(b->_dustLeft->transform()->position()), {-1.25f, -2.75f}, "left puff");
    ExpectNear2(BoxLevelFixture::XY(b->_dustRight->transform()->position()), {2.75f, -2.75f}, "right puff");
    b->LiftBlock({.order = 120, .height = 0.5f, .shadowScale = glm::vec3(0.9f, 0.8f, 1)});
    EXPECT_FALSE(b->_dustLeft->isPlaying());
    EXPECT_FALSE(b->_dustRight->isPlaying());
    EXPECT_EQ(b->_numberBadge->sortingOrder(), 130);
}

TEST_F(NumberBlockTest, RecordShapeRenewsTheTableAtTheFirstQuestion) {
    SaveData::questionShapes = {{{9, 9}}};  // a previous level's
    NumberBlock* b = fx.MakeBlock({0.75f, -6.5f}, {{0, 0}, {1.5f, 0}});
    fx.controller->questionIndex = 1;
    b->RecordShape();
    ASSERT_EQ(SaveData::questionShapes.size(), 5u);
    ASSERT_EQ(SaveData::questionShapes[0].size(), 2u);
    ExpectNear2(SaveData::questionShapes[0][0], {-0.75f, 0}, "first cell, local");
    ExpectNear2(SaveData::questionShapes[0][1], {0.75f, 0}, "second cell, local");

    NumberBlock* c = fx.MakeBlock({3.75f, -6.5f}, {{0, 0}});
    fx.controller->questionIndex = 3;
    c->RecordShape();
    EXPECT_EQ(SaveData::questionShapes[0].size(), 2u);
    EXPECT_TRUE(SaveData::questionShapes[1].empty());
    ASSERT_EQ(SaveData::questionShapes[2].size(), 1u);

    // A table that was never started, and a question out of range, are no fault.
    SaveData::questionShapes.clear();
    fx.controller->questionIndex = 4;
    c->RecordShape();
    ASSERT_EQ(SaveData::questionShapes.size(), 5u);
    EXPECT_EQ(SaveData::questionShapes[3].size(), 1u);
    fx.controller->questionIndex = 6;
    c->RecordShape();
    EXPECT_EQ(SaveData::questionShapes.size(), 5u);
    SaveData::questionShapes.clear();
}

TEST_F(NumberBlockTest, ShrinkAndDestroyLeavesTheListsAlone) {
    NumberBlock* b = fx.MakeBlock({0.75f, -6.5f}, {{0, 0}});
    Ref<GameObject> go = b->gameObject();
    fx.Frame();
    b->ShrinkAndDestroy();
    fx.Seconds(0.15);
    ASSERT_TRUE(go);
    EXPECT_LT(go->transform()->localScale().x, 0.9f);
    EXPECT_EQ(fx.controller->blocks.size(), 1u);
    fx.Seconds(0.25);
    EXPECT_FALSE(go);
}

TEST_F(NumberBlockTest, UnregisterLeavesTheControllerLists) {
    NumberBlock* a = fx.MakeBlock({0.75f, -6.5f}, {{0, 0}, {1.5f, 0}});
    NumberBlock* b = fx.MakeBlock({5.25f, -6.5f}, {{0, 0}});
    fx.Frame();  // the cells start and join the controller
    ASSERT_EQ(fx.controller->cells.size(), 3u);
    a->Unregister();
    ASSERT_EQ(fx.controller->blocks.size(), 1u);
    EXPECT_EQ(fx.controller->blocks[0].Get(), b);
    ASSERT_EQ(fx.controller->cells.size(), 1u);
    EXPECT_EQ(fx.controller->cells[0].Get(), b->_cells[0]);
}

// Without a controller (a block shown outside a box level) nothing breaks.
TEST_F(NumberBlockTest, WorksWithoutAController) {
    BoxLevelController::instance = nullptr;
    LogCapture log;
    GameObject* go = Instantiate(fx.blockTemplate);
    auto* b = go->GetComponent<NumberBlock>();
    fx.Dress(b);
    b->BuildCells(fx.cellTemplate, {{0, 0}, {1.5f, 0}});
    EXPECT_EQ(b->_number, 2);
    b->RecordShape();
    b->Unregister();
    fx.Frame();
    fx.Press(b);
    fx.Frames(3);
    EXPECT_TRUE(b->_dragging);
    fx.Release(b);
    fx.Frames(3);
    EXPECT_FALSE(b->_dragging);
    b->StartRoutine(b->Fall());
    fx.Frames(2);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
    EXPECT_EQ(log.Count(LogLevel::Assert), 0);
}

}  // namespace
}  // namespace dm
