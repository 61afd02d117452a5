/*
 * Works out a pixel position from the chosen side and offsets, converts it to world space through
 * the root, and moves the object there. Start places it once; Update then compares screen sizes
 * and repeats the work only on a change. After changing the side, an offset or the camera's
 * viewport alone, call Apply yourself.
 */
#include "engine/ui/UIAnchor.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"

namespace dm {

void UIAnchor::Describe(Reflect<UIAnchor>& r) {
    r.Field("side", &UIAnchor::side);
    r.Field("relativeOffset", &UIAnchor::relativeOffset);
    r.Field("pixelOffset", &UIAnchor::pixelOffset);
    r.Method("Apply", &UIAnchor::Apply);
}

glm::vec2 UIAnchor::ScreenPoint() const {
    ScreenRect area{0.0f, 0.0f, static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())};
    const UIRoot* root = UIRoot::Of(transform());
    if (const Camera* cam = root ? root->camera() : nullptr) area = cam->pixelRect();
    glm::vec2 f{0.5f, 0.5f};
    switch (side) {
        case Side::BottomLeft: f = {0.0f, 0.0f}; break;
        case Side::Left: f = {0.0f, 0.5f}; break;
        case Side::TopLeft: f = {0.0f, 1.0f}; break;
        case Side::Top: f = {0.5f, 1.0f}; break;
        case Side::TopRight: f = {1.0f, 1.0f}; break;
        case Side::Right: f = {1.0f, 0.5f}; break;
        case Side::BottomRight: f = {1.0f, 0.0f}; break;
        case Side::Bottom: f = {0.5f, 0.0f}; break;
        case Side::Center: break;
    }
    // Added as a fraction, before scaling by the area: 0.1 in x on an 800 pixel wide area shifts
    // by 80 pixels.
    f += relativeOffset;
    // The offset grows with the widgets: a button kept 60 units from a corner
    // stays clear of the edge however large the root draws it.
    const float scale = root ? root->pixelsPerUnit() : 1.0f;
    // For TopRight on an 800 by 600 area at the origin, an offset of (-60, -60) at scale 2 gives
    // (680, 480).
    return glm::vec2(area.x + f.x * area.w, area.y + f.y * area.h) + pixelOffset * scale;
}

void UIAnchor::Apply() {
    appliedFor_ = {Input::screenWidth(), Input::screenHeight()};
    const glm::vec2 screen = ScreenPoint();
    Transform* t = transform();
    const UIRoot* root = UIRoot::Of(t);
    // Without a root, screen pixels serve directly as world units.
    const glm::vec3 world = root ? root->ScreenToWorld(screen) : glm::vec3(screen, 0.0f);
    const glm::vec3 now = t->position();
    t->SetPosition({world.x, world.y, now.z});
}

void UIAnchor::Start() { Apply(); }

void UIAnchor::Update() {
    if (appliedFor_ != glm::ivec2(Input::screenWidth(), Input::screenHeight())) Apply();
}

}  // namespace dm
