/*
 * Moves a cloud at the physics step and compares its x with the camera's to decide on a wrap. A
 * wrap draws a new speed and size and may start a hide, during which FixedUpdate returns at once
 * until the delayed Reshow clears `hidden`. Start has to come first: it supplies the speed, the
 * camera and the band width that the steps use.
 */
#include "game/scenery/DriftingCloud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/App.h"
#include "game/app/MgrTool.h"

namespace dm {

namespace {
// The band's width is given for a 4:3 screen.
constexpr float kAuthoredAspect = 1.3333334f;
}  // namespace

void DriftingCloud::Describe(Reflect<DriftingCloud>& r) {
    r.Field("wrapWidth", &DriftingCloud::wrapWidth);
    r.Field("minSpeed", &DriftingCloud::minSpeed);
    r.Field("maxSpeed", &DriftingCloud::maxSpeed);
    r.Field("heightRange", &DriftingCloud::heightRange);
    r.Method("Reshow", &DriftingCloud::Reshow);
}

void DriftingCloud::Start() {
    cloudRenderer = GetComponent<SpriteRenderer>();
    speed = Random::Range(minSpeed, maxSpeed);
    ownTransform = transform();
    Camera* cam = Camera::main();
    cameraTransform = cam ? cam->transform() : nullptr;
    heightOffset = Random::Range(heightRange.x, heightRange.y);
    // A width of 80 on a 16:9 screen becomes 80 / 1.3333 * 1.7778, about 106.7. The result
    // replaces the public field, so running Start again would scale it a second time.
    if (cam) wrapWidth = wrapWidth / kAuthoredAspect * cam->aspect();
}

void DriftingCloud::NewSpeedAndScale() {
    speed = Random::Range(minSpeed, maxSpeed);
    transform()->SetLocalScale(glm::vec3(1.0f) * Random::Range(0.8f, 1.2f));
}

void DriftingCloud::FixedUpdate() {
    if (hidden) return;
    Transform* own = transform();
    Transform* cam = cameraTransform.Get();
    // Along its own x axis.
    own->SetPosition(own->position() + own->TransformDirection({1.0f, 0.0f, 0.0f}) * (Time::fixedDeltaTime() * speed));
    // Without a camera the cloud goes on drifting but has nothing to wrap around.
    if (!cam) return;
    const glm::vec3 p = cam->position();
    const glm::vec3 c = own->position();
    const float half = wrapWidth * 0.5f;
    // With a width of 80, a cloud 40.1 to the right lands exactly 40 to the left. The test is
    // strict, so that spot does not trigger a wrap back.
    if (c.x - p.x > half) {
        own->SetPosition({p.x - wrapWidth / 2.0f, p.y + heightOffset, c.z});
    } else if (p.x - c.x > half) {
        own->SetPosition({p.x + wrapWidth / 2.0f, p.y + heightOffset, c.z});
    } else {
        return;
    }
    NewSpeedAndScale();
    if (Random::value() > kHideAbove) {
        hidden = true;
        if (SpriteRenderer* r = cloudRenderer.Get()) r->SetEnabled(false);
        // The tool manager outlives the scene; the call does nothing once the cloud is gone.
        if (MgrTool* tool = App::GetMgrTool()) {
            Ref<DriftingCloud> self(this);
            tool->DelayCall(kHiddenSeconds, this, [self] {
                if (DriftingCloud* cloud = self.Get()) cloud->Reshow();
            });
        }
    }
}

void DriftingCloud::Reshow() {
    hidden = false;
    if (SpriteRenderer* r = cloudRenderer.Get()) r->SetEnabled(true);
    Transform* own = transform();
    if (Transform* cam = cameraTransform.Get()) {
        const glm::vec3 p = cam->position();
        own->SetPosition({p.x - wrapWidth / 2.0f, p.y + heightOffset, own->position().z});
    }
    NewSpeedAndScale();
}

}  // namespace dm
