/*
 * Turns plain lists of positions into decisions about a block and keeps no state between calls.
 * The corners feed the pivot and the bottom row and are what the drag limits are measured from,
 * while the drop gap widens the column reach used by the apartness test. Both slot tests go
 * through one sideways shift, so fitting and hanging off are judged against the same columns.
 */
#include "game/boxlevel/BlockGeometry.h"

#include <algorithm>
#include <limits>

namespace dm::block_geometry {

glm::vec2 MinCorner(std::span<const glm::vec2> cells) {
    if (cells.empty()) return glm::vec2(0.0f);
    glm::vec2 m(std::numeric_limits<float>::max());
    for (const glm::vec2& p : cells) m = glm::min(m, p);
    return m;
}

glm::vec2 MaxCorner(std::span<const glm::vec2> cells) {
    if (cells.empty()) return glm::vec2(0.0f);
    glm::vec2 m(std::numeric_limits<float>::lowest());
    for (const glm::vec2& p : cells) m = glm::max(m, p);
    return m;
}

Pivot PivotOf(std::span<const glm::vec2> cells) {
    if (cells.empty()) return {};
    const glm::vec2 c = (MinCorner(cells) + MaxCorner(cells)) * 0.5f;
    float d = glm::distance(c, cells[0]);
    glm::vec2 nearest = cells[0];
    for (const glm::vec2& p : cells) {
        const float dp = glm::distance(c, p);
        // Taking equals lets the later cell win, and d ends as the smallest distance, which the
        // count below compares against.
        if (dp <= d) {
            d = dp;
            nearest = p;
        }
    }
    int k = 0;
    for (const glm::vec2& p : cells)
        if (std::abs(glm::distance(c, p) - d) < 0.1f) ++k;
    // With cells 1.5 apart, a pair lies 0.75 from its centre and gives k = 2, and a square's four
    // lie about 1.06 away and give k = 4. An L of three also lies about 1.06 away but gives k = 3,
    // so it turns about a cell.
    const bool centred = (d < 0.9f && k == 2) || (d < 1.2f && k == 4);
    return {centred ? c : nearest, nearest};
}

Row BottomRow(std::span<const glm::vec2> cells) {
    if (cells.empty()) return {};
    Row row{MinCorner(cells).y, std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (const glm::vec2& p : cells) {
        if (!SameHeight(p.y, row.y)) continue;
        row.left = std::min(row.left, p.x);
        row.right = std::max(row.right, p.x);
    }
    return row;
}

DragLimits LimitsFor(glm::vec3 block, glm::vec2 minCorner, glm::vec2 maxCorner, glm::vec2 gridMin,
                     glm::vec2 gridMax) {
    // Only the offset from block to corner counts, so both must be taken at the same moment. With
    // the first column at -8.25, the block at 0 and its leftmost cell at -0.75, the lowest x is
    // -8.25 + 0.75 - 0.7 = -8.2, which puts that cell at -8.95.
    return {{gridMin.x + (block.x - minCorner.x) - kDragMargin, gridMax.x + (block.x - maxCorner.x) + kDragMargin},
            gridMin.y + (block.y - minCorner.y) - kDragMargin};
}

glm::vec3 HeldWithin(glm::vec3 wanted, const DragLimits& limits) {
    glm::vec3 p = wanted;
    if (p.x <= limits.x.x)
        p.x = limits.x.x;
    else if (p.x >= limits.x.y)
        p.x = limits.x.y;
    // Height is held from below only; nothing here stops the block going up.
    if (p.y <= limits.minY) p.y = limits.minY;
    p.z = 0.0f;
    return p;
}

float DropGap(std::span<const glm::vec3> bodies, std::span<const glm::vec3> others, float anchorY, float groundTop) {
    float gap = anchorY - groundTop + 2.0f;
    bool found = false;
    for (const glm::vec3& p : bodies) {
        for (const glm::vec3& q : others) {
            const float dy = p.y - q.y;
            if (dy > 0.0f && std::abs(p.x - q.x) <= kHalfCell && q.y >= groundTop - kGridPitch && dy <= gap + 0.01f) {
                gap = dy;
                found = true;
            }
        }
    }
    // The added 0.01 lets the cell found pass InReach's strict comparison: a height of 3 gives
    // 0.76, and 3 is less than 0.76 + 2.25. A height of 1.5 gives -0.74, already in reach, so the
    // result is 0.
    const float g = gap + 0.01f - kContactReach;
    return (found && g >= 0.0f) ? g : 0.0f;
}

bool IsApart(std::span<const glm::vec3> bodies, std::span<const glm::vec3> cells, float dropGap) {
    for (const glm::vec3& q : cells)
        for (const glm::vec3& p : bodies)
            if (InReach(p, q, dropGap)) return false;
    return true;
}

bool LandsFree(std::span<const glm::vec3> snapped, std::span<const glm::vec3> others) {
    for (const glm::vec3& s : snapped)
        for (const glm::vec3& q : others)
            if (SameSpot(s, q)) return false;
    return true;
}

// The others must not include the block's own cells, or a block two cells tall would hold itself
// up. The ground's lowest row is not considered here.
bool CanFallOneRow(std::span<const glm::vec3> cells, std::span<const glm::vec3> others) {
    for (const glm::vec3& c : cells) {
        const glm::vec3 below = c - glm::vec3(0.0f, kGridPitch, 0.0f);
        for (const glm::vec3& q : others)
            if (SameSpot(below, q)) return false;
    }
    return true;
}

namespace {

// The slot under a cell once shifted, or null.
const glm::vec3* SlotUnder(const glm::vec3& cell, float shift, std::span<const glm::vec3> slots) {
    for (const glm::vec3& s : slots)
        if (std::abs(cell.x + shift - s.x) < 0.01f) return &s;
    return nullptr;
}

bool EveryCellOverASlot(std::span<const glm::vec3> cells, float shift, std::span<const glm::vec3> slots) {
    for (const glm::vec3& c : cells)
        if (!SlotUnder(c, shift, slots)) return false;
    return true;
}

// The slots stand a grid step apart, and so do a block's cells: one shift
// sideways brings every cell onto a slot's column. It is the nearest such
// shift, never one that leaves the block between two columns; of two equally
// near, the one that puts every cell over a slot, else the left one.
float SlotShift(std::span<const glm::vec3> cells, std::span<const glm::vec3> slots) {
    float firstSlot = slots[0].x;
    for (const glm::vec3& s : slots) firstSlot = std::min(firstSlot, s.x);
    const float steps = (cells[0].x - firstSlot) / kGridPitch;
    // Rounds to the nearest column, with the 1e-3 sending an exact half to the left: 2.5 steps
    // floor to 2, a shift of -0.75, while 2.6 steps floor to 3, a shift of +0.6. Both lists must
    // be non-empty.
    const float left = firstSlot + std::floor(steps + 0.5f - 1e-3f) * kGridPitch - cells[0].x;
    const float right = left + kGridPitch;
    const bool tie = std::abs(std::abs(left) - std::abs(right)) < 1e-2f;
    if (tie && !EveryCellOverASlot(cells, left, slots) && EveryCellOverASlot(cells, right, slots)) return right;
    return left;
}

}  // namespace

bool HangsOffSlots(std::span<const glm::vec3> cells, std::span<const glm::vec3> slots) {
    if (cells.empty() || slots.empty()) return false;
    const float shift = SlotShift(cells, slots);
    bool over = false, beside = false;
    for (const glm::vec3& c : cells) (SlotUnder(c, shift, slots) ? over : beside) = true;
    return over && beside;
}

std::optional<SlotFit> FitOnSlots(std::span<const glm::vec3> cells, std::span<const glm::vec3> slots, float anchorY) {
    if (cells.empty() || slots.empty()) return std::nullopt;
    const float shift = SlotShift(cells, slots);
    const auto slotUnder = [&](const glm::vec3& c) { return SlotUnder(c, shift, slots); };

    // Every cell over a slot (none hanging past an end of the carrier or over
    // its sign), and none too low over one.
    for (const glm::vec3& c : cells) {
        const glm::vec3* s = slotUnder(c);
        // Passing this loop also guarantees that slotUnder returns a slot for each cell, which the
        // loops below rely on when they dereference it.
        if (!s || c.y - s->y <= kSlotClearance) return std::nullopt;
    }

    // The bottom row's cell nearest above a slot; only a strictly smaller
    // gap replaces the choice.
    SlotFit fit;
    fit.gap = 100.0f;
    bool found = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const glm::vec3& c = cells[i];
        const glm::vec3* s = slotUnder(c);
        const float dy = c.y - s->y;
        if (SameHeight(c.y, anchorY) && dy < fit.gap) {
            fit.gap = dy;
            fit.slot = *s;
            fit.cell = i;
            found = true;
        }
    }
    if (!found) return std::nullopt;
    // Another cell would meet a slot before the bottom row does.
    for (const glm::vec3& c : cells)
        if (c.y - slotUnder(c)->y < fit.gap - 0.01f) return std::nullopt;
    fit.landing = fit.slot + glm::vec3(0.0f, kHalfCell, 0.0f);
    fit.shift = shift;
    return fit;
}

}  // namespace dm::block_geometry
