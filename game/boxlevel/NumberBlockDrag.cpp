#include "game/boxlevel/NumberBlockDrag.h"

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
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
        Ref<NumberBlock> block;
        NumberBlockDrag* drag;
        ~Pending() {
            if (block) drag->pickUpPending_ = drag->releasedEarly_ = false;
        }
    } pending{self, this};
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
    RefreshOtherContacts();
    if (releasedEarly_) {
        // No finger holds the block: it sits down again where it was.
        releasedEarly_ = false;
        EndDrag();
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
        b.shape_->ChooseAnchor(NumberBlockShape::Anchor::Keep);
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
    b._grabOffset = b._fingerPosition - block;
    const glm::vec2 minCorner = b.shape_->MinCorner();
    const glm::vec2 maxCorner = b.shape_->MaxCorner();
    b._xLimits = {b._gridMin.x + (block.x - minCorner.x) - 0.7f, b._gridMax.x + (block.x - maxCorner.x) + 0.7f};
    b._minY = b._gridMin.y + (block.y - minCorner.y) - 0.7f;
    b._dragging = true;
    b._dropGap = 0.0f;
}

void NumberBlockDrag::EndDrag() {
    NumberBlock& b = block_;
    b._dragging = false;
    b._grabOffset = glm::vec3(0.0f);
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
    glm::vec3 p = b._fingerPosition - b._grabOffset;
    if (p.x <= b._xLimits.x)
        p.x = b._xLimits.x;
    else if (p.x >= b._xLimits.y)
        p.x = b._xLimits.y;
    if (p.y <= b._minY) p.y = b._minY;
    p.z = 0.0f;
    b.transform()->SetPosition(p);

    b.UpdateShadows();
    if (b.AnchorPosition().y > kBoardJudgeY) {
        if (ctrl->IsRightNumber(b._number)) {
            ctrl->SetCarTint(ctrl->rightTint);
            if (TryPlaceOnBoard()) {
                ClearPileTarget();
                MarkBoardSlots();
                return;
            }
        } else {
            ctrl->SetCarTint(ctrl->errorTint);
        }
    } else {
        ctrl->SetCarTint(Color::clear());
    }
    ClearBoardMarks();
    UpdateDropGap();
    UpdatePileTarget();
}

// ---------------------------------------------------------------------------
// The board preview

bool NumberBlockDrag::CellInSlotColumn(float maxAboveSlot) {
    NumberBoard* board = block_._board.Get();
    if (!board) return false;
    const auto& own = ownCells_.Of(block_._cells);
    for (Transform* slot : board->SlotTransforms()) {
        const glm::vec3 s = slot->position();
        for (const glm::vec3& c : own)
            if (std::abs(c.x - s.x) < kHalfCell && c.y - s.y <= maxAboveSlot) return true;
    }
    return false;
}

bool NumberBlockDrag::IsOverSlotColumn() { return CellInSlotColumn(std::numeric_limits<float>::infinity()); }

bool NumberBlockDrag::IsClearOfSlots() { return !CellInSlotColumn(0.25f); }

bool NumberBlockDrag::TryPlaceOnBoard() {
    NumberBlock& b = block_;
    NumberBoard* board = b._board.Get();
    if (!board || b._cells.empty()) return false;
    if (!IsOverSlotColumn() || !IsClearOfSlots()) return false;

    const float anchorY = b.AnchorPosition().y;
    const auto& own = ownCells_.Of(b._cells);
    const auto& slots = board->SlotTransforms();
    b._boardGap = 100.0f;
    b._slotCell = nullptr;
    for (Transform* slot : slots) {
        const glm::vec3 s = slot->position();
        for (std::size_t i = 0; i < own.size(); ++i) {
            const glm::vec3& c = own[i];
            const float dy = c.y - s.y;
            if (std::abs(c.x - s.x) < kHalfCell && SameHeight(c.y, anchorY) && dy < b._boardGap) {
                b._boardGap = dy;
                b._slotPosition = s;
                b._slotCell = b._cells[i]->gameObject();
            }
        }
    }
    if (!b._slotCell) return false;  // no bottom cell over a slot
    for (Transform* slot : slots) {
        const glm::vec3 s = slot->position();
        for (const glm::vec3& c : own)
            if (std::abs(c.x - s.x) < kHalfCell && c.y - s.y < b._boardGap - 0.01f) return false;
    }
    b._landingPosition = b._slotPosition + glm::vec3(0.0f, kHalfCell, 0.0f);
    b._anchor = b._slotCell;
    b.shape_->ChooseAnchor(NumberBlockShape::Anchor::Keep);
    return true;
}

