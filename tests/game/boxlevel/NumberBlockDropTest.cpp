// Letting go of a number block: on the board, merged, on the ground or back
// home, and the other blocks falling afterwards.
#include "engine/core/Engine.h"
#include "game/app/SaveData.h"
#include "tests/game/support/BoxLevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace dm {
namespace {

using test::BoxLevelFixture;

constexpr float kEps = 1e-3f;

class NumberBlockDropTest : public ::testing::Test {
protected:
    // Picks the block up, carries it to `to` for two frames (a merge arms on
    // the second) and lets go; the drop runs at the end of the next frame.
    void DragAndDrop(NumberBlock* b, glm::vec2 to) {
        fx.DragTo(b, to, 2);
        fx.Release(b);
        fx.Frame();
    }
    static glm::vec2 AnchorXY(NumberBlock* b) { return BoxLevelFixture::XY(b->_anchor->transform()->position()); }
    bool InBlocks(NumberBlock* b) const {
        const auto& blocks = fx.controller->blocks;
        return std::any_of(blocks.begin(), blocks.end(), [b](const Ref<NumberBlock>& r) { return r.Get() == b; });
    }

    BoxLevelFixture fx;
};

TEST_F(NumberBlockDropTest, OnTheBoardTheBlockRidesOutAndTheInputStaysClosed) {
    NumberBoard* board = fx.MakeBoard({-0.75f, 0.75f, 2.25f}, 3.0f);
    fx.controller->neededNumber = 2;
    fx.controller->questionIndex = 1;
    NumberBlock* b = fx.MakeBlock({-5.25f, -6.5f}, {{0, 0}, {1.5f, 0}});
    fx.Frame();
    Ref<GameObject> go = b->gameObject();

    fx.DragTo(b, {1.5f, 4.6f}, 2);
    ASSERT_TRUE(b->_boardArmed);
    fx.Release(b);
    fx.Frame();

    EXPECT_FALSE(fx.controller->inputReady);
    EXPECT_FALSE(b->_dragging);
    // 0.75 over the slot, and 0.05 more.
    EXPECT_NEAR(AnchorXY(b).x, 0.75f, kEps);
    EXPECT_NEAR(AnchorXY(b).y, 3.8f, kEps);
    EXPECT_NEAR(b->_cells[1]->transform()->position().x, 2.25f, kEps);
    EXPECT_NEAR(b->_cells[1]->transform()->position().y, 3.8f, kEps);
    EXPECT_EQ(b->transform()->parent(), board->_boxContainer.Get());
    EXPECT_FALSE(InBlocks(b));
    EXPECT_TRUE(fx.controller->cells.empty());
    EXPECT_FALSE(b->_boardArmed);
    EXPECT_EQ(b->_target.Get(), nullptr);
    for (const auto& slot : board->_slotRenderers) EXPECT_EQ(slot->sprite(), nullptr);
    EXPECT_EQ(b->_numberBadge->sortingOrder(), 60);
    EXPECT_EQ(b->_cells[0]->edgeTop->sortingOrder(), 52);

    // The ride-out records the shape and takes the block away.
    fx.Seconds(2.0);
    EXPECT_FALSE(go);
    ASSERT_EQ(SaveData::questionShapes.size(), 5u);
    EXPECT_EQ(SaveData::questionShapes[0].size(), 2u);
    EXPECT_FALSE(fx.controller->inputReady);
    SaveData::questionShapes.clear();
}

// A quick drag whose last step comes in the frame of the release joins the
// block it ends on, as a slower one does.
TEST_F(NumberBlockDropTest, AQuickDragEndingOverABlockJoinsIt) {
    NumberBlock* pile = fx.MakeBlock({0.75f, -6.5f}, {{0, 0}});
    NumberBlock* held = fx.MakeBlock({-5.25f, -6.5f}, {{0, 0}});
    fx.Frame();
    fx.DragTo(held, {-3.75f, -2.0f}, 2);
    EXPECT_FALSE(held->_pileArmed);
    fx.SetFinger({2.25f, -6.5f});
    fx.Release(held);
    fx.Frames(2);
    EXPECT_EQ(pile->_cells.size(), 2u);
    EXPECT_EQ(pile->_number, 2);
}

// The merged block's number is the sum whether the badges show or not.
TEST_F(NumberBlockDropTest, AMergeJoinsTheBlocksAndOpensTheInputTwoFramesLater) {
    for (bool badges : {true, false}) {
        SCOPED_TRACE(badges ? "badges on" : "badges off");
        fx.controller->showBlockNumbers = badges;
        NumberBlock* pile = fx.MakeBlock({0.75f, -6.5f}, {{0, 0}});
        NumberBlock* held = fx.MakeBlock({-5.25f, -6.5f}, {{0, 0}}, {2});
        fx.Frame();
        Ref<GameObject> heldObject = held->gameObject();

        fx.DragTo(held, {2.25f, -6.5f}, 2);
        ASSERT_TRUE(held->_pileArmed);
        fx.Release(held);
        fx.Frame();

        ASSERT_EQ(pile->_cells.size(), 2u);
        EXPECT_EQ(pile->_number, 3);
        EXPECT_EQ(pile->_numberBadge->gameObject()->activeSelf(), badges);
        EXPECT_NEAR(pile->transform()->position().x, 1.5f, kEps);  // re-centred on both
        EXPECT_NEAR(pile->_cells[1]->transform()->position().x, 2.25f, kEps);
        EXPECT_NEAR(pile->_cells[1]->transform()->position().y, -6.5f, kEps);
        EXPECT_EQ(pile->_cells[1]->ownerBlock.Get(), pile);
        EXPECT_EQ(pile->_cells[1]->edgeLeft->sprite(), fx.seam);
        EXPECT_FALSE(InBlocks(held));
        EXPECT_EQ(fx.controller->cells.size(), 2u);
        EXPECT_TRUE(heldObject);
        EXPECT_FALSE(fx.controller->inputReady);

        fx.Frame();
        EXPECT_FALSE(heldObject);
        EXPECT_FALSE(fx.controller->inputReady);
        fx.Frame();
        EXPECT_TRUE(fx.controller->inputReady);

        Destroy(pile->gameObject());
        fx.controller->blocks.clear();
        fx.controller->cells.clear();
        fx.Frame();
    }
}

// The other blocks' falls outlive the merged block, which goes one frame
// after the drop: they run on the block that took its cells.
TEST_F(NumberBlockDropTest, BlocksStandingOnAMergedBlockFallAllTheWay) {
    NumberBlock* base = fx.MakeBlock({2.25f, 1.0f}, {{0, 0}});
    NumberBlock* held = fx.MakeBlock({0.75f, 4.0f}, {{0, 0}});
    NumberBlock* top = fx.MakeBlock({0.75f, 5.5f}, {{0, 0}});
    fx.Frame();
    Ref<GameObject> heldObject = held->gameObject();

    // Onto the base: one row over it.
    DragAndDrop(held, {2.25f, 2.5f});
    ASSERT_EQ(base->_cells.size(), 2u);
    EXPECT_NEAR(base->_cells[1]->transform()->position().y, 2.5f, kEps);
    fx.Frames(10);
    EXPECT_FALSE(heldObject);
    EXPECT_NEAR(AnchorXY(top).y, 1.0f, kEps);
    EXPECT_FALSE(top->_falling);
    EXPECT_EQ(top->_fallSteps, 0);
}

TEST_F(NumberBlockDropTest, OnFreeGroundTheBlockSnapsToTheLowRows) {
    struct Case {
        std::string name;
        glm::vec2 to;
        glm::vec2 lands;
    };
    const std::vector<Case> cases = {
        {"near a grid point", {3.9f, -4.8f}, {3.75f, -5.0f}},
        {"high above the ground", {-2.0f, 6.0f}, {-2.25f, 1.0f}},
    };
    for (const Case& c : cases) {
        NumberBlock* b = fx.MakeBlock({-5.25f, -6.5f}, {{0, 0}, {0, 1.5f}});
        fx.Frame();
        DragAndDrop(b, c.to);
        EXPECT_NEAR(AnchorXY(b).x, c.lands.x, kEps) << c.name;
        EXPECT_NEAR(AnchorXY(b).y, c.lands.y, kEps) << c.name;
        EXPECT_NEAR(b->_cells[1]->transform()->position().y, c.lands.y + 1.5f, kEps) << c.name;
        EXPECT_TRUE(b->_dustLeft->isPlaying()) << c.name;
        EXPECT_TRUE(b->_dustRight->isPlaying()) << c.name;
        EXPECT_TRUE(InBlocks(b)) << c.name;
        EXPECT_FALSE(fx.controller->inputReady) << c.name;
        fx.Frame();
        EXPECT_TRUE(fx.controller->inputReady) << c.name;
        fx.Seconds(0.3);
        EXPECT_NEAR(b->_cells[0]->boxBody->transform()->localPosition().y, 0.0f, 1e-3f) << c.name;
        Destroy(b->gameObject());
        fx.controller->blocks.clear();
        fx.controller->cells.clear();
        fx.Frame();
    }
}

TEST_F(NumberBlockDropTest, OverATakenSpotTheBlockGoesBackHome) {
    fx.MakeBlock({0.75f, -6.5f}, {{0, 0}});
    NumberBlock* held = fx.MakeBlock({-5.25f, -6.5f}, {{0, 0}});
    fx.Frame();
    // Just under the other block's cell: it would snap onto it.
    fx.DragTo(held, {0.75f, -6.9f}, 2);
    EXPECT_FALSE(held->_pileArmed);
    EXPECT_FALSE(held->CanLand());
    fx.Release(held);
    fx.Frame();
    EXPECT_NEAR(AnchorXY(held).x, -5.25f, kEps);
    EXPECT_NEAR(AnchorXY(held).y, -6.5f, kEps);
    EXPECT_FALSE(held->_dustLeft->isPlaying());
    fx.Frame();
    EXPECT_TRUE(fx.controller->inputReady);
}

// The board preview anchors the block on the cell over the slot; going home
// still puts every cell back where it was.
TEST_F(NumberBlockDropTest, AfterABoardPreviewTheBlockGoesHomeWhole) {
    // Two slots under the held block's cells, the right one higher: the
    // preview anchors on the cell over it.
    NumberBoard* board = fx.MakeBoard({0.75f, 2.25f}, 3.0f);
    board->_slots[0]->SetPosition({0.75f, 2.5f, 0.0f});
    fx.controller->neededNumber = 2;
    fx.MakeBlock({0.75f, -6.5f}, {{0, 0}});
    NumberBlock* held = fx.MakeBlock({-5.25f, -6.5f}, {{0, 0}, {1.5f, 0}});
    fx.Frame();
    fx.DragTo(held, {1.5f, 4.6f}, 2);
    ASSERT_TRUE(held->_boardArmed);
    ASSERT_EQ(held->_anchor.Get(), held->_cells[1]->gameObject());
    fx.SetFinger({1.5f, -6.9f});
    fx.Frames(2);
    ASSERT_FALSE(held->CanLand());
    fx.Release(held);
    fx.Frame();
    EXPECT_NEAR(held->_cells[0]->transform()->position().x, -5.25f, kEps);
    EXPECT_NEAR(held->_cells[1]->transform()->position().x, -3.75f, kEps);
    EXPECT_NEAR(held->_cells[0]->transform()->position().y, -6.5f, kEps);
}

TEST_F(NumberBlockDropTest, UnsupportedBlocksFallRowByRowUntilHeld) {
    NumberBlock* lone = fx.MakeBlock({-3.75f, 8.5f}, {{0, 0}});    // nothing under it
    NumberBlock* upper = fx.MakeBlock({5.25f, 7.0f}, {{0, 0}});    // over `lower`
    NumberBlock* lower = fx.MakeBlock({5.25f, 2.5f}, {{0, 0}});    // one row over the ground
    NumberBlock* resting = fx.MakeBlock({-0.75f, -5.0f}, {{0, 0}});  // on the ground grid: stays
    NumberBlock* dropped = fx.MakeBlock({-8.25f, -6.5f}, {{0, 0}});
    fx.Frame();

    DragAndDrop(dropped, {-6.75f, -6.5f});
    // The first step comes at once, then one a frame.
    EXPECT_NEAR(AnchorXY(lone).y, 7.0f, kEps);
    EXPECT_TRUE(lone->_falling);
    fx.Frame();
    EXPECT_NEAR(AnchorXY(lone).y, 5.5f, kEps);
    fx.Frames(12);
    EXPECT_NEAR(AnchorXY(lone).y, 1.0f, kEps);
    EXPECT_NEAR(AnchorXY(lower).y, 1.0f, kEps);
    // It followed the block under it down and stopped on it.
    EXPECT_NEAR(AnchorXY(upper).y, 2.5f, kEps);
    EXPECT_NEAR(AnchorXY(resting).y, -5.0f, kEps);
    for (NumberBlock* b : {lone, upper, lower}) {
        EXPECT_FALSE(b->_falling);
        EXPECT_EQ(b->_fallSteps, 0);
    }
    EXPECT_NEAR(upper->_cells[0]->boxShadow->transform()->position().y, 1.75f, kEps);
}

}  // namespace
}  // namespace dm
