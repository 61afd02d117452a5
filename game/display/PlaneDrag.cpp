/*
 * Moves an object with a finger by tracking where the touch ray meets a plane fixed at press time.
 * HandlePress claims one touch and sets the plane; DragOffset turns that touch's movement into a
 * world offset, which HandleDrag applies. Later moves are measured from lastPoint, so
 * hasLastPoint_ must be cleared whenever that point is stale.
 */
#include "game/display/PlaneDrag.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIEventSystem.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace dm {

void PlaneDrag::Describe(Reflect<PlaneDrag>& r) { r.Field("scale", &PlaneDrag::scale); }

void PlaneDrag::OnDisable() { hasLastPoint_ = false; }

void PlaneDrag::HandlePress(bool isPressed) {
    UIEventSystem* events = UIEventSystem::Get();
    UIEventSystem::TouchContext* touch = events ? events->currentTouch() : nullptr;
    const std::int32_t id = touch ? touch->id : -1;
    if (!isPressed) {
        // Only the finger that began the drag can end it.
        if (pressed_ && touchId_ == id) pressed_ = false;
        return;
    }
    // A second finger, or a repeated press, keeps the plane and the touch.
    if (pressed_) return;
    hasLastPoint_ = false;
    pressed_ = true;
    touchId_ = id;
    const Camera* camera = events ? events->eventCamera() : nullptr;
    const glm::quat facing = camera ? camera->transform()->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 point = touch ? touch->hitPoint : glm::vec3(0.0f);
    dragPlane.normal = glm::normalize(facing * glm::vec3(0.0f, 0.0f, -1.0f));
    // Points on the plane satisfy dot(normal, p) + distance = 0. An unrotated camera and a hit at
    // z = 5 give normal (0, 0, -1) and distance 5.
    dragPlane.distance = -glm::dot(dragPlane.normal, point);
}

// Writes offset only when it returns true, so callers must check the result first.
bool PlaneDrag::DragOffset(glm::vec3& offset) {
    UIEventSystem* events = UIEventSystem::Get();
    UIEventSystem::TouchContext* touch = events ? events->currentTouch() : nullptr;
    if (!pressed_ || !touch || touch->id != touchId_ || !enabled()) return false;
    touch->clickMode = UIEventSystem::ClickMode::BasedOnDelta;
    const Camera* camera = events->eventCamera();
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(glm::vec3(touch->position, 0.0f));
    const float facing = glm::dot(ray.direction, dragPlane.normal);
    // A ray nearly parallel to the plane would make the division below blow up.
    if (std::fabs(facing) < 1e-6f) return false;
    const float enter = -(glm::dot(ray.origin, dragPlane.normal) + dragPlane.distance) / facing;
    if (!(enter > 0.0f)) return false;
    const glm::vec3 p = ray.GetPoint(enter);
    offset = p - lastPoint;
    lastPoint = p;
    // The first point after a press has nothing to be measured from; a zero offset avoids a jump.
    if (!hasLastPoint_) {
        hasLastPoint_ = true;
        offset = glm::vec3(0.0f);
    }
    if (offset.x != 0.0f || offset.y != 0.0f) {
        // The factors act along the object's own axes; its scale plays no part.
        const glm::quat rotation = transform()->rotation();
        glm::vec3 local = glm::inverse(rotation) * offset;
        local.x *= scale.x;
        local.y *= scale.y;
        // Dropping local z keeps the object from drifting along its own depth axis.
        local.z = 0.0f;
        offset = rotation * local;
    }
    return true;
}

void PlaneDrag::HandleDrag(glm::vec2 /*delta*/) {
    glm::vec3 offset;
    if (!DragOffset(offset)) return;
    Transform* t = transform();
    t->SetPosition(t->position() + offset);
}

}  // namespace dm
