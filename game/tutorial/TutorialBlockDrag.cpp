/*
 * Moves a held tutorial block with the finger and works out where it would land, on the skateboard
 * or on a pile. PickUp has to come first: it records the grip, the drag limits and the way home,
 * which Update and ReturnHome rely on. Update places the block each frame and then passes this
 * object to the block's PreviewHold. The results are kept in the block itself, where `_target`,
 * the gaps and the armed flags are shared by both previews.
 */
#include "game/tutorial/TutorialBlockDrag.h"

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "game/boxlevel/BlockGeometry.h"
#include "game/boxlevel/Grid.h"
#include "game/boxlevel/Skateboard.h"
#include "game/tutorial/TutorialBlockShape.h"
#include "game/tutorial/TutorialBoxCell.h"
#include "game/tutorial/TutorialBoxGrid.h"
#include "game/tutorial/TutorialHandGuide.h"

#include <optional>

namespace dm {

// ---------------------------------------------------------------------------
// Pick-up, following, the end of the hold

void TutorialBlockDrag::PickUp() {
    TutorialNumberBlock& b = block_;
    TutorialBoxGrid* grid = TutorialBoxGrid::instance;
    // Leaving here changes nothing, so `_dragging` is not set and Update has no drag to follow.
    if (!grid || b._cells.empty()) return;
    if (TutorialHandGuide* guide = b.handGuide.Get()) guide->PauseGuide();
    pickUpCentre_ = CellsCentre();
    TutorialNumberBlock::PlaySound("click_number");
    b._otherCells = grid->GetCellsExcept(b._cells);
    // Home is the anchor cell's position, not the block's own, so it is stored together with the
    // anchor it was measured on.
    b._homePosition = b.AnchorPosition();
    homeAnchor_ = b._anchor;
    // The drag limits, from the block's place at the pick-up.
    b._fingerPosition = grid->FingerWorldPosition();
    const glm::vec3 p = b.transform()->position();
    // The grip keeps the block from jumping its centre to the finger: pressed at x 2.5 on a block
    // at x 2.0 the offset is 0.5, and a finger at 3.0 asks for 2.5 before the limits apply.
    b._grabOffset = b._fingerPosition - p;
    b._grabOffset.z = 0.0f;
    const block_geometry::DragLimits limits =
        block_geometry::LimitsFor(p, b.MinCorner(), b.MaxCorner(), b._gridMin, b._gridMax);
    b._xLimits = limits.x;
    b._minY = limits.minY;
    b._dragging = true;
    grabPending_ = true;
    b._dropGap = 0.0f;
    b.shape_->LiftBlock({.order = TutorialNumberBlock::kHeldOrder,
                         .height = TutorialNumberBlock::kHeldHeight,
                         .shadowScale = glm::vec3(0.9f, 0.8f, 1.0f)});
    // The contact marks towards the lifted block go.
    for (TutorialBoxCell* c : b._otherCells) c->UpdateContactEdges(&b._otherCells);
}

void TutorialBlockDrag::ReturnHome() {
    TutorialNumberBlock& b = block_;
    // A skateboard preview may have made another cell the anchor; home is
    // where the anchor of the pick-up stood.
    if (homeAnchor_ && homeAnchor_.Get() != b._anchor.Get()) {
        b._anchor = homeAnchor_;
        b.KeepAnchor();
    }
    // The anchor has to be the original one by now; moving another cell to this position would set
    // the block off by the distance between the two cells.
    if (GameObject* a = b._anchor.Get()) a->transform()->SetPosition(b._homePosition);
    b.SnapAndFollow(TutorialNumberBlock::Snap::ToTallRows);
}

void TutorialBlockDrag::Update() {
    TutorialNumberBlock& b = block_;
    if (!b._dragging) return;
    TutorialBoxGrid* grid = TutorialBoxGrid::instance;
    if (!grid) return;
    b._fingerPosition = grid->FingerWorldPosition();
    if (grabPending_) {
        // A press may be told before the finger's new place is: the grip is
        // taken again where the finger is in the first frame of the drag, so
        // that the block never jumps to where the last touch left off.
        grabPending_ = false;
        b._grabOffset = b._fingerPosition - b.transform()->position();
        b._grabOffset.z = 0.0f;
    }
    // The move comes before the shadows and the preview, which would otherwise work from last
    // frame's place.
    b.transform()->SetPosition(block_geometry::HeldWithin(b._fingerPosition - b._grabOffset, {b._xLimits, b._minY}));
    b.shape_->UpdateShadows();
    b.PreviewHold(*this, *grid, BoardInPlay(), TutorialBoxGrid::IsRightNumber(b._number));
}

bool TutorialBlockDrag::BoardInPlay() const {
    const Skateboard* board = block_._board.Get();
    // A board that is set but hidden, itself or through a parent, does not count.
    return board && board->gameObject()->activeInHierarchy();
}

// ---------------------------------------------------------------------------
// Positions the geometry reads

std::vector<glm::vec3> TutorialBlockDrag::PositionsOf(const std::vector<TutorialBoxCell*>& cells) {
    // The order of the cells is kept, so an index the geometry returns can be used on the cell
    // list again, as FindPileTarget does.
    std::vector<glm::vec3> out;
    out.reserve(cells.size());
    for (const TutorialBoxCell* c : cells) out.push_back(c->transform()->position());
    return out;
}

// The drop gap and the pile search take the held cells by body position and the resting cells by
// object position, so the two helpers are not interchangeable.
std::vector<glm::vec3> TutorialBlockDrag::BodiesOf(const std::vector<TutorialBoxCell*>& cells) {
    std::vector<glm::vec3> out;
    out.reserve(cells.size());
    for (const TutorialBoxCell* c : cells) out.push_back(c->BodyPosition());
    return out;
}

// Empty slots are left out, so a position in this list need not match the board's own slot index.
std::vector<Transform*> TutorialBlockDrag::SlotTransforms() const {
    std::vector<Transform*> out;
    if (const Skateboard* board = block_._board.Get())
        for (const Ref<Transform>& s : board->slots)
            if (Transform* t = s.Get()) out.push_back(t);
    return out;
}

// ---------------------------------------------------------------------------
// The skateboard preview

bool TutorialBlockDrag::TryPlaceOnBoard() {
    TutorialNumberBlock& b = block_;
    const Skateboard* board = b._board.Get();
    if (!board) return false;
    const std::optional<block_geometry::SlotFit> fit =
        block_geometry::FitOnSlots(PositionsOf(b._cells), board->SlotPositions(), b.AnchorPosition().y);
    // Without a fit the block is left untouched; only a found fit is handed to it.
    if (!fit) return false;
    b.TakeSlotFit(*fit);
    return true;
}

glm::vec3 TutorialBlockDrag::CellsCentre() const {
    glm::vec3 sum(0.0f);
    for (const TutorialBoxCell* cell : block_._cells) sum += cell->transform()->position();
    // An empty block gives the zero vector and avoids a division by zero. Cells at y 1, 2 and 3
    // give 2.
    return block_._cells.empty() ? sum : sum / static_cast<float>(block_._cells.size());
}

bool TutorialBlockDrag::HangsOffBoard() {
    const TutorialNumberBlock& b = block_;
    const Skateboard* board = b._board.Get();
    return board && block_geometry::HangsOffSlots(PositionsOf(b._cells), board->SlotPositions());
}

void TutorialBlockDrag::MarkBoardSlots() {
    TutorialNumberBlock& b = block_;
    Skateboard* board = b._board.Get();
    if (!board) return;
    const std::vector<Transform*> slots = SlotTransforms();
    std::vector<Transform*> own;
    for (TutorialBoxCell* c : b._cells) own.push_back(c->transform());
    // The extra 0.01 keeps a slot exactly one gap away within reach despite rounding: a gap of 0.5
    // reaches 0.51. Cells and slots are marked with the same reach, so both sides of a contact
    // agree.
    const float reach = b._boardGap + 0.01f;
    for (TutorialBoxCell* c : b._cells) c->UpdateBottomEdge(&slots, reach);
    for (int i = 0; i < static_cast<int>(board->slots.size()); ++i) board->MarkSlot(i, &own, reach);
    b._boardArmed = true;
    b._target = board->carrier;
}

void TutorialBlockDrag::ClearBoardMarks() {
    TutorialNumberBlock& b = block_;
    Skateboard* board = b._board.Get();
    // Marks are cleared only while the board is armed and still the target; otherwise a pile
    // chosen as `_target` would be wiped here.
    if (!b._boardArmed || !board || b._target.Get() != board->carrier.Get()) return;
    for (TutorialBoxCell* c : b._cells) c->UpdateBottomEdge(nullptr, 0.0f);
    for (int i = 0; i < static_cast<int>(board->slots.size()); ++i) board->MarkSlot(i, nullptr, 0.0f);
    b._target = Ref<Transform>();
    b._boardArmed = false;
    b._boardGap = 0.0f;
}

// ---------------------------------------------------------------------------
// The pile preview

void TutorialBlockDrag::UpdateDropGap() {
    TutorialNumberBlock& b = block_;
    const float anchorY = b.AnchorPosition().y;
    // At or below the ground the gap keeps its last value, which PickUp started at zero.
    if (!block_geometry::AboveGround(anchorY, b._gridMax.y)) return;
    b._dropGap = block_geometry::DropGap(BodiesOf(b._cells), PositionsOf(b._otherCells), anchorY, b._gridMax.y);
}

bool TutorialBlockDrag::CanLand() const {
    const TutorialNumberBlock& b = block_;
    // The landing is judged with the gap as it stands, so UpdateDropGap has to run first for the
    // current place. With a gap of 1.5 each cell is snapped with an offset of -1.5 in y.
    const glm::vec3 lowered{0.0f, -b._dropGap, 0.0f};
    std::vector<glm::vec3> snapped;
    for (const TutorialBoxCell* c : b._cells) snapped.push_back(c->GetSnappedPosition(lowered));
    return block_geometry::LandsFree(snapped, PositionsOf(b._otherCells));
}

Transform* TutorialBlockDrag::FindPileTarget() {
    TutorialNumberBlock& b = block_;
    const block_geometry::PileSearch found =
        block_geometry::SearchPile(BodiesOf(b._cells), PositionsOf(b._otherCells), b._dropGap, [&b](std::size_t j) {
            // Cells without a parent belong to no block and cannot lead to a target.
            return b._otherCells[j]->transform()->parent() != nullptr;
        });
    // This must precede the IsApartFrom call below, which measures with `_dropGap`.
    if (found.gapCloses) b._dropGap = 0.0f;
    Transform* parent =
        found.from >= 0 ? b._otherCells[static_cast<std::size_t>(found.from)]->transform()->parent() : nullptr;
    if (!parent || IsApartFrom(parent)) return nullptr;
    return parent;
}

bool TutorialBlockDrag::IsApartFrom(Transform* blockObject) const {
    const TutorialNumberBlock* other = TutorialNumberBlock::BlockOf(blockObject);
    // An object that is no number block counts as apart, so FindPileTarget never returns it.
    if (!other) return true;
    return block_geometry::IsApart(BodiesOf(block_._cells), PositionsOf(other->_cells), block_._dropGap);
}

void TutorialBlockDrag::UpdatePileTarget() {
    TutorialNumberBlock& b = block_;
    if (!CanLand()) return;
    Transform* t = FindPileTarget();
    // The old target is left while `_target` still names it; the new one is stored only at the
    // end.
    if (b._target && b._target.Get() != t) b.LeavePileTarget();
    TutorialBoxGrid* grid = TutorialBoxGrid::instance;
    // A pile is armed only when found twice running. The first frame merely stores pile A; the
    // second marks the contacts and arms it. If the second finds B instead, A is left and B needs
    // one more frame.
    if (t && b._target.Get() == t && grid) {
        // The same target as in the frame before: it is held.
        if (TutorialNumberBlock* pile = TutorialNumberBlock::BlockOf(t)) {
            for (TutorialBoxCell* c : b._cells) {
                // Held cells reach down and pile cells reach up by the same gap, so the contact
                // shows on both sides before the block has dropped.
                c->bottomReach = b._dropGap;
                c->UpdateContactEdges(&pile->_cells);
            }
            const std::vector<TutorialBoxCell*> rest = grid->GetCellsExcept(pile->_cells);
            for (TutorialBoxCell* c : pile->_cells) {
                c->topReach = b._dropGap;
                c->UpdateContactEdges(&rest);
            }
        }
        // Only the height changes: an anchor at y 5 with a gap of 2 lands at y 3.
        b._landingPosition = b.AnchorPosition() - glm::vec3(0.0f, b._dropGap, 0.0f);
        b._pileArmed = true;
    }
    b._target = t;
}

}  // namespace dm