void NumberBlockDrag::MarkBoardSlots() {
    NumberBlock& b = block_;
    NumberBoard* board = b._board.Get();
    if (!board) return;
    const float reach = b._boardGap + 0.01f;
    const auto& slots = board->SlotTransforms();
    for (BoxCell* cell : b._cells) cell->UpdateBottomEdge(&slots, reach);
    const int count = static_cast<int>(board->_slots.size());
    for (int i = 0; i < count; ++i) board->MarkSlot(i, &b._cells, reach);
    if (b._target.Get() != board->_boxContainer.Get()) b._target = board->_boxContainer;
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
    b._target = nullptr;
    b._boardArmed = false;
    b._boardGap = 0.0f;
}

// ---------------------------------------------------------------------------
// The pile preview

void NumberBlockDrag::LeaveTarget() {
    NumberBlock& b = block_;
    for (BoxCell* cell : b._cells) {
        cell->bottomReach = 0.0f;
        cell->UpdateContactEdges(nullptr);
    }
    if (Transform* t = b._target.Get())
        if (auto* u = t->GetComponent<NumberBlock>())
            for (BoxCell* cell : u->_cells) {
                cell->topReach = 0.0f;
                cell->UpdateContactEdges(&b._otherCells);
            }
    b._target = nullptr;
    b._pileArmed = false;
}

void NumberBlockDrag::ClearPileTarget() {
    if (block_._boardArmed || !block_._target) return;
    LeaveTarget();
}

void NumberBlockDrag::UpdateDropGap() {
    NumberBlock& b = block_;
    const float anchorY = b.AnchorPosition().y;
    if (AtOrBelow(anchorY, b._gridMax.y)) return;
    const auto& bodies = ownBodies_.BodiesOf(b._cells);
    const auto& others = otherCells_.Of(b._otherCells);
    if (!dropGapMemo_.Holds(bodies, others, b._otherCells, anchorY, b._gridMax.y)) {
        float gap = anchorY - b._gridMax.y + 2.0f;
        bool found = false;
        for (const glm::vec3& p : bodies) {
            for (const glm::vec3& q : others) {
                const float dy = p.y - q.y;
                if (dy > 0.0f && std::abs(p.x - q.x) <= kHalfCell && q.y >= b._gridMax.y - 1.5f && dy <= gap + 0.01f) {
                    gap = dy;
                    found = true;
                }
            }
        }
        dropGapMemo_.Keep(bodies, others, b._otherCells, anchorY, b._gridMax.y, {gap, found});
    }
    const auto [gap, found] = dropGapMemo_.result;
    const float g = gap + 0.01f - 2.25f;
    b._dropGap = (found && g >= 0.0f) ? g : 0.0f;
}

