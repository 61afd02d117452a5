/*
 * Rebuilds what a block derives from its cells and sets the height and drawing order of its parts.
 * Refresh runs the whole chain: the cells are gathered from the block's children, their positions
 * recorded, and the pivot, number, shadows, seams and anchor worked out from that record.
 * CollectCells and CenterOnCells can also be called alone, in that order, when the anchor should
 * stay as it is.
 */
#include "game/tutorial/TutorialBlockShape.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/boxlevel/BlockGeometry.h"
#include "game/boxlevel/Grid.h"
#include "game/tutorial/TutorialBoxCell.h"
#include "game/tutorial/TutorialBoxGrid.h"

namespace dm {

void TutorialBlockShape::Refresh() {
    TutorialNumberBlock& b = block_;
    CollectCells();
    CenterOnCells();
    // The shadows lie at the bottom edge of the lowest row.
    if (!b._cellPositions.empty()) {
        const float low = b.MinCorner().y;
        for (TutorialBoxCell* c : b._cells) c->SetShadowY(low - kHalfCell);
    }
    for (TutorialBoxCell* c : b._cells) c->UpdateSeamEdges();
    // The anchor is picked before the shadows are judged, because UpdateShadows goes by the
    // anchor's height.
    PickBottomAnchor();
    UpdateShadows();
}

void TutorialBlockShape::CollectCells() {
    TutorialNumberBlock& b = block_;
    b._cells.clear();
    b._cellPositions.clear();
    for (TutorialBoxCell* c : b.GetComponentsInChildren<TutorialBoxCell>(false)) {
        b._cells.push_back(c);
        const glm::vec3 p = c->transform()->position();
        b._cellPositions.push_back({p.x, p.y});
        // Cells that came from another block get their new owner here, and from then on a press on
        // them picks up this block.
        c->ownerBlock = &b;
        c->bottomReach = 0.0f;
        c->topReach = 0.0f;
    }
}

void TutorialBlockShape::CenterOnCells() {
    TutorialNumberBlock& b = block_;
    if (b._cellPositions.empty()) return;
    // Moving the block carries its children along, so each cell is put back on its recorded
    // position afterwards. Without that, every refresh would shift the cells by the pivot's move.
    b.transform()->SetPosition(Flat(block_geometry::PivotOf(b._cellPositions).at));
    for (std::size_t i = 0; i < b._cells.size(); ++i) b._cells[i]->transform()->SetPosition(Flat(b._cellPositions[i]));
    ShowNumber();
}

void TutorialBlockShape::ShowNumber() {
    TutorialNumberBlock& b = block_;
    TutorialBoxGrid* grid = TutorialBoxGrid::instance;
    GameObject* badgeObject = b._numberBadge ? b._numberBadge->gameObject() : nullptr;
    if (!grid || !grid->showBlockNumbers) {
        if (badgeObject && badgeObject->activeSelf()) badgeObject->SetActive(false);
        return;
    }
    if (badgeObject && !badgeObject->activeSelf()) badgeObject->SetActive(true);
    // The number is counted while the numbers show; hidden, it keeps its
    // last value.
    b._number = 0;
    for (const TutorialBoxCell* cell : b._cells) b._number += cell->_value;
    // Pictures start at number 1: the number 3 takes entry 2. For 0 the cast wraps to a huge
    // index, which the test for at least 1 keeps out.
    const std::size_t entry = static_cast<std::size_t>(b._number - 1);
    if (b._number >= 1 && entry < b._signSprites.size()) {
        if (SpriteRenderer* sign = b._numberSign.Get()) sign->SetSprite(b._signSprites[entry]);
    } else if (!signWarned_) {
        // Reported once for each block, as this runs at every refresh; the sign keeps the picture
        // it had.
        signWarned_ = true;
        Log::Warningf("tutorial block {}: no digit picture for the number {} ({} pictures)", b.gameObject()->name(),
                      b._number, b._signSprites.size());
    }
}

void TutorialBlockShape::PickBottomAnchor() {
    TutorialNumberBlock& b = block_;
    if (b._cells.empty()) return;
    const float low = b.MinCorner().y;
    // The cells stand where CenterOnCells put them: their world y read back
    // through the block's transform may differ from the record in the last
    // bits, so the row is found with the grid's equality.
    TutorialBoxCell* pick = b._cells.front();
    for (TutorialBoxCell* c : b._cells)
        if (SameHeight(c->transform()->position().y, low)) {
            pick = c;
            break;
        }
    b._anchor = pick->gameObject();
    // The offsets of the other cells are measured from the anchor, so they are taken again
    // whenever it may have changed.
    b.KeepAnchor();
}

void TutorialBlockShape::UpdateShadows() {
    TutorialNumberBlock& b = block_;
    const bool high = b.AnchorPosition().y > kBoardJudgeY;
    // True when the shadows already match the height, so the cells are touched only on a crossing.
    // An anchor exactly at the limit counts as low and shows them.
    if (high == !b._shadowsShown) return;
    for (TutorialBoxCell* c : b._cells) c->SetShadowVisible(!high);
    b._shadowsShown = !high;
}

void TutorialBlockShape::LiftBlock(const TutorialNumberBlock::Lift& lift) {
    TutorialNumberBlock& b = block_;
    if (SpriteRenderer* badge = b._numberBadge.Get()) {
        // The sign is drawn over its badge: a lift order of 5 gives the badge 15 and the sign 17.
        badge->SetSortingOrder(lift.order + 10);
        Tweens::LocalMoveY(badge->transform(), lift.height, lift.duration).SetEase(Ease::OutBack);
    }
    if (SpriteRenderer* sign = b._numberSign.Get()) sign->SetSortingOrder(lift.order + 12);
    for (TutorialBoxCell* c : b._cells) c->Lift(lift.order, lift.height, lift.shadowScale, lift.duration);
    if (!lift.dust || b._cellPositions.empty())
        b.StopDust();
    else
        b.PuffDust();
}

}  // namespace dm
