#pragma once
// The engine's one source of randomness, seedable for repeatable runs.
#include <cstdint>

namespace dm {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // A float in [min, max]: both bounds can come out.
    static float Range(float min, float max);
    // An int in [min, max): the upper bound never comes out (min when max <= min).
    static int Range(int min, int max);
    // A float in [0, 1].
    static float value();
    static std::uint32_t NextUInt();
};

}  // namespace dm
