#pragma once
// UIPanel: groups the widgets below it. Its depth orders whole panels (a
// widget draws by its nearest panel's depth first, then its own depth), its
// alpha multiplies the alpha of every widget below it (nested panels
// multiply), and, when clipping is on, widgets below it are cut to its clip
// rectangle (in the panel's local units; nested clips intersect).
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/render/DrawList.h"

#include <glm/glm.hpp>

namespace dm {

class UIPanel : public Behaviour {
public:
    static void Describe(Reflect<UIPanel>& r);

    int depth() const { return depth_; }
    void SetDepth(int d) { depth_ = d; }
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool clipping() const { return clipping_; }
    void SetClipping(bool on) { clipping_ = on; }
    // Centre (x, y) and size (z = width, w = height) of the clip region.
    const glm::vec4& clipRect() const { return clipRect_; }
    // Sets the clip region by its centre and size and turns clipping on. The
    // centre is snapped to whole units, the size to the nearest even whole
    // number of at least 2, so that the region's edges fall on whole units.
    void SetRect(float x, float y, float width, float height);

    // The clip region in screen pixels (its bounding box when rotated).
    ScreenRect ScreenClip() const;
    // The product of this panel's alpha and every panel's above it.
    float FinalAlpha() const;
    // The panel above this one, or null.
    UIPanel* ParentPanel() const;
    // The nearest panel at or above a transform, or null.
    static UIPanel* Of(const Transform* t);

private:
    int depth_ = 0;
    float alpha_ = 1.0f;
    bool clipping_ = false;
    glm::vec4 clipRect_{0.0f, 0.0f, 300.0f, 200.0f};
};

}  // namespace dm
