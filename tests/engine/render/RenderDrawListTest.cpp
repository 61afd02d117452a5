// The draw list: the order things are drawn in, batching, clipping, and
// triangles that name vertices they do not have.
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace dm {
namespace {

// Copies the labels in the order of items(), the drawing order, so a whole order can be compared
// at once.
std::vector<std::string> Labels(const DrawList& list) {
    std::vector<std::string> out;
    for (const DrawItem& it : list.items()) out.emplace_back(list.label(it));
    return out;
}

TEST(RenderDrawList, DrawsByPassGroupLayerOrderThenFartherFirst) {
    struct Case {
        const char* label;
        DrawKey key;
    };
    // Added in a scrambled order; the labels name the expected place.
    const std::vector<Case> cases = {
        {"7 overlay", {DrawPass::Overlay, -5, -5, -5, 0}},
        {"3 layer 1", {DrawPass::World, 0, 1, -9, 50}},
        {"1 far", {DrawPass::World, 0, 0, 0, 20}},
        {"6 widgets", {DrawPass::Widgets, 0, 0, 0, 0}},
        {"2 near", {DrawPass::World, 0, 0, 0, 5}},
        {"0 order -1", {DrawPass::World, 0, 0, -1, 0}},
        {"5 second camera", {DrawPass::World, 1, -100, 0, 0}},
        {"4 layer 1 order 2", {DrawPass::World, 0, 1, 2, 100}},
    };
    DrawList list;
    list.Clear({100, 100});
    for (const Case& c : cases) list.AddRect({0, 0, 1, 1}, Color::white(), c.key, c.label);
    const std::vector<std::string> expected = {"0 order -1", "1 far", "2 near", "3 layer 1", "4 layer 1 order 2",
                                               "5 second camera", "6 widgets", "7 overlay"};
    // An earlier part of the key outranks all later ones: the overlay comes last despite its -5s,
    // and the second camera's layer -100 still follows the first camera's layer 1.
    EXPECT_EQ(Labels(list), expected);
}

TEST(RenderDrawList, AFrameOfThousandsOfItemsSortsAsTheKeysSay) {
    // Keys drawn from few values of each part (as a frame has), extremes
    // among them, so that long runs share some parts and differ in others.
    const DrawPass passes[] = {DrawPass::World, DrawPass::Widgets, DrawPass::Overlay};
    const int groups[] = {0, 1, -1, INT_MAX};
    const int layers[] = {INT_MIN, -5, 0, 3, INT_MAX};
    const int orders[] = {INT_MIN, -20, -1, 0, 1, 7, 1000, INT_MAX};
    const float inf = std::numeric_limits<float>::infinity();
    // 10 stands twice to make ties likelier. Plain keys have 8 orders and 8 different distances,
    // 64 combinations for about 2000 items, so the order added is put to the test too.
    const float distances[] = {10.0f, 10.0f, 5.5f, -3.0f, 0.0f, inf, -inf, std::numeric_limits<float>::quiet_NaN(), 1e30f};
    // A fixed seed gives the same keys on each run, so a failing place can be reproduced.
    std::uint32_t state = 7;
    auto pick = [&](std::size_t n) {
        // Unsigned arithmetic wraps, which is well defined. The low 8 bits are dropped below
        // because they repeat after short cycles in such a generator. The first call gives state
        // 1025555898, then 4006077, and 4006077 % 3 = 0, so the first key is not a plain one.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    DrawList list;
    list.Clear({100, 100});
    std::vector<DrawKey> keys;
    for (int i = 0; i < 3000; ++i) {
        // Mostly the world's one camera and layer, as a scene is.
        const bool plain = pick(3) != 0;
        // Braced initialisers are evaluated left to right, which keeps the sequence of picks
        // fixed. Plain keys skip the picks for pass, group and layer.
        DrawKey k{plain ? DrawPass::World : passes[pick(3)], plain ? 0 : groups[pick(4)], plain ? 0 : layers[pick(5)],
                  orders[pick(8)], distances[pick(9)]};
        keys.push_back(k);
        // The index doubles as the x position and the label, so both an item and its vertices can
        // be traced back to the key they were added with. Floats hold integers of this size
        // exactly.
        const float at = static_cast<float>(i);
        list.AddRect({at, at, 1, 1}, Color::white(), k, std::to_string(i));
    }
    // The order by pass, group, layer, order, the farther first (NaN as the
    // farthest), and the order added between equal keys.
    std::vector<int> expected(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) expected[i] = static_cast<int>(i);
    // Only NaN differs from itself. Left as it is, NaN would compare as equal to every distance,
    // which breaks the strict weak ordering std::stable_sort requires. Mapped to infinity, it ties
    // with real infinities.
    auto far = [inf](float d) { return d != d ? inf : d; };
    // Sorts indices and leaves the keys in place, so each result names the item expected at that
    // position. Stability supplies the order added for equal keys.
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
        const DrawKey &x = keys[static_cast<std::size_t>(a)], &y = keys[static_cast<std::size_t>(b)];
        if (x.pass != y.pass) return x.pass < y.pass;
        if (x.group != y.group) return x.group < y.group;
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        return far(x.distance) > far(y.distance);
    });
    const std::vector<DrawItem>& items = list.items();
    ASSERT_EQ(items.size(), keys.size());
    const auto& vertices = list.vertices();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Stops at the first wrong place, since one misplaced item would shift many after it.
        ASSERT_EQ(list.label(items[i]), std::to_string(expected[i])) << "place " << i;
        // Each item took its own corners along.
        EXPECT_EQ(vertices[items[i].firstVertex].position.x, static_cast<float>(expected[i])) << "place " << i;
    }
}

