/*
 * Glides the camera each frame toward the midpoint of two cars, held inside limits that Start
 * works out once from the background range and half the view's width. Nothing moves until
 * FollowCars has been called, and the camera rests where it is once either car is gone.
 */
#include "game/battle/BattleCamera.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace dm {

void BattleCamera::Describe(Reflect<BattleCamera>& r) {
    r.Field("followSpeed", &BattleCamera::followSpeed);
    r.Field("sceneRange", &BattleCamera::sceneRange);
}

void BattleCamera::Start() {
    Camera* cam = Camera::main();
    if (!cam) cam = GetComponent<Camera>();
    float halfWidth = 0.0f;
    if (cam) {
        const float w = static_cast<float>(Input::screenWidth());
        halfWidth = (cam->ScreenToWorldPoint({w, 0.0f, 10.0f}).x - cam->ScreenToWorldPoint({0.0f, 0.0f, 10.0f}).x) * 0.5f;
    }
    minCameraX = sceneRange.x + halfWidth;
    maxCameraX = sceneRange.y - halfWidth;
}

void BattleCamera::FollowCars(Transform* a, Transform* b) {
    targetA = a;
    targetB = b;
    following = true;
}

void BattleCamera::LateUpdate() {
    if (!following) return;
    Transform* a = targetA.Get();
    Transform* b = targetB.Get();
    if (!a || !b) return;
    followPoint = glm::vec3((a->position().x + b->position().x) * 0.5f, 0.0f, -10.0f);
    Transform* t = transform();
    glm::vec3 pos = t->position();
    if (std::fabs(pos.x - followPoint.x) < 0.1f) return;
    // Capped at 1 so that a long frame lands on the point instead of overshooting it. At speed 2,
    // a 0.1 s frame covers a fifth of the remaining way.
    const float k = std::min(1.0f, followSpeed * Time::deltaTime());
    pos += (followPoint - pos) * k;
    if (pos.x <= minCameraX) pos.x = minCameraX;
    else if (pos.x >= maxCameraX) pos.x = maxCameraX;
    t->SetPosition(pos);
}

void BattleCamera::Shake() {
    Transform* t = transform();
    t->SetPosition(glm::vec3(t->position().x, 0.0f, -10.0f));
    Tweens::ShakePosition(t, 0.8f, glm::vec3(0.5f), 16, 90.0f, true);
}

}  // namespace dm
