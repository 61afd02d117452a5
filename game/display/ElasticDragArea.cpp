/*
 * Drags an object with the finger, slows the drag beyond the bounds and plays a tween back on
 * release. Start works out the hard limits and first factors, Update refreshes the factors from
 * the position and enforces the limits, and HandleDrag scales the finger's motion by those
 * factors. HandlePress opens and closes the drag and chooses where GlideTo sends the object.
 */
#include "game/display/ElasticDragArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIEventSystem.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace dm {
namespace {

// How stiff the pull is at `overshoot` beyond a bound: 1 at the bound, 0 at the margin.
float Give(float overshoot, float margin) { return 1.0f - std::clamp(overshoot / margin, 0.0f, 1.0f); }

}  // namespace

void ElasticDragArea::Describe(Reflect<ElasticDragArea>& r) {
    r.Field("direction", &ElasticDragArea::direction);
    r.Field("target", &ElasticDragArea::target);
    r.Field("positionTween", &ElasticDragArea::positionTween);
    r.Field("active", &ElasticDragArea::active);
    r.Field("moveFactor", &ElasticDragArea::moveFactor);
    r.Field("minBounds", &ElasticDragArea::minBounds);
    r.Field("maxBounds", &ElasticDragArea::maxBounds);
    r.Field("elasticMargin", &ElasticDragArea::elasticMargin);
    r.Field("snapPoints", &ElasticDragArea::snapPoints);
}

void ElasticDragArea::Start() {
    if (!target) target = Ref<Transform>(transform());
    positionTween = Ref<TweenPosition>(target->gameObject()->GetComponent<TweenPosition>());
    // Computed once: later changes to the bounds or the margin move the soft bounds in Update but
    // not these limits.
    hardMin = minBounds - glm::vec2(elasticMargin);
    hardMax = maxBounds + glm::vec2(elasticMargin);
    // Starting factors for HandleDrag. Update rewrites one only while its axis is beyond a bound
    // and the margin is above 0.
    switch (direction) {
        case DragDirection::Horizontal: currentFactor = {moveFactor.x, 0.0f}; break;
        case DragDirection::Vertical: currentFactor = {0.0f, moveFactor.y}; break;
        default: currentFactor = moveFactor; break;
    }
}

void ElasticDragArea::Update() {
    if (!active || !target) return;
    Transform* t = target.Get();
    currentPosition = t->localPosition();
    // Give divides by the margin, hence the test. Example: factor 1, upper bound 4, margin 2.5,
    // position 5: the overshoot is 1 and the factor becomes 1 - 0.4 = 0.6; at 6.5 it is 0.
    if (elasticMargin > 0.0f) {
        // An axis inside its bounds keeps the factor it had.
        if (currentPosition.x > maxBounds.x)
            currentFactor.x = moveFactor.x * Give(currentPosition.x - maxBounds.x, elasticMargin);
        else if (currentPosition.x < minBounds.x)
            currentFactor.x = moveFactor.x * Give(minBounds.x - currentPosition.x, elasticMargin);
        if (currentPosition.y > maxBounds.y)
            currentFactor.y = moveFactor.y * Give(currentPosition.y - maxBounds.y, elasticMargin);
        else if (currentPosition.y < minBounds.y)
            currentFactor.y = moveFactor.y * Give(minBounds.y - currentPosition.y, elasticMargin);
    }
    // std::clamp is undefined when its low end is above its high end, so max raises the high end:
    // limits of 3 and 1 hold the object at 3.
    t->SetLocalPosition({std::clamp(currentPosition.x, hardMin.x, std::max(hardMin.x, hardMax.x)),
                         std::clamp(currentPosition.y, hardMin.y, std::max(hardMin.y, hardMax.y)), 0.0f});
}

void ElasticDragArea::GlideTo(const glm::vec3& point) {
    TweenPosition* tween = positionTween.Get();
    if (!tween) {
        if (!warnedNoTween_)
            Log::Warningf("ElasticDragArea on '{}': the moved object has no position tween; it does not glide back",
                          name());
        // Keeps the warning to one for each component, however many releases follow.
        warnedNoTween_ = true;
        return;
    }
    tween->to = point;
    // Rewound first, so a tween already played by an earlier glide runs again from its start.
    tween->ResetToBeginning();
    tween->PlayForward();
}

void ElasticDragArea::HandlePress(bool isPressed) {
    if (!active || !target) return;
    if (isPressed) {
        pressed_ = true;
        // Forgets the finger's last point, or the first drag of this press would jump by the
        // distance from where the previous one ended.
        hasLastPoint_ = false;
        // A glide still running would move the object against the finger.
        if (TweenPosition* tween = positionTween.Get()) tween->SetEnabled(false);
        return;
    }
    pressed_ = false;
    const glm::vec3 p = target->localPosition();
    // The glide starts at the release point. GlideTo sets only the end, so this has to come before
    // it.
    if (TweenPosition* tween = positionTween.Get()) tween->from = p;
    const glm::vec2 c{std::clamp(p.x, minBounds.x, std::max(minBounds.x, maxBounds.x)),
                      std::clamp(p.y, minBounds.y, std::max(minBounds.y, maxBounds.y))};
    // Inside the bounds c equals p and no glide is started here. When there are snap points, the
    // call at the end replaces this goal.
    if (c.x != p.x || c.y != p.y) GlideTo({c.x, c.y, 0.0f});
    if (snapPoints.empty()) return;
    // Measured from the release point; a tie keeps the earlier point.
    const glm::vec2 at{p.x, p.y};
    glm::vec2 best = snapPoints[0];
    float bestDistance = glm::distance(at, best);
    // Example: points at x 0 and 10, released at 6: the distances are 6 and 4, so 10 is chosen.
    for (const glm::vec2& s : snapPoints) {
        const float d = glm::distance(at, s);
        if (d < bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    GlideTo({best.x, best.y, 0.0f});
}

// The delta passed in is ignored: motion is the difference between two finger points mapped
// through the event camera, so it is in world units.
void ElasticDragArea::HandleDrag(glm::vec2 /*delta*/) {
    if (!pressed_ || !target) return;
    UIEventSystem* events = UIEventSystem::Get();
    UIEventSystem::TouchContext* touch = events ? events->currentTouch() : nullptr;
    const Camera* camera = events ? events->eventCamera() : nullptr;
    if (!touch || !camera) return;
    // The ray's origin: on an orthographic camera, the finger's point on the near plane.
    const glm::vec3 q = camera->ScreenPointToRay(glm::vec3(touch->position, 0.0f)).origin;
    glm::vec3 offset = q - lastPoint_;
    lastPoint_ = q;
    // The first drag of a press has no earlier point to compare with; it records this one and
    // moves nothing.
    if (!hasLastPoint_) {
        hasLastPoint_ = true;
        offset = glm::vec3(0.0f);
    }
    Transform* t = target.Get();
    if (offset.x != 0.0f || offset.y != 0.0f) {
        const glm::quat rotation = t->rotation();
        // The factors belong to the object's own axes, so the offset is turned into them, scaled,
        // and turned back. With the object rotated 90 degrees about z, a world offset of (0, 1) is
        // (1, 0) here and takes the x factor.
        glm::vec3 local = glm::inverse(rotation) * offset;
        local.x *= currentFactor.x;
        local.y *= currentFactor.y;
        local.z = 0.0f;
        offset = rotation * local;
    }
    t->SetPosition(t->position() + offset);
}

}  // namespace dm
