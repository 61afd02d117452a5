#pragma once
// UILabel: a widget that writes a text in its rectangle, `fontSize` UI units
// a line, in its colour, lined up by its alignment and placed in the
// rectangle by the alignment too (left, centre or right edge, centred
// vertically). How a text that does not fit is handled is its overflow:
//   ShrinkContent - wrapped at the width; the size shrinks until it fits;
//   ClampContent  - wrapped at the width and cut at the rectangle;
//   ResizeFreely  - one line a "\n"; the rectangle takes the text's size;
//   ResizeHeight  - wrapped at the width; the height takes the text's.
#include "engine/ui/UIWidget.h"

#include <string>

namespace dm {

class UILabel : public UIWidget {
public:
    enum class Overflow : int { ShrinkContent = 0, ClampContent = 1, ResizeFreely = 2, ResizeHeight = 3 };

    static void Describe(Reflect<UILabel>& r);

    const std::string& text() const { return text_; }
    void SetText(const std::string& t) { text_ = t; }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { fontSize_ = s; }
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a) { alignment_ = a; }
    Overflow overflow() const { return overflow_; }
    void SetOverflow(Overflow o) { overflow_ = o; }

    // The text with line breaks put in where it wraps, and the font size
    // used, as drawn now (the size of the widget updated for the Resize modes).
    std::string ProcessedText(int& sizeOut);

protected:
    void OnDraw(DrawList& list, const UIDrawContext& ctx) override;

private:
    std::string BuildLayout(int& sizeOut);
    std::string text_;
    int fontSize_ = 20;
    TextAlignment alignment_ = TextAlignment::Left;
    Overflow overflow_ = Overflow::ShrinkContent;
    // The last layout, kept while text, size, overflow and rectangle stay the same.
    struct Layout {
        std::string text, shown;
        int fontSize = -1, size = 0;
        Overflow overflow = Overflow::ShrinkContent;
        float width = -1.0f, height = -1.0f;
    };
    Layout layout_;
};

}  // namespace dm
