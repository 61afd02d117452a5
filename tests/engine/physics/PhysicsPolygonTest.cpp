// Splitting outlines into the convex pieces Box2D takes.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/PolygonSplitter.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace dm {
namespace {

// A comb: a 5 x 1 bar with two 1 x 2 teeth; 10 vertices, area 9.
const std::vector<glm::vec2> kComb = {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {0, 1}};

// Areas keep their sign, so a clockwise piece lowers the sum, and a gap or an overlap between
// pieces shifts it too.
float TotalArea(const std::vector<std::vector<glm::vec2>>& pieces) {
    float a = 0;
    for (const auto& p : pieces) a += PolygonSplitter::SignedArea(p);
    return a;
}

TEST(PhysicsPolygon, SplitsConcaveAndLargeOutlinesIntoConvexPiecesOfTheSameArea) {
    std::vector<glm::vec2> circle;  // convex, but more vertices than Box2D takes
    for (int i = 0; i < 20; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 20.0f;
        circle.push_back({std::cos(a), std::sin(a)});
    }
    std::vector<glm::vec2> star;  // concave, 10 vertices
    for (int i = 0; i < 10; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 10.0f;
        // With neighbours at radius 2, an inner corner is a dent while its radius is below 2 *
        // cos(36 degrees) = 1.62; 0.8 is well under that.
        const float r = i % 2 ? 0.8f : 2.0f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // Reversed, the comb has a signed area of -9, yet its pieces must add up to +9: Split takes
    // either winding and gives counter-clockwise pieces.
    std::vector<glm::vec2> combClockwise(kComb.rbegin(), kComb.rend());
    struct Case {
        const char* name;
        std::vector<glm::vec2> outline;
        float area;
    } cases[] = {
        {"comb", kComb, 9.0f},
        {"comb clockwise", combClockwise, 9.0f},
        {"star", star, std::abs(PolygonSplitter::SignedArea(star))},
        {"20-gon", circle, PolygonSplitter::SignedArea(circle)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<glm::vec2>> pieces;
        EXPECT_TRUE(PolygonSplitter::Split(c.outline, pieces));
        EXPECT_NEAR(TotalArea(pieces), c.area, 1e-4f);
        EXPECT_GE(pieces.size(), 2u);
        for (const auto& p : pieces) {
            EXPECT_GE(p.size(), 3u);
            EXPECT_LE(p.size(), 8u);
            EXPECT_TRUE(PolygonSplitter::IsConvex(p));
            EXPECT_GT(PolygonSplitter::SignedArea(p), 0.0f);  // counter-clockwise
        }
    }
    // The comb needs no more pieces than its three convex parts would.
    std::vector<std::vector<glm::vec2>> pieces;
    PolygonSplitter::Split(kComb, pieces);
    // Bare triangles would be 10 - 2 = 8 pieces, so this bound holds only if triangles are joined
    // into larger convex pieces.
    EXPECT_LE(pieces.size(), 4u);
}

TEST(PhysicsPolygon, DegenerateOutlinesGiveNoPiecesAndCrossingOnesAWarning) {
    std::vector<std::vector<glm::vec2>> pieces;
    EXPECT_TRUE(PolygonSplitter::Split({{0, 0}, {1, 0}, {2, 0}}, pieces));  // a line
    EXPECT_TRUE(pieces.empty());
    // Three proper corners, but an area of only 5e-9: handled like the line, with a true result
    // and nothing to build.
    EXPECT_TRUE(PolygonSplitter::Split({{0, 0}, {1e-4f, 0}, {0, 1e-4f}}, pieces));  // a speck
    EXPECT_TRUE(pieces.empty());

    test::TestEngine t;
    LogCapture log;
    GameObject* go = GameObject::Create("Bowtie");
    auto* poly = go->AddComponent<PolygonCollider2D>();
    // The first and third edges meet at (1, 1). The two halves wind opposite ways, so the signed
    // area is 0 although the outline is no line.
    poly->SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}});  // crosses itself
    t.Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "crosses itself"));
    poly->SetPoints({{0, 0}, {1, 0}});  // too few points: no shape, no complaint
    t.Frames(2);
    EXPECT_EQ(poly->shapeCount(), 0);
}

TEST(PhysicsPolygon, ConcaveColliderLeavesItsNotchesEmpty) {
    test::TestEngine t;
    GameObject* go = GameObject::Create("Comb");
    go->transform()->SetPosition({10, 0, 0});
    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->SetPoints(kComb);
    // The comb now spans x = 7.5 to 12.5. The queries spell out object x + outline x + offset: 10
    // + 3.5 - 2.5 = 11 lies in the gap from 10.5 to 11.5. No frame runs first, so the query itself
    // has to pick up the new shapes.
    poly->SetOffset({-2.5f, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({10 + 3.5f - 2.5f, 2}), nullptr);  // between the teeth
    EXPECT_EQ(Physics2D::OverlapPoint({10 + 1.0f - 2.5f, 2}), nullptr);  // left of the teeth
    EXPECT_EQ(Physics2D::OverlapPoint({10 + 4.5f - 2.5f, 2}), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({10 + 2.5f - 2.5f, 2}), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({10 + 0.5f - 2.5f, 0.5f}), poly);
    EXPECT_GE(poly->shapeCount(), 3);
}

}  // namespace
}  // namespace dm
