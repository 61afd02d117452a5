#pragma once
// NumberBlockDrop: the part of a NumberBlock that the release sets off. At
// the end of the release's frame the block goes on the board (which rides
// out with it), joins the block it touches, lands on the ground grid or goes
// back home; then the blocks that hang above the ground fall row by row. It
// works on its block's fields and lives exactly as long as its block.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/boxlevel/CellPositions.h"
#include "game/boxlevel/NumberBlock.h"

#include <vector>

namespace dm {

class Behaviour;

class NumberBlockDrop {
public:
    explicit NumberBlockDrop(NumberBlock& block) : block_(block) {}
    NumberBlockDrop(const NumberBlockDrop&) = delete;
    NumberBlockDrop& operator=(const NumberBlockDrop&) = delete;

    Routine Drop();
    // Starts the fall of every other block in play, on this block.
    void StartOthersFalling();
    Routine Fall();
    // Nothing stands one row under the block.
    bool CanFallOneRow();

private:
    // The three ways a release ends.
    void SetOnBoard(NumberBoard& board);
    void JoinPile(NumberBlock& pile);
    void LandOrReturn();
    // Starts the other blocks' falls on `host`, which must outlive them.
    void StartOthersFallingOn(Behaviour* host);

    NumberBlock& block_;
    CellPositions ownCells_;
    CellPositions otherCells_;
    std::vector<Ref<NumberBlock>> fallSnapshot_;  // blocks to start falling
};

}  // namespace dm
