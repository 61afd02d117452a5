#pragma once
// BoxCell: one unit box of a box level's number block, on its own object
// under the block; the body, shadow, side lines, lift and following of every
// block's cell are BoxCellBase's. It wears the level's skin, registers with
// the controller, draws its contact lines from the controller's index of the
// cells in play, snaps to the controller's placement grid, and turns a press
// and a release on itself into its block's pick-up and drop. The object also
// carries a 2D collider tagged "MathBox".
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/boxlevel/BoxCellBase.h"
#include "game/boxlevel/BoxTrait.h"

#include <glm/glm.hpp>

namespace dm {

class CellPositions;
class NumberBlock;

class BoxCell : public BoxCellBase<BoxCell, NumberBlock> {
public:
    static void Describe(Reflect<BoxCell>& r);

    BoxTrait boxTrait;  // "_BoxTrait" in data

    // The contact lines against the cells whose bodies `others` has indexed
    // (CellPositions::IndexBodies): only the nearby ones are looked at.
    using BoxCellBase::UpdateContactEdges;
    void UpdateContactEdges(const CellPositions& others);
    // The controller of the running level.
    static BlockGround* Ground();

    void Start() override;

private:
    void InitCell();
    void OnCellPress(GameObject* go, bool pressed);
};

}  // namespace dm
