/*
 * Rebuilds everything a block derives from the cells under its object, then raises or lowers its
 * look. CollectCells measures the world positions, and the later steps of Refresh read that list,
 * so the order is fixed: the pivot and number, the shadow line, the seams, and last the anchor
 * whose height decides whether shadows show. UpdateShadows goes on using that anchor between
 * refreshes. PlaceBadge and LiftBlock share the remembered badge offset, which lets a lifted badge
 * stay lifted when the pivot moves.
 */
#include "game/boxlevel/NumberBlockShape.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/boxlevel/BlockGeometry.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/Grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dm {
namespace {

// The level's judge line: shadows show below it, where a block is over the ground.
float JudgeY() {
    // Without a live controller the constant stands in, so a block can be refreshed outside a
    // running level.
    const BoxLevelController* level = BoxLevelController::instance;
    return level ? level->boardJudgeY : kBoardJudgeY;
}

}  // namespace

void NumberBlockShape::Refresh() {
    CollectCells();
    CenterOnCells();
    PlaceShadows();
    UpdateSeams();
    PickBottomAnchor();
    ResetShadows();
}

// A cell already marked destroyed may still sit in its object's component list, so it is skipped
// here; otherwise its value would still count in the sum. The cells found are claimed for this
// block, whichever block owned them before.
void NumberBlockShape::CollectCells() {
    NumberBlock& b = block_;
    b._cells.clear();
    b.gameObject()->VisitTree(false, [&b](const GameObject* go) {
        for (const auto& c : go->components())
            if (auto* cell = dynamic_cast<BoxCell*>(c.get()); cell && !c->IsDestroyed()) b._cells.push_back(cell);
        return true;
    });
    // The two lists run in parallel: entry i of the positions belongs to cell i, which
    // CenterOnCells relies on.
    b._cellPositions.resize(b._cells.size());
    for (std::size_t i = 0; i < b._cells.size(); ++i) {
        BoxCell* cell = b._cells[i];
        cell->ownerBlock = &b;
        glm::vec3 p = cell->transform()->position();
        b._cellPositions[i] = {p.x, p.y};
        cell->bottomReach = 0.0f;
        cell->topReach = 0.0f;
    }
}

// With no cells there is no pivot to find, so the block's place, number and badge stay as they
// were.
void NumberBlockShape::CenterOnCells() {
    NumberBlock& b = block_;
    if (b._cellPositions.empty()) return;
    const block_geometry::Pivot pivot = block_geometry::PivotOf(b._cellPositions);
    b.transform()->SetPosition(Flat(pivot.at));
    // Moving the block carried its child cells along; writing back the positions measured before
    // the move leaves them where they stood in the world.
    for (std::size_t i = 0; i < b._cells.size(); ++i) b._cells[i]->transform()->SetPosition(Flat(b._cellPositions[i]));
    // A pivot between cells lies on a seam; the badge sits on the nearest
    // cell instead, where nothing crosses it. Its height (lifted or at rest)
    // stays as it is.
    PlaceBadge(pivot.nearest - pivot.at);

    // The number always follows the cells, so that a cut or merged block is
    // judged by what it holds, whether the badge shows it or not.
    int sum = 0;
    for (BoxCell* cell : b._cells) sum += cell->_value;
    b._number = sum;
    ShowNumber();
}

// Sets x outright, but swaps only the offset's share of y. A badge at height 0.8 with old offset
// 0.5 is lifted by 0.3; a new offset of -0.5 gives 0.8 - 0.5 - 0.5 = -0.2, which is the new offset
// plus the same 0.3.
void NumberBlockShape::PlaceBadge(glm::vec2 offset) {
    if (SpriteRenderer* badge = block_._numberBadge.Get()) {
        Transform* t = badge->transform();
        const glm::vec3 at = t->localPosition();
        t->SetLocalPosition({offset.x, at.y - badgeOffset_.y + offset.y, at.z});
    }
    badgeOffset_ = offset;
}

