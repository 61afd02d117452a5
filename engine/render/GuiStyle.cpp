/*
 * Measures the height of a text in this style, using the overlay's cached layout when a GuiSystem
 * exists and a fresh parse and layout otherwise.
 */
#include "engine/render/GuiStyle.h"

#include "engine/render/GuiRichText.h"
#include "engine/render/GuiSystem.h"

namespace dm {

float GuiStyle::CalcHeight(std::string_view text, float width) const {
    if (GuiSystem* gui = GuiSystem::Get()) return GuiRichText::Height(gui->Layout(text, *this, width));
    const auto runs = GuiRichText::Parse(text, textColor, pixelSize(), richText);
    return GuiRichText::Height(GuiRichText::Layout(runs, pixelSize(), LayoutWidth(width), wordWrap));
}

}  // namespace dm
