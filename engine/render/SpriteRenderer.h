#pragma once
// SpriteRenderer: draws a sprite at its object, tinted by a colour, flipped
// about its pivot on either axis. The sprite is given directly, or as an
// atlas path and a sprite name; a name that the atlas lacks (or an atlas
// that is missing) draws a placeholder that shows the name. `size`, when
// set, stretches the sprite (and sizes the placeholder) to that many world
// units; otherwise a sprite has its own size and a placeholder is 1 x 1.
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>

namespace dm {

class Atlas;
class Sprite;

class SpriteRenderer : public Renderer {
public:
    static void Describe(Reflect<SpriteRenderer>& r);

    // The sprite drawn now (a placeholder for a missing one), or null.
    std::shared_ptr<Sprite> sprite() const;
    // The same sprite, to compare with, without taking a share in it.
    const Sprite* spritePointer() const { return Resolve().get(); }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Names a sprite of an atlas; the atlas is loaded from Resources on first draw.
    void SetSprite(const std::string& atlasPath, const std::string& spriteName);
    void SetSprite(std::shared_ptr<Atlas> atlas, const std::string& spriteName);
    const std::string& atlasPath() const { return atlasPath_; }
    const std::string& spriteName() const { return spriteName_; }

    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool on) { flipX_ = on; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool on) { flipY_ = on; }
    const glm::vec2& size() const { return size_; }
    void SetSize(const glm::vec2& s) { size_ = s; }

    // The world-space corners drawn (bottom-left, bottom-right, top-right,
    // top-left before flipping); false when there is nothing to draw.
    bool WorldCorners(glm::vec3 out[4]) const;

    void Draw(DrawList& list, const CameraView& view, const DrawKey& key) override;

private:
    // What sprite() returns, without a copy of the pointer.
    const std::shared_ptr<Sprite>& Resolve() const;
    // The corners of `s` through the object's matrix `m`.
    void Corners(const Sprite& s, const glm::mat4& m, glm::vec3 out[4]) const;

    std::shared_ptr<Sprite> sprite_;
    std::string atlasPath_;
    std::string spriteName_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    glm::vec2 size_{0.0f};
    // What the atlas and name resolved to.
    mutable std::shared_ptr<Atlas> atlas_;
    mutable bool atlasResolved_ = false;
    mutable std::string resolvedAtlasPath_;
    mutable std::string resolvedName_;
    mutable std::shared_ptr<Sprite> resolved_;
    // The colour's bytes, kept while the colour stays the same.
    Color bytesOf_ = Color::white();
    Rgba8 bytes_;
};

}  // namespace dm
