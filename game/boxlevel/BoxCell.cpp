#include "game/boxlevel/BoxCell.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIEventListener.h"
#include "game/boxlevel/BlockGeometry.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/CellEdges.h"
#include "game/boxlevel/CellPositions.h"
#include "game/boxlevel/Grid.h"
#include "game/boxlevel/NumberBlock.h"

#include <algorithm>
#include <cmath>

namespace dm {

using cell_edges::ClearContact;
using cell_edges::kContactReach;
using cell_edges::SetEdge;
using cell_edges::ShowContact;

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
    if (level) level->cells.emplace_back(this);
}

void BoxCell::OnCellPress(GameObject* /*go*/, bool pressed) {
    BoxLevelController* level = BoxLevelController::instance;
    if (!level || !level->inputReady) return;
    NumberBlock* block = ownerBlock.Get();
    if (!block) return;
    if (pressed) {
        if (!block->_dragging && !block->PickUpPending()) StartRoutine(block->PickUp());
    } else if (block->_dragging) {
        StartRoutine(block->Drop());
    } else if (block->PickUpPending()) {
        // Let go in the frame of the press, before the block was taken up.
        block->ReleaseBeforePickUp();
    }
}

glm::vec3 BoxCell::BodyPosition() const {
    if (GameObject* body = boxBody.Get()) return body->transform()->position();
    return transform()->position();
}

void BoxCell::UpdateSeamEdges() {
    SetEdge(edgeTop, nullptr);
    SetEdge(edgeBottom, nullptr);
    SetEdge(edgeLeft, nullptr);
    SetEdge(edgeRight, nullptr);
    NumberBlock* block = ownerBlock.Get();
    if (!block) return;
    const glm::vec3 own = transform()->position();
    for (BoxCell* other : block->_cells) {
        if (!other || other->gameObject() == gameObject()) continue;
        const cell_edges::SeamSides seam = cell_edges::SeamTowards(own, other->transform()->position());
        if (seam.top) SetEdge(edgeTop, seamLine);
        if (seam.bottom) SetEdge(edgeBottom, seamLine);
        if (seam.left) SetEdge(edgeLeft, seamLine);
        if (seam.right) SetEdge(edgeRight, seamLine);
    }
}

bool BoxCell::HasContactAbove(const std::vector<BoxCell*>& others) const {
    const glm::vec3 own = BodyPosition();
    for (const BoxCell* o : others) {
        const glm::vec3 p = o->BodyPosition();
        const float dx = p.x - own.x, dy = p.y - own.y;
        if (std::fabs(dx) < kHalfCell && dy > 0.0f && std::fabs(dy) < topReach + kContactReach) return true;
    }
    return false;
}

bool BoxCell::HasContactBelow(const std::vector<BoxCell*>& others) const {
    const glm::vec3 own = BodyPosition();
    for (const BoxCell* o : others) {
        const glm::vec3 p = o->BodyPosition();
        const float dx = p.x - own.x, dy = p.y - own.y;
        if (std::fabs(dx) < kHalfCell && dy < 0.0f && std::fabs(dy) < bottomReach + kContactReach) return true;
    }
    return false;
}

bool BoxCell::HasContactLeft(const std::vector<BoxCell*>& others) const {
    const glm::vec3 own = BodyPosition();
    for (const BoxCell* o : others) {
        const glm::vec3 p = o->BodyPosition();
        const float dx = p.x - own.x, dy = p.y - own.y;
        if (std::fabs(dy) < kHalfCell && dx < 0.0f && std::fabs(dx) < kContactReach) return true;
    }
    return false;
}

bool BoxCell::HasContactRight(const std::vector<BoxCell*>& others) const {
    const glm::vec3 own = BodyPosition();
    for (const BoxCell* o : others) {
        const glm::vec3 p = o->BodyPosition();
        const float dx = p.x - own.x, dy = p.y - own.y;
        if (std::fabs(dy) < kHalfCell && dx > 0.0f && std::fabs(dx) < kContactReach) return true;
    }
    return false;
}

void BoxCell::UpdateContactEdges(const std::vector<BoxCell*>* others) {
    if (!others) {
        ClearContact(edgeTop, contactLine);
        ClearContact(edgeBottom, contactLine);
        ClearContact(edgeLeft, contactLine);
        ClearContact(edgeRight, contactLine);
        return;
    }
    // Only cells of other blocks count; the list is kept between calls so a
    // drag does not allocate every frame.
    thread_local std::vector<BoxCell*> foreign;
    foreign.clear();
    const NumberBlock* own = ownerBlock.Get();
    for (BoxCell* o : *others)
        if (o && o->ownerBlock.Get() != own) foreign.push_back(o);
    const bool top = HasContactAbove(foreign);
    const bool bottom = HasContactBelow(foreign);
    const bool left = HasContactLeft(foreign);
    const bool right = HasContactRight(foreign);
    top ? ShowContact(edgeTop, contactLine) : ClearContact(edgeTop, contactLine);
    bottom ? ShowContact(edgeBottom, contactLine) : ClearContact(edgeBottom, contactLine);
    left ? ShowContact(edgeLeft, contactLine) : ClearContact(edgeLeft, contactLine);
    right ? ShowContact(edgeRight, contactLine) : ClearContact(edgeRight, contactLine);
}

