#pragma once
// NumberBlockDrag: the part of a NumberBlock that the finger moves. A press
// picks the block up at the end of its frame; every frame the block follows
// the finger within its limits and previews what a release would do: above
// the board's height, with the right number, where its cells would stand on
// the board's slots; below it, the block it would join (the drop gap and the
// contact lines of both) or whether it can land. It works on its block's
// fields and lives exactly as long as its block.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/boxlevel/CellPositions.h"
#include "game/boxlevel/NumberBlock.h"

#include <vector>

namespace dm {

class BoxCell;
class Transform;

class NumberBlockDrag {
public:
    explicit NumberBlockDrag(NumberBlock& block) : block_(block) {}
    NumberBlockDrag(const NumberBlockDrag&) = delete;
    NumberBlockDrag& operator=(const NumberBlockDrag&) = delete;

    Routine PickUp();
    bool pickUpPending() const { return pickUpPending_; }
    void ReleaseBeforePickUp() { releasedEarly_ = pickUpPending_; }
    // Puts the block back where it was picked up, resting.
    void ReturnHome();
    void BeginDrag();
    void EndDrag();
    void RefreshOtherContacts();
    // The every-frame step while the block is held.
    void Update();

    // The board preview.
    bool TryPlaceOnBoard();
    bool IsOverSlotColumn();
    bool IsClearOfSlots();
    void MarkBoardSlots();
    void ClearBoardMarks();

    // The pile preview.
    void ClearPileTarget();
    void UpdateDropGap();
    Transform* FindPileTarget();
    bool IsApartFrom(Transform* block);
    void UpdatePileTarget();
    // No other cell stands where the block would snap, lowered by the drop gap.
    bool CanLand();

private:
    // Whether some cell stands in the column of some slot of the board, at
    // most `maxAboveSlot` above it (no board: none does).
    bool CellInSlotColumn(float maxAboveSlot);
    // Leaves the merge target: own bottom reach and the target's top reach
    // back to 0 and their contact lines redrawn.
    void LeaveTarget();

    NumberBlock& block_;
    CellPositions ownCells_;
    CellPositions ownBodies_;
    CellPositions otherCells_;
    CellPositions contactIndex_;        // the other cells' bodies for their contact lines
    std::vector<BoxCell*> targetRest_;  // cells in play without the merge target's
    Ref<GameObject> homeAnchor_;        // the anchor at pick-up (a board preview moves _anchor)
    bool pickUpPending_ = false;        // a pick-up waits for the end of the frame
    bool releasedEarly_ = false;        // ... and the finger has already let go
};

}  // namespace dm
