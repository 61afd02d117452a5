#include "engine/core/Random.h"

#include <algorithm>
#include <random>

namespace dm {
namespace {
std::mt19937& Source() {
    static std::mt19937 source(20260101u);
    return source;
}
}  // namespace

void Random::InitState(std::uint32_t seed) { Source().seed(seed); }

std::uint32_t Random::NextUInt() { return static_cast<std::uint32_t>(Source()()); }

float Random::value() {
    // 24 bits so that every step is exact in a float and 1 can come out.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) {
    const float v = value();
    if (v >= 1.0f) return max;  // the bound itself, not a rounding of min + (max - min)
    const float r = min + (max - min) * v;
    // Rounding must not step past the upper bound.
    return min <= max ? std::min(r, max) : std::max(r, max);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps the draw unbiased.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t r;
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

}  // namespace dm
