// Carrying a number block with the finger: the drag limits, the car tint,
// the board preview and the merge preview.
#include "engine/core/Engine.h"
#include "tests/game/support/BoxLevelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dm {
namespace {

using test::BoxLevelFixture;

constexpr float kEps = 1e-3f;

class NumberBlockDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* car = GameObject::Create("CarTint");
        fx.controller->carTintRenderer = car->AddComponent<SpriteRenderer>();
    }
    // Finger at a point, `frames` frames there.
    void Hold(glm::vec2 at, int frames = 1) {
        fx.SetFinger(at);
        fx.Frames(frames);
    }
    glm::vec2 Pos(NumberBlock* b) const { return BoxLevelFixture::XY(b->transform()->position()); }

    BoxLevelFixture fx;
};

TEST_F(NumberBlockDragTest, PickUpLiftsTheBlockAndFollowsTheFinger) {
    NumberBlock* b = fx.MakeBlock({0.75f, -6.5f}, {{0, 0}, {1.5f, 0}});
    fx.Frame();
    fx.SetFinger({1.0f, -6.2f});  // grabbed off centre
    fx.Frame();
    fx.Press(b);
    EXPECT_FALSE(b->_dragging);  // from the end of the frame
    fx.Frame();
    ASSERT_TRUE(b->_dragging);
    EXPECT_NEAR(b->_homePosition.x, 0.75f, kEps);
    EXPECT_NEAR(b->_grabOffset.x, 1.0f - 1.5f, kEps);
    EXPECT_EQ(b->_numberBadge->sortingOrder(), 130);
    EXPECT_EQ(b->_cells[0]->edgeTop->sortingOrder(), 122);
    Hold({0.0f, -3.0f}, 10);
    EXPECT_NEAR(Pos(b).x, 0.5f, kEps);
    EXPECT_NEAR(Pos(b).y, -3.3f, kEps);
    EXPECT_NEAR(b->_cells[0]->boxBody->transform()->localPosition().y, 0.5f, 1e-2f);
}

TEST_F(NumberBlockDragTest, TheDragStopsAtTheGridLimitsButNotUpwards) {
    // Columns -8.25 ... 8.25, low rows from -6.5: a block two cells wide.
    NumberBlock* b = fx.MakeBlock({0.75f, -5.0f}, {{0, 0}, {1.5f, 0}});
    fx.DragTo(b, {1.5f, -5.0f});
    struct Case {
        glm::vec2 finger;
        glm::vec2 expected;
    };
    const std::vector<Case> cases = {
        {{-40, -5}, {-8.25f + 0.75f - 0.7f, -5}},  // left: leftmost cell 0.7 past the first column
        {{40, -5}, {8.25f - 0.75f + 0.7f, -5}},    // right
        {{0, -40}, {0, -6.5f - 0.7f}},             // low: bottom row 0.7 under the first low row
        {{0, 9.5f}, {0, 9.5f}},                    // up: no limit
    };
    for (const Case& c : cases) {
        Hold(c.finger);
        EXPECT_NEAR(Pos(b).x, c.expected.x, kEps) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(Pos(b).y, c.expected.y, kEps) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(b->transform()->position().z, 0.0f, kEps);
    }
}

TEST_F(NumberBlockDragTest, TheCarTintJudgesTheNumberAboveTheLine) {
    fx.controller->neededNumber = 2;
    // The car's slots half a column off the ground's, as in the game.
    fx.MakeBoard({-6.0f, -4.5f, -3.0f}, 2.5f);
    NumberBlock* right = fx.MakeBlock({-5.25f, -6.5f}, {{0, 0}, {1.5f, 0}});
    NumberBlock* wrong = fx.MakeBlock({3.75f, -6.5f}, {{0, 0}});
    SpriteRenderer* tint = fx.controller->carTintRenderer.Get();

    // Straight up: over the car, it goes onto the slots it covers most.
    fx.DragTo(right, {-5.25f, 4.0f});
    EXPECT_EQ(tint->color(), fx.controller->rightTint);
    EXPECT_TRUE(right->_boardArmed);
    // Past the car's right end the error mark shows.
    Hold({-1.5f, 4.0f});
    EXPECT_EQ(tint->color(), fx.controller->errorTint);
    EXPECT_FALSE(right->_boardArmed);
    Hold({-5.25f, 4.0f});
    EXPECT_FALSE(right->_cells[0]->boxShadow->activeSelf());
    Hold({-5.25f, 1.5f});
    EXPECT_EQ(tint->color().a, 0.0f);
    EXPECT_TRUE(right->_cells[0]->boxShadow->activeSelf());
    fx.Release(right);
    fx.Frames(3);

    fx.DragTo(wrong, {3.75f, 4.0f});
    EXPECT_EQ(tint->color(), fx.controller->errorTint);
}

