#pragma once
// NumberBlock: the piece the player moves in a box level, a group of unit
// cells (BoxCell children) whose number is the sum of its cells' values. It
// keeps itself consistent after every change of its cells (cell list, pivot,
// number badge, shadows, seams, anchor cell), is dragged with the finger
// with a preview of a drop on the number board or of a merge with the block
// it touches, and on release lands on the board, merges, lands on the ground
// or goes back home, after which unsupported blocks fall row by row.
//
// The component holds the block's state (the fields below) and its life in
// play (building, leaving the controller's lists, recording, shrinking); the
// work is done by three parts it owns, one a concept:
//   NumberBlockShape  keeping the block consistent, lifting it, snapping it
//   NumberBlockDrag   the pick-up, following the finger and both previews
//   NumberBlockDrop   the release and the falls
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
class NumberBlockDrag;
class NumberBlockDrop;
class NumberBlockShape;
class NumberBoard;
class Sprite;
class Transform;

class NumberBlock : public Behaviour {
public:
    // Sorting orders of the cells' bodies: resting, held, set on the board.
    static constexpr int kRestOrder = 100;
    static constexpr int kHeldOrder = 120;
    static constexpr int kBoardOrder = 50;
    // How high a held block's bodies stand above their cells.
    static constexpr float kHeldHeight = 0.5f;

    // How the cells put themselves back in shape around the anchor cell
    // (SnapAndFollow): the anchor snaps to the grid, or stays where it is;
    // either way every other cell follows it.
    enum class Snap {
        None,         // the anchor stays where it is
        ToTallRows,   // the anchor snaps to a column and one of the tall rows
        ToLowRows,    // ... or one of the low rows (the ground)
    };

    // A lift of every cell's body and shadow (LiftBlock); the defaults are
    // the block at rest.
    struct Lift {
        int order = kRestOrder;        // sorting order of the bodies
        float height = 0.0f;           // of the bodies above their cells
        glm::vec3 shadowScale{1.0f};
        float duration = 0.13f;        // of the tweens, in seconds
        bool dust = false;             // dust puffs beside the bottom row
    };

    NumberBlock();
    ~NumberBlock() override;
    NumberBlock(const NumberBlock&) = delete;
    NumberBlock& operator=(const NumberBlock&) = delete;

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

    // In play: building, leaving the controller's lists, the shape record,
    // the shrinking at the end of a question.
    void BuildCells(const std::shared_ptr<Template>& cellTemplate, const std::vector<glm::vec2>& offsets);
    void SetUpBlock();
    void Unregister();
    void RecordShape();
    void ShrinkAndDestroy();

    // Shape (NumberBlockShape).
    void RefreshBlock();
    // The lower left and upper right of the cells' positions (0, 0 with none).
    glm::vec2 MinCorner() const;
    void UpdateShadows();
    void LiftBlock(const Lift& lift);
    void SnapAndFollow(Snap snap);

    // Drag (NumberBlockDrag).
    Routine PickUp();
    // True from a press until its pick-up takes hold at the end of the frame.
    bool PickUpPending() const;
    // A release that came while the pick-up was pending (a tap within one
    // frame): the block goes back home as soon as the pick-up has run.
    void ReleaseBeforePickUp();
    bool CanLand();

    // Release and fall (NumberBlockDrop).
    Routine Drop();
    Routine Fall();

    void Update() override;

private:
    friend class NumberBlockShape;
    friend class NumberBlockDrag;
    friend class NumberBlockDrop;

    // The world position of the anchor cell; the origin when there is none.
    glm::vec3 AnchorPosition() const;
    // A one-shot sound, volume 1, pitch 1.
    static void PlaySound(const char* name);

    std::unique_ptr<NumberBlockShape> shape_;
    std::unique_ptr<NumberBlockDrag> drag_;
    std::unique_ptr<NumberBlockDrop> drop_;
};

}  // namespace dm
