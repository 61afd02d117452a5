#pragma once
// PlaneDrag: moves its own object with one finger. The press fixes a plane
// through the touched point that faces the camera which delivered the
// touch; each drag casts a ray from that camera through the finger onto the
// plane and moves the object by how far the finger's point travelled on the
// plane since the previous drag. `scale` scales, inverts (negative) or locks
// (0) that motion along the object's local x and y.
//
// Only the touch that pressed is followed; a second finger is ignored. The
// first drag after a press only records its point, so the object never jumps
// by the motion made before it. Disabling keeps the press but forgets the
// last point; presses and releases are handled while disabled, drags not.
// The delta that the drag message carries plays no part.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/ui/UIEventReceiver.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace dm {

class PlaneDrag : public Behaviour, public UIEventReceiver {
public:
    static void Describe(Reflect<PlaneDrag>& r);

    // Factor of the motion along the object's local x and local y.
    glm::vec2 scale{1.0f, 1.0f};

    void HandlePress(bool pressed) override;
    void HandleDrag(glm::vec2 delta) override;
    void OnDisable() override;

    bool pressed() const { return pressed_; }
    bool hasLastPoint() const { return hasLastPoint_; }
    std::int32_t touchId() const { return touchId_; }

protected:
    // A plane as a unit normal and its signed distance from the origin:
    // the points p with dot(normal, p) + distance = 0.
    struct Plane {
        glm::vec3 normal{0.0f, 0.0f, -1.0f};
        float distance = 0.0f;
    };

    // The drag rule up to the move: the followed touch, enabled, the click
    // mode, the ray onto the plane and the offset since the last point, the
    // per-axis factor applied. False when the drag moves nothing at all
    // (another touch, disabled, no camera, a ray that misses the plane).
    bool DragOffset(glm::vec3& offset);

    Plane dragPlane;
    bool hasLastPoint_ = false;
    bool pressed_ = false;
    glm::vec3 lastPoint{0.0f};
    std::int32_t touchId_ = 0;
};

}  // namespace dm
