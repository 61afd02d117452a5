/*
 * Moves a block with the finger and works out, frame by frame, what letting go would do. PickUp
 * waits for the end of the frame, saves the home position and starts the hold; Update then places
 * the block and runs PreviewHold, which calls back into the board or pile preview here. The
 * previews leave their answer in the block's _target, _landingPosition and armed flags, which the
 * drop part reads on release. Within the pile preview the drop gap comes first, since the landing
 * check and the target search both depend on it.
 */
#include "game/boxlevel/NumberBlockDrag.h"

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "game/boxlevel/BlockGeometry.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/Grid.h"
#include "game/boxlevel/NumberBlockShape.h"
#include "game/boxlevel/NumberBoard.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dm {

// ---------------------------------------------------------------------------
// Pick-up, following, release of the hold

Routine NumberBlockDrag::PickUp() {
    NumberBlock& b = block_;
    Ref<NumberBlock> self(&b);
    // The press and its release may both come before the pick-up takes hold.
    // Stopping the routine (its cell gone or put away) ends the wait too.
    struct Pending {
        // The destructor runs when the routine ends and also when its frame is destroyed at the
        // wait. The drag part belongs to the block, so the Ref is tested before the drag pointer
        // is used.
        Ref<NumberBlock> block;
        NumberBlockDrag* drag;
        ~Pending() {
            if (block) drag->pickUpPending_ = drag->releasedEarly_ = false;
        }
    } pending{self, this};
    // Set before the wait, because ReleaseBeforePickUp copies this flag: a release counts as early
    // only while the pick-up is pending.
    pickUpPending_ = true;
    releasedEarly_ = false;
    co_await WaitForEndOfFrame();
    if (!self) co_return;
    pickUpPending_ = false;
    NumberBlock::PlaySound("click_number");
    BoxLevelController* ctrl = BoxLevelController::instance;
    if (ctrl)
        b._otherCells = ctrl->GetCellsExcept(b._cells);
    else
        b._otherCells.clear();
    b._homePosition = b.AnchorPosition();
    homeAnchor_ = b._anchor;
    BeginDrag();
    b.LiftBlock({.order = NumberBlock::kHeldOrder,
                 .height = NumberBlock::kHeldHeight,
                 .shadowScale = glm::vec3(0.9f, 0.8f, 1.0f)});
    // _otherCells no longer holds this block's cells, so the neighbours' contact lines are redrawn
    // as if it had left.
    RefreshOtherContacts();
    if (releasedEarly_) {
        // No finger holds the block: it sits down again where it was.
        releasedEarly_ = false;
        // There is no wait between BeginDrag and this point, so Update never runs on a hold that
        // is already over.
        b.EndDrag();
        ReturnHome();
        if (ctrl) ctrl->RefreshContactEdges();
    }
}

void NumberBlockDrag::ReturnHome() {
    NumberBlock& b = block_;
    // A board preview may have moved the anchor to another cell: the home
    // position is that of the cell that anchored at pick-up.
    if (homeAnchor_ && homeAnchor_ != b._anchor) {
        b._anchor = homeAnchor_;
        // The offsets are taken from the restored anchor before it moves; otherwise the cells
        // would follow it with offsets measured from another cell.
        b.KeepAnchor();
    }
    if (GameObject* anchor = b._anchor.Get()) anchor->transform()->SetPosition(b._homePosition);
    b.SnapAndFollow(NumberBlock::Snap::ToTallRows);
    b.RefreshBlock();
    b.LiftBlock({});
}

void NumberBlockDrag::BeginDrag() {
    NumberBlock& b = block_;
    const glm::vec3 block = b.transform()->position();
    BoxLevelController* ctrl = BoxLevelController::instance;
    b._fingerPosition = ctrl ? ctrl->FingerWorldPosition() : block;
    // The grip keeps the block from jumping to the finger: with the block at (3, 2) and the finger
    // at (3.4, 2.3) it is (0.4, 0.3), and a finger at (5, 3) then asks for (4.6, 2.7). Without a
    // controller it is zero.
    b._grabOffset = b._fingerPosition - block;
    const block_geometry::DragLimits limits =
        block_geometry::LimitsFor(block, b.MinCorner(), b.MaxCorner(), b._gridMin, b._gridMax);
    b._xLimits = limits.x;
    b._minY = limits.minY;
    b._dragging = true;
    b._dropGap = 0.0f;
}