void BoxCell::UpdateContactEdges(const CellPositions& others) {
    // The tests of the four sides, as against a list, over the cells near enough to pass one.
    const NumberBlock* own = ownerBlock.Get();
    const glm::vec3 at = BodyPosition();
    const float up = topReach + kContactReach, down = bottomReach + kContactReach;
    bool top = false, bottom = false, left = false, right = false;
    others.ForEachNear({at.x - kContactReach, at.y - std::max(kHalfCell, down)},
                       {at.x + kContactReach, at.y + std::max(kHalfCell, up)}, [&](const BoxCell* o, const glm::vec3& p) {
                           if (o->ownerBlock.Get() == own) return;
                           const float dx = p.x - at.x, dy = p.y - at.y;
                           if (std::fabs(dx) < kHalfCell) {
                               top = top || (dy > 0.0f && std::fabs(dy) < up);
                               bottom = bottom || (dy < 0.0f && std::fabs(dy) < down);
                           }
                           if (std::fabs(dy) < kHalfCell) {
                               left = left || (dx < 0.0f && std::fabs(dx) < kContactReach);
                               right = right || (dx > 0.0f && std::fabs(dx) < kContactReach);
                           }
                       });
    top ? ShowContact(edgeTop, contactLine) : ClearContact(edgeTop, contactLine);
    bottom ? ShowContact(edgeBottom, contactLine) : ClearContact(edgeBottom, contactLine);
    left ? ShowContact(edgeLeft, contactLine) : ClearContact(edgeLeft, contactLine);
    right ? ShowContact(edgeRight, contactLine) : ClearContact(edgeRight, contactLine);
}

bool BoxCell::StandsOnAny(const std::vector<Transform*>& slots, float distance) const {
    const glm::vec3 own = transform()->position();
    for (const Transform* slot : slots)
        if (slot && block_geometry::CoversSlot(own, slot->position(), distance)) return true;
    return false;
}

void BoxCell::UpdateBottomEdge(const std::vector<Transform*>* slots, float distance) {
    if (slots && StandsOnAny(*slots, distance))
        ShowContact(edgeBottom, contactLine);
    else
        ClearContact(edgeBottom, contactLine);
}

void BoxCell::Lift(int sortingOrder, float height, const glm::vec3& shadowScale, float duration) {
    cell_edges::LiftCell({.body = boxBody.Get(),
                          .shadow = boxShadow.Get(),
                          .bodyTween = &liftTween,
                          .shadowTween = &shadowTween,
                          .edges = {&edgeTop, &edgeBottom, &edgeLeft, &edgeRight}},
                         sortingOrder, height, shadowScale, duration);
}

void BoxCell::SetShadowVisible(bool on) {
    if (GameObject* shadow = boxShadow.Get()) shadow->SetActive(on);
}

void BoxCell::SetShadowY(float y) {
    if (GameObject* shadow = boxShadow.Get()) {
        Transform* t = shadow->transform();
        t->SetPosition({t->position().x, y, 0.0f});
    }
}

void BoxCell::SetFollowOffset(GameObject* anchor) {
    if (!anchor) return;
    followOffset = transform()->position() - anchor->transform()->position();
}

glm::vec3 BoxCell::FollowWithOffset(GameObject* anchor) {
    if (!anchor) return transform()->position();
    const glm::vec3 p = anchor->transform()->position() + followOffset;
    transform()->SetPosition(p);
    return p;
}

glm::vec3 BoxCell::SnapToGrid(bool fullHeight) {
    BoxLevelController* level = BoxLevelController::instance;
    if (!level) return transform()->position();  // no grid to snap to
    const glm::vec3 own = transform()->position();
    const glm::vec2 point = level->NearestGridPoint({own.x, own.y + 0.5f}, fullHeight);
    const glm::vec3 p{point.x, point.y, 0.0f};
    transform()->SetPosition(p);
    return p;
}

glm::vec3 BoxCell::GetSnappedPosition(const glm::vec3& offset) const {
    const glm::vec3 own = transform()->position() + glm::vec3(0.0f, 0.5f, 0.0f) + offset;
    glm::vec2 point{own.x, own.y};
    if (BoxLevelController* level = BoxLevelController::instance) point = level->NearestGridPoint(point, true);
    return {point.x, point.y, 0.0f};
}

}  // namespace dm
