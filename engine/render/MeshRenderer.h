#pragma once
// MeshRenderer: draws the mesh of the object's MeshFilter, through the
// object's transform, with a texture (none: plain colour) and a colour that
// multiplies the mesh's vertex colours.
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace dm {

class Texture;

class MeshRenderer : public Renderer {
public:
    static void Describe(Reflect<MeshRenderer>& r);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }

    void Draw(DrawList& list, const CameraView& view, const DrawKey& key) override;

private:
    std::shared_ptr<Texture> texture_;
    Color color_ = Color::white();
};

}  // namespace dm
