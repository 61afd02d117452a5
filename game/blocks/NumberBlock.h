#pragma once
// NumberBlock: the piece the player moves in a box level, a group of unit
// cells (BoxCell children) whose number is the sum of its cells' values. It
// keeps itself consistent after every change of its cells (cell list, pivot,
// number badge, shadows, seams, anchor cell), is dragged with the finger
// with a preview of a drop on the number board or of a merge with the block
// it touches, and on release lands on the board, merges, lands on the ground
// or goes back home, after which unsupported blocks fall row by row.
//
// Positions are world units on the 1.5 grid in the plane z = 0; positions
// compare with SameSpot (squared distance below 1e-10).
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/boxlevel/Grid.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace dm {

class BoxCell;
class NumberBoard;
class Sprite;
class Transform;

class NumberBlock : public Behaviour {
public:
    static void Describe(Reflect<NumberBlock>& r);

    int _number = 0;
    Ref<SpriteRenderer> _numberBadge;
    Ref<SpriteRenderer> _numberSign;
    std::vector<std::shared_ptr<Sprite>> _signSprites;
    std::vector<BoxCell*> _cells;
    std::vector<glm::vec2> _cellPositions;
    std::vector<BoxCell*> _otherCells;
    Ref<GameObject> _anchor;
    glm::vec3 _homePosition{0.0f};
    Ref<Transform> _target;
    bool _shadowsShown = true;
    bool _dragging = false;
    glm::vec3 _fingerPosition{0.0f};
    glm::vec3 _grabOffset{0.0f};
    glm::vec2 _xLimits{0.0f};
    float _minY = 0.0f;
    glm::vec3 _landingPosition{0.0f};
    glm::vec2 _gridMin{0.0f};
    glm::vec2 _gridMax{0.0f};
    float _dropGap = 0.0f;
    bool _pileArmed = false;
    bool _boardArmed = false;
    Ref<NumberBoard> _board;
    Ref<ParticleSystem> _dustLeft;
    Ref<ParticleSystem> _dustRight;
    float _boardGap = 0.0f;
    glm::vec3 _slotPosition{0.0f};
    Ref<GameObject> _slotCell;
    bool _falling = false;
    int _fallSteps = 0;

    // Building and keeping consistent.
    void BuildCells(const std::shared_ptr<Template>& cellTemplate, const std::vector<glm::vec2>& offsets);
    void SetUpBlock();
    void RefreshBlock();
    void CollectCells();
    void CenterOnCells();
    glm::vec2 MinCorner() const;
    glm::vec2 MaxCorner() const;
    void ChooseAnchor(bool pick);
    void ResetShadows();
    void UpdateShadows();
    void LiftBlock(int order, float height, const glm::vec3& shadowScale, float duration, bool dust);
    void SnapAndFollow(bool tallRows, bool snap);
    void Unregister();
    void RecordShape();
    void ShrinkAndDestroy();

    // Drag.
    Routine PickUp();
    // True from a press until its pick-up takes hold at the end of the frame.
    bool PickUpPending() const { return pickUpPending_; }
    // A release that came while the pick-up was pending (a tap within one
    // frame): the block goes back home as soon as the pick-up has run.
    void ReleaseBeforePickUp() { releasedEarly_ = pickUpPending_; }
    void BeginDrag();
    void EndDrag();
    void RefreshOtherContacts();
    bool TryPlaceOnBoard();
    bool IsOverSlotColumn() const;
    bool IsClearOfSlots() const;
    void MarkBoardSlots();
    void ClearBoardMarks();
    void ClearPileTarget();
    void UpdateDropGap();
    Transform* FindPileTarget();
    bool IsApartFrom(Transform* block) const;
    void UpdatePileTarget();
    bool CanLand() const;

    // Release and fall.
    Routine Drop();
    void StartOthersFalling();
    Routine Fall();
    bool CanFallOneRow() const;

    void Update() override;

private:
    void PlaceShadows();
    // Puts the block back where it was picked up, resting.
    void ReturnHome();
    void UpdateSeams();
    // Leaves the merge target: own bottom reach and the target's top reach
    // back to 0 and their contact lines redrawn.
    void LeaveTarget();
    // Starts the other blocks' falls on `host`, which must outlive them.
    void StartOthersFallingOn(Behaviour* host);
    // World positions of the own cells, their bodies and the other cells,
    // into reused buffers (no allocation once they have grown).
    const std::vector<glm::vec3>& OwnCellPositions() const;
    const std::vector<glm::vec3>& OwnBodyPositions() const;
    const std::vector<glm::vec3>& OtherCellPositions() const;

    mutable std::vector<glm::vec3> ownCellPos_;
    mutable std::vector<glm::vec3> ownBodyPos_;
    mutable std::vector<glm::vec3> otherCellPos_;
    std::vector<BoxCell*> targetRest_;            // cells in play without the merge target's
    std::vector<Ref<NumberBlock>> fallSnapshot_;  // blocks to start falling
    bool signWarned_ = false;                     // a number past the sign table was reported
    Ref<GameObject> homeAnchor_;                  // the anchor at pick-up (a board preview moves _anchor)
    bool pickUpPending_ = false;                  // a pick-up waits for the end of the frame
    bool releasedEarly_ = false;                  // ... and the finger has already let go
};

}  // namespace dm
