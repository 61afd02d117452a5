/*
 * Moves the camera object towards its target after the updates of the frame, then holds it inside
 * the limits. Awake decides once whether there are limits and fits the x pair to the screen's
 * aspect; LateUpdate reads the result.
 */
#include "game/display/AspectFollowCamera.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace dm {
namespace {

float Lerp(float a, float b, float f) { return a + (b - a) * std::clamp(f, 0.0f, 1.0f); }

}  // namespace

void AspectFollowCamera::Describe(Reflect<AspectFollowCamera>& r) {
    r.Field("referenceResolution", &AspectFollowCamera::referenceResolution);
    r.Field("followSpeedX", &AspectFollowCamera::followSpeedX);
    r.Field("followSpeedY", &AspectFollowCamera::followSpeedY);
    r.Field("maxPosition", &AspectFollowCamera::maxPosition);
    r.Field("minPosition", &AspectFollowCamera::minPosition);
    r.Field("target", &AspectFollowCamera::target);
    r.Field("offsetX", &AspectFollowCamera::offsetX);
    r.Field("offsetY", &AspectFollowCamera::offsetY);
}

void AspectFollowCamera::Awake() {
    if (maxPosition == glm::vec2(0.0f) && minPosition == glm::vec2(0.0f)) {
        bounded_ = false;
        return;
    }
    // Set before the checks below, so the limits still apply as laid out when the x adjustment is
    // skipped.
    bounded_ = true;
    const Camera* camera = GetComponent<Camera>();
    if (!camera) {
        Log::Warningf("AspectFollowCamera on '{}': no camera on the object; the x limits stay as laid out", name());
        return;
    }
    // Written as a negated test so that NaN is turned away along with zero and negative sizes.
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) {
        Log::Warningf("AspectFollowCamera on '{}': the reference resolution {} x {} has no shape; the x limits stay as "
                      "laid out",
                      name(), referenceResolution.x, referenceResolution.y);
        return;
    }
    const float r = referenceResolution.x / referenceResolution.y;
    // Example: aspect 16:9 against 4:3 at orthographic size 5 gives k = 0.444 x 5 = 2.22, so x
    // limits of -10 and 10 become -7.78 and 7.78. The fields are changed in place, so running this
    // twice would narrow them twice.
    const float k = (camera->aspect() - r) * camera->orthographicSize();
    maxPosition.x -= k;
    minPosition.x += k;
}

void AspectFollowCamera::LateUpdate() {
    if (!target) return;
    Transform* self = transform();
    const glm::vec3 own = self->position();
    const glm::vec3 goal = target->position();
    const float t = Time::time();
    // Example at speed 1: at 0.25 s, from 0 towards 8, x becomes 2.
    float x = Lerp(own.x, goal.x + offsetX, t * followSpeedX);
    float y = Lerp(own.y, goal.y + offsetY, t * followSpeedY);
    if (bounded_) {
        // Crossed limits: the lower one wins.
        if (x > maxPosition.x) x = maxPosition.x;
        if (x < minPosition.x) x = minPosition.x;
        if (y > maxPosition.y) y = maxPosition.y;
        if (y < minPosition.y) y = minPosition.y;
    }
    self->SetPosition({x, y, own.z});
}

}  // namespace dm
