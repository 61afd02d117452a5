#pragma once
// FollowCamera: a camera object that follows a target in a 2D scene. Once
// per physics step it puts its object at the target's x and y plus `offset`
// (with the offset's z as its own z), either at once or, with `smooth`, by a
// critically damped step with a dead zone: the target may move inside a
// rectangle of half size `deadZone` about the camera without pulling it,
// and never ends a step outside it horizontally. Then it can hold the
// camera inside [minPosition, maxPosition] and shake it for
// `shakeDuration` seconds of physics time by up to `shakeAmount` in every
// direction, centred on where the follow wanted it. A shake is asked for by
// setting `shaking`; a request made while no shake time is left only reloads
// the timer, so the next request shakes in full.
//
// Nothing happens without a target. The editor's debug lines (the screen's
// outline, the dead zone) are not drawn by the game.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace dm {

class Transform;

class FollowCamera : public Behaviour {
public:
    static void Describe(Reflect<FollowCamera>& r);

    Ref<Transform> target;
    bool follow = true;
    glm::vec3 offset{0.0f, 0.0f, -10.0f};
    glm::vec3 desiredPosition{0.0f};
    bool smooth = false;
    float smoothTime = 0.5f;
    glm::vec3 velocity{0.0f};
    bool clampToBounds = false;
    glm::vec2 maxPosition{0.0f};
    glm::vec2 minPosition{0.0f};
    bool shaking = false;
    float shakeDuration = 2.0f;
    float shakeTimeLeft = 0.0f;
    float shakeAmount = 0.5f;
    glm::vec2 deadZone{5.5f, 3.5f};

    // Follows `newTarget` from now on, with a full shake time loaded.
    void SetTarget(Transform* newTarget);

    void FixedUpdate() override;

    // One critically damped step of `dt` seconds from `current` towards
    // `goal` with the smoothing time (at least 0.0001 s) and no speed
    // limit; `speed` carries the motion from step to step.
    static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& goal, glm::vec3& speed, float time,
                                float dt);

private:
    void Follow();
    void Clamp();
    void Shake();
};

}  // namespace dm
