#pragma once
// TutorialBoxCell: one unit box of a tutorial number block, on its own object
// under the block (with a 2D collider tagged "MathBox"); the body, shadow,
// side lines, lift and following of every block's cell are BoxCellBase's. It
// registers with the tutorial grid when it first updates, turns a press and
// a release on itself into its block's pick-up and drop while the grid's
// block input is on, and snaps to the grid's points.
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/boxlevel/BoxCellBase.h"

#include <glm/glm.hpp>

namespace dm {

class TutorialNumberBlock;

class TutorialBoxCell : public BoxCellBase<TutorialBoxCell, TutorialNumberBlock> {
public:
    static void Describe(Reflect<TutorialBoxCell>& r);

    // The grid of the running tutorial.
    static BlockGround* Ground();

    // A press (true) or a release (false) on the cell.
    void OnCellPress(GameObject* go, bool pressed);

    void Start() override;
    void OnDestroy() override;
};

}  // namespace dm
