/*
 * Follows a target in fixed steps, with optional damping, limits and shake. Each step runs Follow,
 * Clamp and Shake in that order, each starting from the position the one before left. The shake
 * comes last, so it can carry the camera past the limits until a later Clamp. Follow and Shake
 * share desiredPosition and the damping velocity.
 */
#include "game/display/FollowCamera.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace dm {
namespace {

// A uniformly random point inside the unit sphere.
glm::vec3 InsideUnitSphere() {
    // Draws points in the enclosing cube and keeps the first one inside the sphere, which about
    // half of them are. This keeps the spread even; the cap on tries bounds the loop.
    for (int i = 0; i < 64; ++i) {
        const glm::vec3 p{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
    return glm::vec3(0.0f);  // 64 misses in a row: some 1e-21 of the time
}

}  // namespace

void FollowCamera::Describe(Reflect<FollowCamera>& r) {
    r.Field("target", &FollowCamera::target);
    r.Field("follow", &FollowCamera::follow);
    r.Field("offset", &FollowCamera::offset);
    r.Field("desiredPosition", &FollowCamera::desiredPosition);
    r.Field("smooth", &FollowCamera::smooth);
    r.Field("smoothTime", &FollowCamera::smoothTime);
    r.Field("velocity", &FollowCamera::velocity);
    r.Field("clampToBounds", &FollowCamera::clampToBounds);
    r.Field("maxPosition", &FollowCamera::maxPosition);
    r.Field("minPosition", &FollowCamera::minPosition);
    r.Field("shaking", &FollowCamera::shaking);
    r.Field("shakeDuration", &FollowCamera::shakeDuration);
    r.Field("shakeTimeLeft", &FollowCamera::shakeTimeLeft);
    r.Field("shakeAmount", &FollowCamera::shakeAmount);
    r.Field("deadZone", &FollowCamera::deadZone);
}

// One step of a critically damped spring; speed carries the motion from call to call and must be
// kept by the caller. Example: from 0 to 10 at speed 0, time 1, dt 0.1: omega is 2, x 0.2, decay
// 0.819, so the result is 10 - 12 x 0.819 = 0.17 and speed becomes 3.28.
glm::vec3 FollowCamera::SmoothDamp(const glm::vec3& current, const glm::vec3& goal, glm::vec3& speed, float time,
                                   float dt) {
    // A smoothing time of 0 would divide by zero: the closest to "at once".
    time = std::max(0.0001f, time);
    // Also catches NaN, and keeps the division by dt below from meeting zero; speed is left as it
    // was.
    if (!(dt > 0.0f)) return current;
    const float omega = 2.0f / time;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - goal;
    const glm::vec3 temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    glm::vec3 out = goal + (change + temp) * decay;
    // Never past the goal.
    if (glm::dot(goal - current, out - goal) > 0.0f) {
        out = goal;
        // out equals goal by now, so this sets speed to zero.
        speed = (out - goal) / dt;
    }
    return out;
}

void FollowCamera::SetTarget(Transform* newTarget) {
    target = Ref<Transform>(newTarget);
    follow = true;
    // Fills the shake timer but starts no shake: that takes the shaking flag.
    shakeTimeLeft = shakeDuration;
}

void FollowCamera::FixedUpdate() {
    if (!target) return;
    Follow();
    Clamp();
    Shake();
}

void FollowCamera::Follow() {
    if (!follow) return;
    Transform* self = transform();
    const glm::vec3 t = target->position();
    // x and y are offsets from the target, while offset.z is the camera's z itself.
    desiredPosition = {t.x + offset.x, t.y + offset.y, offset.z};
    if (!smooth) {
        self->SetPosition(desiredPosition);
        return;
    }
    const glm::vec3 p = SmoothDamp(self->position(), desiredPosition, velocity, smoothTime, Time::deltaTime());
    self->SetPosition(p);
    // Each test and each correction is made from p: a later one replaces an
    // earlier one, so the horizontal one wins when both apply.
    const glm::vec3 goal = target->position();
    // Keeps a fast target from leaving the damped camera behind. It is measured to the target
    // without the offset: with deadZone.y 2, camera y 0 and target y 5, the camera is moved to 3.
    if (goal.y > p.y + deadZone.y) self->SetPosition({p.x, goal.y - deadZone.y, p.z});
    if (goal.y < p.y - deadZone.y) self->SetPosition({p.x, goal.y + deadZone.y, p.z});
    if (goal.x > p.x + deadZone.x) self->SetPosition({goal.x - deadZone.x, p.y, p.z});
    if (goal.x < p.x - deadZone.x) self->SetPosition({goal.x + deadZone.x, p.y, p.z});
}

void FollowCamera::Clamp() {
    if (!clampToBounds) return;
    Transform* self = transform();
    glm::vec3 p = self->position();
    // Only x and y are limited; z is written back unchanged.
    if (p.x <= minPosition.x) p.x = minPosition.x;
    else if (p.x >= maxPosition.x) p.x = maxPosition.x;
    if (p.y <= minPosition.y) p.y = minPosition.y;
    else if (p.y >= maxPosition.y) p.y = maxPosition.y;
    self->SetPosition(p);
}

void FollowCamera::Shake() {
    if (!shaking) return;
    if (shakeTimeLeft > 0.0f) {
        Transform* self = transform();
        // With smoothing on, this is a further damping step that also advances velocity.
        const glm::vec3 base =
            smooth ? SmoothDamp(self->position(), desiredPosition, velocity, smoothTime, Time::deltaTime())
                   : desiredPosition;
        self->SetPosition(base + InsideUnitSphere() * shakeAmount);
        // Example: 0.5 s at a fixed step of 0.02 s shakes for about 25 steps; the step after that
        // ends it.
        shakeTimeLeft -= Time::fixedDeltaTime();
    } else {
        shaking = false;
        // Refilled so that setting shaking again gives a shake of full length.
        shakeTimeLeft = shakeDuration;
    }
}

}  // namespace dm

