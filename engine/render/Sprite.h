#pragma once
// Sprite: a named rectangle of a texture, with a pivot and a number of pixels
// per world unit. A sprite that the content lacks is a placeholder: it has a
// name and a size but no texture, and draws as a box that names it.
#include "engine/assets/Asset.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace dm {

class Texture;

class Sprite : public Asset {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    // `rect` is (x, y, w, h) in pixels with (x, y) the top-left corner in the
    // texture; `pivot` is a fraction of the rectangle from its bottom-left.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture> texture, const glm::vec4& rect,
                                          const glm::vec2& pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = kDefaultPixelsPerUnit, const std::string& name = "");
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<const Texture> texture, const std::string& name = "",
                                               float pixelsPerUnit = kDefaultPixelsPerUnit);
    // Art that the content lacks: `size` in world units.
    static std::shared_ptr<Sprite> Placeholder(const std::string& name, const glm::vec2& size = {1.0f, 1.0f});

    const std::string& spriteName() const { return name_; }
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    bool isPlaceholder() const { return !texture_; }
    const glm::vec4& rect() const { return rect_; }
    const glm::vec2& pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units (rect / pixels per unit; a placeholder's own size).
    glm::vec2 size() const;
    // Texture coordinates of the corners bottom-left, bottom-right, top-right, top-left.
    void CornerUVs(glm::vec2 out[4]) const;

    Sprite() = default;

private:
    // Works out what size() and CornerUVs() give, once: a sprite never
    // changes after it is made, and every drawn sprite asks every frame.
    void Settle();

    std::string name_;
    std::shared_ptr<const Texture> texture_;
    glm::vec4 rect_{0.0f};
    glm::vec2 pivot_{0.5f};
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    glm::vec2 placeholderSize_{1.0f};
    glm::vec2 size_{1.0f};
    glm::vec2 uvs_[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
};

}  // namespace dm
