/*
 * Four floats, opaque white by default, that are stored as given: nothing here clamps them to the
 * range from 0 to 1.
 */
#pragma once
// An RGBA colour with components from 0 to 1.
#include <glm/glm.hpp>

namespace dm {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;

    glm::vec4 ToVec4() const { return {r, g, b, a}; }
    // From 0.2 to 0.6, a t of 0.5 gives 0.4. A t outside 0 to 1 extrapolates: 2 gives 1.0.
    static Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

}  // namespace dm
