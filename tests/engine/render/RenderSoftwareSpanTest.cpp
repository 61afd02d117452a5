// The software backend's textured rows, checked pixel by pixel against the
// blend they stand for: each texel times the quad's colour, laid over what
// is below by its alpha (0..255 read as 0..256), whatever the run of texels
// (all clear, all solid, mixed), the quad's scale or its tint.
#include "engine/render/DrawList.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dm {
namespace {

constexpr int kW = 61, kH = 37;  // odd sizes: rows of eights, fours and a few single texels

struct Image {
    std::vector<Rgba8> texels;
    std::shared_ptr<const Texture> texture;
    const Rgba8& At(int x, int y) const { return texels[static_cast<std::size_t>(y * kW + x)]; }
};

// `alpha(x, y)` decides each texel's alpha; the colours are scrambled.
template <typename Alpha>
Image MakeImage(std::uint32_t seed, Alpha alpha) {
    Image im;
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const Rgba8 t{static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                          static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(alpha(x, y))};
            im.texels.push_back(t);
            bytes.insert(bytes.end(), {t.r, t.g, t.b, t.a});
        }
    im.texture = std::make_shared<Texture>(kW, kH, std::move(bytes));
    return im;
}

// A quad of `scale` screen pixels a texel with its bottom-left at (x, y).
void AddImage(DrawList& list, const Image& im, float x, float y, int scale, const Color& tint, int order) {
    const float w = static_cast<float>(kW * scale), h = static_cast<float>(kH * scale);
    const glm::vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    list.AddQuad(im.texture, corners, uvs, tint, {DrawPass::World, 0, 0, order, 0});
}

std::uint32_t Scale256(std::uint32_t v) { return v + (v >> 7); }

// `top` times `tint`, laid over the opaque `below`.
Rgba8 Over(Rgba8 top, Rgba8 tint, Rgba8 below) {
    auto mod = [](std::uint32_t c, std::uint32_t t) { return c * Scale256(t) >> 8; };
    const std::uint32_t a = Scale256(mod(top.a, tint.a));
    auto mix = [a](std::uint32_t s, std::uint32_t d) { return static_cast<std::uint8_t>((s * a + d * (256 - a)) >> 8); };
    return {mix(mod(top.r, tint.r), below.r), mix(mod(top.g, tint.g), below.g), mix(mod(top.b, tint.b), below.b), 255};
}

std::string Show(Rgba8 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

TEST(RenderSoftwareSpans, TexelsBlendOverWhatIsBelowByTheirAlphaInEveryKindOfRun) {
    // Rows of every alpha, of clear and solid runs eight texels long, and
    // of solid texels with a few clear and half-clear ones between.
    const Image top = MakeImage(11, [](int x, int y) {
        switch (y % 3) {
            case 0: return (x * 37 + y * 11) % 256;
            case 1: return (x / 8 + y) % 2 ? 255 : 0;
            default: return x % 13 == 5 ? 0 : x % 7 == 3 ? 128 : 255;
        }
    });
    const Image below = MakeImage(23, [](int, int) { return 255; });
    const Color tints[] = {Color::white(), {200.0f / 255, 100.0f / 255, 50.0f / 255, 180.0f / 255}};
    for (int scale : {1, 2}) {
        for (const Color& tint : tints) {
            SCOPED_TRACE("scale " + std::to_string(scale) + (tint == Color::white() ? ", white" : ", tinted"));
            std::string error;
            auto backend = SoftwareBackend::Create(640, 480, error);  // large enough for bands
            ASSERT_NE(backend, nullptr) << error;
            DrawList list;
            list.Clear({640, 480});
            const float x = 101, y = 50;
            AddImage(list, below, x, y, scale, Color::white(), 0);
            AddImage(list, top, x, y, scale, tint, 1);
            backend->Submit(list);
            const Rgba8 t = Rgba8::From(tint);
            int wrong = 0;
            for (int py = 0; py < kH * scale; ++py)
                for (int px = 0; px < kW * scale; ++px) {
                    // Screen rows count up from the bottom, texture rows down from the top.
                    const int tx = px / scale, ty = kH - 1 - py / scale;
                    const Rgba8 expected = Over(top.At(tx, ty), t, below.At(tx, ty));
                    const Rgba8 got = backend->PixelAt(static_cast<int>(x) + px, static_cast<int>(y) + py);
                    if (got != expected && ++wrong <= 5)
                        ADD_FAILURE() << "pixel " << px << "," << py << " (texel " << tx << "," << ty << "): "
                                      << Show(got) << " instead of " << Show(expected);
                }
            EXPECT_EQ(wrong, 0);
            // Around the quads the frame is as cleared.
            EXPECT_EQ(backend->PixelAt(static_cast<int>(x) - 1, static_cast<int>(y)), (Rgba8{0, 0, 0, 255}));
            EXPECT_EQ(backend->PixelAt(static_cast<int>(x) + kW * scale, static_cast<int>(y)), (Rgba8{0, 0, 0, 255}));
        }
    }
}

}  // namespace
}  // namespace dm
