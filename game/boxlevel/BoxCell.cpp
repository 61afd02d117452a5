/*
 * Connects one cell to the running level: on start it takes its skin, joins the controller's list
 * of cells and begins listening for presses. A press or release is passed to the owning block,
 * whose drag and pending flags decide which routine runs. Contact lines are worked out separately,
 * from an index of nearby bodies that the caller must have filled beforehand.
 */
#include "game/boxlevel/BoxCell.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIEventListener.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/CellEdges.h"
#include "game/boxlevel/CellPositions.h"
#include "game/boxlevel/NumberBlock.h"

#include <algorithm>
#include <cmath>

namespace dm {

using cell_edges::kContactReach;

void BoxCell::Describe(Reflect<BoxCell>& r) {
    r.Field("boxBody", &BoxCell::boxBody);
    r.Field("boxShadow", &BoxCell::boxShadow);
    r.Field("_BoxTrait", &BoxCell::boxTrait);
    r.Field("seamLine", &BoxCell::seamLine);
    r.Field("edgeTop", &BoxCell::edgeTop);
    r.Field("edgeBottom", &BoxCell::edgeBottom);
    r.Field("edgeLeft", &BoxCell::edgeLeft);
    r.Field("edgeRight", &BoxCell::edgeRight);
    r.Field("bottomReach", &BoxCell::bottomReach);
    r.Field("topReach", &BoxCell::topReach);
    r.Field("_value", &BoxCell::_value);
}

void BoxCell::Start() {
    InitCell();
    // The listener holds a reference and looks the cell up at each press, so a press that finds
    // the cell gone does nothing.
    UIEventListener::Get(gameObject())->onPress.Add([ref = Ref<BoxCell>(this)](GameObject* go, bool pressed) {
        if (BoxCell* cell = ref.Get()) cell->OnCellPress(go, pressed);
    });
}

void BoxCell::InitCell() {
    BoxLevelController* level = BoxLevelController::instance;
    if (GameObject* body = boxBody.Get()) {
        if (auto* renderer = body->GetComponent<SpriteRenderer>(); renderer && level) {
            // The controller only makes tiers 1 to 3, but the skins come from data.
            std::size_t tier = static_cast<std::size_t>(level->boxSkinTier - 1);
            if (tier < boxTrait.boxSkin.size())
                renderer->SetSprite(boxTrait.boxSkin[tier]);
            else
                Log::Warningf("box cell {}: no skin for tier {} ({} skins)", gameObject()->name(), level->boxSkinTier,
                           boxTrait.boxSkin.size());
        }
        body->transform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
    }
    contactLine = boxTrait.boxSolidLine;
    // Each call appends another entry, so this must run once per cell.
    if (level) level->cells.emplace_back(this);
}

void BoxCell::OnCellPress(GameObject* /*go*/, bool pressed) {
    BoxLevelController* level = BoxLevelController::instance;
    if (!level || !level->inputReady) return;
    NumberBlock* block = ownerBlock.Get();
    if (!block) return;
    if (pressed) {
        // Between the press and the end of the frame the block is pending but not yet dragging;
        // testing both keeps a second press from starting another pick-up.
        if (!block->_dragging && !block->PickUpPending()) StartRoutine(block->PickUp());
    } else if (block->_dragging) {
        StartRoutine(block->Drop());
    } else if (block->PickUpPending()) {
        // Let go in the frame of the press, before the block was taken up.
        block->ReleaseBeforePickUp();
    }
}

void BoxCell::UpdateContactEdges(const CellPositions& others) {
    // The tests of the four sides, as against a list, over the cells near enough to pass one.
    const NumberBlock* own = ownerBlock.Get();
    const glm::vec3 at = BodyPosition();
    const float up = topReach + kContactReach, down = bottomReach + kContactReach;
    cell_edges::ContactSides sides;
    // The box reaches at least half a cell up and down, so side neighbours in the same row are
    // found even when a vertical reach is small. A larger bottomReach extends it downward by the
    // same amount.
    others.ForEachNear({at.x - kContactReach, at.y - std::max(kHalfCell, down)},
                       {at.x + kContactReach, at.y + std::max(kHalfCell, up)}, [&](const BoxCell* o, const glm::vec3& p) {
                           // Cells of the same block draw no contact between them. If this cell
                           // has no block, other cells without one are skipped too.
                           if (o->ownerBlock.Get() != own) cell_edges::AddContact(sides, at, p, up, down);
                       });
    ShowContacts(sides);
}

BlockGround* BoxCell::Ground() { return BoxLevelController::instance; }

}  // namespace dm
