#pragma once
// NumberBlock: the piece the player moves in a box level, a group of unit
// cells (BoxCell children) whose number is the sum of its cells' values; its
// state is every block's (NumberBlockBase), its rules BlockGeometry's. It
// keeps itself consistent after every change of its cells (cell list, pivot,
// number badge, shadows, seams, anchor cell), is dragged with the finger
// with a preview of a drop on the number board or of a merge with the block
// it touches, and on release lands on the board, merges, lands on the ground
// or goes back home, after which unsupported blocks fall row by row.
//
// The component holds the block's life in play (building, leaving the
// controller's lists, recording, shrinking); the work is done by three parts
// it owns, one a concept:
//   NumberBlockShape  keeping the block consistent, lifting it, snapping it
//   NumberBlockDrag   the pick-up, following the finger and both previews
//   NumberBlockDrop   the release and the falls
//
// Positions are world units on the 1.5 grid in the plane z = 0; positions
// compare with SameSpot (squared distance below 1e-10).
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/boxlevel/Grid.h"
#include "game/boxlevel/NumberBlockBase.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace dm {

class BoxCell;
class NumberBlockDrag;
class NumberBlockDrop;
class NumberBlockShape;
class NumberBoard;

class NumberBlock : public NumberBlockBase<BoxCell> {
public:
    NumberBlock();
    ~NumberBlock() override;
    NumberBlock(const NumberBlock&) = delete;
    NumberBlock& operator=(const NumberBlock&) = delete;

    static void Describe(Reflect<NumberBlock>& r);

    Ref<NumberBoard> _board;

    // In play: building, leaving the controller's lists, the shape record,
    // the shrinking at the end of a question.
    void BuildCells(const std::shared_ptr<Template>& cellTemplate, const std::vector<glm::vec2>& offsets);
    void SetUpBlock();
    void Unregister();
    void RecordShape();
    void ShrinkAndDestroy();

    // Shape (NumberBlockShape).
    void RefreshBlock();
    void UpdateShadows();
    void LiftBlock(const Lift& lift);

    // Drag (NumberBlockDrag).
    Routine PickUp();
    // True from a press until its pick-up takes hold at the end of the frame.
    bool PickUpPending() const;
    // A release that came while the pick-up was pending (a tap within one
    // frame): the block goes back home as soon as the pick-up has run.
    void ReleaseBeforePickUp();
    bool CanLand();

    // Release and fall (NumberBlockDrop).
    Routine Drop();
    Routine Fall();

    void Update() override;

private:
    friend class NumberBlockShape;
    friend class NumberBlockDrag;
    friend class NumberBlockDrop;

    // A one-shot sound, volume 1, pitch 1.
    static void PlaySound(const char* name);

    std::unique_ptr<NumberBlockShape> shape_;
    std::unique_ptr<NumberBlockDrag> drag_;
    std::unique_ptr<NumberBlockDrop> drop_;
};

}  // namespace dm
