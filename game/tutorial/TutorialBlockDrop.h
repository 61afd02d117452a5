#pragma once
// TutorialBlockDrop: the part of a TutorialNumberBlock that the release sets
// off. At once the block goes on the skateboard (which rides away with it
// and ends the car lesson), joins the block it was held against (ending the
// pile lesson), or lands on the floor or goes back home (the guide shows the
// gesture again); then the blocks that hang above the floor fall a row a
// frame. It works on its block's fields and lives exactly as long as its
// block.
#include "game/tutorial/TutorialNumberBlock.h"

namespace dm {

class TutorialBlockDrop {
public:
    explicit TutorialBlockDrop(TutorialNumberBlock& block) : block_(block) {}
    TutorialBlockDrop(const TutorialBlockDrop&) = delete;
    TutorialBlockDrop& operator=(const TutorialBlockDrop&) = delete;

    void Drop();
    // Starts the fall of every other block of the grid.
    void StartOthersFalling();
    // Starts this block's fall when it stands above the floor.
    void Fall();
    // One step of a fall, every frame while it lasts.
    void FallStep();
    // Nothing stands one row under the block.
    bool CanFallOneRow() const;

private:
    // The four ways a release ends.
    void SetOnBoard();
    // Let go over the skateboard with the error mark showing: back where it was picked up.
    void SendBack();
    // The lesson still waits: the guide shows the gesture again, from where the block now lies.
    void GuideAgain();
    void JoinPile();
    void LandOrReturn();

    TutorialNumberBlock& block_;
};

}  // namespace dm
