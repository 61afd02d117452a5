#pragma once
// The placement grid of the box levels: cells 1.5 world units wide and high,
// in the plane z = 0. Positions of cells compare with SameSpot, never with ==.
#include <glm/glm.hpp>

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

}  // namespace dm
