#pragma once
// TutorialNumberBlock: the draggable block of the tutorial's three block
// lessons, a group of unit boxes (TutorialBoxCell children) whose values add
// up to its number, shown on a badge. The child presses a box, drags the
// block and lets go; the block then lands on the floor of the tutorial grid,
// joins the block it was held against (a pile), or is loaded onto the
// skateboard, which rides away with it. A pile, a cut (reported by the line-
// cut tool) and a load each end a lesson: the block reports it to the
// tutorial director, once.
//
// A lesson can always still be done: a block let go anywhere else lands on
// the floor (or goes back where it was picked up), and the lesson's hand
// guide, which steps aside while a block is held, shows the gesture again.
//
// Positions are world units on the grid of step 1.5, y up, in the plane
// z = 0; positions compare with SameSpot.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace dm {

class Skateboard;
class Sprite;
class Transform;
class TutorialBoxCell;
class TutorialDirector;
class TutorialHandGuide;

class TutorialNumberBlock : public Behaviour {
public:
    static void Describe(Reflect<TutorialNumberBlock>& r);

    // Sorting orders of the cells' bodies: resting, held, on the skateboard.
    static constexpr int kRestOrder = 100;
    static constexpr int kHeldOrder = 120;
    static constexpr int kBoardOrder = 50;
    // Above this world y a held block is judged against the skateboard.
    static constexpr float kSkateboardZoneY = 2.0f;

    int number = 0;
    Ref<SpriteRenderer> badge;
    Ref<SpriteRenderer> digit;
    std::vector<std::shared_ptr<Sprite>> digitSprites;
    std::vector<TutorialBoxCell*> cells;
    std::vector<glm::vec2> cellPositions;
    std::vector<TutorialBoxCell*> otherCells;
    Ref<GameObject> anchor;
    glm::vec3 homePosition{0.0f};
    Ref<Transform> target;
    bool shadowsShown = true;
    bool dragging = false;
    glm::vec3 fingerPosition{0.0f};
    glm::vec3 grabOffset{0.0f};
    glm::vec2 rangeX{0.0f};
    glm::vec2 rangeY{0.0f};
    glm::vec3 restPosition{0.0f};
    glm::vec2 gridMin{0.0f};
    glm::vec2 gridMax{0.0f};
    float pileGap = 0.0f;
    bool overPile = false;
    bool overSkateboard = false;
    Ref<Skateboard> skateboard;
    Ref<ParticleSystem> dustLeft;
    Ref<ParticleSystem> dustRight;
    Ref<TutorialHandGuide> handGuide;
    Ref<TutorialDirector> director;
    Ref<GameObject> hint;
    float slotGap = 0.0f;
    glm::vec3 slotPosition{0.0f};
    Ref<GameObject> landingCell;
    bool falling = false;
    int fallFrames = 0;

    // The press and the release on one of its cells.
    void PickUp();
    void Drop();

    // Recollects the cells and redraws the block: cells, pivot and number,
    // shadows, seams, a new anchor (the lowest cell), shadows shown or not.
    void RefreshBlock();
    void CollectCells();
    void Recenter();
    // With `pick`, the first cell of the lowest row becomes the anchor; then
    // every other cell stores its offset from the anchor.
    void UpdateAnchor(bool pick);
    void UpdateShadows();
    void SetLift(int order, float height, const glm::vec3& shadowScale, float duration, bool dust);
    void SnapBlock(bool allRows, bool snapAnchor);
    glm::vec2 MinCorner() const { return minCorner_; }
    glm::vec2 MaxCorner() const { return maxCorner_; }

    // Falling: the blocks that may have lost their support.
    void WakeOthers();
    void CheckFall();
    bool NothingBelow() const;

    // Shrinks the block away and destroys it 0.3 s later.
    void Vanish();

    // The skateboard and pile targets of a drag.
    bool FitsSkateboard();
    void AttachToSkateboard();
    void DetachFromSkateboard();
    void LeavePileTarget();
    void ComputePileGap();
    void TrackPileTarget();
    bool LandingFree() const;
    Transform* FindPileTarget();
    bool IsApartFrom(Transform* blockObject) const;

    // The lesson steps: the pile (on the receiving block), the cut (on the
    // cut block, from the line-cut tool) and the load.
    void FinishPileStep();
    void FinishCutStep();
    void FinishLoadStep();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    glm::vec3 AnchorPosition() const;
    void DragStep();
    void ZoneStep();
    // Whether the skateboard is in play: it judges held blocks only while it
    // is shown (in the car lesson), not while its stage is hidden.
    bool SkateboardInPlay() const;
    void LandOnFloor();
    void LandOnPile();
    void LandOnSkateboard();
    void Unregister();
    void FadeHint(bool clearDelay);
    std::vector<Transform*> SlotTransforms() const;
    std::vector<Transform*> CellTransforms() const;
    static TutorialNumberBlock* BlockOf(Transform* blockObject);

    Ref<GameObject> homeAnchor_;  // the anchor at the pick-up
    bool grabPending_ = false;    // the grip is taken again in the drag's first frame
    glm::vec2 minCorner_{0.0f};
    glm::vec2 maxCorner_{0.0f};
    bool digitWarned_ = false;
};

}  // namespace dm
