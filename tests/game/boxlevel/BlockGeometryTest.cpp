// The rules every number block lives by, as plain positions: where a shape
// of one to ten cells turns, how far a held block would sink onto another,
// which block it would join, and where it goes on a carrier's slots.
#include "game/boxlevel/BlockGeometry.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace dm {
namespace {

namespace bg = block_geometry;

// Checks the block_geometry functions on bare glm positions, with no engine objects or state
// shared between tests. Most tests walk a table of cases whose label is streamed into the failure
// message, so a failing row can be told from its neighbours. The expectations follow a held
// block's way: its pivot, the limits of the drag, the sink onto cells below, the search for a
// block to join, then landing and the fit on a car's slots. The numbers rest on a cell pitch of
// 1.5 and a reach of 2.25, so changing either moves many of the expected values.
std::string Str(glm::vec2 p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

TEST(BlockGeometry, ShapesOfOneToTenCellsTurnAboutTheirPivot) {
    struct Case {
        const char* shape;
        std::vector<glm::vec2> cells;
        glm::vec2 at, nearest;
    };
    // The expected pivots follow from the middle of the shape's bounding box and the cells nearest
    // to it. In the T the middle is (1.5, 0.75), two cells tie at 0.75, and their midpoint is the
    // pivot. The L's three cells tie at about 1.06 from (0.75, 0.75), and the last listed becomes
    // the pivot. Four that tie give their centre only when near enough: about 1.06 in the two by
    // four passes, 1.5 in the ring does not. On a tie, nearest is the last listed, so the order of
    // cells in a row matters.
    const std::vector<Case> cases = {
        {"one cell", {{0.75f, -6.5f}}, {0.75f, -6.5f}, {0.75f, -6.5f}},
        {"two side by side: their centre", {{0.75f, -6.5f}, {2.25f, -6.5f}}, {1.5f, -6.5f}, {2.25f, -6.5f}},
        {"two stacked: their centre", {{0.75f, -6.5f}, {0.75f, -5.0f}}, {0.75f, -5.75f}, {0.75f, -5.0f}},
        {"a row of three: the middle cell", {{0, 0}, {1.5f, 0}, {3, 0}}, {1.5f, 0}, {1.5f, 0}},
        {"an L of three: the last of three equals", {{0, 0}, {1.5f, 0}, {0, 1.5f}}, {0, 1.5f}, {0, 1.5f}},
        {"a square: its centre", {{0, 0}, {1.5f, 0}, {0, 1.5f}, {1.5f, 1.5f}}, {0.75f, 0.75f}, {1.5f, 1.5f}},
        {"a row of four: between its middle two", {{0, 0}, {1.5f, 0}, {3, 0}, {4.5f, 0}}, {2.25f, 0}, {3, 0}},
        {"a T of four: between stem and bar", {{0, 0}, {1.5f, 0}, {3, 0}, {1.5f, 1.5f}}, {1.5f, 0.75f}, {1.5f, 1.5f}},
        {"a row of five", {{0, 0}, {1.5f, 0}, {3, 0}, {4.5f, 0}, {6, 0}}, {3, 0}, {3, 0}},
        {"two by three", {{0, 0}, {1.5f, 0}, {0, 1.5f}, {1.5f, 1.5f}, {0, 3}, {1.5f, 3}}, {0.75f, 1.5f}, {1.5f, 1.5f}},
        {"seven round a middle cell",
         {{0, 0}, {1.5f, 0}, {3, 0}, {0, 1.5f}, {1.5f, 1.5f}, {3, 1.5f}, {1.5f, 3}},
         {1.5f, 1.5f},
         {1.5f, 1.5f}},
        {"two by four: four equals under 1.2",
         {{0, 0}, {1.5f, 0}, {0, 1.5f}, {1.5f, 1.5f}, {0, 3}, {1.5f, 3}, {0, 4.5f}, {1.5f, 4.5f}},
         {0.75f, 2.25f},
         {1.5f, 3}},
        {"a ring of eight: four equals too far for its centre",
         {{0, 0}, {1.5f, 0}, {3, 0}, {0, 1.5f}, {3, 1.5f}, {0, 3}, {1.5f, 3}, {3, 3}},
         {1.5f, 3},
         {1.5f, 3}},
        {"three by three",
         {{0, 0}, {1.5f, 0}, {3, 0}, {0, 1.5f}, {1.5f, 1.5f}, {3, 1.5f}, {0, 3}, {1.5f, 3}, {3, 3}},
         {1.5f, 1.5f},
         {1.5f, 1.5f}},
        {"two by five",
         {{0, 0}, {1.5f, 0}, {0, 1.5f}, {1.5f, 1.5f}, {0, 3}, {1.5f, 3}, {0, 4.5f}, {1.5f, 4.5f}, {0, 6}, {1.5f, 6}},
         {0.75f, 3},
         {1.5f, 3}},
    };
    for (const Case& c : cases) {
        const bg::Pivot pivot = bg::PivotOf(c.cells);
        // Exact comparison works here because the coordinates are multiples of a quarter, which
        // floats hold without rounding. Str is streamed in because gtest has no readable form of
        // its own for a glm vector.
        EXPECT_EQ(pivot.at, c.at) << c.shape << ": turns about " << Str(pivot.at);
        EXPECT_EQ(pivot.nearest, c.nearest) << c.shape << ": nearest " << Str(pivot.nearest);
    }
    // Positions read back through a transform are a hair off the grid: a
    // pair still turns about its centre.
    const bg::Pivot pair = bg::PivotOf(std::vector<glm::vec2>{{0.7500001f, -6.5f}, {2.2500002f, -6.4999995f}});
    // If the tie between the two cells were judged exactly, rounding could make one of them the
    // nearest and move the pivot 0.75 to the side.
    EXPECT_NEAR(pair.at.x, 1.5f, 1e-5f);
    EXPECT_NEAR(pair.at.y, -6.5f, 1e-5f);
    // An empty shape has no middle to measure from; the pivot falls back to the origin.
    EXPECT_EQ(bg::PivotOf({}).at, glm::vec2(0.0f));
}

TEST(BlockGeometry, AHeldBlockStaysWithinMarginsOfTheGround) {
    // One cell at the first column of a ground of columns -8.25 to 8.25 and rows -6.5 to 1.
    const bg::DragLimits limits =
        bg::LimitsFor({-8.25f, -6.5f, 0.0f}, {-8.25f, -6.5f}, {-8.25f, -6.5f}, {-8.25f, -6.5f}, {8.25f, 1.0f});
    // The margin is 0.7 beyond the outer columns and the bottom row: -8.25 - 0.7 = -8.95 and -6.5
    // - 0.7 = -7.2. The limits' x holds the left bound in x and the right bound in y.
    EXPECT_FLOAT_EQ(limits.x.x, -8.95f);
    EXPECT_FLOAT_EQ(limits.x.y, 8.95f);
    EXPECT_FLOAT_EQ(limits.minY, -7.2f);
    // Both axes are clamped at once, and the z of 3 is flattened to 0.
    EXPECT_EQ(bg::HeldWithin({20.0f, -20.0f, 3.0f}, limits), glm::vec3(limits.x.y, limits.minY, 0.0f));
    // There is no upper limit: y 5 is well over the top row at 1 and comes back unchanged.
    EXPECT_EQ(bg::HeldWithin({-20.0f, 5.0f, 0.0f}, limits), glm::vec3(limits.x.x, 5.0f, 0.0f));
    EXPECT_EQ(bg::HeldWithin({1.0f, 2.0f, 0.0f}, limits), glm::vec3(1.0f, 2.0f, 0.0f));
}

TEST(BlockGeometry, TheDropGapIsTheSinkOntoTheNearestCellUnderABody) {
    // A held cell's body at (0.75, 5), its anchor at 4.5; the top ground row is y 1.
    struct Case {
        const char* what;
        std::vector<glm::vec3> others;
        float gap;
    };
    // The gap is the height difference less the reach of 2.25, plus 0.01 so that the sunk body
    // ends just inside the reach. From y 5 over a cell at 1 that is 4 + 0.01 - 2.25 = 1.76, which
    // leaves the body at 3.24, 2.24 above the cell. The row with two cells lists the farther one
    // first, so taking the first match would give 3.26 and fail.
    const std::vector<Case> cases = {
        {"a cell on the top row below it", {{0.75f, 1.0f, 0}}, 4.0f + 0.01f - 2.25f},
        {"a cell a row lower still counts", {{0.75f, -0.5f, 0}}, 5.5f + 0.01f - 2.25f},
        {"of two in the column the nearer", {{0.75f, -0.5f, 0}, {0.75f, 1.0f, 0}}, 4.0f + 0.01f - 2.25f},
        {"a cell in the next column", {{2.25f, 1.0f, 0}}, 0.0f},
        {"a cell deep in the ground", {{0.75f, -2.0f, 0}}, 0.0f},
        {"a cell closer than the reach", {{0.75f, 3.0f, 0}}, 0.0f},
        {"no cell", {}, 0.0f},
    };
    const std::vector<glm::vec3> bodies = {{0.75f, 5.0f, 0.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(bg::DropGap(bodies, c.others, 4.5f, 1.0f), c.gap) << c.what;

    EXPECT_TRUE(bg::AboveGround(1.1f, 1.0f));
    EXPECT_FALSE(bg::AboveGround(1.0f, 1.0f));
    // 1.0000001f is the next float above 1, so a plain greater-than would call this above the
    // ground.
    EXPECT_FALSE(bg::AboveGround(1.0000001f, 1.0f)) << "the grid's equality, not the exact one";
}

TEST(BlockGeometry, TheSearchFindsTheBlockAHeldOneWouldJoin) {
    const std::vector<glm::vec3> body = {{0.0f, 0.0f, 0.0f}};
    // The last argument of SearchPile decides by index whether a cell may be chosen; this one
    // accepts them all.
    auto all = [](std::size_t) { return true; };
    struct Case {
        const char* what;
        std::vector<glm::vec3> others;
        float dropGap;
        // Index into others of the cell found, or -1 when there is none.
        int from;
        bool gapCloses;
    };
    // Only cells in the same row or column count, so the diagonal one at (1, 1) is passed over
    // though it is near. In the column the drop gap is taken off first: 3 - 1 = 2 is within 2.25,
    // while the same cell with no gap is out of reach.
    const std::vector<Case> cases = {
        {"a cell in the row within reach", {{2.0f, 0, 0}}, 0.0f, 0, true},
        {"a cell in the column within the gap and reach", {{0, -3.0f, 0}}, 1.0f, 0, false},
        {"a touching cell replaces a farther first one", {{2.0f, 0, 0}, {1.4f, 0, 0}}, 0.0f, 1, true},
        {"none in reach", {{3.0f, 0, 0}, {0, -3.0f, 0}, {1.0f, 1.0f, 0}}, 0.0f, -1, false},
    };
    for (const Case& c : cases) {
        const bg::PileSearch found = bg::SearchPile(body, c.others, c.dropGap, all);
        EXPECT_EQ(found.from, c.from) << c.what;
        EXPECT_EQ(found.gapCloses, c.gapCloses) << c.what;
    }
    // A cell in reach outside any block leaves the choice to the next.
    const std::vector<glm::vec3> two = {{2.0f, 0, 0}, {0, 2.0f, 0}};
    // The result is 1, the index in the full list, not the position among the accepted cells.
    EXPECT_EQ(bg::SearchPile(body, two, 0.0f, [](std::size_t j) { return j != 0; }).from, 1);

    const std::vector<glm::vec3> below = {{0.0f, -3.0f, 0.0f}};
    // The same sum as in the search: 3 - 1 = 2 is within reach, so the blocks are not apart; with
    // no gap 3 is beyond it.
    EXPECT_FALSE(bg::IsApart(body, below, 1.0f));
    EXPECT_TRUE(bg::IsApart(body, below, 0.0f));
}

TEST(BlockGeometry, LandingAndFallingNeedFreeSpots) {
    const std::vector<glm::vec3> cell = {{0.75f, -5.0f, 0.0f}};
    const std::vector<glm::vec3> same = {{0.75f, -5.0f, 0.0f}}, under = {{0.75f, -6.5f, 0.0f}},
                                 beside = {{2.25f, -6.5f, 0.0f}};
    // Landing looks at the spots the cells would take, so a cell directly below is no obstacle.
    EXPECT_FALSE(bg::LandsFree(cell, same));
    EXPECT_TRUE(bg::LandsFree(cell, under));
    // One row down from -5 is -6.5, which is taken here; a cell at that height in the next column
    // does not block the fall.
    EXPECT_FALSE(bg::CanFallOneRow(cell, under));
    EXPECT_TRUE(bg::CanFallOneRow(cell, beside));
}

TEST(BlockGeometry, AHeldBlockFitsOnTheSlotItsBottomRowMeetsFirst) {
    // A car's slots 1.5 apart at y 2.5; one raised a cell by a car box where given.
    std::vector<glm::vec3> car;
    for (int i = -3; i <= 3; ++i) car.push_back({1.5f * static_cast<float>(i), 2.5f, 0.0f});
    const std::vector<glm::vec3> raised = {{0.0f, 2.5f, 0.0f}, {1.5f, 4.0f, 0.0f}};
    // The upper cell at 6.5 is 1 above the slot at 5.5, while the bottom cell at 5 is 2.5 above
    // its own. The upper one would touch down first, so there is no fit.
    const std::vector<glm::vec3> stepped = {{0.0f, 2.5f, 0.0f}, {1.5f, 5.5f, 0.0f}};
    struct Case {
        const char* what;
        std::vector<glm::vec3> cells;
        float anchorY;
        const std::vector<glm::vec3>* slots;
        bool fits;
        std::size_t cell;
        glm::vec3 slot;
    };
    // The smallest gap decides: over the raised slots the gaps are 2.5 and 1, so cell 1 is the one
    // that fits. With equal gaps the first slot wins. Being above a slot is not enough, as 2.7
    // over 2.5 is refused.
    const std::vector<Case> cases = {
        {"one cell over a slot", {{0, 4.0f, 0}}, 4.0f, &car, true, 0, {0, 2.5f, 0}},
        {"a hair inside a slot's column", {{0.74f, 4.0f, 0}}, 4.0f, &car, true, 0, {0, 2.5f, 0}},
        {"a row of three: the first slot's cell", {{-1.5f, 4.0f, 0}, {0, 4.0f, 0}, {1.5f, 4.0f, 0}}, 4.0f, &car, true,
         0, {-1.5f, 2.5f, 0}},
        {"a raised slot is met first", {{0, 5.0f, 0}, {1.5f, 5.0f, 0}}, 5.0f, &raised, true, 1, {1.5f, 4.0f, 0}},
        {"too low over a slot", {{0, 2.7f, 0}}, 2.7f, &car, false, 0, {}},
        {"over no slot's column", {{12.0f, 4.0f, 0}}, 4.0f, &car, false, 0, {}},
        {"an upper cell would meet a slot first", {{0, 5.0f, 0}, {1.5f, 6.5f, 0}}, 5.0f, &stepped, false, 0, {}},
        {"no cell on the anchor's row", {{0, 4.0f, 0}}, 5.5f, &car, false, 0, {}},
        {"no cells", {}, 4.0f, &car, false, 0, {}},
    };
    for (const Case& c : cases) {
        const auto fit = bg::FitOnSlots(c.cells, *c.slots, c.anchorY);
        // A mismatch must end the test here: a wrong fit for the row without cells would otherwise
        // read c.cells[0] of an empty vector below.
        ASSERT_EQ(fit.has_value(), c.fits) << c.what;
        if (!fit) continue;
        EXPECT_EQ(fit->cell, c.cell) << c.what;
        EXPECT_EQ(fit->slot, c.slot) << c.what;
        EXPECT_FLOAT_EQ(fit->gap, c.cells[c.cell].y - c.slot.y) << c.what;
        // The landing point is half a cell above the slot and in its column, so the cell at x 0.74
        // lands at x 0.
        EXPECT_EQ(fit->landing, c.slot + glm::vec3(0.0f, 0.75f, 0.0f)) << c.what;
    }

    // A block moved only upwards from the ground (whose columns lie half a
    // slot off the car's) goes onto the slots nearest it, never between
    // two; one that would hang past an end of the car, or over its sign, is
    // never loaded. Ties go to the side where the block fits, else left.
    const struct {
        const char* what;
        std::vector<glm::vec3> cells;
        bool fits;
        float shift;  // onto the slots' columns
        // Not the opposite of fits: it is true when part of the block is over the car's slots and
        // part has none, and the last two rows neither fit nor hang.
        bool hangs;
    } sideways[] = {
        {"a cell between two slots takes the left one", {{0.75f, 4.0f, 0}}, true, -0.75f, false},
        {"a row of two between columns takes two slots", {{0.75f, 4.0f, 0}, {2.25f, 4.0f, 0}}, true, -0.75f, false},
        {"nearer the right slot", {{1.0f, 4.0f, 0}}, true, 0.5f, false},
        {"a tie at the left end goes right, where it fits", {{-5.25f, 4.0f, 0}, {-3.75f, 4.0f, 0}}, true, 0.75f,
         false},
        {"a tie at the right end goes left, where it fits", {{3.75f, 4.0f, 0}, {5.25f, 4.0f, 0}}, true, -0.75f, false},
        {"past the right end", {{4.5f, 4.0f, 0}, {6.0f, 4.0f, 0}}, false, 0.0f, true},
        {"over the sign left of the car", {{-6.0f, 4.0f, 0}, {-4.5f, 4.0f, 0}}, false, 0.0f, true},
        {"too long for the car", {{-5.25f, 4.0f, 0}, {-3.75f, 4.0f, 0}, {-2.25f, 4.0f, 0}, {-0.75f, 4.0f, 0},
                                  {0.75f, 4.0f, 0}, {2.25f, 4.0f, 0}, {3.75f, 4.0f, 0}, {5.25f, 4.0f, 0}},
         false, 0.0f, true},
        {"still under the slots: no fit, but it hangs off nothing", {{0.75f, 2.0f, 0}}, false, 0.0f, false},
        {"wholly beside the car: no fit, and it hangs off nothing", {{7.5f, 4.0f, 0}, {9.0f, 4.0f, 0}}, false, 0.0f,
         false},
    };
    for (const auto& c : sideways) {
        // The first cell's height can serve as the anchor's because the cells of each row here
        // share one y.
        const auto fit = bg::FitOnSlots(c.cells, car, c.cells[0].y);
        EXPECT_EQ(fit.has_value(), c.fits) << c.what;
        // Checked before the skip below, since the blocks that hang are those without a fit.
        EXPECT_EQ(bg::HangsOffSlots(c.cells, car), c.hangs) << c.what;
        if (!fit) continue;
        EXPECT_NEAR(fit->shift, c.shift, 1e-4f) << c.what;
        // The table does not say which cell meets its slot, so the landing is checked against the
        // cell the fit reports: from 1.0 a shift of 0.5 gives the slot at 1.5.
        EXPECT_NEAR(fit->landing.x, c.cells[fit->cell].x + c.shift, 1e-4f) << c.what;
    }

    // A cell over a slot: within half a cell sideways, at most the reach above, or anywhere below.
    EXPECT_TRUE(bg::CoversSlot({0.75f, 3.0f, 0}, {0, 2.5f, 0}, 0.51f));
    // The cell is 0.5 above the slot, so a reach of 0.51 takes it in and 0.49 does not.
    EXPECT_FALSE(bg::CoversSlot({0.75f, 3.0f, 0}, {0, 2.5f, 0}, 0.49f));
    // The sideways bound of 0.75 is itself included, as the first check shows; 0.76 is past it.
    EXPECT_FALSE(bg::CoversSlot({0.76f, 3.0f, 0}, {0, 2.5f, 0}, 0.51f));
    EXPECT_TRUE(bg::CoversSlot({0, 1.0f, 0}, {0, 2.5f, 0}, 0.0f));
}

}  // namespace
}  // namespace dm
