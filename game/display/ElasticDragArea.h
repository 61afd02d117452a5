#pragma once
// ElasticDragArea: lets the player drag a strip of content with one finger,
// sideways or up and down, inside a rest area [minBounds, maxBounds] (local
// positions of the moved object). Beyond the bounds the strip can be pulled
// on by `elasticMargin`, stiffer the further out it goes, to a standstill at
// the margin; on release it glides back inside the bounds, or to the
// nearest of `snapPoints`, played by the position tween on the moved object
// (its duration and curve are the scene's).
//
// The hard limits (bounds plus margin) are fixed at the first frame, so
// screens that adjust the bounds do it before then. Nothing works while
// `active` is false. Each frame the moved object's local z is set to 0.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEventReceiver.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace dm {

class Transform;
class TweenPosition;

enum class DragDirection : std::int32_t { Normal = 0, Horizontal = 1, Vertical = 2 };

class ElasticDragArea : public Behaviour, public UIEventReceiver {
public:
    static void Describe(Reflect<ElasticDragArea>& r);

    DragDirection direction = DragDirection::Normal;
    // The moved object; the component's own when the scene leaves it empty.
    Ref<Transform> target;
    // The glide; found on the target's object at the first frame.
    Ref<TweenPosition> positionTween;
    bool active = false;
    glm::vec2 moveFactor{1.0f, 1.0f};
    glm::vec2 currentFactor{0.0f, 0.0f};
    glm::vec3 currentPosition{0.0f};
    glm::vec2 minBounds{0.0f};
    glm::vec2 maxBounds{0.0f};
    float elasticMargin = 2.5f;
    glm::vec2 hardMin{0.0f};
    glm::vec2 hardMax{0.0f};
    std::vector<glm::vec2> snapPoints;

    bool pressed() const { return pressed_; }

    void Start() override;
    void Update() override;
    void HandlePress(bool isPressed) override;
    void HandleDrag(glm::vec2 delta) override;
    // Plays the glide from its start point to `point`.
    void GlideTo(const glm::vec3& point);

private:
    bool pressed_ = false;
    bool hasLastPoint_ = false;
    glm::vec3 lastPoint_{0.0f};
    bool warnedNoTween_ = false;
};

}  // namespace dm
