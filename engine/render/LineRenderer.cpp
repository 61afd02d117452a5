/*
 * Draws a line through points as one flat quad a segment. Draw brings the points into world space,
 * measures the length run so far at each, and blends width and colour by the share of the total
 * length. The quads go out together in a single AddWorldTriangles call.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace dm {

void LineRenderer::Describe(Reflect<LineRenderer>& r) {
    r.Base<Renderer>();
    r.Field("positions", &LineRenderer::positions_);
    r.Field("startWidth", &LineRenderer::startWidth_);
    r.Field("endWidth", &LineRenderer::endWidth_);
    r.Field("startColor", &LineRenderer::startColor_);
    r.Field("endColor", &LineRenderer::endColor_);
    r.Field("useWorldSpace", &LineRenderer::useWorldSpace_);
}

// A negative count becomes 0, and shrinking drops points from the end.
void LineRenderer::SetPositionCount(int n) { positions_.resize(static_cast<std::size_t>(std::max(0, n)), glm::vec3(0.0f)); }

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    if (index < 0 || index >= positionCount()) {
        Log::Errorf("LineRenderer on '{}': no point {} (it has {})", name(), index, positionCount());
        return;
    }
    positions_[static_cast<std::size_t>(index)] = p;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::Draw(DrawList& list, const CameraView& view, const DrawKey& base) {
    const std::size_t n = positions_.size();
    if (n < 2) return;
    // Kept from call to call (drawing runs on one thread): a running frame allocates nothing.
    static std::vector<glm::vec3> world, points;
    static std::vector<float> along;
    static std::vector<Rgba8> colors;
    static std::vector<std::uint32_t> indices;
    world.resize(n);
    const glm::mat4 m = useWorldSpace_ ? glm::mat4(1.0f) : transform()->localToWorldMatrix();
    for (std::size_t i = 0; i < n; ++i) world[i] = glm::vec3(m * glm::vec4(positions_[i], 1.0f));
    along.assign(n, 0.0f);
    // Segments of length 3 and 1 give 0, 3, 4, so the middle point takes its width and colour at
    // 0.75. The length includes z, although the quads are widened in x and y alone.
    for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(world[i] - world[i - 1]);
    const float total = along.back();

    points.clear();
    colors.clear();
    indices.clear();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const glm::vec2 d(world[i + 1].x - world[i].x, world[i + 1].y - world[i].y);
        const float len = glm::length(d);
        // Repeated points, or points that differ only in z, have no direction in the plane;
        // skipping them avoids a division by zero.
        if (len <= 1e-6f) continue;
        // The direction turned a quarter to the left: (1, 0) gives (0, 1).
        const glm::vec3 normal(-d.y / len, d.x / len, 0.0f);
        const float t0 = total > 0 ? along[i] / total : 0.0f, t1 = total > 0 ? along[i + 1] / total : 1.0f;
        // Half the width goes to either side: from 0.2 to 0.4, the middle of the line gets 0.15
        // each way.
        const float w0 = 0.5f * (startWidth_ + (endWidth_ - startWidth_) * t0);
        const float w1 = 0.5f * (startWidth_ + (endWidth_ - startWidth_) * t1);
        const Rgba8 c0 = Rgba8::From(Color::Lerp(startColor_, endColor_, t0));
        const Rgba8 c1 = Rgba8::From(Color::Lerp(startColor_, endColor_, t1));
        // Taken before the insert, so it is the index of this quad's first vertex. Neighbouring
        // segments share no vertices.
        const auto b = static_cast<std::uint32_t>(points.size());
        points.insert(points.end(), {world[i] - normal * w0, world[i + 1] - normal * w1, world[i + 1] + normal * w1,
                                     world[i] + normal * w0});
        colors.insert(colors.end(), {c0, c1, c1, c0});
        indices.insert(indices.end(), {b, b + 1, b + 2, b + 2, b + 3, b});
    }
    // Reached with nothing to draw when every segment was skipped.
    if (indices.empty()) return;
    AddWorldTriangles(list, view, nullptr, points.data(), nullptr, colors.data(), points.size(), indices.data(),
                      indices.size(), KeyFor(view, base));
}

}  // namespace dm
