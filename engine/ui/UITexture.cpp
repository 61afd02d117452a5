/*
 * Draws one quad with the texture region chosen by uvRect.
 */
#include "engine/ui/UITexture.h"

namespace dm {

void UITexture::Describe(Reflect<UITexture>& r) {
    r.Base<UIWidget>();
    r.Field("texture", &UITexture::texture_);
    r.Field("uvRect", &UITexture::uvRect_);
    r.Method("MakePixelPerfect", &UITexture::MakePixelPerfect);
}

void UITexture::MakePixelPerfect() {
    if (texture_) SetSize(static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
}

void UITexture::OnDraw(DrawList& list, const UIDrawContext& ctx) {
    if (!texture_ || ctx.color.a <= 0.0f) return;
    // A uvRect of (0, 0, 0.5, 0.5) shows the top-left quarter: the bottom-left corner gets (0,
    // 0.5) and the top-right one (0.5, 0).
    const glm::vec4& r = uvRect_;
    // Corners bottom-left, bottom-right, top-right, top-left; v grows downwards.
    const glm::vec2 uvs[4] = {{r.x, r.y + r.w}, {r.x + r.z, r.y + r.w}, {r.x + r.z, r.y}, {r.x, r.y}};
    list.AddQuad(texture_, ctx.corners, uvs, ctx.color, ctx.key, "texture");
}

}  // namespace dm
