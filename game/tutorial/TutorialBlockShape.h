#pragma once
// TutorialBlockShape: the part of a TutorialNumberBlock that keeps it
// consistent after every change of its cells: the cell list and the cells'
// positions, the pivot and the number (with its digit), the shadows, the
// seams between its own cells and the anchor cell that the others follow;
// and that lifts the cells' bodies. The badge stays at the pivot. It works
// on its block's fields and lives exactly as long as its block.
#include "game/tutorial/TutorialNumberBlock.h"

namespace dm {

class TutorialBlockShape {
public:
    explicit TutorialBlockShape(TutorialNumberBlock& block) : block_(block) {}
    TutorialBlockShape(const TutorialBlockShape&) = delete;
    TutorialBlockShape& operator=(const TutorialBlockShape&) = delete;

    // Everything below in its order: cells, centre, shadows, seams, a new
    // anchor, shadows shown or not.
    void Refresh();
    void CollectCells();
    void CenterOnCells();
    // The first cell of the bottom row (or the first cell) becomes the
    // anchor, and the other cells take their offset from it.
    void PickBottomAnchor();
    // Shows or hides the shadows when the anchor crosses the carrier's height.
    void UpdateShadows();
    void LiftBlock(const TutorialNumberBlock::Lift& lift);

private:
    void ShowNumber();

    TutorialNumberBlock& block_;
    bool signWarned_ = false;  // a number past the digit pictures was reported
};

}  // namespace dm
