#pragma once
// Gui: the immediate-mode overlay, called from Behaviour::OnGUI.
//
// The engine runs every OnGUI twice a frame after the world and the widgets
// are drawn: a layout pass, then a repaint pass. These functions draw only in
// the repaint pass, so a frame shows each call once, above everything else
// (DrawPass::Overlay, in call order). Outside OnGUI they draw nothing and a
// button is never pressed.
//
// Rectangles are GuiRect: top-left origin, y downwards, in screen pixels.
// Inside a scroll view they are in the view's content coordinates.
//
//   void Veil::OnGUI() {
//       Gui::SetColor({1, 1, 1, alpha});
//       Gui::DrawTexture({0, 0, float(W), float(H)}, white);
//   }
#include "engine/core/Color.h"
#include "engine/render/GuiRect.h"
#include "engine/render/GuiStyle.h"

#include <glm/glm.hpp>

#include <memory>
#include <string_view>

namespace dm {

class Texture;

class Gui {
public:
    // The drawing colour: tints everything drawn next (textures and text).
    // Back to white at the start of each pass, so set it before drawing; within
    // a pass it carries over to the behaviours called later.
    static void SetColor(const Color& c);
    static Color color();

    // The depth of what is drawn next: everything drawn at a larger depth goes
    // under everything drawn at a smaller one, whatever the order of the
    // calls (within one depth, call order). Back to 0 at the start of each
    // pass and, like the colour, carried over to the behaviours called later
    // in the pass, so set it back when done. A tool's window drawn at depth 1
    // stays under the scene fader's veil, which draws at 0.
    static void SetDepth(int depth);
    static int depth();

    // The texture stretched over the rectangle. A null texture draws nothing.
    static void DrawTexture(const GuiRect& rect, const std::shared_ptr<const Texture>& texture);

    // A text in the rectangle, placed by the style's alignment. The default
    // style: white, kDefaultFontSize, rich text, wrapped at the rectangle's width.
    static void Label(const GuiRect& rect, std::string_view text);
    static void Label(const GuiRect& rect, std::string_view text, const GuiStyle& style);

    // A box with a centred text; true in the first overlay call of the frame
    // in which a press that began on it is released on it: once per click,
    // whatever the number of passes. A press that scrolled a view clicks
    // nothing. Of overlapping buttons the first one called takes the click.
    static bool Button(const GuiRect& rect, std::string_view text);

    // Starts a scroll view: `position` is where it shows, `viewRect` the
    // content's area, `scrollPosition` how far the content is moved (kept by
    // the caller; store the result back). Drawing up to EndScrollView is in
    // content coordinates and clipped to `position`; a finger or mouse drag
    // that began inside moves the content. The result is clamped to the
    // content's extent.
    static glm::vec2 BeginScrollView(const GuiRect& position, glm::vec2 scrollPosition, const GuiRect& viewRect);
    static void EndScrollView();

    static const GuiStyle& labelStyle();
};

}  // namespace dm
