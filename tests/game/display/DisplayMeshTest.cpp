// Ribbon and grid-strip meshes built by code.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/display/GridStripMesh.h"
#include "game/display/RibbonMesh.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace dm {
namespace {

// A ribbon over `n` points, pair p at x = p, the two edges at y 0 and 1.
RibbonMesh* MakeRibbon(int n, std::vector<GameObject*>& pts) {
    GameObject* go = GameObject::Create("Ribbon");
    // Held inactive until the points are filled in, since the ribbon builds its mesh as it wakes.
    go->SetActive(false);
    go->AddComponent<MeshFilter>();
    go->AddComponent<MeshRenderer>();
    auto* r = go->AddComponent<RibbonMesh>();
    for (int i = 0; i < n; ++i) {
        GameObject* p = GameObject::Create("P");
        // Whole-number division gives the pair, the remainder gives the edge: point 5 lands at x
        // 2, y 1.
        p->transform()->SetPosition({static_cast<float>(i / 2), static_cast<float>(i % 2), 0});
        pts.push_back(p);
        r->points.emplace_back(p->transform());
    }
    go->SetActive(true);
    return r;
}

TEST(DisplayRibbonMesh, TenPointsMakeFourQuadsThatFollowThePoints) {
    test::TestEngine t;
    std::vector<GameObject*> pts;
    RibbonMesh* r = MakeRibbon(10, pts);
    ASSERT_TRUE(r->lineMesh);
    EXPECT_EQ(r->lineMesh->meshName(), "LineMesh");
    EXPECT_EQ(r->GetComponent<MeshFilter>()->mesh(), r->lineMesh);
    EXPECT_EQ(r->GetComponent<MeshRenderer>()->sortingOrder(), 90);
    // Ten points are five pairs with four gaps between them, and a gap takes two triangles: 4 x 6
    // = 24 indices.
    EXPECT_EQ(r->lineMesh->triangles().size(), 24u);
    // The first quad joins pair 0 (points 0 and 1) to pair 1 (points 2 and 3). The order of the
    // corners sets which way the triangles face.
    EXPECT_EQ(std::vector<int>(r->triangleIndices.begin(), r->triangleIndices.begin() + 6),
              (std::vector<int>{0, 1, 3, 3, 2, 0}));
    // u is spread evenly from 0 to 5 over the pairs, here 5 / 4 = 1.25 a step. Both points of a
    // pair share it.
    const float us[] = {0, 1.25f, 2.5f, 3.75f, 5};
    for (int p = 0; p < 5; ++p) {
        EXPECT_FLOAT_EQ(r->uvCoords[static_cast<std::size_t>(2 * p)].x, us[p]);
        EXPECT_EQ(r->uvCoords[static_cast<std::size_t>(2 * p + 1)], glm::vec2(us[p], 0.5f));
    }
    // The points are read again in each frame, so moving one moves its vertex without a rebuild by
    // hand.
    pts[3]->transform()->SetPosition({7, 8, 0});
    t.Frame();
    EXPECT_EQ(r->lineMesh->vertices()[3], glm::vec3(7, 8, 0));
}

TEST(DisplayRibbonMesh, OddAndTooFewPointsBuildWithoutTrianglesOutOfRange) {
    test::TestEngine t;
    struct Case {
        int points;
        std::size_t indices;
    };
    // A quad needs two whole pairs. Five points have them, with one left over, and give 6 indices;
    // three points have one pair and give none.
    for (const Case& c : {Case{5, 6}, Case{3, 0}, Case{2, 0}, Case{1, 0}, Case{0, 0}}) {
        std::vector<GameObject*> pts;
        RibbonMesh* r = MakeRibbon(c.points, pts);
        EXPECT_EQ(r->lineMesh->vertexCount(), c.points);
        EXPECT_EQ(r->lineMesh->triangles().size(), c.indices) << c.points;
        EXPECT_EQ(r->uvCoords.size(), static_cast<std::size_t>(c.points));
        if (c.points % 2 == 1) {
            // The odd point at the end has no partner. It still gets a vertex, but its texture
            // coordinate stays zero.
            EXPECT_EQ(r->uvCoords.back(), glm::vec2(0.0f));
        }
        t.Frame();
        if (c.points > 0) {
            pts.back()->transform()->SetPosition({4, 4, 0});
            Destroy(pts.front());  // a point that goes keeps its last place
            // Two frames: the first still sees the point and takes its new place, the second runs
            // without it. With a single point, front and back are the same object, so this shows
            // that the last place is kept.
            t.Frames(2);
            EXPECT_EQ(r->lineMesh->vertices().back(), glm::vec3(4, 4, 0));
        }
    }
}

TEST(DisplayGridStripMesh, DefaultsMakeOneRowOfTwentyCells) {
    test::TestEngine t;
    GameObject* go = GameObject::Create("Grid");
    go->AddComponent<MeshFilter>();
    auto* mr = go->AddComponent<MeshRenderer>();
    auto* g = go->AddComponent<GridStripMesh>();
    t.Frame();
    // Twenty cells need 21 columns of points, and one row of cells needs 2 rows: 42 vertices, and
    // 20 x 6 = 120 indices.
    EXPECT_EQ(g->columns, 21);
    EXPECT_EQ(g->rows, 2);
    EXPECT_EQ(g->gridMesh->vertexCount(), 42);
    EXPECT_EQ(g->gridMesh->triangles().size(), 120u);
    EXPECT_EQ(mr->sortingOrder(), 90);
    // Points are stored column by column, so the index is column x rows + row: 2 x 2 + 1 = 5.
    EXPECT_EQ(g->gridPoints[5], glm::vec3(2, 1, 0));  // column 2, row 1
    // u is divided by the number of columns, 21, and not by the 20 cells, so the last column ends
    // just short of 1.
    EXPECT_FLOAT_EQ(g->uvCoords[4].x, 2.0f / 21.0f);
    EXPECT_FLOAT_EQ(g->uvCoords[5].y, 0.5f);
    // gridPoints is the working copy. A change made there reaches the mesh in the next frame.
    g->gridPoints[0] = {0, -1, 0};
    t.Frame();
    EXPECT_EQ(g->gridMesh->vertices()[0], glm::vec3(0, -1, 0));
}

TEST(DisplayGridStripMesh, ExtraRowsLeaveZerosAndNoCellsBuildEmpty) {
    test::TestEngine t;
    struct Case {
        int x, y;
        std::size_t vertices, indices;
    };
    // 3 x 2 cells have 4 x 3 = 12 points and room for 6 x 6 = 36 indices. A zero or negative count
    // in either direction gives an empty mesh and no error.
    for (const Case& c : {Case{3, 2, 12, 36}, Case{0, 1, 0, 0}, Case{4, 0, 0, 0}, Case{-2, -1, 0, 0}}) {
        GameObject* go = GameObject::Create("Grid");
        go->SetActive(false);
        go->AddComponent<MeshFilter>();
        go->AddComponent<MeshRenderer>();
        auto* g = go->AddComponent<GridStripMesh>();
        g->xCells = c.x;
        g->yCells = c.y;
        go->SetActive(true);
        t.Frames(2);
        EXPECT_EQ(static_cast<std::size_t>(g->gridMesh->vertexCount()), c.vertices) << c.x << "x" << c.y;
        EXPECT_EQ(g->triangleIndices.size(), c.indices) << c.x << "x" << c.y;
        EXPECT_EQ(g->gridMesh->triangles().size(), c.indices) << c.x << "x" << c.y;
        // Only the 3 x 2 case has an index 18. Triangles whose corners are all vertex 0 have no
        // area and draw nothing.
        if (c.indices > 18) {
            EXPECT_EQ(g->triangleIndices[18], 0);  // past the first row of quads
        }
    }
}

}  // namespace
}  // namespace dm
