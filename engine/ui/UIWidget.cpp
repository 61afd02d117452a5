/*
 * Turns a widget's size, pivot and transform into screen corners and hands them, with sort key and
 * final alpha, to the subclass's OnDraw. DrawInto looks up the panel and root through the parents
 * on each call, so moving a widget in the hierarchy needs no notification. Enabling registers the
 * widget with the UISystem, which then calls DrawInto.
 */
#include "engine/ui/UIWidget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace dm {

void UIWidget::Describe(Reflect<UIWidget>& r) {
    r.Field("depth", &UIWidget::depth_);
    r.Field("color", &UIWidget::color_);
    r.Field("width", &UIWidget::width_);
    r.Field("height", &UIWidget::height_);
    r.Field("pivot", &UIWidget::pivot_);
}

UIWidget::~UIWidget() {
    // Uses Get, not Ensure, so that tearing down never creates a system. Removing a widget that
    // OnDisable already took out does nothing.
    if (UISystem* s = UISystem::Get()) s->RemoveWidget(this);
}

void UIWidget::OnEnable() { UISystem::Ensure().AddWidget(this); }
void UIWidget::OnDisable() {
    if (UISystem* s = UISystem::Get()) s->RemoveWidget(this);
}

void UIWidget::SetAlpha(float a) { color_.a = std::clamp(a, 0.0f, 1.0f); }

// The pivot is the local origin: 100 x 100 with pivot (0.5, 0.5) gives (-50, -50, 100, 100).
glm::vec4 UIWidget::LocalRect() const { return {-pivot_.x * width_, -pivot_.y * height_, width_, height_}; }

void UIWidget::WorldCorners(glm::vec3 out[4]) const {
    const glm::vec4 r = LocalRect();
    const glm::vec2 local[4] = {{r.x, r.y}, {r.x + r.z, r.y}, {r.x + r.z, r.y + r.w}, {r.x, r.y + r.w}};
    const Transform* t = transform();
    for (int i = 0; i < 4; ++i) out[i] = t->TransformPoint(glm::vec3(local[i], 0.0f));
}

void UIWidget::ScreenCorners(glm::vec2 out[4]) const {
    glm::vec3 world[4];
    WorldCorners(world);
    const UIRoot* r = root();
    // Outside any root, world units are screen pixels.
    for (int i = 0; i < 4; ++i) out[i] = r ? r->WorldToScreen(world[i]) : glm::vec2(world[i]);
}

float UIWidget::FinalAlpha() const {
    const UIPanel* p = panel();
    return color_.a * (p ? p->FinalAlpha() : 1.0f);
}

UIPanel* UIWidget::panel() const { return UIPanel::Of(transform()); }
UIRoot* UIWidget::root() const { return UIRoot::Of(transform()); }

void UIWidget::DrawInto(DrawList& list) {
    UIPanel* p = panel();
    UIDrawContext ctx;
    // The panel's depth comes before the widget's own; a widget outside any panel counts as panel
    // depth 0.
    ctx.key = DrawKey{DrawPass::Widgets, p ? p->depth() : 0, depth_, 0, 0.0f};
    ScreenCorners(ctx.corners);
    ctx.color = color_;
    ctx.color.a = FinalAlpha();
    const float w = glm::length(ctx.corners[1] - ctx.corners[0]);
    // Measured along the bottom edge: a width of 100 that covers 200 pixels gives 2. Zero width
    // would divide by zero, so the block below measures one local x unit instead.
    ctx.pixelsPerUnit = width_ > 0.0f ? w / width_ : 1.0f;
    if (width_ <= 0.0f) {
        // A widget of no width still tells how large its units are.
        const UIRoot* r = root();
        const glm::vec3 o = transform()->position();
        const glm::vec3 x = transform()->TransformPoint(glm::vec3(1.0f, 0.0f, 0.0f));
        ctx.pixelsPerUnit = r ? glm::length(r->WorldToScreen(x) - r->WorldToScreen(o)) : glm::length(x - o);
    }

    // Clips of the nearest panel and of its ancestors are all pushed. The list is shared by all
    // widgets, so exactly as many must be popped, or the next widget would inherit them.
    int pushed = 0;
    for (UIPanel* q = p; q; q = q->ParentPanel())
        if (q->clipping() && q->isActiveAndEnabled()) {
            list.PushClip(q->ScreenClip());
            ++pushed;
        }
    OnDraw(list, ctx);
    while (pushed-- > 0) list.PopClip();
}

}  // namespace dm
