#pragma once
// NumberBlockBase: what every number block is, the box levels' (NumberBlock)
// and the tutorial's (TutorialNumberBlock): a group of unit cells (`Cell`
// children) whose number is the sum of their values, the state that its
// parts (shape, drag, drop) keep while it rests, is held and lands, and the
// few steps that read nothing but that state. What a block does with it,
// against the box level's controller or the tutorial's grid, is the
// derived block's and its parts'; the rules they go by are BlockGeometry's.
//
// Positions are world units on the 1.5 grid in the plane z = 0; positions
// compare with SameSpot (squared distance below 1e-10).
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/boxlevel/BlockGeometry.h"
#include "game/boxlevel/BlockGround.h"
#include "game/boxlevel/Grid.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace dm {

class Sprite;

template <typename Cell>
class NumberBlockBase : public Behaviour {
public:
    // Sorting orders of the cells' bodies: resting, held, set on a carrier.
    static constexpr int kRestOrder = 100;
    static constexpr int kHeldOrder = 120;
    static constexpr int kBoardOrder = 50;
    // How high a held block's bodies stand above their cells.
    static constexpr float kHeldHeight = 0.5f;

    // How the cells put themselves back in shape around the anchor cell
    // (SnapAndFollow): the anchor snaps to the grid, or stays where it is;
    // either way every other cell follows it.
    enum class Snap {
        None,        // the anchor stays where it is
        ToTallRows,  // the anchor snaps to a column and one of the tall rows
        ToLowRows,   // ... or one of the low rows (the ground)
    };

    // A lift of every cell's body and shadow (LiftBlock); the defaults are
    // the block at rest.
    struct Lift {
        int order = kRestOrder;  // sorting order of the bodies
        float height = 0.0f;     // of the bodies above their cells
        glm::vec3 shadowScale{1.0f};
        float duration = 0.13f;  // of the tweens, in seconds
        bool dust = false;       // dust puffs beside the bottom row
    };

    // The number and its badge: a sign sprite a number (entry n - 1 for n).
    int _number = 0;
    Ref<SpriteRenderer> _numberBadge;
    Ref<SpriteRenderer> _numberSign;
    std::vector<std::shared_ptr<Sprite>> _signSprites;
    // The cells (in the block's tree, in order) and their positions when
    // last collected; the cells of other blocks in play while it is held or
    // falls.
    std::vector<Cell*> _cells;
    std::vector<glm::vec2> _cellPositions;
    std::vector<Cell*> _otherCells;
    // The cell the others follow, and where it stood when picked up.
    Ref<GameObject> _anchor;
    glm::vec3 _homePosition{0.0f};
    // What a release would land on: a carrier's container or another block.
    Ref<Transform> _target;
    bool _shadowsShown = true;
    // The hold: the finger, the grip, the limits of the block's position.
    bool _dragging = false;
    glm::vec3 _fingerPosition{0.0f};
    glm::vec3 _grabOffset{0.0f};
    glm::vec2 _xLimits{0.0f};
    float _minY = 0.0f;
    // Where the anchor goes on a carrier drop or a join.
    glm::vec3 _landingPosition{0.0f};
    // The first and last ground columns and rows.
    glm::vec2 _gridMin{0.0f};
    glm::vec2 _gridMax{0.0f};
    // How far the held block would sink onto the block below it.
    float _dropGap = 0.0f;
    // A release now joins `_target`, or puts the block on the carrier.
    bool _pileArmed = false;
    bool _boardArmed = false;
    // A right block held over the carrier would hang past an end of it: a release sends it back.
    bool _refused = false;
    Ref<ParticleSystem> _dustLeft;
    Ref<ParticleSystem> _dustRight;
    // The chosen bottom cell's height above the chosen slot, the slot and the cell.
    float _boardGap = 0.0f;
    glm::vec3 _slotPosition{0.0f};
    Ref<GameObject> _slotCell;
    // A fall row by row, and the steps it has taken.
    bool _falling = false;
    int _fallSteps = 0;

    // The world position of the anchor cell; the origin when there is none.
    glm::vec3 AnchorPosition() const {
        GameObject* a = _anchor.Get();
        return a ? a->transform()->position() : glm::vec3(0.0f);
    }
    // The lower left and upper right of the cells' positions (0, 0 with none).
    glm::vec2 MinCorner() const { return block_geometry::MinCorner(_cellPositions); }
    glm::vec2 MaxCorner() const { return block_geometry::MaxCorner(_cellPositions); }

