#pragma once
// UITexture: a widget that shows a whole texture (or the part of it given by
// `uvRect`, fractions from its top-left) stretched over its rectangle. With
// no texture it draws nothing.
#include "engine/render/Texture.h"
#include "engine/ui/UIWidget.h"

#include <memory>

namespace dm {

class UITexture : public UIWidget {
public:
    static void Describe(Reflect<UITexture>& r);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    // (x, y, width, height) of the texture shown, in fractions from its top-left.
    const glm::vec4& uvRect() const { return uvRect_; }
    void SetUvRect(const glm::vec4& r) { uvRect_ = r; }
    // The size becomes the texture's size in pixels.
    void MakePixelPerfect();

protected:
    void OnDraw(DrawList& list, const UIDrawContext& ctx) override;

private:
    std::shared_ptr<Texture> texture_;
    glm::vec4 uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace dm
