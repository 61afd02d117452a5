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
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture, const std::string& name,
                                            float pixelsPerUnit) {
    if (!texture) return Placeholder(name);
    const glm::vec4 rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Create(std::move(texture), rect, {0.5f, 0.5f}, pixelsPerUnit, name);
}

std::shared_ptr<Sprite> Sprite::Placeholder(const std::string& name, const glm::vec2& size) {
    auto s = std::make_shared<Sprite>();
    s->name_ = name;
    s->placeholderSize_ = size;
    s->rect_ = {0.0f, 0.0f, size.x * kDefaultPixelsPerUnit, size.y * kDefaultPixelsPerUnit};
    return s;
}

glm::vec2 Sprite::size() const {
    if (!texture_) return placeholderSize_;
    return glm::vec2(rect_.z, rect_.w) / pixelsPerUnit_;
}

void Sprite::CornerUVs(glm::vec2 out[4]) const {
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) {
        out[0] = {0, 1}, out[1] = {1, 1}, out[2] = {1, 0}, out[3] = {0, 0};
        return;
    }
    const float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
    const float u0 = rect_.x / tw, u1 = (rect_.x + rect_.z) / tw;
    const float v0 = rect_.y / th, v1 = (rect_.y + rect_.w) / th;  // v0 top, v1 bottom
    out[0] = {u0, v1};
    out[1] = {u1, v1};
    out[2] = {u1, v0};
    out[3] = {u0, v0};
}

}  // namespace dm
