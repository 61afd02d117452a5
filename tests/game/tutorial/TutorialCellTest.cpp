// The tutorial's box cell: seams and contact marks, the bottom mark towards
// the skateboard's slots, snapping to the grid's rows, the lift, and presses
// that reach the block only while the grid's block input is on.
#include "engine/core/Transform.h"
#include "engine/ui/UIEventListener.h"
#include "game/tutorial/TutorialBoxCell.h"
#include "game/tutorial/TutorialNumberBlock.h"
#include "tests/game/tutorial/TutorialBlockFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace dm {
namespace {

using test::TutorialBlockFixture;
// Tolerance for positions that come out of float arithmetic; sprites, flags and sorting orders are
// compared exactly.
constexpr float kEps = 1e-3f;

// gtest builds a new instance for each test, so blocks, grid settings and sprites set up through
// `fx` start afresh every time.
class TutorialCellTest : public ::testing::Test {
protected:
    TutorialBlockFixture fx;
};

TEST_F(TutorialCellTest, SeamsJoinSideNeighboursOfTheBlockAndNotDiagonalOnes) {
    // The first two cells stand 1.5 apart on one row, the spacing that gets a seam. The third is
    // (1.5, 1.5) from the second and (3.0, 1.5) from the first, so it joins neither.
    TutorialNumberBlock* b = fx.MakeBlock({{0.75f, -6.5f}, {2.25f, -6.5f}, {3.75f, -5.0f}});
    fx.Frame();
    TutorialBoxCell* left = b->_cells[0];
    TutorialBoxCell* right = b->_cells[1];
    TutorialBoxCell* diagonal = b->_cells[2];
    EXPECT_EQ(left->edgeRight->sprite(), fx.seam);
    EXPECT_EQ(right->edgeLeft->sprite(), fx.seam);
    EXPECT_EQ(left->edgeTop->sprite(), nullptr);
    EXPECT_EQ(left->edgeBottom->sprite(), nullptr);
    // (1.5, 1.5) away: no seam on either.
    EXPECT_EQ(right->edgeRight->sprite(), nullptr);
    EXPECT_EQ(right->edgeTop->sprite(), nullptr);
    EXPECT_EQ(diagonal->edgeLeft->sprite(), nullptr);
    EXPECT_EQ(diagonal->edgeBottom->sprite(), nullptr);
}

// Each case puts two one-cell blocks in the scene and calls the contact update directly, so the
// marks come from exactly the two cells listed.
TEST_F(TutorialCellTest, ContactMarksReachOtherBlocksWithinTheirGapsAndNeverReplaceSeams) {
    struct Case {
        const char* what;
        glm::vec2 other;  // from the cell, bodies at rest
        // Extends the reach upwards: a cell 3.0 above goes unmarked with 0 and is marked with 1.
        float upperGap;
        bool top, right;
    };
    const std::vector<Case> cases = {
        {"2.2 to the right", {2.2f, 0.0f}, 0.0f, false, true},
        {"2.3 to the right", {2.3f, 0.0f}, 0.0f, false, false},
        {"1.5 above", {0.0f, 1.5f}, 0.0f, true, false},
        {"3.0 above, no gap", {0.0f, 3.0f}, 0.0f, false, false},
        {"3.0 above, gap 1", {0.0f, 3.0f}, 1.0f, true, false},
    };
    for (const Case& c : cases) {
        TutorialNumberBlock* a = fx.MakeBlock({{0.0f, -3.0f}});
        TutorialNumberBlock* o = fx.MakeBlock({{c.other.x, -3.0f + c.other.y}});
        fx.Seconds(0.3);  // started and landed
        TutorialBoxCell* cell = a->_cells[0];
        cell->topReach = c.upperGap;
        // The list includes the asking cell itself, which must not earn a mark from its own
        // position.
        const std::vector<TutorialBoxCell*> all{cell, o->_cells[0]};
        cell->UpdateContactEdges(&all);
        EXPECT_EQ(cell->edgeTop->sprite() == fx.contact, c.top) << c.what;
        EXPECT_EQ(cell->edgeRight->sprite() == fx.contact, c.right) << c.what;
        Destroy(a->gameObject());
        Destroy(o->gameObject());
        // Runs a frame after the two Destroy calls, before the next pair is built around the same
        // spot, so that the old blocks don't count as neighbours.
        fx.Frame();
    }

    // Without a list only contact marks go; a seam stays until the next seam redraw.
    TutorialNumberBlock* pair = fx.MakeBlock({{0.75f, -6.5f}, {2.25f, -6.5f}});
    TutorialNumberBlock* above = fx.MakeBlock({{0.75f, -5.0f}});
    fx.Seconds(0.3);
    TutorialBoxCell* cell = pair->_cells[0];
    // No direct update has been called here: the frames alone have set the contact mark towards
    // the other block and the seam inside the pair.
    EXPECT_EQ(cell->edgeTop->sprite(), fx.contact);
    EXPECT_EQ(cell->edgeRight->sprite(), fx.seam);
    cell->UpdateContactEdges(nullptr);
    EXPECT_EQ(cell->edgeTop->sprite(), nullptr);
    EXPECT_EQ(cell->edgeRight->sprite(), fx.seam);
    // Puts the contact mark back by hand. The seam redraw must clear it, since the pair has no
    // cell above, and must draw the right seam again.
    cell->edgeTop->SetSprite(fx.contact);
    cell->UpdateSeamEdges();
    EXPECT_EQ(cell->edgeTop->sprite(), nullptr);
    EXPECT_EQ(cell->edgeRight->sprite(), fx.seam);
    (void)above;
}

TEST_F(TutorialCellTest, TheBottomMarkShowsOverAndUnderASlotWithinReach) {
    TutorialNumberBlock* b = fx.MakeBlock({{0.0f, 5.0f}});
    fx.Frame();
    TutorialBoxCell* cell = b->_cells[0];
    GameObject* slot = GameObject::Create("Slot");
    // Holds the slot's transform, so moving the slot below changes what the cell measures without
    // rebuilding the list.
    std::vector<Transform*> slots{slot->transform()};
    struct Case {
        glm::vec2 slotAt;
        bool marked;
    };
    // The cell stands at (0, 5). The sideways limit lies between 0.7 and 0.8, and the slot at y 3
    // is 2.0 below, past the reach of 1.01. The second case follows a marked one, so it also
    // proves that an old mark is taken away.
    for (const Case& c : std::vector<Case>{{{0.7f, 4.0f}, true},    // 1.0 above it, within reach 1.01
                                           {{0.8f, 4.0f}, false},   // too far sideways
                                           {{0.0f, 3.0f}, false},   // out of reach
                                           {{0.0f, 7.0f}, true}}) { // below the slot: no lower bound
        slot->transform()->SetPosition({c.slotAt.x, c.slotAt.y, 0.0f});
        cell->UpdateBottomEdge(&slots, 1.01f);
        EXPECT_EQ(cell->edgeBottom->sprite() == fx.contact, c.marked) << c.slotAt.x << "," << c.slotAt.y;
    }
    // The last case left the mark on, so a null list has to clear it.
    cell->UpdateBottomEdge(nullptr, 1.01f);
    EXPECT_EQ(cell->edgeBottom->sprite(), nullptr);
}

TEST_F(TutorialCellTest, ACellSnapsToTheRowItStandsOnOrJustUnder) {
    TutorialNumberBlock* b = fx.MakeBlock({{0.75f, -6.5f}});
    fx.Frame();
    TutorialBoxCell* cell = b->_cells[0];
    struct Case {
        float y, snapped;
    };
    // With the 0.5 raise: -5.8 and -6.0 go up to -5.0; -6.25 lies halfway
    // and the later row wins.
    for (const Case& c : std::vector<Case>{{-5.8f, -5.0f}, {-6.0f, -5.0f}, {-6.3f, -6.5f}, {-6.25f, -5.0f}}) {
        cell->transform()->SetPosition({0.9f, c.y, 0.0f});
        // Snapping both returns the position and moves the cell there, x included: 0.9 goes back
        // to the column at 0.75.
        const glm::vec3 p = cell->SnapToGrid(false);
        EXPECT_NEAR(p.y, c.snapped, kEps) << c.y;
        EXPECT_NEAR(p.x, 0.75f, kEps) << c.y;
        EXPECT_NEAR(cell->transform()->position().y, c.snapped, kEps) << c.y;
    }
    cell->transform()->SetPosition({0.75f, 4.0f, 0.0f});
    // The argument is an offset from where the cell stands: 4.0 + 1.5 gives the row at 5.5.
    EXPECT_NEAR(cell->GetSnappedPosition({0.0f, 1.5f, 0.0f}).y, 5.5f, kEps);  // all rows; the cell stays
    EXPECT_NEAR(cell->transform()->position().y, 4.0f, kEps);
}

TEST_F(TutorialCellTest, PressesReachTheBlockOnlyWhileBlockInputIsOn) {
    TutorialNumberBlock* b = fx.MakeBlock({{0.75f, -6.5f}});
    fx.Frame();
    // Presses are handed straight to the cell's listener with no frame in between, so each check
    // sees the effect of that one call.
    UIEventListener* listener = UIEventListener::Get(b->_cells[0]->gameObject());
    fx.grid->blockInputEnabled = false;
    listener->HandlePress(true);
    EXPECT_FALSE(b->_dragging);
    fx.grid->blockInputEnabled = true;
    listener->HandlePress(true);
    EXPECT_TRUE(b->_dragging);
    listener->HandlePress(true);  // a second press while held changes nothing
    EXPECT_TRUE(b->_dragging);
    fx.grid->blockInputEnabled = false;
    listener->HandlePress(false);
    EXPECT_TRUE(b->_dragging);  // nor does a release while input is off
    fx.grid->blockInputEnabled = true;
    // The drag outlasted the ignored release, and ends with the first release that arrives while
    // input is on.
    listener->HandlePress(false);
    EXPECT_FALSE(b->_dragging);
}

TEST_F(TutorialCellTest, ALiftDuringALiftGoesOnFromWhereTheBodyStands) {
    TutorialNumberBlock* b = fx.MakeBlock({{0.75f, -6.5f}});
    fx.Seconds(0.3);
    TutorialBoxCell* cell = b->_cells[0];
    cell->Lift(120, 0.5f, {0.9f, 0.8f, 1.0f}, 0.2f);
    // Three frames leave the first lift unfinished; the bounds below confirm that the body is
    // between rest and the full height of 0.5.
    fx.Frames(3);
    const float midway = cell->boxBody->transform()->localPosition().y;
    EXPECT_GT(midway, 0.05f);
    EXPECT_LT(midway, 0.5f);
    // The second lift heads back to height 0 while the first still runs, and must take over from
    // `midway` rather than from either end.
    cell->Lift(100, 0.0f, glm::vec3(1.0f), 0.2f);
    fx.Frame();
    EXPECT_LT(std::abs(cell->boxBody->transform()->localPosition().y - midway), 0.2f);  // no jump
    // Longer than the 0.2 s lift, so the body has arrived and only the second lift's values
    // remain.
    fx.Seconds(0.3);
    EXPECT_NEAR(cell->boxBody->transform()->localPosition().y, 0.0f, kEps);
    EXPECT_EQ(cell->boxBody->GetComponent<SpriteRenderer>()->sortingOrder(), 100);
    // Edge marks sort two above the body, so order 100 puts them at 102.
    EXPECT_EQ(cell->edgeLeft->sortingOrder(), 102);
}

}  // namespace
}  // namespace dm
