#pragma once
// TutorialBoxCell: one unit box of a tutorial number block, on its own object
// under the block (with a 2D collider tagged "MathBox"). It registers with
// the tutorial grid when it first updates, turns a press and a release on
// itself into its block's pick-up and drop while the grid's block input is
// on, draws its four side lines (a seam towards a cell of its own block, a
// contact mark towards another block or a skateboard slot under it), lifts
// its body over its shadow, follows its block's anchor cell and snaps to the
// grid's points.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenHandle.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace dm {

class Sprite;
class Transform;
class TutorialNumberBlock;

class TutorialBoxCell : public Behaviour {
public:
    static void Describe(Reflect<TutorialBoxCell>& r);

    int value = 1;
    Ref<TutorialNumberBlock> block;
    Ref<GameObject> body;
    Ref<GameObject> shadow;
    std::shared_ptr<Sprite> contactSprite;
    std::shared_ptr<Sprite> seamSprite;
    Ref<SpriteRenderer> edgeTop;
    Ref<SpriteRenderer> edgeBottom;
    Ref<SpriteRenderer> edgeLeft;
    Ref<SpriteRenderer> edgeRight;
    glm::vec3 followOffset{0.0f};
    TweenHandle bodyTween;
    TweenHandle shadowTween;
    float lowerGap = 0.0f;
    float upperGap = 0.0f;

    // Clears all four sides, then draws seams towards the cells of its block.
    void RefreshEdges();
    // Contact marks against the given cells of other blocks; null clears them.
    void UpdateEdges(const std::vector<TutorialBoxCell*>* others);
    // The bottom contact mark against the skateboard's slots; null clears it.
    void UpdateBottomEdge(const std::vector<Transform*>* slots, float reach);
    void Lift(int order, float height, const glm::vec3& shadowScale, float duration);
    void SetShadowVisible(bool on);
    void SetShadowY(float y);
    void StoreOffset(GameObject* anchor);
    glm::vec3 FollowAnchor(GameObject* anchor);
    glm::vec3 SnapToGrid(bool allRows);
    glm::vec3 SnapPosition(const glm::vec3& delta) const;

    // The world position of the body (where the box is drawn).
    glm::vec3 BodyPosition() const;
    // A press (true) or a release (false) on the cell.
    void OnCellPress(GameObject* go, bool pressed);

    void Start() override;
    void OnDestroy() override;
};

}  // namespace dm
