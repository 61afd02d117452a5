/*
 * Implements the immediate-mode overlay calls: they take top-left based rectangles, apply the
 * offset, depth and colour held by GuiSystem, and add quads and text to the render system's
 * DrawList. Calls that use this shared state enter the current pass through GuiSystem first, and
 * drawing happens only in the repaint pass. Items of one depth get equal keys, so the order of the
 * calls decides what lies on top.
 */
#include "engine/render/Gui.h"

#include "engine/render/DrawList.h"
#include "engine/render/GuiRichText.h"
#include "engine/render/GuiSystem.h"
#include "engine/render/RenderSystem.h"

#include <cmath>

namespace dm {

namespace {

// Overlay items sort by group: a larger depth is a smaller group, drawn first.
DrawKey OverlayKey() { return {DrawPass::Overlay, -GuiSystem::Ensure().depth(), 0, 0, 0.0f}; }

// Multiplies channel by channel, so a white drawing colour leaves the given colour as it is and a
// lower alpha fades it.
Color Tint(const Color& c) {
    const Color t = GuiSystem::Ensure().color();
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
}

// The rectangle of the screen, bottom-left origin, of an overlay rectangle.
ScreenRect ToScreen(const GuiSystem& gui, const GuiRect& r) {
    const glm::vec2 o = gui.offset();
    // The y axis flips and the origin moves from the top edge to the bottom one: on a screen 600
    // high, y = 10 with height 20 and no offset gives 600 - 10 - 20 = 570.
    return {r.x + o.x, gui.screenHeight() - (r.y + o.y) - r.height, r.width, r.height};
}

// Adds the offset but keeps y pointing down, as the pointer tests in Button and the line placement
// in DrawText expect.
GuiRect Placed(const GuiSystem& gui, const GuiRect& r) {
    return {r.x + gui.offset().x, r.y + gui.offset().y, r.width, r.height};
}

void DrawText(GuiSystem& gui, const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    const float width = style.LayoutWidth(rect.width);
    const std::vector<GuiTextLine>& lines = gui.Layout(text, style, rect.width);
    const float total = GuiRichText::Height(lines);
    // TextAnchor counts row by row, three to a row: LowerLeft is 6, so 6 % 3 = 0 gives left and 6
    // / 3 = 2 gives fy = 1, the bottom.
    const int a = static_cast<int>(style.alignment);
    const float fx = static_cast<float>(a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    const float fy = static_cast<float>(a / 3) * 0.5f;  // 0 upper, 0.5 middle, 1 lower
    const GuiRect placed = Placed(gui, rect);
    DrawList& list = RenderSystem::Ensure().drawList();
    const float screenH = gui.screenHeight();
    // Text taller than the rectangle sticks out according to the anchor: 60 pixels of text in a
    // height of 40, anchored in the middle, start 10 above the top edge.
    float top = placed.y + (rect.height - total) * fy;
    for (const GuiTextLine& line : lines) {
        float x = placed.x + (width - line.width) * fx;
        // Runs of different sizes in one line share this bottom edge, since each is anchored at
        // its lower left.
        const float bottom = screenH - (top + line.height);
        for (const GuiTextRun& run : line.runs) {
            const Color c = Tint(run.color);
            const glm::vec2 at(x, bottom);
            list.AddText(run.text, at, run.size, c, TextAnchor::LowerLeft, OverlayKey());
            // Bold: the same text once more, a pixel to the right.
            if (run.bold) list.AddText(run.text, at + glm::vec2(1, 0), run.size, c, TextAnchor::LowerLeft, OverlayKey());
            // Advance as the layout measured (a run of spaces draws nothing).
            x += run.width;
        }
        top += line.height;
    }
}

}  // namespace

void Gui::SetColor(const Color& c) {
    GuiSystem& gui = GuiSystem::Ensure();
    // Entering first: a new pass starts white before this colour is set.
    if (gui.Enter()) gui.SetColor(c);
}

void Gui::SetDepth(int depth) {
    GuiSystem& gui = GuiSystem::Ensure();
    if (gui.Enter()) gui.SetDepth(depth);
}

int Gui::depth() {
    GuiSystem& gui = GuiSystem::Ensure();
    // The result is not needed, but entering must come before the read: in a new pass the value is
    // reset first, and a read without it could return the last pass's depth.
    gui.Enter();
    return gui.depth();
}

Color Gui::color() {
    GuiSystem& gui = GuiSystem::Ensure();
    gui.Enter();
    return gui.color();
}

const GuiStyle& Gui::labelStyle() {
    static const GuiStyle style = [] {
        GuiStyle s;
        s.wordWrap = true;
        return s;
    }();
    return style;
}

void Gui::DrawTexture(const GuiRect& rect, const std::shared_ptr<const Texture>& texture) {
    GuiSystem& gui = GuiSystem::Ensure();
    if (!gui.Enter() || !gui.repaint() || !texture) return;
    const ScreenRect r = ToScreen(gui, rect);
    const glm::vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    // Corners run from bottom-left, while v = 0 is the texture's top row, so the two bottom
    // corners take v = 1 to keep the picture upright.
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    RenderSystem::Ensure().drawList().AddQuad(texture, corners, uvs, gui.color(), OverlayKey());
}

void Gui::Label(const GuiRect& rect, std::string_view text) { Label(rect, text, labelStyle()); }

void Gui::Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    GuiSystem& gui = GuiSystem::Ensure();
    if (!gui.Enter() || !gui.repaint() || text.empty()) return;
    DrawText(gui, rect, text, style);
}

bool Gui::Button(const GuiRect& rect, std::string_view text) {
    GuiSystem& gui = GuiSystem::Ensure();
    if (!gui.Enter()) return false;
    const GuiRect placed = Placed(gui, rect);
    // Asked before the repaint test, so a click can be taken in the layout pass too; the drawing
    // below does not affect the result.
    const bool clicked = gui.TakeClick(placed);
    if (gui.repaint()) {
        // Pressing is tested first, so a held button shows its brightest shade even while the
        // pointer is over it.
        const float shade = gui.Pressing(placed) ? 0.45f : gui.Hovering(placed) ? 0.33f : 0.22f;
        DrawList& list = RenderSystem::Ensure().drawList();
        const ScreenRect r = ToScreen(gui, rect);
        // Box, outline and text share one key, so they must be added in this order or the box
        // would cover the text.
        list.AddRect(r, Tint({shade, shade, shade, 0.85f}), OverlayKey(), "Button");
        list.AddRectOutline(r, 1.0f, Tint({0.6f, 0.6f, 0.6f, 0.9f}), OverlayKey());
        static const GuiStyle style = [] {
            GuiStyle s;
            s.alignment = TextAnchor::MiddleCenter;
            return s;
        }();
        if (!text.empty()) DrawText(gui, rect, text, style);
    }
    return clicked;
}

glm::vec2 Gui::BeginScrollView(const GuiRect& position, glm::vec2 scrollPosition, const GuiRect& viewRect) {
    GuiSystem& gui = GuiSystem::Ensure();
    // Outside a pass the position comes back unchanged, so a caller that stores the result loses
    // nothing.
    if (!gui.Enter()) return scrollPosition;
    return gui.BeginScrollView(position, scrollPosition, viewRect);
}

void Gui::EndScrollView() {
    GuiSystem& gui = GuiSystem::Ensure();
    if (!gui.Enter()) return;
    gui.EndScrollView();
}

}  // namespace dm
