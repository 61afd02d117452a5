#pragma once
// A rectangle of the immediate-mode overlay. Unlike the rest of the drawing
// (ScreenRect, bottom-left origin), the overlay measures from the TOP-LEFT
// corner of the screen with y growing downwards, as screens lay out text and
// windows: (0, 0, W, H / 2) is the upper half of the screen.
#include <glm/glm.hpp>

namespace dm {

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;

    bool operator==(const GuiRect&) const = default;
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    GuiRect Intersect(const GuiRect& o) const {
        const float x0 = glm::max(x, o.x), y0 = glm::max(y, o.y);
        const float x1 = glm::min(x + width, o.x + o.width), y1 = glm::min(y + height, o.y + o.height);
        return {x0, y0, glm::max(0.0f, x1 - x0), glm::max(0.0f, y1 - y0)};
    }
};

}  // namespace dm
