#pragma once
// LayerMatrix: which pairs of object layers (0..31) collide; all do at first.
#include <array>
#include <cstdint>

namespace dm {

class LayerMatrix {
public:
    LayerMatrix() { mask_.fill(0xFFFFFFFFu); }

    // False (and nothing changes) for a layer outside 0..31.
    bool Set(int a, int b, bool collide) {
        if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
        SetBit(a, b, collide);
        SetBit(b, a, collide);
        return true;
    }
    // Layers outside 0..31 collide with everything.
    bool Collide(int a, int b) const {
        if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
        return (mask_[static_cast<std::size_t>(a)] & (1u << static_cast<unsigned>(b))) != 0;
    }

private:
    void SetBit(int x, int y, bool on) {
        const std::uint32_t bit = 1u << static_cast<unsigned>(y);
        std::uint32_t& row = mask_[static_cast<std::size_t>(x)];
        row = on ? (row | bit) : (row & ~bit);
    }

    std::array<std::uint32_t, 32> mask_;  // bit b of [a]: layers a and b collide
};

}  // namespace dm
