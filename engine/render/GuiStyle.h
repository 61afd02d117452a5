#pragma once
// GuiStyle: how the overlay writes a text (Gui::Label, Gui::Button).
#include "engine/core/Color.h"
#include "engine/render/DrawList.h"

#include <string_view>

namespace dm {

class GuiStyle {
public:
    static constexpr int kDefaultFontSize = 14;

    // Line height in pixels; 0 or less: kDefaultFontSize.
    int fontSize = 0;
    Color textColor = Color::white();
    // Break lines at spaces (and between CJK characters) to fit the width;
    // a word longer than the width is broken between characters.
    bool wordWrap = false;
    // Interpret <b>, <i>, <color=#rrggbb[aa]> or <color=name>, <size=n> and
    // their closing tags; anything else that looks like a tag is shown.
    bool richText = true;
    // Where the text sits in its rectangle; lines line up the same way.
    TextAnchor alignment = TextAnchor::UpperLeft;
    // More than 0: the width used instead of the rectangle's.
    float fixedWidth = 0.0f;

    int pixelSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
    // The width a text is laid out in, for a rectangle of `width`.
    float LayoutWidth(float width) const { return fixedWidth > 0.0f ? fixedWidth : width; }

    // Height in pixels of the text laid out at `width` (fixedWidth wins);
    // an empty text is one line high.
    float CalcHeight(std::string_view text, float width) const;
};

}  // namespace dm
