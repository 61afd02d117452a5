#include "game/tutorial/TutorialBoxCell.h"

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIEventListener.h"
#include "game/boxlevel/CellEdges.h"
#include "game/boxlevel/Grid.h"
#include "game/tutorial/TutorialBoxGrid.h"
#include "game/tutorial/TutorialNumberBlock.h"

#include <algorithm>
#include <cmath>

namespace dm {

using cell_edges::ClearContact;
using cell_edges::SetEdge;
using cell_edges::ShowContact;
using cell_edges::ShowOrClearContact;

void TutorialBoxCell::Describe(Reflect<TutorialBoxCell>& r) {
    r.Field("value", &TutorialBoxCell::value);
    r.Field("body", &TutorialBoxCell::body);
    r.Field("shadow", &TutorialBoxCell::shadow);
    r.Field("contactSprite", &TutorialBoxCell::contactSprite);
    r.Field("seamSprite", &TutorialBoxCell::seamSprite);
    r.Field("edgeTop", &TutorialBoxCell::edgeTop);
    r.Field("edgeBottom", &TutorialBoxCell::edgeBottom);
    r.Field("edgeLeft", &TutorialBoxCell::edgeLeft);
    r.Field("edgeRight", &TutorialBoxCell::edgeRight);
}

void TutorialBoxCell::Start() {
    // Its block may have listed it already, when the block started first.
    if (TutorialBoxGrid* grid = TutorialBoxGrid::instance; grid && std::find(grid->cells.begin(), grid->cells.end(), this) == grid->cells.end())
        grid->cells.push_back(this);
    if (GameObject* b = body.Get()) b->transform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
    UIEventListener::Get(gameObject())->onPress.Add([ref = Ref<TutorialBoxCell>(this)](GameObject* go, bool pressed) {
        if (TutorialBoxCell* cell = ref.Get()) cell->OnCellPress(go, pressed);
    });
}

void TutorialBoxCell::OnDestroy() {
    if (TutorialBoxGrid* grid = TutorialBoxGrid::instance) grid->Forget(this);
}

void TutorialBoxCell::OnCellPress(GameObject* /*go*/, bool pressed) {
    TutorialBoxGrid* grid = TutorialBoxGrid::instance;
    if (!grid || !grid->blockInputEnabled) return;
    TutorialNumberBlock* owner = block.Get();
    if (!owner) return;
    if (pressed && !owner->dragging)
        owner->PickUp();
    else if (!pressed && owner->dragging)
        owner->Drop();
}

glm::vec3 TutorialBoxCell::BodyPosition() const {
    if (GameObject* b = body.Get()) return b->transform()->position();
    return transform()->position();
}

void TutorialBoxCell::RefreshEdges() {
    SetEdge(edgeTop, nullptr);
    SetEdge(edgeBottom, nullptr);
    SetEdge(edgeLeft, nullptr);
    SetEdge(edgeRight, nullptr);
    TutorialNumberBlock* owner = block.Get();
    if (!owner) return;
    const glm::vec3 own = transform()->position();
    for (TutorialBoxCell* other : owner->cells) {
        if (!other || other == this) continue;
        const cell_edges::SeamSides seam = cell_edges::SeamTowards(own, other->transform()->position());
        if (seam.top) SetEdge(edgeTop, seamSprite);
        if (seam.bottom) SetEdge(edgeBottom, seamSprite);
        if (seam.left) SetEdge(edgeLeft, seamSprite);
        if (seam.right) SetEdge(edgeRight, seamSprite);
    }
}

void TutorialBoxCell::UpdateEdges(const std::vector<TutorialBoxCell*>* others) {
    if (!others) {
        ClearContact(edgeTop, contactSprite);
        ClearContact(edgeBottom, contactSprite);
        ClearContact(edgeLeft, contactSprite);
        ClearContact(edgeRight, contactSprite);
        return;
    }
    constexpr float reach = cell_edges::kContactReach;
    const TutorialNumberBlock* own = block.Get();
    const glm::vec3 at = BodyPosition();
    bool top = false, bottom = false, left = false, right = false;
    for (const TutorialBoxCell* o : *others) {
        if (!o || o->block.Get() == own) continue;
        const glm::vec3 p = o->BodyPosition();
        const float dx = p.x - at.x, dy = p.y - at.y;
        if (std::fabs(dx) < kHalfCell) {
            top = top || (dy > 0.0f && std::fabs(dy) < upperGap + reach);
            bottom = bottom || (dy < 0.0f && std::fabs(dy) < lowerGap + reach);
        }
        if (std::fabs(dy) < kHalfCell) {
            left = left || (dx < 0.0f && std::fabs(dx) < reach);
            right = right || (dx > 0.0f && std::fabs(dx) < reach);
        }
    }
    ShowOrClearContact(top, edgeTop, contactSprite);
    ShowOrClearContact(bottom, edgeBottom, contactSprite);
    ShowOrClearContact(left, edgeLeft, contactSprite);
    ShowOrClearContact(right, edgeRight, contactSprite);
}

void TutorialBoxCell::UpdateBottomEdge(const std::vector<Transform*>* slots, float reach) {
    const glm::vec3 own = transform()->position();
    bool over = false;
    if (slots)
        for (const Transform* s : *slots)
            if (s && own.y - s->position().y <= reach && std::fabs(own.x - s->position().x) <= kHalfCell) {
                over = true;
                break;
            }
    ShowOrClearContact(over, edgeBottom, contactSprite);
}

void TutorialBoxCell::Lift(int order, float height, const glm::vec3& shadowScale, float duration) {
    cell_edges::LiftCell({.body = body.Get(),
                          .shadow = shadow.Get(),
                          .bodyTween = &bodyTween,
                          .shadowTween = &shadowTween,
                          .edges = {&edgeTop, &edgeBottom, &edgeLeft, &edgeRight}},
                         order, height, shadowScale, duration);
}

void TutorialBoxCell::SetShadowVisible(bool on) {
    if (GameObject* s = shadow.Get()) s->SetActive(on);
}

void TutorialBoxCell::SetShadowY(float y) {
    if (GameObject* s = shadow.Get()) {
        Transform* t = s->transform();
        t->SetPosition({t->position().x, y, 0.0f});
    }
}

void TutorialBoxCell::StoreOffset(GameObject* anchor) {
    if (anchor) followOffset = transform()->position() - anchor->transform()->position();
}

glm::vec3 TutorialBoxCell::FollowAnchor(GameObject* anchor) {
    if (!anchor) return transform()->position();
    const glm::vec3 p = anchor->transform()->position() + followOffset;
    transform()->SetPosition(p);
    return p;
}

glm::vec3 TutorialBoxCell::SnapToGrid(bool allRows) {
    const glm::vec3 own = transform()->position();
    TutorialBoxGrid* grid = TutorialBoxGrid::instance;
    if (!grid) return own;  // no grid to snap to
    const glm::vec2 point = grid->NearestGridPoint(allRows, own.x, own.y + 0.5f);
    const glm::vec3 p{point.x, point.y, 0.0f};
    transform()->SetPosition(p);
    return p;
}

glm::vec3 TutorialBoxCell::SnapPosition(const glm::vec3& delta) const {
    const glm::vec3 p = transform()->position() + glm::vec3(0.0f, 0.5f, 0.0f) + delta;
    glm::vec2 point{p.x, p.y};
    if (TutorialBoxGrid* grid = TutorialBoxGrid::instance) point = grid->NearestGridPoint(true, p.x, p.y);
    return {point.x, point.y, 0.0f};
}

}  // namespace dm
