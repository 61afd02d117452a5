/*
 * Computes how a panel affects the widgets below it: its clip box in screen pixels and its alpha
 * combined with the panels above. Panels are linked only through the transform tree, which is
 * walked on each call, so a new parent counts at once.
 */
#include "engine/ui/UIPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRoot.h"

#include <algorithm>
#include <cmath>

namespace dm {

void UIPanel::Describe(Reflect<UIPanel>& r) {
    r.Field("depth", &UIPanel::depth_);
    r.Field("alpha", &UIPanel::alpha_);
    r.Field("clipping", &UIPanel::clipping_);
    r.Field("clipRect", &UIPanel::clipRect_);
}

void UIPanel::SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

void UIPanel::SetRect(float x, float y, float width, float height) {
    // Rounds half the size, then doubles it: 301 gives 302, and 0.5 gives the minimum of 2. Half
    // an even size is whole, so the edges around a whole centre are whole too.
    auto evenSize = [](float v) { return std::max(2.0f, 2.0f * std::round(v * 0.5f)); };
    clipRect_ = {std::round(x), std::round(y), evenSize(width), evenSize(height)};
    clipping_ = true;
}

ScreenRect UIPanel::ScreenClip() const {
    const UIRoot* root = UIRoot::Of(transform());
    const float hw = clipRect_.z * 0.5f, hh = clipRect_.w * 0.5f;
    const glm::vec2 c(clipRect_.x, clipRect_.y);
    const glm::vec2 local[4] = {c + glm::vec2(-hw, -hh), c + glm::vec2(hw, -hh), c + glm::vec2(hw, hh), c + glm::vec2(-hw, hh)};
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec2& l : local) {
        const glm::vec3 world = transform()->TransformPoint(glm::vec3(l, 0.0f));
        const glm::vec2 s = root ? root->WorldToScreen(world) : glm::vec2(world);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float UIPanel::FinalAlpha() const {
    float a = alpha_;
    // Nested panels at 0.5 and 0.5 give 0.25.
    for (const UIPanel* p = ParentPanel(); p; p = p->ParentPanel()) a *= p->alpha_;
    return a;
}

UIPanel* UIPanel::ParentPanel() const {
    // Starts at the parent, as Of() would otherwise find this panel itself and FinalAlpha() would
    // never end.
    Transform* parent = transform()->parent();
    return parent ? Of(parent) : nullptr;
}

UIPanel* UIPanel::Of(const Transform* t) {
    for (; t; t = t->parent())
        if (UIPanel* p = t->gameObject()->GetComponent<UIPanel>()) return p;
    return nullptr;
}

}  // namespace dm
