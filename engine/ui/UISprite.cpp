/*
 * Looks its sprite up in the atlas by name at each use, so a new atlas or name shows at the next
 * draw without any cached sprite to refresh.
 */
#include "engine/ui/UISprite.h"

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

#include <cmath>

namespace dm {

void UISprite::Describe(Reflect<UISprite>& r) {
    r.Base<UIWidget>();
    r.Field("atlas", &UISprite::atlas_);
    r.Field("spriteName", &UISprite::spriteName_);
    r.Field("pixelSnap", &UISprite::pixelSnap_);
    r.Method("MakePixelPerfect", &UISprite::MakePixelPerfect);
}

std::shared_ptr<Sprite> UISprite::sprite() const { return atlas_ ? atlas_->Find(spriteName_) : nullptr; }

void UISprite::SetSpriteName(const std::string& name) {
    spriteName_ = name;
    if (pixelSnap_) MakePixelPerfect();
}

// Only the local x and y are rounded; z is kept. SetSpriteName runs this when snapping is on,
// while SetAtlas does not.
void UISprite::MakePixelPerfect() {
    const std::shared_ptr<Sprite> s = sprite();
    if (!s) return;
    SetSize(std::round(s->rect().z), std::round(s->rect().w));
    Transform* t = transform();
    glm::vec3 p = t->localPosition();
    p.x = std::round(p.x);
    p.y = std::round(p.y);
    t->SetLocalPosition(p);
}

void UISprite::OnDraw(DrawList& list, const UIDrawContext& ctx) {
    // Tested before the lookup, so a fully transparent widget shows no placeholder either.
    if (ctx.color.a <= 0.0f) return;
    const std::shared_ptr<Sprite> s = sprite();
    if (!s || s->isPlaceholder()) {
        list.AddPlaceholder(ctx.corners, spriteName_.empty() ? std::string_view("(no sprite)") : std::string_view(spriteName_), ctx.key);
        return;
    }
    glm::vec2 uvs[4];
    s->CornerUVs(uvs);
    list.AddQuad(s->texture(), ctx.corners, uvs, ctx.color, ctx.key, spriteName_);
}

}  // namespace dm
