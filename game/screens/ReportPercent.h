#pragma once
// The learning report's whole-percent accuracy of `right` answers out of
// `all`: tenths of a percent by integer division, times 0.1 in single
// precision, rounded to the nearest whole number with halves to the even
// one (2 of 3 gives 67, 1 of 8 gives 12, 3 of 8 gives 38); 0 when there are
// no answers. The product is taken in 64 bits, so that counts from a store
// that has grown large (or been tampered with) never overflow, and a right
// count outside 0..all (a damaged store) is held to it: the report shows
// 0..100 whatever the store holds.
#include <cmath>
#include <cstdint>
#include <limits>

namespace dm {

inline int ReportWholePercent(int right, int all) {
    if (all < 1) return 0;
    right = right < 0 ? 0 : right > all ? all : right;
    const std::int64_t tenths = static_cast<std::int64_t>(right) * 1000 / all;
    const float value = static_cast<float>(tenths) * 0.1f;
    float whole = std::floor(value);
    const float rest = value - whole;
    if (rest > 0.5f || (rest == 0.5f && std::fmod(whole, 2.0f) != 0.0f)) whole += 1.0f;
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    if (whole >= kLimit) return std::numeric_limits<int>::max();
    if (whole <= -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

}  // namespace dm
