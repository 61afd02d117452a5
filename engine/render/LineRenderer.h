#pragma once
// LineRenderer: a line through points, its width and colour running from
// the start values at the first point to the end values at the last one (by
// length along the line). Points are world positions, or positions in the
// object's own space when useWorldSpace is off. The line lies in the world's
// x-y plane, as the game's 2D cameras see it.
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

#include <glm/glm.hpp>

#include <vector>

namespace dm {

class LineRenderer : public Renderer {
public:
    static void Describe(Reflect<LineRenderer>& r);

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points are at the origin.
    void SetPositionCount(int n);
    // Out-of-range indices are refused with an error (Get gives the origin).
    void SetPosition(int index, const glm::vec3& p);
    glm::vec3 GetPosition(int index) const;
    const std::vector<glm::vec3>& positions() const { return positions_; }
    void SetPositions(std::vector<glm::vec3> points) { positions_ = std::move(points); }

    float startWidth() const { return startWidth_; }
    void SetStartWidth(float w) { startWidth_ = w; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float w) { endWidth_ = w; }
    void SetWidth(float start, float end) { startWidth_ = start, endWidth_ = end; }
    const Color& startColor() const { return startColor_; }
    void SetStartColor(const Color& c) { startColor_ = c; }
    const Color& endColor() const { return endColor_; }
    void SetEndColor(const Color& c) { endColor_ = c; }
    void SetColors(const Color& start, const Color& end) { startColor_ = start, endColor_ = end; }
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool on) { useWorldSpace_ = on; }

    void Draw(DrawList& list, const CameraView& view, const DrawKey& key) override;

private:
    std::vector<glm::vec3> positions_;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
    bool useWorldSpace_ = true;
};

}  // namespace dm
