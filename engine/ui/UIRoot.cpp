/*
 * Ties a tree of widgets to the screen by keeping one uniform scale and converting points between
 * the world and pixels. Awake and each Update recompute that scale from the camera's view and
 * pixelsPerUnit. Both conversions go through the same camera or, without one, through the root's
 * own transform and pixelsPerUnit. Static helpers look up a root and create child objects with a
 * reset pose.
 */
#include "engine/ui/UIRoot.h"

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace dm {

void UIRoot::Describe(Reflect<UIRoot>& r) {
    r.Field("manualWidth", &UIRoot::manualWidth_);
    r.Field("camera", &UIRoot::camera_);
}

void UIRoot::Awake() { Refresh(); }
void UIRoot::Update() { Refresh(); }

Camera* UIRoot::camera() const {
    if (Camera* c = camera_.Get()) return c;
    return GetComponentInChildren<Camera>();
}

void UIRoot::SetCamera(Camera* c) { camera_ = Ref<Camera>(c); }

float UIRoot::pixelsPerUnit() const {
    if (manualWidth_ <= 0.0f) return 1.0f;
    // A screen 2048 pixels wide with a manual width of 1024 gives 2 pixels a unit.
    return static_cast<float>(Input::screenWidth()) / manualWidth_;
}

void UIRoot::Refresh() {
    Camera* cam = camera();
    if (!cam || !cam->orthographic() || Input::screenHeight() <= 0) return;
    // One UI unit is pixelsPerUnit pixels; the camera shows 2 * size world units over the screen's height.
    const float worldPerPixel = 2.0f * cam->orthographicSize() / static_cast<float>(Input::screenHeight());
    // With orthographic size 1 and manual width 1024, a 2048 x 1536 screen gives 2 / 1536 * 2 =
    // 1/384, and a 1024 x 768 screen gives the same.
    const float k = worldPerPixel * pixelsPerUnit();
    Transform* t = transform();
    const glm::vec3 s = t->localScale();
    if (s != glm::vec3(k)) t->SetLocalScale(glm::vec3(k));
}

glm::vec2 UIRoot::WorldToScreen(const glm::vec3& world) const {
    if (Camera* cam = camera()) return glm::vec2(cam->WorldToScreenPoint(world));
    const glm::vec3 local = transform()->InverseTransformPoint(world);
    const glm::vec2 centre(Input::screenWidth() * 0.5f, Input::screenHeight() * 0.5f);
    // At 2 pixels a unit on a 2048 x 1536 screen, local (100, 0) lands on (1224, 768).
    return centre + glm::vec2(local) * pixelsPerUnit();
}

glm::vec3 UIRoot::ScreenToWorld(const glm::vec2& screen) const {
    if (Camera* cam = camera()) {
        const glm::vec3 camPos = cam->transform()->position();
        // The depth is the gap along world z, not along the camera's view direction.
        const float distance = transform()->position().z - camPos.z;
        return cam->ScreenToWorldPoint(glm::vec3(screen, distance));
    }
    const glm::vec2 centre(Input::screenWidth() * 0.5f, Input::screenHeight() * 0.5f);
    const glm::vec2 local = (screen - centre) / pixelsPerUnit();
    return transform()->TransformPoint(glm::vec3(local, 0.0f));
}

// The walk starts at the transform itself and accepts a disabled root too, unlike First.
UIRoot* UIRoot::Of(const Transform* t) {
    for (; t; t = t->parent())
        if (UIRoot* r = t->gameObject()->GetComponent<UIRoot>()) return r;
    return nullptr;
}

UIRoot* UIRoot::First() {
    for (auto& go : Engine::Get().objects()) {
        if (go->IsDestroyed() || !go->activeInHierarchy()) continue;
        if (UIRoot* r = go->GetComponent<UIRoot>(); r && r->enabled()) return r;
    }
    return nullptr;
}

namespace {
// The pose is written after the parent change, so whatever that step or a template left in it is
// overwritten. Without a parent the layer stays as it was.
void ResetUnder(GameObject* child, GameObject* parent) {
    Transform* t = child->transform();
    t->SetParent(parent ? parent->transform() : nullptr, false);
    t->SetLocalPosition(glm::vec3(0.0f));
    t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t->SetLocalScale(glm::vec3(1.0f));
    if (parent) child->SetLayer(parent->layer());
}
}  // namespace

GameObject* UIRoot::AddChild(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    ResetUnder(go, parent);
    return go;
}

GameObject* UIRoot::AddChild(GameObject* parent, const std::shared_ptr<Template>& tmpl) {
    if (!tmpl) return nullptr;
    GameObject* go = Instantiate(tmpl, parent ? parent->transform() : nullptr);
    if (go) ResetUnder(go, parent);
    return go;
}

}  // namespace dm
