#pragma once
// BlockGeometry: the rules by which a number block sits on the placement
// grid, follows the finger, meets another block and fits on a carrier's
// slots; shared by the box levels' blocks, the tutorial's blocks and the
// box-level editor's groups. Pure functions of positions (world units in the
// plane z = 0, compared as Grid.h compares them): the blocks gather their
// cells' positions and act on what these return.
//
// A cell's position is where it stands on the grid; its body's position is
// where its box is drawn (lifted while the block is held). The searches
// below take the held block's bodies and the resting cells' positions.
#include "game/boxlevel/Grid.h"

#include <glm/glm.hpp>

#include <cmath>
#include <cstddef>
#include <optional>
#include <span>

namespace dm::block_geometry {

// Two blocks are in reach of each other when a body of one lies closer
// than this to a cell of the other, in a row or a column: their contact
// lines show, and a release joins them.
inline constexpr float kContactReach = 2.25f;
// A held block's outer cells may go this far beyond the outer columns and
// under the first ground row.
inline constexpr float kDragMargin = 0.7f;
// A cell this high or lower above a slot in its column is too low to go on
// the carrier: it would pass through the slot.
inline constexpr float kSlotClearance = 0.25f;

// ---------------------------------------------------------------------------
// The pivot

// The lower left and upper right of the cells (0, 0 with none).
glm::vec2 MinCorner(std::span<const glm::vec2> cells);
glm::vec2 MaxCorner(std::span<const glm::vec2> cells);

// Where a block turns and stands: two cells side by side and a square of
// two by two turn about their exact centre (the centre of the cells'
// bounds), every other shape about the cell nearest that centre (of equals
// the later); `nearest` is that cell either way. Distances within 0.1 of
// each other count as equal. Both are (0, 0) with no cells.
struct Pivot {
    glm::vec2 at{0.0f};
    glm::vec2 nearest{0.0f};
};
Pivot PivotOf(std::span<const glm::vec2> cells);

// The bottom row of the cells: its height and the x of its outer cells
// (where a landing puffs its dust). Zeros with no cells.
struct Row {
    float y = 0.0f, left = 0.0f, right = 0.0f;
};
Row BottomRow(std::span<const glm::vec2> cells);

// ---------------------------------------------------------------------------
// Following the finger

// The block's own positions while it is held, from where it was picked up:
// its leftmost cell at most kDragMargin left of the first column, its
// rightmost at most as far right of the last, its bottom cell at most as
// far under the first ground row.
struct DragLimits {
    glm::vec2 x{0.0f};  // lowest and highest x of the block's position
    float minY = 0.0f;
};
DragLimits LimitsFor(glm::vec3 block, glm::vec2 minCorner, glm::vec2 maxCorner, glm::vec2 gridMin,
                     glm::vec2 gridMax);
// `wanted` (the finger less the grip) held within the limits, in the plane.
glm::vec3 HeldWithin(glm::vec3 wanted, const DragLimits& limits);

// ---------------------------------------------------------------------------
// Meeting another block

// Whether a held body at `body` reaches a cell at `cell`: in its row closer
// than kContactReach, or in its column closer than kContactReach plus
// `columnGap` (a gap the held block would sink through first).
inline bool InReach(glm::vec3 body, glm::vec3 cell, float columnGap) {
    const float dx = std::abs(cell.x - body.x), dy = std::abs(cell.y - body.y);
    return (dy < kHalfCell && dx < kContactReach) || (dx < kHalfCell && dy < columnGap + kContactReach);
}
// ... touching it: a grid step away or closer, in its row or column.
inline bool Touching(glm::vec3 body, glm::vec3 cell) {
    const float dx = std::abs(cell.x - body.x), dy = std::abs(cell.y - body.y);
    return (dy < kHalfCell && dx < kGridPitch) || (dx < kHalfCell && dy < kGridPitch);
}

// Whether a held block's anchor at `anchorY` is above the top ground row
// `groundTop`: only then can it sink onto another block.
inline bool AboveGround(float anchorY, float groundTop) { return !AtOrBelow(anchorY, groundTop); }
// How far a held block above the ground would sink onto a resting cell
// under one of its bodies: the smallest height of a body above such a cell,
// in its column, among the cells of the top ground row and above, less
// kContactReach; 0 when there is none or it would not sink.
float DropGap(std::span<const glm::vec3> bodies, std::span<const glm::vec3> others, float anchorY, float groundTop);

// The search for the block a held one would join, over its bodies and the
// other cells in play: the first cell in reach (the drop gap counting in its
// column) gives the target, a touching cell later in the search replaces it;
// a cell in reach without the gap closes the gap. `hasBlock(j)` tells
// whether other cell j stands in a block at all; one that does not gives no
// target and lets a later cell give it.
struct PileSearch {
    int from = -1;          // the other cell whose block is the target, or -1
    bool gapCloses = false;  // the drop gap becomes 0
};
template <typename HasBlock>
PileSearch SearchPile(std::span<const glm::vec3> bodies, std::span<const glm::vec3> others, float dropGap,
                      HasBlock&& hasBlock) {
    PileSearch found;
    bool chosen = false;
    for (const glm::vec3& p : bodies) {
        for (std::size_t j = 0; j < others.size(); ++j) {
            if (!chosen && InReach(p, others[j], dropGap)) {
                found.from = static_cast<int>(j);
                chosen = hasBlock(j);
            }
            if (InReach(p, others[j], 0.0f)) {
                dropGap = 0.0f;
                found.gapCloses = true;
            }
            if (chosen && Touching(p, others[j])) {
                found.from = static_cast<int>(j);
                chosen = hasBlock(j);
            }
        }
    }
    return found;
}
// No body reaches any of `cells` (a target's), the drop gap counting.
bool IsApart(std::span<const glm::vec3> bodies, std::span<const glm::vec3> cells, float dropGap);

// No spot where the block's cells would snap is taken by another cell.
bool LandsFree(std::span<const glm::vec3> snapped, std::span<const glm::vec3> others);
// No other cell stands a grid step under any of the cells.
bool CanFallOneRow(std::span<const glm::vec3> cells, std::span<const glm::vec3> others);

// ---------------------------------------------------------------------------
// A carrier's slots

// Whether a cell at `cell` stands over the slot at `slot`: within half a
// cell of it sideways and at most `reach` above it (a cell below it counts
// too).
inline bool CoversSlot(glm::vec3 cell, glm::vec3 slot, float reach) {
    return std::abs(cell.x - slot.x) <= kHalfCell && cell.y - slot.y <= reach;
}

// Where a held block (its cells at `cells`, its anchor's row at `anchorY`)
// goes on a carrier whose slots stand a grid step apart at `slots`, when it
// goes there: shifted sideways to the nearest slots' columns (exactly
// between two, to the left), every cell stands over a slot (none past an end
// of the carrier), none too low over one, and the bottom row's cell nearest
// above a slot (of equals the first found) meets it before any other cell
// meets a slot. Nothing otherwise.
struct SlotFit {
    std::size_t cell = 0;          // the bottom cell that lands on the slot
    glm::vec3 slot{0.0f};          // that slot's position
    float gap = 0.0f;              // the cell's height above the slot
    glm::vec3 landing{0.0f};       // where that cell (the anchor) goes
    float shift = 0.0f;            // the sideways move onto the slots' columns
};
std::optional<SlotFit> FitOnSlots(std::span<const glm::vec3> cells, std::span<const glm::vec3> slots, float anchorY);
// Whether a block partly over such a carrier, shifted as FitOnSlots shifts
// it, would have a cell with no slot under it: past an end of the carrier,
// or over its sign. Such a block is never loaded. A block wholly beside the
// carrier does not hang off it.
bool HangsOffSlots(std::span<const glm::vec3> cells, std::span<const glm::vec3> slots);

}  // namespace dm::block_geometry
