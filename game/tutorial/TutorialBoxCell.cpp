/*
 * Links a cell to the grid and to the finger. Start lists the cell once and listens for presses on
 * its object; a press or release is then passed to the block in ownerBlock, which the block sets
 * when it collects its cells. OnDestroy takes the cell off the grid's list again.
 */
#include "game/tutorial/TutorialBoxCell.h"

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIEventListener.h"
#include "game/tutorial/TutorialBoxGrid.h"
#include "game/tutorial/TutorialNumberBlock.h"

#include <algorithm>

namespace dm {

void TutorialBoxCell::Describe(Reflect<TutorialBoxCell>& r) {
    r.Field("value", &TutorialBoxCell::_value);
    r.Field("body", &TutorialBoxCell::boxBody);
    r.Field("shadow", &TutorialBoxCell::boxShadow);
    r.Field("contactSprite", &TutorialBoxCell::contactLine);
    r.Field("seamSprite", &TutorialBoxCell::seamLine);
    r.Field("edgeTop", &TutorialBoxCell::edgeTop);
    r.Field("edgeBottom", &TutorialBoxCell::edgeBottom);
    r.Field("edgeLeft", &TutorialBoxCell::edgeLeft);
    r.Field("edgeRight", &TutorialBoxCell::edgeRight);
}

void TutorialBoxCell::Start() {
    // Its block may have listed it already, when the block started first.
    if (TutorialBoxGrid* grid = TutorialBoxGrid::instance; grid && std::find(grid->cells.begin(), grid->cells.end(), this) == grid->cells.end())
        grid->cells.push_back(this);
    if (GameObject* b = boxBody.Get()) b->transform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
    // The listener holds a Ref, not the bare pointer, so an event that arrives after the cell has
    // gone does nothing.
    UIEventListener::Get(gameObject())->onPress.Add([ref = Ref<TutorialBoxCell>(this)](GameObject* go, bool pressed) {
        if (TutorialBoxCell* cell = ref.Get()) cell->OnCellPress(go, pressed);
    });
}

void TutorialBoxCell::OnDestroy() {
    if (TutorialBoxGrid* grid = TutorialBoxGrid::instance) grid->Forget(this);
}

void TutorialBoxCell::OnCellPress(GameObject* /*go*/, bool pressed) {
    TutorialBoxGrid* grid = TutorialBoxGrid::instance;
    // The gate stops releases as well as presses.
    if (!grid || !grid->blockInputEnabled) return;
    TutorialNumberBlock* owner = ownerBlock.Get();
    if (!owner) return;
    // The block's own state decides, so a second press during a drag, or a release without one, is
    // ignored whichever cell it comes from.
    if (pressed && !owner->_dragging)
        owner->PickUp();
    else if (!pressed && owner->_dragging)
        owner->Drop();
}

BlockGround* TutorialBoxCell::Ground() { return TutorialBoxGrid::instance; }

}  // namespace dm