    // Every other cell keeps its offset from the anchor cell.
    void KeepAnchor() {
        GameObject* a = _anchor.Get();
        if (!a) return;
        for (Cell* cell : _cells)
            if (cell->gameObject() != a) cell->SetFollowOffset(a);
    }

    // The end of a hold: no grip, no drop gap.
    void EndDrag() {
        _dragging = false;
        _grabOffset = glm::vec3(0.0f);
        _dropGap = 0.0f;
    }

    // A fit on a carrier's slots is kept: the held block moves sideways onto
    // the slots it will take, so that the marks under it show exactly them,
    // and the cell that lands on the slot becomes the anchor and goes to the
    // landing when the block is let go.
    void TakeSlotFit(const block_geometry::SlotFit& fit) {
        if (fit.shift != 0.0f) {
            Transform* t = this->transform();
            t->SetPosition(t->position() + glm::vec3(fit.shift, 0.0f, 0.0f));
        }
        _boardGap = fit.gap;
        _slotPosition = fit.slot;
        _slotCell = _cells[fit.cell]->gameObject();
        _landingPosition = fit.landing;
        _anchor = _slotCell;
        KeepAnchor();
    }

    // What a held block shows each frame once it has moved: above the
    // carrier's height, with the carrier in play, the carrier's mark tells
    // what a release would do there: the right mark, and where its cells
    // would stand on the slots, only for a right block that fits; the error
    // mark for a wrong block, and for a right one that would hang past an end
    // of the carrier (a release then sends that one back where it was
    // taken); nothing for a right block still under the slots. Anywhere else
    // it shows the block it would join. `drag` is the block's drag part.
    template <typename Drag>
    void PreviewHold(Drag& drag, BlockGround& ground, bool carrierInPlay, bool rightNumber) {
        _refused = false;
        if (AnchorPosition().y > ground.boardJudgeY && carrierInPlay) {
            if (rightNumber && drag.TryPlaceOnBoard()) {
                ground.SetCarTint(ground.rightTint);
                ClearPileTarget();
                drag.MarkBoardSlots();
                return;
            }
            _refused = rightNumber && drag.HangsOffBoard();
            ground.SetCarTint(!rightNumber || _refused ? ground.errorTint : Color::clear());
        } else {
            ground.SetCarTint(Color::clear());
        }
        drag.ClearBoardMarks();
        drag.UpdateDropGap();
        drag.UpdatePileTarget();
    }

    // Leaves the block it would join: its own bottom reach and the target's
    // top reach back to 0 and their contact lines redrawn; no target.
    void LeavePileTarget() {
        for (Cell* cell : _cells) {
            cell->bottomReach = 0.0f;
            cell->UpdateContactEdges(nullptr);
        }
        if (Transform* t = _target.Get())
            if (auto* pile = t->gameObject()->template GetComponent<NumberBlockBase>())
                for (Cell* cell : pile->_cells) {
                    cell->topReach = 0.0f;
                    cell->UpdateContactEdges(&_otherCells);
                }
        _target = nullptr;
        _pileArmed = false;
    }
    // ... unless what it would land on is the carrier, or nothing.
    void ClearPileTarget() {
        if (_boardArmed || !_target) return;
        LeavePileTarget();
    }

    // A puff of dust on either side of the bottom row.
    void PuffDust() {
        const block_geometry::Row row = block_geometry::BottomRow(_cellPositions);
        if (ParticleSystem* left = _dustLeft.Get()) {
            left->transform()->SetPosition({row.left - 0.5f, row.y - kHalfCell, 0.0f});
            left->Play();
        }
        if (ParticleSystem* right = _dustRight.Get()) {
            right->transform()->SetPosition({row.right + 0.5f, row.y - kHalfCell, 0.0f});
            right->Play();
        }
    }
    void StopDust() {
        for (const Ref<ParticleSystem>* dust : {&_dustLeft, &_dustRight})
            if (ParticleSystem* ps = dust->Get(); ps && ps->isPlaying()) ps->Stop();
    }

    // The anchor snaps as asked (on its cell's grid), then every other cell
    // takes its offset from it again. Nothing happens without an anchor.
    void SnapAndFollow(Snap snap) {
        GameObject* anchor = _anchor.Get();
        if (!anchor) return;
        if (snap != Snap::None)
            if (auto* cell = anchor->template GetComponent<Cell>()) cell->SnapToGrid(snap == Snap::ToTallRows);
        for (Cell* cell : _cells)
            if (cell->gameObject() != anchor) cell->FollowWithOffset(anchor);
    }
};

}  // namespace dm