class NumberBlockBoardTest : public NumberBlockDragTest {
protected:
    void SetUp() override {
        NumberBlockDragTest::SetUp();
        board = fx.MakeBoard({-0.75f, 0.75f, 2.25f}, 3.0f);
        fx.controller->neededNumber = 2;
        block = fx.MakeBlock({-5.25f, -6.5f}, {{0, 0}, {1.5f, 0}});
        other = fx.MakeBlock({5.25f, -6.5f}, {{0, 0}});
        fx.Frame();
    }
    NumberBoard* board = nullptr;
    NumberBlock* block = nullptr;
    NumberBlock* other = nullptr;
};

TEST_F(NumberBlockBoardTest, ARightBlockOverTheSlotsArmsTheBoard) {
    // Pivot between the two cells: cells at x 0.75 and 2.25, 1.6 over the slots.
    fx.DragTo(block, {1.5f, 4.6f});
    ASSERT_TRUE(block->_boardArmed);
    EXPECT_EQ(block->_target.Get(), board->_boxContainer.Get());
    EXPECT_NEAR(block->_boardGap, 1.6f, kEps);
    EXPECT_NEAR(block->_landingPosition.x, 0.75f, kEps);
    EXPECT_NEAR(block->_landingPosition.y, 3.75f, kEps);
    EXPECT_EQ(block->_anchor.Get(), block->_slotCell.Get());
    EXPECT_EQ(block->_anchor.Get(), block->_cells[0]->gameObject());
    for (BoxCell* cell : block->_cells) EXPECT_EQ(cell->edgeBottom->sprite(), fx.contact);
    EXPECT_EQ(board->_slotRenderers[0]->sprite(), nullptr);
    EXPECT_EQ(board->_slotRenderers[1]->sprite(), board->_occupiedSprite);
    EXPECT_EQ(board->_slotRenderers[2]->sprite(), board->_occupiedSprite);

    // Sinking to 0.25 over a slot is too low: the preview goes.
    Hold({1.5f, 3.2f});
    EXPECT_FALSE(block->_boardArmed);
    EXPECT_EQ(block->_target.Get(), nullptr);
    for (BoxCell* cell : block->_cells) EXPECT_NE(cell->edgeBottom->sprite(), fx.contact);
    EXPECT_EQ(board->_slotRenderers[1]->sprite(), nullptr);

    // Half off the board: one cell over a slot, the other beside the board,
    // would hang in the air; it is refused with the error mark.
    Hold({3.0f, 4.6f});
    EXPECT_FALSE(block->_boardArmed);
    EXPECT_TRUE(block->_refused);
    EXPECT_EQ(fx.controller->carTintRenderer->color(), fx.controller->errorTint);
}

TEST_F(NumberBlockBoardTest, TheBoardPreviewTakesOverFromAMerge) {
    fx.DragTo(block, {3.0f, -6.5f}, 2);  // right cell one column beside `other`
    ASSERT_TRUE(block->_pileArmed);
    ASSERT_EQ(other->_cells[0]->edgeLeft->sprite(), fx.contact);
    Hold({1.5f, 4.6f});
    EXPECT_TRUE(block->_boardArmed);
    EXPECT_FALSE(block->_pileArmed);
    EXPECT_EQ(block->_target.Get(), board->_boxContainer.Get());
    EXPECT_NE(other->_cells[0]->edgeLeft->sprite(), fx.contact);
}

TEST_F(NumberBlockBoardTest, AWrongNumberNeverArmsTheBoard) {
    fx.controller->neededNumber = 3;
    fx.DragTo(block, {1.5f, 4.6f});
    EXPECT_FALSE(block->_boardArmed);
    EXPECT_EQ(fx.controller->carTintRenderer->color(), fx.controller->errorTint);
}

TEST_F(NumberBlockBoardTest, OnlyTheBottomRowStandsOnTheSlots) {
    // An upside-down L worth 2: its lowest cell hangs under the right end.
    NumberBlock* l = fx.MakeBlock({-2.25f, -6.5f}, {{0, 1.5f}, {1.5f, 1.5f}, {1.5f, 0}}, {1, 0, 1});
    fx.Frame();
    ASSERT_EQ(l->_number, 2);
    ASSERT_EQ(l->_anchor.Get(), l->_cells[2]->gameObject());
    // The lowest cell over the slot at 0.75, the upper row higher over the
    // slots at -0.75 and 0.75: it fits, standing on its lowest cell.
    fx.DragTo(l, {0.75f, 6.0f});
    EXPECT_TRUE(l->_boardArmed);
    EXPECT_NEAR(l->_boardGap, 3.0f, kEps);
    // The lowest cell beside the board, an upper one over a slot: no fit.
    Hold({3.75f, 6.0f});
    EXPECT_FALSE(l->_boardArmed);
}

