#pragma once
// UIWidget: the base of everything the widget toolkit draws: a rectangle of
// `width` x `height` UI units around its object, placed by its pivot (a
// fraction of the rectangle from its bottom-left), with a depth (order
// within its panel) and a colour whose alpha is the widget's alpha. The
// alpha that shows is the widget's times that of every panel above it.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Reflect.h"
#include "engine/render/DrawList.h"

#include <glm/glm.hpp>

namespace dm {

class UIPanel;
class UIRoot;

// What a widget needs to add itself to the draw list.
struct UIDrawContext {
    DrawKey key;
    glm::vec2 corners[4];  // screen pixels: bottom-left, bottom-right, top-right, top-left
    Color color;           // the widget's colour with the final alpha
    float pixelsPerUnit = 1.0f;  // screen pixels of one of the widget's local units (along x)
};

class UIWidget : public Behaviour {
public:
    static void Describe(Reflect<UIWidget>& r);

    int depth() const { return depth_; }
    void SetDepth(int d) { depth_ = d; }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float alpha() const { return color_.a; }
    // Clamped to 0..1 (so a full 255 reads as opaque).
    void SetAlpha(float a);
    float width() const { return width_; }
    float height() const { return height_; }
    void SetWidth(float w) { width_ = w < 0.0f ? 0.0f : w; }
    void SetHeight(float h) { height_ = h < 0.0f ? 0.0f : h; }
    void SetSize(float w, float h) { SetWidth(w), SetHeight(h); }
    const glm::vec2& pivot() const { return pivot_; }
    void SetPivot(const glm::vec2& p) { pivot_ = p; }

    // The rectangle in local units: (x, y) bottom-left, (z, w) width and height.
    glm::vec4 LocalRect() const;
    // Its corners in the world, bottom-left, bottom-right, top-right, top-left.
    void WorldCorners(glm::vec3 out[4]) const;
    // Its corners on the screen, in the same order.
    void ScreenCorners(glm::vec2 out[4]) const;
    float FinalAlpha() const;
    UIPanel* panel() const;
    UIRoot* root() const;

    // Adds the widget to the list; called by the UISystem for active widgets.
    void DrawInto(DrawList& list);

    void OnEnable() override;
    void OnDisable() override;
    ~UIWidget() override;

protected:
    // Draws the widget's content into its corners.
    virtual void OnDraw(DrawList& list, const UIDrawContext& ctx) = 0;

private:
    int depth_ = 0;
    Color color_ = Color::white();
    float width_ = 100.0f;
    float height_ = 100.0f;
    glm::vec2 pivot_{0.5f, 0.5f};
};

}  // namespace dm
