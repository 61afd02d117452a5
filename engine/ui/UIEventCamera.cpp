/*
 * Lets a camera opt in to touch casting: the static check needs the component enabled on an active
 * object, and enabling one creates the event system on demand.
 */
#include "engine/ui/UIEventCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIEventSystem.h"

namespace dm {

void UIEventCamera::Describe(Reflect<UIEventCamera>& r) { r.Field("eventMask", &UIEventCamera::eventMask); }

Camera* UIEventCamera::camera() const { return GetComponent<Camera>(); }

bool UIEventCamera::Casts(const Camera* camera) {
    if (!camera) return false;
    const auto* e = camera->GetComponent<UIEventCamera>();
    return e && e->isActiveAndEnabled();
}

void UIEventCamera::OnEnable() { UIEventSystem::Ensure(); }

}  // namespace dm
