#pragma once
// BoxCell: one unit box of a number block, on its own object under the
// block. It wears the level's skin, registers with the controller, draws its
// four side lines (a seam towards a cell of its own block, a contact line
// where another block or a board slot touches it), lifts its body with a
// shadow under it, snaps to the placement grid, follows an anchor cell while
// its block is dragged, and turns a press and a release on itself into its
// block's pick-up and drop. The object also carries a 2D collider tagged
// "MathBox".
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenHandle.h"
#include "game/boxlevel/BoxTrait.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace dm {

class CellPositions;
class NumberBlock;
class Sprite;
class Transform;

class BoxCell : public Behaviour {
public:
    static void Describe(Reflect<BoxCell>& r);

    Ref<NumberBlock> ownerBlock;
    Ref<GameObject> boxBody;
    Ref<GameObject> boxShadow;
    BoxTrait boxTrait;  // "_BoxTrait" in data
    std::shared_ptr<Sprite> contactLine;
    std::shared_ptr<Sprite> seamLine;
    Ref<SpriteRenderer> edgeTop;
    Ref<SpriteRenderer> edgeBottom;
    Ref<SpriteRenderer> edgeLeft;
    Ref<SpriteRenderer> edgeRight;
    glm::vec3 followOffset{0.0f};
    TweenHandle liftTween;
    TweenHandle shadowTween;
    float bottomReach = 0.0f;
    float topReach = 0.0f;
    // How many boxes this cell counts for; a block's number is their sum.
    int _value = 1;

    // Contact lines against the given cells of other blocks; null clears them.
    void UpdateContactEdges(const std::vector<BoxCell*>* others);
    // The same against the cells whose bodies `others` has indexed
    // (CellPositions::IndexBodies): only the nearby ones are looked at.
    void UpdateContactEdges(const CellPositions& others);
    // Clears all four sides, then draws seams towards the cells of its block.
    void UpdateSeamEdges();
    // The bottom contact line against the board's slots; null clears it.
    void UpdateBottomEdge(const std::vector<Transform*>* slots, float distance);
    void Lift(int sortingOrder, float height, const glm::vec3& shadowScale, float duration);
    void SetShadowVisible(bool on);
    void SetShadowY(float y);
    void SetFollowOffset(GameObject* anchor);
    glm::vec3 FollowWithOffset(GameObject* anchor);
    glm::vec3 SnapToGrid(bool fullHeight);
    glm::vec3 GetSnappedPosition(const glm::vec3& offset) const;

    // The world position of the body (where the box is drawn).
    glm::vec3 BodyPosition() const;

    void Start() override;

private:
    void InitCell();
    void OnCellPress(GameObject* go, bool pressed);
    bool HasContactAbove(const std::vector<BoxCell*>& others) const;
    bool HasContactBelow(const std::vector<BoxCell*>& others) const;
    bool HasContactLeft(const std::vector<BoxCell*>& others) const;
    bool HasContactRight(const std::vector<BoxCell*>& others) const;
    bool StandsOnAny(const std::vector<Transform*>& slots, float distance) const;
};

}  // namespace dm