Transform* NumberBlockDrag::FindPileTarget() {
    NumberBlock& b = block_;
    const auto& bodies = ownBodies_.BodiesOf(b._cells);
    const auto& others = otherCells_.Of(b._otherCells);
    // The search looks at the other cells' parents too.
    const std::uint64_t hierarchy = Transform::hierarchyStamp();
    if (!pileTargetMemo_.Holds(bodies, others, b._otherCells, b._dropGap, 0.0f, hierarchy)) {
        const float gapBefore = b._dropGap;
        // Which cell gives the target (the parent of the last one chosen),
        // and whether the gap closes, as the search goes.
        float dropGap = gapBefore;
        bool chosen = false;
        PileTargetFound found;
        for (const glm::vec3& p : bodies) {
            for (std::size_t j = 0; j < others.size(); ++j) {
                const float dx = std::abs(others[j].x - p.x);
                const float dy = std::abs(others[j].y - p.y);
                if (!chosen && ((dy < kHalfCell && dx < 2.25f) || (dx < kHalfCell && dy < dropGap + 2.25f))) {
                    found.from = static_cast<int>(j);
                    chosen = b._otherCells[j]->transform()->parent() != nullptr;
                }
                if ((dy < kHalfCell && dx < 2.25f) || (dx < kHalfCell && dy < 2.25f)) {
                    dropGap = 0.0f;
                    found.zeroGap = true;
                }
                if (chosen && ((dy < kHalfCell && dx < 1.5f) || (dx < kHalfCell && dy < 1.5f))) {
                    found.from = static_cast<int>(j);
                    chosen = b._otherCells[j]->transform()->parent() != nullptr;
                }
            }
        }
        pileTargetMemo_.Keep(bodies, others, b._otherCells, gapBefore, 0.0f, found, hierarchy);
    }
    const PileTargetFound& found = pileTargetMemo_.result;
    if (found.zeroGap) b._dropGap = 0.0f;
    Transform* parent = found.from >= 0 ? b._otherCells[static_cast<std::size_t>(found.from)]->transform()->parent() : nullptr;
    if (!parent || IsApartFrom(parent)) return nullptr;
    return parent;
}

bool NumberBlockDrag::IsApartFrom(Transform* block) {
    if (!block) return true;
    auto* u = block->GetComponent<NumberBlock>();
    if (!u) return true;  // not a number block: nothing to merge with
    const auto& bodies = ownBodies_.BodiesOf(block_._cells);
    for (BoxCell* cell : u->_cells) {
        const glm::vec3 q = cell->transform()->position();
        for (const glm::vec3& p : bodies) {
            const float dx = std::abs(q.x - p.x);
            const float dy = std::abs(q.y - p.y);
            if ((dy < kHalfCell && dx < 2.25f) || (dx < kHalfCell && dy < block_._dropGap + 2.25f)) return false;
        }
    }
    return true;
}

void NumberBlockDrag::UpdatePileTarget() {
    NumberBlock& b = block_;
    if (!CanLand()) return;
    Transform* t = FindPileTarget();
    if (b._target && b._target.Get() != t) LeaveTarget();
    if (t && b._target.Get() == t) {
        if (auto* u = t->GetComponent<NumberBlock>()) {
            for (BoxCell* cell : b._cells) {
                cell->bottomReach = b._dropGap;
                cell->UpdateContactEdges(&u->_cells);
            }
            targetRest_.clear();
            if (BoxLevelController* ctrl = BoxLevelController::instance)
                for (const Ref<BoxCell>& r : ctrl->cells)
                    if (BoxCell* c = r.Get(); c && std::find(u->_cells.begin(), u->_cells.end(), c) == u->_cells.end())
                        targetRest_.push_back(c);
            for (BoxCell* cell : u->_cells) {
                cell->topReach = b._dropGap;
                cell->UpdateContactEdges(&targetRest_);
            }
            b._landingPosition = b.AnchorPosition() + glm::vec3(0.0f, -b._dropGap, 0.0f);
            b._pileArmed = true;
        }
    }
    if (b._target.Get() != t) b._target = t;
}

bool NumberBlockDrag::CanLand() {
    NumberBlock& b = block_;
    const auto& others = otherCells_.Of(b._otherCells);
    const glm::vec3 down(0.0f, -b._dropGap, 0.0f);
    snapped_.clear();
    for (BoxCell* cell : b._cells) snapped_.push_back(cell->GetSnappedPosition(down));
    if (!canLandMemo_.Holds(snapped_, others, b._otherCells, 0.0f, 0.0f)) {
        const bool free = std::none_of(snapped_.begin(), snapped_.end(), [&](const glm::vec3& s) {
            return std::any_of(others.begin(), others.end(), [&](const glm::vec3& q) { return SameSpot(s, q); });
        });
        canLandMemo_.Keep(snapped_, others, b._otherCells, 0.0f, 0.0f, free);
    }
    return canLandMemo_.result;
}

}  // namespace dm