void NumberBlockShape::ShowNumber() {
    NumberBlock& b = block_;
    BoxLevelController* ctrl = BoxLevelController::instance;
    const bool show = !ctrl || ctrl->showBlockNumbers;
    SpriteRenderer* badge = b._numberBadge.Get();
    if (!badge) return;
    GameObject* badgeObject = badge->gameObject();
    if (!show) {
        if (badgeObject->activeSelf()) badgeObject->SetActive(false);
        return;
    }
    if (!badgeObject->activeSelf()) badgeObject->SetActive(true);
    if (SpriteRenderer* sign = b._numberSign.Get()) {
        // Numbers count from 1 and sprites from 0, so 1 takes the first sprite. A sum of 0 or one
        // past the table hides the sign but leaves the badge, and is logged once for this block.
        const bool known = b._number >= 1 && b._number <= static_cast<int>(b._signSprites.size());
        if (known) {
            sign->SetSprite(b._signSprites[static_cast<std::size_t>(b._number - 1)]);
            sign->SetEnabled(true);
        } else {
            if (!signWarned_) {
                Log::Warningf("NumberBlock: no sign sprite for number {} ({} sprites)", b._number,
                              b._signSprites.size());
                signWarned_ = true;
            }
            sign->SetEnabled(false);
        }
    }
}

void NumberBlockShape::PlaceShadows() {
    // MinCorner gives the height of the lowest cell centres, so half a cell less is the block's
    // lower edge. Cells of the upper rows get this same line too.
    const float y = block_.MinCorner().y - kHalfCell;
    for (BoxCell* cell : block_._cells) cell->SetShadowY(y);
}

void NumberBlockShape::UpdateSeams() {
    for (BoxCell* cell : block_._cells) cell->UpdateSeamEdges();
}

void NumberBlockShape::PickBottomAnchor() {
    NumberBlock& b = block_;
    const float m = b.MinCorner().y;
    for (BoxCell* cell : b._cells) {
        // Heights are compared with SameHeight rather than ==, since positions that went through
        // parent transforms may differ by rounding. If no cell matches, the earlier anchor stays.
        if (SameHeight(cell->transform()->position().y, m)) {
            b._anchor = cell->gameObject();
            break;
        }
    }
    b.KeepAnchor();
}

void NumberBlockShape::ResetShadows() {
    NumberBlock& b = block_;
    if (!b._anchor) return;
    // An anchor exactly on the judge line counts as over the ground, here and in UpdateShadows.
    const bool visible = b.AnchorPosition().y <= JudgeY();
    for (BoxCell* cell : b._cells) cell->SetShadowVisible(visible);
}

void NumberBlockShape::UpdateShadows() {
    NumberBlock& b = block_;
    if (!b._anchor) return;
    const bool high = b.AnchorPosition().y > JudgeY();
    // The wanted state already holds, so the cells are left alone; this makes repeated calls
    // cheap.
    if (high == !b._shadowsShown) return;
    for (BoxCell* cell : b._cells) cell->SetShadowVisible(!high);
    b._shadowsShown = !high;
}

void NumberBlockShape::LiftBlock(const NumberBlock::Lift& lift) {
    NumberBlock& b = block_;
    if (SpriteRenderer* badge = b._numberBadge.Get()) {
        badge->SetSortingOrder(lift.order + 10);
        // The target is counted from the badge's resting offset, so a lift of height 0 brings it
        // back to its cell.
        Tweens::LocalMoveY(badge->transform(), badgeOffset_.y + lift.height, lift.duration).SetEase(Ease::OutBack);
    }
    // The sign sorts two above the badge, so the number is drawn over its plate: order 100 gives
    // 110 and 112.
    if (SpriteRenderer* sign = b._numberSign.Get()) sign->SetSortingOrder(lift.order + 12);
    for (BoxCell* cell : b._cells) cell->Lift(lift.order, lift.height, lift.shadowScale, lift.duration);

    if (!lift.dust)
        b.StopDust();
    else if (!b._cellPositions.empty())
        b.PuffDust();
}

}  // namespace dm
