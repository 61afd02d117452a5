#pragma once
// The placement grid of the box levels: cells 1.5 world units wide and high,
// in the plane z = 0. Positions of cells compare with SameSpot, never with ==.
#include <glm/glm.hpp>

#include <cmath>
#include <vector>

namespace dm {

inline constexpr float kGridPitch = 1.5f;
inline constexpr float kHalfCell = kGridPitch * 0.5f;
// Above this world y a held block is judged against the number board.
inline constexpr float kBoardJudgeY = 2.0f;

// Two positions are one spot when their squared distance is below 1e-10.
inline bool SameSpot(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d) < 9.99999944e-11f;
}
inline bool SameSpot(const glm::vec2& a, const glm::vec2& b) {
    glm::vec2 d = a - b;
    return glm::dot(d, d) < 9.99999944e-11f;
}
// Heights compare like positions.
inline bool SameHeight(float a, float b) { return SameSpot(glm::vec2(0.0f, a), glm::vec2(0.0f, b)); }
inline bool AtOrBelow(float y, float limit) { return y < limit || SameHeight(y, limit); }

// A point of the grid's plane.
inline glm::vec3 Flat(glm::vec2 p) { return {p.x, p.y, 0.0f}; }

// The nearest entry of a table of grid lines, scanned from its first entry:
// an entry not farther than the best so far takes over, so on a tie the
// later entry wins. An empty table leaves the value as it is.
template <typename Table>
float NearestGridLine(const Table& table, float v) {
    if (table.empty()) return v;
    float best = table[0];
    float bestDistance = std::fabs(table[0] - v);
    for (float entry : table) {
        const float d = std::fabs(entry - v);
        if (d <= bestDistance) {
            best = entry;
            bestDistance = d;
        }
    }
    return best;
}

// The farthest right edge of a screen that placement columns are made for:
// the widest screen reaches some 26 world units, and no block is placed
// beyond 100. A farther edge (a camera moved far off in a damaged scene)
// would ask for billions of columns, more than an int counts.
inline constexpr float kMaxPlacementEdge = 200.0f;

// The placement columns of a screen whose right edge lies at world x
// `rightEdge`: 2c centres 1.5 apart about x = 0, c = floor(rightEdge / 1.5).
// Empty when the edge is not finite, lies less than a column right of 0 or
// beyond kMaxPlacementEdge.
inline std::vector<float> PlacementColumns(float rightEdge) {
    std::vector<float> columns;
    if (!std::isfinite(rightEdge) || rightEdge < kGridPitch || rightEdge > kMaxPlacementEdge) return columns;
    const int c = static_cast<int>(std::floor(rightEdge / kGridPitch));
    columns.resize(static_cast<std::size_t>(2 * c));
    for (int i = 0; i < 2 * c; ++i) columns[static_cast<std::size_t>(i)] = 0.75f - kGridPitch * c + kGridPitch * i;
    return columns;
}

}  // namespace dm
