#pragma once
// TextMesh: text in the world, at its object, anchored on the object's
// origin. A line of text is fontSize x characterSize / 10 world units high
// (before the object's scale): a fontSize of 10 at characterSize 1 is one
// unit. The text is rasterised at the size it takes on screen, so it stays
// sharp at any zoom.
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

#include <string>

namespace dm {

class TextMesh : public Renderer {
public:
    static constexpr int kDefaultFontSize = 13;  // used for fontSize 0

    static void Describe(Reflect<TextMesh>& r);

    const std::string& text() const { return text_; }
    void SetText(const std::string& t) { text_ = t; }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { fontSize_ = s; }
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float s) { characterSize_ = s; }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor a) { anchor_ = a; }
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a) { alignment_ = a; }

    // Height of one line in the object's own units.
    float lineHeight() const;

    void Draw(DrawList& list, const CameraView& view, const DrawKey& key) override;

private:
    std::string text_;
    int fontSize_ = 0;
    float characterSize_ = 1.0f;
    Color color_ = Color::white();
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
};

}  // namespace dm
