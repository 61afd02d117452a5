#pragma once
// BoxCellBase: what every unit box of a number block is, the box levels'
// (BoxCell) and the tutorial's (TutorialBoxCell): its body drawn over its
// shadow, its four side lines (a seam towards a cell of its own block, a
// contact line towards another block's cell or a carrier's slot, by the
// rules of CellEdges.h), its lift, and the offset by which it follows its
// block's anchor cell, and its snap to the grid of its ground. Where it
// registers and how a press reaches its block are the derived cell's.
//
// `Cell` is the derived cell, with `static BlockGround* Ground()` (the ground
// in play, or null); `Block` its block (a NumberBlockBase<Cell>). What reads
// the block's cells needs the block's type complete.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenHandle.h"
#include "game/boxlevel/BlockGeometry.h"
#include "game/boxlevel/BlockGround.h"
#include "game/boxlevel/CellEdges.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace dm {

class Sprite;

template <typename Cell, typename Block>
class BoxCellBase : public Behaviour {
public:
    Ref<Block> ownerBlock;
    Ref<GameObject> boxBody;
    Ref<GameObject> boxShadow;
    std::shared_ptr<Sprite> contactLine;
    std::shared_ptr<Sprite> seamLine;
    Ref<SpriteRenderer> edgeTop;
    Ref<SpriteRenderer> edgeBottom;
    Ref<SpriteRenderer> edgeLeft;
    Ref<SpriteRenderer> edgeRight;
    glm::vec3 followOffset{0.0f};
    TweenHandle liftTween;
    TweenHandle shadowTween;
    // Extra reach of the bottom and top contact tests (a held block's drop gap).
    float bottomReach = 0.0f;
    float topReach = 0.0f;
    // How many boxes this cell counts for; a block's number is their sum.
    int _value = 1;

    // The world position of the body (where the box is drawn).
    glm::vec3 BodyPosition() const {
        if (GameObject* body = boxBody.Get()) return body->transform()->position();
        return this->transform()->position();
    }

    // Clears all four sides, then draws seams towards the cells of its block.
    void UpdateSeamEdges() {
        using cell_edges::SetEdge;
        SetEdge(edgeTop, nullptr);
        SetEdge(edgeBottom, nullptr);
        SetEdge(edgeLeft, nullptr);
        SetEdge(edgeRight, nullptr);
        Block* block = ownerBlock.Get();
        if (!block) return;
        const glm::vec3 own = this->transform()->position();
        for (Cell* other : block->_cells) {
            if (!other || other->gameObject() == this->gameObject()) continue;
            const cell_edges::SeamSides seam = cell_edges::SeamTowards(own, other->transform()->position());
            if (seam.top) SetEdge(edgeTop, seamLine);
            if (seam.bottom) SetEdge(edgeBottom, seamLine);
            if (seam.left) SetEdge(edgeLeft, seamLine);
            if (seam.right) SetEdge(edgeRight, seamLine);
        }
    }

    // Contact lines against the given cells of other blocks (cells of its
    // own block and null ones count as none); null clears them.
    void UpdateContactEdges(const std::vector<Cell*>* others) {
        cell_edges::ContactSides sides;
        if (others) {
            const Block* own = ownerBlock.Get();
            const glm::vec3 at = BodyPosition();
            const float up = topReach + cell_edges::kContactReach, down = bottomReach + cell_edges::kContactReach;
            for (const Cell* o : *others)
                if (o && o->ownerBlock.Get() != own) cell_edges::AddContact(sides, at, o->BodyPosition(), up, down);
        }
        ShowContacts(sides);
    }

    // The bottom contact line while the cell stands over one of a carrier's
    // slots, at most `distance` above it; null clears it.
    void UpdateBottomEdge(const std::vector<Transform*>* slots, float distance) {
        bool over = false;
        if (slots) {
            const glm::vec3 own = this->transform()->position();
            for (const Transform* slot : *slots)
                if (slot && block_geometry::CoversSlot(own, slot->position(), distance)) {
                    over = true;
                    break;
                }
        }
        cell_edges::ShowOrClearContact(over, edgeBottom, contactLine);
    }

    void Lift(int sortingOrder, float height, const glm::vec3& shadowScale, float duration) {
        cell_edges::LiftCell({.body = boxBody.Get(),
                              .shadow = boxShadow.Get(),
                              .bodyTween = &liftTween,
                              .shadowTween = &shadowTween,
                              .edges = {&edgeTop, &edgeBottom, &edgeLeft, &edgeRight}},
                             sortingOrder, height, shadowScale, duration);
    }

    void SetShadowVisible(bool on) {
        if (GameObject* shadow = boxShadow.Get()) shadow->SetActive(on);
    }
    // The shadow's world y, its x kept, at z 0.
    void SetShadowY(float y) {
        if (GameObject* shadow = boxShadow.Get()) {
            Transform* t = shadow->transform();
            t->SetPosition({t->position().x, y, 0.0f});
        }
    }

    // The cell on the nearest point of its ground's grid (the tall rows with
    // `fullHeight`), judged from a little above it; it stays where it is
    // without a ground.
    glm::vec3 SnapToGrid(bool fullHeight) {
        const BlockGround* ground = Cell::Ground();
        if (!ground) return this->transform()->position();
        const glm::vec3 own = this->transform()->position();
        const glm::vec2 point = ground->NearestGridPoint({own.x, own.y + 0.5f}, fullHeight);
        const glm::vec3 p{point.x, point.y, 0.0f};
        this->transform()->SetPosition(p);
        return p;
    }
    // Where the cell would snap (to any row) if it stood `offset` away.
    glm::vec3 GetSnappedPosition(const glm::vec3& offset) const {
        const glm::vec3 own = this->transform()->position() + glm::vec3(0.0f, 0.5f, 0.0f) + offset;
        glm::vec2 point{own.x, own.y};
        if (const BlockGround* ground = Cell::Ground()) point = ground->NearestGridPoint(point, true);
        return {point.x, point.y, 0.0f};
    }

    // Keeps the cell's offset from `anchor`, and puts it back there.
    void SetFollowOffset(GameObject* anchor) {
        if (anchor) followOffset = this->transform()->position() - anchor->transform()->position();
    }
    glm::vec3 FollowWithOffset(GameObject* anchor) {
        if (!anchor) return this->transform()->position();
        const glm::vec3 p = anchor->transform()->position() + followOffset;
        this->transform()->SetPosition(p);
        return p;
    }

protected:
    void ShowContacts(const cell_edges::ContactSides& sides) {
        cell_edges::ShowContacts({edgeTop, edgeBottom, edgeLeft, edgeRight}, sides, contactLine);
    }
};

}  // namespace dm
