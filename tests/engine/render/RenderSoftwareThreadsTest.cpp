// The software backend fills large frames in bands on a pool of threads:
// the picture is the same for any number of threads, frame after frame.
#include "engine/render/DrawList.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace dm {
namespace {

std::shared_ptr<const Texture> Checker() {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const auto v = static_cast<std::uint8_t>(((x / 4 + y / 4) % 2) * 200 + 30);
            px.insert(px.end(), {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(x * 16),
                                 static_cast<std::uint8_t>(x < 8 ? 255 : 120)});
        }
    return std::make_shared<Texture>(16, 16, std::move(px));
}

// A frame that crosses every band in many ways: rectangles, textured and
// shaded triangles (long thin ones across the whole height too), clipped
// ones, one of no area and one with far-off and NaN corners.
void Scene(DrawList& list, std::uint32_t seed) {
    list.Clear({1280, 720});
    const auto tex = Checker();
    std::uint32_t state = seed;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    auto f = [&](float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() % 100000u) / 100000.0f; };
    auto byte = [&] { return static_cast<std::uint8_t>(next() & 0xFFu); };
    list.AddRect({0, 0, 1280, 720}, {0.1f, 0.2f, 0.3f, 1}, {});
    for (int i = 0; i < 120; ++i) {
        // Mostly sprite-sized, a few across the screen; some reach past its edges.
        const glm::vec2 centre{f(-50, 1330), f(-50, 770)};
        const float reach = i % 10 == 0 ? 700.0f : 120.0f;
        DrawVertex v[3];
        for (DrawVertex& d : v) {
            d.position = centre + glm::vec2(f(-reach, reach), f(-reach, reach));
            d.uv = {f(0, 1), f(0, 1)};
            d.color = {byte(), byte(), byte(), byte()};
        }
        if (i % 3 == 0) v[1].color = v[2].color = v[0].color;  // one colour
        static constexpr std::uint32_t kTri[3] = {0, 1, 2};
        const bool clipped = i % 5 == 0;
        if (clipped) list.PushClip({f(0, 600), f(0, 300), f(50, 700), f(50, 420)});
        list.AddTriangles(i % 2 ? tex : nullptr, v, 3, kTri, 3, {DrawPass::World, 0, 0, i % 7, 0});
        if (clipped) list.PopClip();
    }
    // A sliver from the top row to the bottom one, none, and a wild one.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto at = [](float x, float y) {
        DrawVertex d;
        d.position = {x, y};
        return d;
    };
    const DrawVertex sliver[3] = {at(640, 720), at(641.5f, 0), at(639, 0)};
    const DrawVertex flat[3] = {at(10, 10), at(500, 10), at(900, 10)};
    const DrawVertex wild[3] = {at(-1e30f, 5), at(nan, 700), at(1e30f, 300)};
    static constexpr std::uint32_t kTri[3] = {0, 1, 2};
    for (const DrawVertex* t : {sliver, flat, wild}) list.AddTriangles(nullptr, t, 3, kTri, 3, {DrawPass::Overlay, 0, 0, 0, 0});
}

TEST(RenderSoftwareThreads, ThePictureIsTheSameForAnyNumberOfThreadsFrameAfterFrame) {
    std::string error;
    auto reference = SoftwareBackend::Create(1280, 720, error);
    ASSERT_NE(reference, nullptr) << error;
    reference->SetThreads(1);
    // One backend for all the frames, its thread count changed between them.
    auto pooled = SoftwareBackend::Create(1280, 720, error);
    ASSERT_NE(pooled, nullptr) << error;
    DrawList list;
    const int counts[] = {8, 2, 3, 0, 1, 5};
    for (std::uint32_t frame = 0; frame < 6; ++frame) {
        Scene(list, 11 + frame);
        reference->Submit(list);
        pooled->SetThreads(counts[frame]);
        pooled->Submit(list);
        ASSERT_EQ(pooled->pixels().size(), reference->pixels().size());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < reference->pixels().size(); ++i) differ += pooled->pixels()[i] != reference->pixels()[i];
        EXPECT_EQ(differ, 0u) << "frame " << frame << " on " << counts[frame] << " threads";
    }
    EXPECT_NE(reference->PixelAt(640, 360), (Rgba8{0, 0, 0, 0}));
}

}  // namespace
}  // namespace dm
