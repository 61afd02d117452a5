#pragma once
// GuiSystem: the state behind the immediate-mode overlay (Gui). It reads the
// pointer once a frame, when the input state is set, and keeps what one
// frame's two overlay passes share: whether this frame's click has gone to
// a button, and which scroll views this frame's drag has moved.
//
// The pointer is the first touch (the held left mouse button is touch 0),
// in overlay coordinates (top-left origin, y down).
#include "engine/core/Color.h"
#include "engine/core/EngineSystem.h"
#include "engine/render/GuiRect.h"
#include "engine/render/GuiRichText.h"
#include "engine/render/GuiStyle.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dm {

class GuiSystem : public EngineSystem {
public:
    // The running engine's overlay state, or null.
    static GuiSystem* Get();
    // The running engine's overlay state, added when missing.
    static GuiSystem& Ensure();

    void OnFrameStart() override;
    void OnInput() override;

    // Called by every Gui function: starts a new pass when the engine's
    // pass changed. False outside the overlay passes.
    bool Enter();
    // In the repaint pass, where drawing happens.
    bool repaint() const { return pass_ == 1; }

    // The drawing colour of this pass.
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    // The drawing depth of this pass (see Gui::SetDepth).
    int depth() const { return depth_; }
    void SetDepth(int d) { depth_ = d; }

    // Placement: the offset of the innermost scroll view's content and the
    // clip of what is visible, in overlay coordinates.
    glm::vec2 offset() const { return offset_; }
    const GuiRect& clip() const { return clip_; }
    float screenHeight() const;

    // This frame's click, for the first button that contains both its press
    // and its release; true once a frame.
    bool TakeClick(const GuiRect& hit);
    // Whether the pointer is held after a press inside `rect`, and over it.
    bool Pressing(const GuiRect& rect) const;
    bool Hovering(const GuiRect& rect) const;

    // The lines of a text in a style at a width. Laid out once and kept
    // while some frame asks for it: measuring text is the overlay's main cost.
    const std::vector<GuiTextLine>& Layout(std::string_view text, const GuiStyle& style, float width);
    static constexpr std::size_t kLayoutCacheSoftLimit = 512;

    glm::vec2 BeginScrollView(const GuiRect& position, glm::vec2 scroll, const GuiRect& view);
    void EndScrollView();

private:
    struct View {
        glm::vec2 offset;
        GuiRect clip;
    };

    glm::vec2 ToGui(glm::vec2 screen) const;

    struct CachedLayout {
        std::vector<GuiTextLine> lines;
        int frame = 0;
    };
    std::unordered_map<std::string, CachedLayout> layouts_;

    int pass_ = -1;
    int frame_ = -1;
    Color color_ = Color::white();
    int depth_ = 0;
    glm::vec2 offset_{0.0f};
    GuiRect clip_;
    std::vector<View> views_;
    int viewIndex_ = 0;                // scroll views begun in this pass
    std::vector<int> scrolledViews_;   // moved by this frame's drag

    // The pointer.
    int fingerId_ = -1;  // the touch that pressed, while it is held
    bool held_ = false;
    bool released_ = false;  // lifted this frame
    bool dragged_ = false;   // this press has moved a scroll view
    glm::vec2 pointer_{0.0f}, pressAt_{0.0f}, releaseAt_{0.0f}, delta_{0.0f};
    bool clickTaken_ = false;
};

}  // namespace dm
