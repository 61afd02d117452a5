/*
 * Builds sprites through static makers that fill the fields and then call Settle, which derives
 * the world size and corner texture coordinates that the getters hand back. A new maker, or a
 * change to a field after making, needs Settle again or the getters return stale values.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

#include <algorithm>

namespace dm {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, const glm::vec4& rect,
                                       const glm::vec2& pivot, float pixelsPerUnit, const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name_ = name;
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // Zero, negative and NaN fall back to the default, so Settle does not divide by them.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
    s->Settle();
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture, const std::string& name,
                                            float pixelsPerUnit) {
    if (!texture) return Placeholder(name);
    // Read before the move below empties `texture`.
    const glm::vec4 rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Create(std::move(texture), rect, {0.5f, 0.5f}, pixelsPerUnit, name);
}

std::shared_ptr<Sprite> Sprite::Placeholder(const std::string& name, const glm::vec2& size) {
    auto s = std::make_shared<Sprite>();
    s->name_ = name;
    s->placeholderSize_ = size;
    s->rect_ = {0.0f, 0.0f, size.x * kDefaultPixelsPerUnit, size.y * kDefaultPixelsPerUnit};
    s->Settle();
    return s;
}

void Sprite::Settle() {
    // 200 x 50 pixels at 100 per unit give 2 x 0.5. Create with a null texture ends up 1 x 1,
    // whatever its rect.
    size_ = texture_ ? glm::vec2(rect_.z, rect_.w) / pixelsPerUnit_ : placeholderSize_;
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) {
        uvs_[0] = {0, 1}, uvs_[1] = {1, 1}, uvs_[2] = {1, 0}, uvs_[3] = {0, 0};
        return;
    }
    const float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
    const float u0 = rect_.x / tw, u1 = (rect_.x + rect_.z) / tw;
    const float v0 = rect_.y / th, v1 = (rect_.y + rect_.w) / th;  // v0 top, v1 bottom
    // Bottom corners take the larger v: y 16 and height 32 in a texture 64 high give v0 0.25 and
    // v1 0.75.
    uvs_[0] = {u0, v1};
    uvs_[1] = {u1, v1};
    uvs_[2] = {u1, v0};
    uvs_[3] = {u0, v0};
}

glm::vec2 Sprite::size() const { return size_; }

void Sprite::CornerUVs(glm::vec2 out[4]) const {
    for (int i = 0; i < 4; ++i) out[i] = uvs_[i];
}

}  // namespace dm