class NumberBlockMergeTest : public NumberBlockDragTest {
protected:
    void SetUp() override {
        NumberBlockDragTest::SetUp();
        pile = fx.MakeBlock({0.75f, -6.5f}, {{0, 0}, {0, 1.5f}});
        held = fx.MakeBlock({-5.25f, -6.5f}, {{0, 0}});
        tower = fx.MakeBlock({-2.25f, 1.0f}, {{0, 0}});  // resting on the last low row
        fx.Frame();
        fx.DragTo(held, {-5.25f, -2.0f}, 1);
    }
    NumberBlock* pile = nullptr;
    NumberBlock* tower = nullptr;
    NumberBlock* held = nullptr;
};

TEST_F(NumberBlockMergeTest, TheSameTargetTwoFramesRunningArmsTheMerge) {
    // Beside the pile's lower cell, one column over.
    Hold({2.25f, -6.5f});
    EXPECT_EQ(held->_target.Get(), pile->transform());
    EXPECT_FALSE(held->_pileArmed);
    Hold({2.25f, -6.5f});
    EXPECT_TRUE(held->_pileArmed);
    EXPECT_NEAR(held->_landingPosition.x, 2.25f, kEps);
    EXPECT_NEAR(held->_landingPosition.y, -6.5f, kEps);
    EXPECT_EQ(pile->_cells[0]->edgeRight->sprite(), fx.contact);

    // Away with a free column between: disarmed in the same frame, sprites back.
    Hold({3.75f, -6.5f});
    EXPECT_FALSE(held->_pileArmed);
    EXPECT_EQ(held->_target.Get(), nullptr);
    EXPECT_NE(pile->_cells[0]->edgeRight->sprite(), fx.contact);
    for (BoxCell* cell : pile->_cells) EXPECT_EQ(cell->topReach, 0.0f);
}

TEST_F(NumberBlockMergeTest, AnotherBlockMovingUpToTheStillFingerChangesThePreview) {
    // The finger stays where it is; the previews see the pile come and go.
    auto shift = [](NumberBlock* b, float dx) { b->transform()->SetPosition(b->transform()->position() + glm::vec3(dx, 0, 0)); };
    Hold({3.75f, -6.5f}, 3);
    ASSERT_EQ(held->_target.Get(), nullptr);
    shift(pile, 1.5f);  // its lower cell now one column beside the held block
    Hold({3.75f, -6.5f}, 2);
    EXPECT_EQ(held->_target.Get(), pile->transform());
    EXPECT_TRUE(held->_pileArmed);
    EXPECT_EQ(pile->_cells[0]->edgeRight->sprite(), fx.contact);
    shift(pile, -1.5f);
    Hold({3.75f, -6.5f});
    EXPECT_EQ(held->_target.Get(), nullptr);
    EXPECT_FALSE(held->_pileArmed);
    EXPECT_NE(pile->_cells[0]->edgeRight->sprite(), fx.contact);
    // The pile moved under where the held block would land stops the landing.
    shift(pile, 3.0f);
    Hold({3.75f, -6.5f});
    EXPECT_FALSE(held->CanLand());
}

TEST_F(NumberBlockMergeTest, ATargetSeenForOneFrameNeverArms) {
    Hold({2.25f, -6.5f});
    EXPECT_EQ(held->_target.Get(), pile->transform());
    Hold({-3.75f, -6.5f});
    EXPECT_EQ(held->_target.Get(), nullptr);
    Hold({-3.75f, -6.5f}, 3);
    EXPECT_FALSE(held->_pileArmed);
}

TEST_F(NumberBlockMergeTest, HighOverATowerTheBlockSinksOntoIt) {
    // A held block high over the tower would sink onto it, and the merge
    // reaches across that gap.
    Hold({-2.25f, 4.2f}, 10);
    ASSERT_TRUE(held->_pileArmed);
    EXPECT_EQ(held->_target.Get(), tower->transform());
    // Body 4.7 over the tower at 1: 3.7 down, less a row and the lift, less 0.24.
    EXPECT_NEAR(held->_dropGap, 1.46f, 1e-2f);
    EXPECT_NEAR(held->_landingPosition.y, 4.2f - held->_dropGap, kEps);
    EXPECT_FLOAT_EQ(held->_cells[0]->bottomReach, held->_dropGap);
    EXPECT_FLOAT_EQ(tower->_cells[0]->topReach, held->_dropGap);
    EXPECT_EQ(tower->_cells[0]->edgeTop->sprite(), fx.contact);
}

TEST_F(NumberBlockMergeTest, OverOccupiedGridPointsNothingChanges) {
    Hold({2.25f, -6.5f}, 2);
    ASSERT_TRUE(held->_pileArmed);
    // Over the pile's own lower cell: it could not land there.
    Hold({0.75f, -6.6f});
    EXPECT_FALSE(held->CanLand());
    EXPECT_TRUE(held->_pileArmed);
    EXPECT_EQ(held->_target.Get(), pile->transform());
}

}  // namespace
}  // namespace dm
