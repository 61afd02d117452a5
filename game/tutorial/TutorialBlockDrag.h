#pragma once
// TutorialBlockDrag: the part of a TutorialNumberBlock that the finger moves.
// A press picks the block up at once (the grip is taken again where the
// finger is in the first frame of the drag); every frame the block follows
// the finger within its limits and previews what a release would do: over
// the skateboard (while it is shown), with the right number, where its cells
// would stand on the slots; below it, the block it would join (the drop gap
// and the contact marks of both) or whether it can land. It works on its
// block's fields and lives exactly as long as its block.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/tutorial/TutorialNumberBlock.h"

#include <glm/glm.hpp>

#include <vector>

namespace dm {

class Transform;
class TutorialBoxCell;

class TutorialBlockDrag {
public:
    explicit TutorialBlockDrag(TutorialNumberBlock& block) : block_(block) {}
    TutorialBlockDrag(const TutorialBlockDrag&) = delete;
    TutorialBlockDrag& operator=(const TutorialBlockDrag&) = delete;

    void PickUp();
    // Puts the anchor back where it was picked up and the cells round it.
    void ReturnHome();
    // The every-frame step while the block is held.
    void Update();

    // The skateboard preview.
    bool TryPlaceOnBoard();
    // The middle of the block's cells, now and at the last pick-up.
    glm::vec3 CellsCentre() const;
    glm::vec3 pickUpCentre() const { return pickUpCentre_; }
    // The held block over the skateboard would hang past an end of it.
    bool HangsOffBoard();
    void MarkBoardSlots();
    void ClearBoardMarks();

    // The pile preview.
    void UpdateDropGap();
    Transform* FindPileTarget();
    bool IsApartFrom(Transform* blockObject) const;
    void UpdatePileTarget();
    // No other cell stands where the block would snap, lowered by the drop gap.
    bool CanLand() const;

    // The world positions of the cells, and of their bodies, for the
    // geometry's tests.
    static std::vector<glm::vec3> PositionsOf(const std::vector<TutorialBoxCell*>& cells);
    static std::vector<glm::vec3> BodiesOf(const std::vector<TutorialBoxCell*>& cells);

private:
    glm::vec3 pickUpCentre_{0.0f};
    // Whether the skateboard is in play: it judges held blocks only while it
    // is shown (in the car lesson), not while its stage is hidden.
    bool BoardInPlay() const;
    std::vector<Transform*> SlotTransforms() const;

    TutorialNumberBlock& block_;
    Ref<GameObject> homeAnchor_;  // the anchor at the pick-up (a skateboard preview moves _anchor)
    bool grabPending_ = false;    // the grip is taken again in the drag's first frame
};

}  // namespace dm
