#pragma once
// NumberBlockShape: the part of a NumberBlock that keeps it consistent after
// every change of its cells: the cell list and the cells' positions, the
// pivot and the number (with its badge), the shadows, the seams between its
// own cells and the anchor cell that the others follow; and that lifts the
// cells' bodies. It works on its block's
// fields and lives exactly as long as its block.
#include "game/boxlevel/NumberBlock.h"

#include <glm/glm.hpp>

namespace dm {

class NumberBlockShape {
public:
    explicit NumberBlockShape(NumberBlock& block) : block_(block) {}
    NumberBlockShape(const NumberBlockShape&) = delete;
    NumberBlockShape& operator=(const NumberBlockShape&) = delete;

    // Everything below in its order: cells, centre, shadows, seams, a new
    // anchor, shadows shown or not.
    void Refresh();
    void CollectCells();
    void CenterOnCells();
    // The first cell of the bottom row becomes the anchor, and the other
    // cells take their offset from it.
    void PickBottomAnchor();
    void ResetShadows();
    // Shows or hides the shadows when the anchor crosses the board's height.
    void UpdateShadows();
    void LiftBlock(const NumberBlock::Lift& lift);

private:
    void ShowNumber();
    void PlaceShadows();
    void UpdateSeams();
    // Puts the badge `offset` from the pivot, keeping its lift.
    void PlaceBadge(glm::vec2 offset);

    NumberBlock& block_;
    glm::vec2 badgeOffset_{0.0f};  // the badge's place on its cell, from the pivot
    bool signWarned_ = false;  // a number past the sign table was reported
};

}  // namespace dm
