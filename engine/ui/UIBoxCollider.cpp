/*
 * Keeps a list of enabled colliders and answers whether a screen point hits one and how deep it
 * lies. A hit test takes the local box, projects its corners to the screen, checks the point
 * against the resulting quad, then against the clipping panels above it.
 */
#include "engine/ui/UIBoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>

namespace dm {

namespace {
std::vector<UIBoxCollider*>& Registry() {
    static std::vector<UIBoxCollider*> list;
    return list;
}
// Does nothing when the collider isn't listed, so OnDisable and the destructor can both call it.
// The list holds raw pointers, so a destroyed collider must not stay in it.
void Unregister(UIBoxCollider* c) { std::erase(Registry(), c); }

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

void UIBoxCollider::Describe(Reflect<UIBoxCollider>& r) {
    r.Field("center", &UIBoxCollider::center);
    r.Field("size", &UIBoxCollider::size);
    r.Field("fitWidget", &UIBoxCollider::fitWidget);
}

// This is the live list, not a copy: enabling or disabling colliders while iterating over it
// invalidates the iteration.
const std::vector<UIBoxCollider*>& UIBoxCollider::all() { return Registry(); }

void UIBoxCollider::OnEnable() {
    UIEventSystem::Ensure();
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}
void UIBoxCollider::OnDisable() { Unregister(this); }
UIBoxCollider::~UIBoxCollider() { Unregister(this); }

glm::vec4 UIBoxCollider::LocalBox() const {
    if (fitWidget)
        if (const UIWidget* w = GetComponent<UIWidget>()) return w->LocalRect();
    // Converts centre to corner: centre (0, 0) and size (100, 100) give (-50, -50, 100, 100).
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

bool UIBoxCollider::Contains(glm::vec2 p) const {
    const glm::vec4 b = LocalBox();
    if (b.z <= 0.0f || b.w <= 0.0f) return false;
    const glm::vec2 local[4] = {{b.x, b.y}, {b.x + b.z, b.y}, {b.x + b.z, b.y + b.w}, {b.x, b.y + b.w}};
    const UIRoot* root = UIRoot::Of(transform());
    glm::vec2 s[4];
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 world = transform()->TransformPoint(glm::vec3(local[i], 0.0f));
        s[i] = root ? root->WorldToScreen(world) : glm::vec2(world);
    }
    // Inside a convex quad: on the same side of all four edges (either winding).
    int positive = 0, negative = 0;
    for (int i = 0; i < 4; ++i) {
        // For a square from (0, 0) to (10, 10), the point (5, 5) gives 50 on all four edges, while
        // (15, 5) gives 50 on the first and -50 on the second, so it is outside. A zero counts for
        // neither side, so border points are inside.
        const float c = Cross(s[(i + 1) % 4] - s[i], p - s[i]);
        if (c > 0.0f) ++positive;
        else if (c < 0.0f) ++negative;
    }
    if (positive > 0 && negative > 0) return false;
    if (positive == 0 && negative == 0) return false;  // a box of no area on the screen
    // Every enclosing panel counts, not just the nearest, so an outer clip also blocks touches.
    for (const UIPanel* q = UIPanel::Of(transform()); q; q = q->ParentPanel())
        if (q->clipping() && q->isActiveAndEnabled() && !q->ScreenClip().Contains(p)) return false;
    return true;
}

glm::ivec2 UIBoxCollider::Order() const {
    const UIPanel* p = UIPanel::Of(transform());
    const UIWidget* w = GetComponent<UIWidget>();
    return {p ? p->depth() : 0, w ? w->depth() : 0};
}

}  // namespace dm
