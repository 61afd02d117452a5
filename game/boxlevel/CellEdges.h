#pragma once
// CellEdges: the rules that every unit box of a number block draws its four
// side lines by, and its lift, shared by the box levels' cells and the
// tutorial's. A side shows nothing, a seam (towards a cell of the same block)
// or a contact line (towards another block, or a carrier's slot). A contact
// line goes only where the side shows nothing and is taken only off a side
// that shows one, so a seam is never replaced by it; only a seam redraw
// clears seams.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweens.h"
#include "game/boxlevel/BlockGeometry.h"
#include "game/boxlevel/Grid.h"

#include <glm/glm.hpp>

#include <memory>

namespace dm::cell_edges {

// A side neighbour's body lies closer than this for a contact line.
using block_geometry::kContactReach;
// Seams are looked for among the cells of the own block closer than this in
// both x and y, and drawn where the two are aligned within kAligned.
inline constexpr float kSeamReach = 1.55f;
inline constexpr float kAligned = 0.1f;

inline void SetEdge(const Ref<SpriteRenderer>& edge, const std::shared_ptr<Sprite>& sprite) {
    if (SpriteRenderer* r = edge.Get()) r->SetSprite(sprite);
}

inline void ShowContact(const Ref<SpriteRenderer>& edge, const std::shared_ptr<Sprite>& contact) {
    SpriteRenderer* r = edge.Get();
    if (r && !r->spritePointer()) r->SetSprite(contact);
}

inline void ClearContact(const Ref<SpriteRenderer>& edge, const std::shared_ptr<Sprite>& contact) {
    SpriteRenderer* r = edge.Get();
    if (r && contact && r->spritePointer() == contact.get()) r->SetSprite(std::shared_ptr<Sprite>());
}

inline void ShowOrClearContact(bool show, const Ref<SpriteRenderer>& edge, const std::shared_ptr<Sprite>& contact) {
    show ? ShowContact(edge, contact) : ClearContact(edge, contact);
}

// The contact sides of a cell's body at `at` towards the body of a cell of
// another block at `p`: a side neighbour in its row closer than
// kContactReach, one in its column closer than `up` (above) or `down`
// (below), the cell's reaches added to kContactReach.
struct ContactSides {
    bool top = false, bottom = false, left = false, right = false;
};
inline void AddContact(ContactSides& s, const glm::vec3& at, const glm::vec3& p, float up, float down) {
    const float dx = p.x - at.x, dy = p.y - at.y;
    if (glm::abs(dx) < kHalfCell) {
        s.top = s.top || (dy > 0.0f && glm::abs(dy) < up);
        s.bottom = s.bottom || (dy < 0.0f && glm::abs(dy) < down);
    }
    if (glm::abs(dy) < kHalfCell) {
        s.left = s.left || (dx < 0.0f && glm::abs(dx) < kContactReach);
        s.right = s.right || (dx > 0.0f && glm::abs(dx) < kContactReach);
    }
}
// The four side lines as the sides ask: a contact line where one is asked
// for and nothing shows, none any more where it is not asked for.
struct Edges {
    const Ref<SpriteRenderer>& top;
    const Ref<SpriteRenderer>& bottom;
    const Ref<SpriteRenderer>& left;
    const Ref<SpriteRenderer>& right;
};
inline void ShowContacts(const Edges& e, const ContactSides& s, const std::shared_ptr<Sprite>& contact) {
    ShowOrClearContact(s.top, e.top, contact);
    ShowOrClearContact(s.bottom, e.bottom, contact);
    ShowOrClearContact(s.left, e.left, contact);
    ShowOrClearContact(s.right, e.right, contact);
}

// The seam sides towards another cell of the own block at `other` from `own`
// (cells' own positions); a diagonal neighbour draws none.
struct SeamSides {
    bool top = false, bottom = false, left = false, right = false;
};
inline SeamSides SeamTowards(const glm::vec3& own, const glm::vec3& other) {
    SeamSides s;
    const float dx = other.x - own.x, dy = other.y - own.y;
    if (!(glm::abs(dx) < kSeamReach && glm::abs(dy) < kSeamReach)) return s;
    if (glm::abs(dx) < kAligned) (dy > 0.0f ? s.top : s.bottom) = true;
    if (glm::abs(dy) < kAligned) (dx > 0.0f ? s.right : s.left) = true;
    return s;
}

// The lift of one cell: its running tweens stop where they are, its body
// moves to local y `height` and its shadow scales to `shadowScale` over the
// duration, both eased out-back; the body is drawn at `order`, its four side
// lines at order + 2.
struct LiftParts {
    GameObject* body = nullptr;
    GameObject* shadow = nullptr;
    TweenHandle* bodyTween = nullptr;
    TweenHandle* shadowTween = nullptr;
    const Ref<SpriteRenderer>* edges[4] = {nullptr, nullptr, nullptr, nullptr};
};
inline void LiftCell(const LiftParts& p, int order, float height, const glm::vec3& shadowScale, float duration) {
    if (p.bodyTween->IsPlaying()) p.bodyTween->Kill(false);
    if (p.shadowTween->IsPlaying()) p.shadowTween->Kill(false);
    if (p.body) *p.bodyTween = Tweens::LocalMoveY(p.body->transform(), height, duration).SetEase(Ease::OutBack);
    if (p.shadow) *p.shadowTween = Tweens::Scale(p.shadow->transform(), shadowScale, duration).SetEase(Ease::OutBack);
    if (p.body)
        if (auto* renderer = p.body->GetComponent<SpriteRenderer>()) renderer->SetSortingOrder(order);
    for (const Ref<SpriteRenderer>* edge : p.edges)
        if (edge)
            if (SpriteRenderer* r = edge->Get()) r->SetSortingOrder(order + 2);
}

}  // namespace dm::cell_edges