void NumberBlockDrag::RefreshOtherContacts() {
    contactIndex_.IndexBodies(block_._otherCells);
    for (BoxCell* cell : block_._otherCells) cell->UpdateContactEdges(contactIndex_);
}

void NumberBlockDrag::Update() {
    NumberBlock& b = block_;
    if (!b._dragging) return;
    BoxLevelController* ctrl = BoxLevelController::instance;
    if (!ctrl) return;  // the finger is only known through the controller

    b._fingerPosition = ctrl->FingerWorldPosition();
    // The position is worked out afresh from the finger, not added to the last one, so the
    // sideways shift of a slot fit in one frame does not build up over the next.
    b.transform()->SetPosition(block_geometry::HeldWithin(b._fingerPosition - b._grabOffset, {b._xLimits, b._minY}));

    b.UpdateShadows();
    b.PreviewHold(*this, *ctrl, true, ctrl->IsRightNumber(b._number));
}

// ---------------------------------------------------------------------------
// The board preview

bool NumberBlockDrag::TryPlaceOnBoard() {
    NumberBlock& b = block_;
    NumberBoard* board = b._board.Get();
    if (!board) return false;
    const std::optional<block_geometry::SlotFit> fit =
        block_geometry::FitOnSlots(ownCells_.Of(b._cells), board->SlotPositions(), b.AnchorPosition().y);
    if (!fit) return false;
    // Success has side effects: the block may shift sideways and its anchor may become another
    // cell. That is why PickUp keeps homeAnchor_ apart.
    b.TakeSlotFit(*fit);
    return true;
}

bool NumberBlockDrag::HangsOffBoard() {
    NumberBlock& b = block_;
    NumberBoard* board = b._board.Get();
    return board && block_geometry::HangsOffSlots(ownCells_.Of(b._cells), board->SlotPositions());
}

void NumberBlockDrag::MarkBoardSlots() {
    NumberBlock& b = block_;
    NumberBoard* board = b._board.Get();
    if (!board) return;
    // Relies on the gap that TryPlaceOnBoard has just stored. The small margin keeps a cell
    // standing exactly that far above its slot within reach: a gap of 0.4 gives 0.41.
    const float reach = b._boardGap + 0.01f;
    const auto& slots = board->SlotTransforms();
    for (BoxCell* cell : b._cells) cell->UpdateBottomEdge(&slots, reach);
    const int count = static_cast<int>(board->_slots.size());
    for (int i = 0; i < count; ++i) board->MarkSlot(i, &b._cells, reach);
    if (b._target.Get() != board->_boxContainer.Get()) b._target = board->_boxContainer;
    // From here on ClearPileTarget leaves _target alone, so a pile target has to be cleared before
    // the slots are marked, as PreviewHold does.
    b._boardArmed = true;
}

void NumberBlockDrag::ClearBoardMarks() {
    NumberBlock& b = block_;
    if (!b._boardArmed) return;
    NumberBoard* board = b._board.Get();
    if (board && b._target.Get() != board->_boxContainer.Get()) return;
    if (board) {
        for (BoxCell* cell : b._cells) cell->UpdateBottomEdge(nullptr, 0.0f);
        const int count = static_cast<int>(board->_slots.size());
        for (int i = 0; i < count; ++i) board->MarkSlot(i, nullptr, 0.0f);
    }
    // SetOnBoard parents the block to _target, so it must do that before it calls this method.
    b._target = nullptr;
    b._boardArmed = false;
    b._boardGap = 0.0f;
}

// ---------------------------------------------------------------------------
// The pile preview

void NumberBlockDrag::UpdateDropGap() {
    NumberBlock& b = block_;
    const float anchorY = b.AnchorPosition().y;
    if (!block_geometry::AboveGround(anchorY, b._gridMax.y)) return;
    const auto& bodies = ownBodies_.BodiesOf(b._cells);
    const auto& others = otherCells_.Of(b._otherCells);
    // Every input of the calculation is part of the key, the two heights included; one left out
    // would let an outdated gap be reused.
    if (!dropGapMemo_.Holds(bodies, others, b._otherCells, anchorY, b._gridMax.y))
        dropGapMemo_.Keep(bodies, others, b._otherCells, anchorY, b._gridMax.y,
                          block_geometry::DropGap(bodies, others, anchorY, b._gridMax.y));
    b._dropGap = dropGapMemo_.result;
}