TEST(RenderDrawList, EqualKeysKeepTheOrderAddedAndShareABatch) {
    DrawList list;
    list.Clear({100, 100});
    auto tex = std::make_shared<const Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    const glm::vec2 c[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const char* name : {"a", "b", "c"}) list.AddQuad(tex, c, uv, Color::white(), {}, name);
    list.AddRect({0, 0, 1, 1}, Color::white(), {}, "plain");
    // Has the texture of the first three but cannot join their batch, because that would draw it
    // before the plain rectangle.
    list.AddQuad(tex, c, uv, Color::white(), {}, "d");
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"a", "b", "c", "plain", "d"}));
    const auto& batches = list.batches();
    ASSERT_EQ(batches.size(), 3u);  // textured x3, untextured, textured
    // Each quad is two triangles: 3 * 6 = 18 indices over 3 * 4 = 12 vertices.
    EXPECT_EQ(batches[0].indexCount, 18u);
    EXPECT_EQ(batches[0].vertexCount, 12u);
    // Indices count from their batch's first vertex.
    for (const DrawBatch& b : batches)
        for (std::uint32_t i = 0; i < b.indexCount; ++i) EXPECT_LT(list.indices()[b.firstIndex + i], b.vertexCount);
    // Clearing starts a new frame.
    list.Clear({100, 100});
    EXPECT_TRUE(list.items().empty());
    EXPECT_TRUE(list.batches().empty());
}

TEST(RenderDrawList, NestedClipsIntersectAndStrayPopsAreIgnored) {
    DrawList list;
    list.Clear({100, 100});
    list.PopClip();  // nothing pushed
    list.PushClip({10, 10, 50, 50});
    // This covers x 40..140, y 0..30 and the first clip x 10..60, y 10..60. Their overlap is x
    // 40..60, y 10..30, which as position and size is {40, 10, 20, 20}.
    list.PushClip({40, 0, 100, 30});
    list.AddRect({0, 0, 100, 100}, Color::white(), {}, "inner");
    list.PopClip();
    list.AddRect({0, 0, 100, 100}, Color::white(), {}, "outer");
    list.PopClip();
    // One pop more than was pushed. It must leave the list unclipped, with no effect on the next
    // rectangle.
    list.PopClip();
    list.AddRect({0, 0, 100, 100}, Color::white(), {}, "none");
    const auto& items = list.items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(list.clip(items[0].clip), (ScreenRect{40, 10, 20, 20}));
    EXPECT_EQ(list.clip(items[1].clip), (ScreenRect{10, 10, 50, 50}));
    // -1 means no clip, so it must not be passed to clip() as an index.
    EXPECT_EQ(items[2].clip, -1);
}

TEST(RenderDrawList, TrianglesNamingMissingVerticesAreDropped) {
    DrawList list;
    list.Clear({100, 100});
    const DrawVertex v[3] = {{{0, 0}, {}, {}}, {{1, 0}, {}, {}}, {{0, 1}, {}, {}}};
    const std::uint32_t idx[] = {0, 1, 2, 0, 1, 3, 2, 1};  // second triangle is bad, then 2 stray indices
    list.AddTriangles(nullptr, v, 3, idx, 8, {}, "kept");
    const std::uint32_t bad[] = {5, 6, 7};
    // With every triangle dropped there is no item at all, and the vertices are not kept either:
    // the count below stays at 3 rather than 6.
    list.AddTriangles(nullptr, v, 3, bad, 3, {}, "gone");
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items()[0].indexCount, 3u);
    EXPECT_EQ(list.vertices().size(), 3u);
}

TEST(RenderDrawList, TextIsPlacedByItsAnchor) {
    ASSERT_TRUE(Font::available());
    DrawList list;
    list.Clear({400, 200});
    const glm::vec2 size = list.AddText("Hello", {200, 100}, 20, Color::white(), TextAnchor::MiddleCenter, {});
    const glm::vec2 upperLeft = list.AddText("Hello", {10, 190}, 20, Color::white(), TextAnchor::UpperLeft, {});
    // The returned size depends on text and font size only, not on the anchor or position.
    EXPECT_EQ(size, upperLeft);
    EXPECT_GT(size.x, 30);
    EXPECT_NEAR(size.y, 20, 2);
    const auto& items = list.items();
    ASSERT_EQ(items.size(), 2u);
    // Measures the vertices really emitted, independently of the size AddText returns. Starting
    // from the first vertex avoids a made-up initial value but needs an item with at least one.
    auto bounds = [&](const DrawItem& it) {
        glm::vec2 lo = list.vertices()[it.firstVertex].position, hi = lo;
        for (std::uint32_t k = 0; k < it.vertexCount; ++k) {
            lo = glm::min(lo, list.vertices()[it.firstVertex + k].position);
            hi = glm::max(hi, list.vertices()[it.firstVertex + k].position);
        }
        return std::pair{lo, hi};
    };
    // Both texts have equal keys, so items keep the order added: the centred one first.
    auto [lo0, hi0] = bounds(items[0]);
    EXPECT_NEAR((lo0.x + hi0.x) / 2, 200, 1);
    EXPECT_NEAR((lo0.y + hi0.y) / 2, 100, 1);
    auto [lo1, hi1] = bounds(items[1]);
    EXPECT_FLOAT_EQ(lo1.x, 10);
    // Screen y grows upwards, so the upper edge is the largest y and the text hangs down from 190.
    EXPECT_FLOAT_EQ(hi1.y, 190);
    EXPECT_EQ(list.label(items[0]), "Hello");
    EXPECT_EQ(list.AddText("", {0, 0}, 20, Color::white(), TextAnchor::UpperLeft, {}), glm::vec2(0, 0));
}

}  // namespace
}  // namespace dm
