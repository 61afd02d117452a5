#pragma once
// TutorialNumberBlock: the draggable block of the tutorial's three block
// lessons, a group of unit boxes (TutorialBoxCell children) whose values add
// up to its number, shown on a badge; its state is every block's
// (NumberBlockBase), its rules BlockGeometry's. The child presses a box,
// drags the block and lets go; the block then lands on the floor of the
// tutorial grid, joins the block it was held against (a pile), or is loaded
// onto the skateboard, which rides away with it. A pile, a cut (reported by
// the line-cut tool) and a load each end a lesson: the block reports it to
// the tutorial director, once.
//
// A lesson can always still be done: a block let go anywhere else lands on
// the floor (or goes back where it was picked up), and the lesson's hand
// guide, which steps aside while a block is held, shows the gesture again.
//
// The component holds the block's life in play (joining and leaving the
// grid's lists, shrinking away) and the lesson steps; the work is done by
// three parts it owns, as the box levels' block's is:
//   TutorialBlockShape  keeping the block consistent, lifting it
//   TutorialBlockDrag   the pick-up, following the finger and both previews
//   TutorialBlockDrop   the release and the falls
//
// Positions are world units on the grid of step 1.5, y up, in the plane
// z = 0; positions compare with SameSpot.
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "game/boxlevel/NumberBlockBase.h"

#include <glm/glm.hpp>

#include <memory>

namespace dm {

class Skateboard;
class Transform;
class TutorialBlockDrag;
class TutorialBlockDrop;
class TutorialBlockShape;
class TutorialBoxCell;
class TutorialDirector;
class TutorialHandGuide;

class TutorialNumberBlock : public NumberBlockBase<TutorialBoxCell> {
public:
    TutorialNumberBlock();
    ~TutorialNumberBlock() override;
    TutorialNumberBlock(const TutorialNumberBlock&) = delete;
    TutorialNumberBlock& operator=(const TutorialNumberBlock&) = delete;

    static void Describe(Reflect<TutorialNumberBlock>& r);

    // The carrier: the grid's skateboard, taken when the block starts.
    Ref<Skateboard> _board;
    Ref<TutorialHandGuide> handGuide;
    Ref<TutorialDirector> director;
    Ref<GameObject> hint;

    // The press and the release on one of its cells.
    void PickUp();
    void Drop();

    // Recollects the cells and redraws the block (TutorialBlockShape).
    void RefreshBlock();
    // Shrinks the block away and destroys it 0.3 s later.
    void ShrinkAndDestroy();

    // The lesson steps: the pile (on the receiving block), the cut (on the
    // cut block, from the line-cut tool) and the load.
    void FinishPileStep();
    void FinishCutStep();
    void FinishLoadStep();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    friend class TutorialBlockShape;
    friend class TutorialBlockDrag;
    friend class TutorialBlockDrop;

    // Leaves the grid's lists, with its cells.
    void Unregister();
    void FadeHint(bool clearDelay);
    static TutorialNumberBlock* BlockOf(Transform* blockObject);
    static void PlaySound(const char* name);

    std::unique_ptr<TutorialBlockShape> shape_;
    std::unique_ptr<TutorialBlockDrag> drag_;
    std::unique_ptr<TutorialBlockDrop> drop_;
};

}  // namespace dm
