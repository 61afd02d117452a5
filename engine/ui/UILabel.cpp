/*
 * Lays out and draws a text in the widget's rectangle. Drawing asks for the processed text, which
 * comes from a one-entry cache or is wrapped and sized anew according to the overflow mode. The
 * Resize modes change the widget's size during that step, so the layout has to come before the
 * corners are read.
 */
#include "engine/ui/UILabel.h"

#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>

namespace dm {

namespace {
// Greedy word wrap at `width` units for a font of `size` units a line.
std::string Wrap(const std::string& text, int size, float width) {
    std::string out;
    std::size_t lineStart = 0;
    // With `<=` the empty line after a final line break gets its own turn.
    while (lineStart <= text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        const std::string line = text.substr(lineStart, lineEnd - lineStart);
        std::string current;
        std::size_t pos = 0;
        while (pos <= line.size()) {
            std::size_t space = line.find(' ', pos);
            if (space == std::string::npos) space = line.size();
            const std::string word = line.substr(pos, space - pos);
            const std::string trial = current.empty() ? word : current + " " + word;
            // Breaks only between words and not while the line is empty, so a word wider than
            // `width` stays whole and sticks out.
            if (!current.empty() && static_cast<float>(Font::Measure(trial, size).x) > width) {
                out += current + "\n";
                current = word;
            } else {
                current = trial;
            }
            pos = space + 1;
        }
        out += current;
        if (lineEnd < text.size()) out += "\n";
        lineStart = lineEnd + 1;
    }
    return out;
}
}  // namespace

void UILabel::Describe(Reflect<UILabel>& r) {
    r.Base<UIWidget>();
    r.Field("text", &UILabel::text_);
    r.Field("fontSize", &UILabel::fontSize_);
    r.Field("alignment", &UILabel::alignment_);
    r.Field("overflow", &UILabel::overflow_);
}

std::string UILabel::ProcessedText(int& sizeOut) {
    const Layout& l = layout_;
    if (l.text == text_ && l.fontSize == fontSize_ && l.overflow == overflow_ && l.width == width() && l.height == height()) {
        sizeOut = l.size;
        return l.shown;
    }
    std::string shown = BuildLayout(sizeOut);
    // Stored with the size as it is after BuildLayout, which the Resize modes may have changed;
    // with the earlier size the next call would miss.
    layout_ = Layout{text_, shown, fontSize_, sizeOut, overflow_, width(), height()};
    return shown;
}

std::string UILabel::BuildLayout(int& sizeOut) {
    int size = std::clamp(fontSize_, Font::kMinPixelSize, Font::kMaxPixelSize);
    sizeOut = size;
    // An empty text leaves the rectangle as it is, even in the Resize modes.
    if (text_.empty()) return text_;
    if (overflow_ == Overflow::ResizeFreely) {
        const glm::ivec2 m = Font::Measure(text_, size);
        SetSize(static_cast<float>(m.x), static_cast<float>(m.y));
        return text_;
    }
    std::string wrapped = Wrap(text_, size, width());
    if (overflow_ == Overflow::ResizeHeight) {
        SetHeight(static_cast<float>(Font::Measure(wrapped, size).y));
    } else if (overflow_ == Overflow::ShrinkContent) {
        // Wrapped afresh at each smaller size, since smaller letters can fit more words on a line.
        // Stops at kMinPixelSize whether or not the text fits.
        while (size > Font::kMinPixelSize) {
            const glm::ivec2 m = Font::Measure(wrapped, size);
            // The width is tested too, because a long word is not broken.
            if (static_cast<float>(m.y) <= height() && static_cast<float>(m.x) <= width()) break;
            --size;
            wrapped = Wrap(text_, size, width());
        }
    }
    sizeOut = size;
    return wrapped;
}

void UILabel::OnDraw(DrawList& list, const UIDrawContext& ctx) {
    if (ctx.color.a <= 0.0f || text_.empty()) return;
    int size = fontSize_;
    const std::string shown = ProcessedText(size);
    // Sizes are in UI units; the text is rasterised at its size on the screen.
    // Bounded before converting: a root's scale from data may be anything.
    const float onScreen = static_cast<float>(size) * ctx.pixelsPerUnit;
    const float bounded = std::min(onScreen, static_cast<float>(Font::kMaxPixelSize));
    // Size 20 at 1.5 pixels a unit gives 30. The comparison is false for a zero, negative or NaN
    // scale, so those give 1 and do not reach lround.
    const int pixelSize = onScreen > 1.0f ? static_cast<int>(std::lround(bounded)) : 1;
    // Recompute the corners: a Resize mode may have changed the size just now.
    glm::vec2 c[4];
    ScreenCorners(c);
    // Corners 0 and 3 make the left edge, 1 and 2 the right; the midpoints follow the widget when
    // it is rotated.
    const glm::vec2 midLeft = (c[0] + c[3]) * 0.5f, midRight = (c[1] + c[2]) * 0.5f;
    glm::vec2 at = (midLeft + midRight) * 0.5f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    if (alignment_ == TextAlignment::Left) at = midLeft, anchor = TextAnchor::MiddleLeft;
    if (alignment_ == TextAlignment::Right) at = midRight, anchor = TextAnchor::MiddleRight;
    const bool clamp = overflow_ == Overflow::ClampContent;
    if (clamp) {
        const glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
        const glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
        // The clip is the upright box around the corners, so for a rotated widget it can be larger
        // than the rectangle.
        list.PushClip({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
    list.AddText(shown, at, pixelSize, ctx.color, anchor, ctx.key, alignment_);
    if (clamp) list.PopClip();
}

}  // namespace dm
