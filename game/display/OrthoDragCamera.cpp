/*
 * Limits a plane drag to positions that keep an orthographic view inside an area. Enabling
 * computes the ranges through ComputeBounds; each drag takes its offset from the base class's
 * DragOffset, clamps the result and moves the object. The ranges are not refreshed when the
 * camera's size or aspect changes later, only on the next enable.
 */
#include "game/display/OrthoDragCamera.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace dm {

void OrthoDragCamera::Describe(Reflect<OrthoDragCamera>& r) {
    r.Base<PlaneDrag>();
    r.Field("sideAlign", &OrthoDragCamera::sideAlign);
    r.Field("areaSize", &OrthoDragCamera::areaSize);
    r.Field("centerOffset", &OrthoDragCamera::centerOffset);
    r.Field("areaCenter", &OrthoDragCamera::areaCenter);
}

void OrthoDragCamera::OnEnable() { ComputeBounds(); }

void OrthoDragCamera::ComputeBounds() {
    const Camera* camera = Camera::main();
    if (!camera) {
        Log::Warningf("OrthoDragCamera on '{}': there is no main camera; the drag range stays as it was", name());
        return;
    }
    // The bounds still follow from the size the camera carries.
    if (!camera->orthographic()) Log::Warning("Main camera is not orthographic camera!");
    const float s = camera->orthographicSize();
    // The orthographic size is half the view's height: size 5 with aspect 1.5 gives a view 10 high
    // and 15 wide.
    const float h = 2.0f * s;
    const float w = 2.0f * s * camera->aspect();
    const float cx = areaCenter.x, cy = areaCenter.y;
    Transform* t = transform();
    if (areaSize.x < w) {
        // An area narrower than the view leaves no room to move, so the range shrinks to the
        // centre.
        rangeX_ = {cx, cx};
    } else {
        const float d = (areaSize.x - w) * 0.5f;
        const glm::vec3 p = t->position();
        if (sideAlign == SideAlign::Right) t->SetPosition({p.x - d, p.y, 0.0f});
        else if (sideAlign == SideAlign::Left) t->SetPosition({p.x + d, p.y, 0.0f});
        // An area 25 wide under a view 15 wide gives d = 5, so x may run from cx - 5 to cx + 5.
        rangeX_ = {cx - d, cx + d};
    }
    if (areaSize.y < h) {
        rangeY_ = {cy, cy};
    } else {
        const float e = (areaSize.y - h) * 0.5f;
        rangeY_ = {cy - e, cy + e};
    }
    targetPosition_ = t->position();
}

void OrthoDragCamera::HandleDrag(glm::vec2 /*delta*/) {
    glm::vec3 offset;
    if (!DragOffset(offset)) return;
    Transform* t = transform();
    targetPosition_ = t->position() + offset;
    if (targetPosition_.x < rangeX_.x) targetPosition_.x = rangeX_.x;
    else if (targetPosition_.x > rangeX_.y) targetPosition_.x = rangeX_.y;
    if (targetPosition_.y < rangeY_.x) targetPosition_.y = rangeY_.x;
    else if (targetPosition_.y > rangeY_.y) targetPosition_.y = rangeY_.y;
    t->SetPosition(targetPosition_);
}

}  // namespace dm