Transform* NumberBlockDrag::FindPileTarget() {
    NumberBlock& b = block_;
    const auto& bodies = ownBodies_.BodiesOf(b._cells);
    const auto& others = otherCells_.Of(b._otherCells);
    // The search looks at the other cells' parents too.
    const std::uint64_t hierarchy = Transform::hierarchyStamp();
    if (!pileTargetMemo_.Holds(bodies, others, b._otherCells, b._dropGap, 0.0f, hierarchy))
        pileTargetMemo_.Keep(bodies, others, b._otherCells, b._dropGap, 0.0f,
                             block_geometry::SearchPile(bodies, others, b._dropGap,
                                                        [&b](std::size_t j) {
                                                            return b._otherCells[j]->transform()->parent() != nullptr;
                                                        }),
                             hierarchy);
    const block_geometry::PileSearch& found = pileTargetMemo_.result;
    // The gap is zeroed only after the search was stored under the measured one. Above the ground,
    // UpdateDropGap puts the measured gap back next frame, so an unmoved block still matches the
    // memo. IsApartFrom below already sees the zero.
    if (found.gapCloses) b._dropGap = 0.0f;
    Transform* parent = found.from >= 0 ? b._otherCells[static_cast<std::size_t>(found.from)]->transform()->parent() : nullptr;
    if (!parent || IsApartFrom(parent)) return nullptr;
    return parent;
}

bool NumberBlockDrag::IsApartFrom(Transform* block) {
    if (!block) return true;
    auto* u = block->GetComponent<NumberBlock>();
    if (!u) return true;  // not a number block: nothing to merge with
    return block_geometry::IsApart(ownBodies_.BodiesOf(block_._cells), targetCells_.Of(u->_cells), block_._dropGap);
}

void NumberBlockDrag::UpdatePileTarget() {
    NumberBlock& b = block_;
    if (!CanLand()) return;
    Transform* t = FindPileTarget();
    if (b._target && b._target.Get() != t) b.LeavePileTarget();
    // A pile is armed on the second update in a row that finds it: the first only stores it in
    // _target at the end, the next draws the contact lines and arms the merge. Moving to another
    // pile starts this over, since LeavePileTarget disarms.
    if (t && b._target.Get() == t) {
        if (auto* u = t->GetComponent<NumberBlock>()) {
            for (BoxCell* cell : b._cells) {
                cell->bottomReach = b._dropGap;
                cell->UpdateContactEdges(&u->_cells);
            }
            // The held block's cells are still in the controller's list and so stay in this one,
            // which lets the target's contact lines take them into account.
            targetRest_.clear();
            if (BoxLevelController* ctrl = BoxLevelController::instance)
                for (const Ref<BoxCell>& r : ctrl->cells)
                    if (BoxCell* c = r.Get(); c && std::find(u->_cells.begin(), u->_cells.end(), c) == u->_cells.end())
                        targetRest_.push_back(c);
            for (BoxCell* cell : u->_cells) {
                cell->topReach = b._dropGap;
                cell->UpdateContactEdges(&targetRest_);
            }
            // With the anchor at height 4.9 and a gap of 0.4 the landing is at 4.5; JoinPile puts
            // the anchor there and then snaps it.
            b._landingPosition = b.AnchorPosition() + glm::vec3(0.0f, -b._dropGap, 0.0f);
            b._pileArmed = true;
        }
    }
    if (b._target.Get() != t) b._target = t;
}

bool NumberBlockDrag::CanLand() {
    NumberBlock& b = block_;
    const auto& others = otherCells_.Of(b._otherCells);
    // On release EndDrag has already set the gap to 0, so LandOrReturn tests the cells' snapped
    // places without any lowering.
    const glm::vec3 down(0.0f, -b._dropGap, 0.0f);
    snapped_.clear();
    for (BoxCell* cell : b._cells) snapped_.push_back(cell->GetSnappedPosition(down));
    // The gap is already contained in the snapped positions, so the two number keys stay 0.
    if (!canLandMemo_.Holds(snapped_, others, b._otherCells, 0.0f, 0.0f))
        canLandMemo_.Keep(snapped_, others, b._otherCells, 0.0f, 0.0f, block_geometry::LandsFree(snapped_, others));
    return canLandMemo_.result;
}

}  // namespace dm
