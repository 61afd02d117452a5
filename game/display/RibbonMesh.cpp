/*
 * Turns a list of transforms into a strip mesh and keeps its vertices on them. Build creates the
 * mesh, sizes the arrays from the point count and sets triangles and uv; after that Update
 * rewrites only positions and bounds. Both go through FollowPoints for the positions.
 */
#include "game/display/RibbonMesh.h"

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace dm {

void RibbonMesh::Describe(Reflect<RibbonMesh>& r) {
    r.Field("points", &RibbonMesh::points);
    r.Field("sortOrder", &RibbonMesh::sortOrder);
}

void RibbonMesh::Awake() { Build(); }

void RibbonMesh::Build() {
    filter = GetComponent<MeshFilter>();
    lineMesh = std::make_shared<Mesh>();
    lineMesh->SetName("LineMesh");
    if (MeshRenderer* mr = GetComponent<MeshRenderer>()) mr->SetSortingOrder(sortOrder);

    const std::size_t n = points.size();
    vertexPositions.assign(n, glm::vec3(0.0f));
    FollowPoints();

    // Truncation leaves an odd last point out: 5 points give 2 pairs and 1 quad, 6 give 3 pairs
    // and 2 quads.
    const int pairs = static_cast<int>(static_cast<float>(n) * 0.5f);
    const int quads = pairs > 1 ? pairs - 1 : 0;
    triangleIndices.assign(static_cast<std::size_t>(quads) * 6, 0);
    for (int q = 0; q < quads; ++q) {
        const int a = 2 * q;
        // The two triangles share the diagonal from a to a + 3; for q = 1 they are 2, 3, 5 and 5,
        // 4, 2.
        const int t[6] = {a, a + 1, a + 3, a + 3, a + 2, a};
        for (int k = 0; k < 6; ++k) triangleIndices[static_cast<std::size_t>(q * 6 + k)] = t[k];
    }
    lineMesh->SetTriangles(triangleIndices);

    uvCoords.assign(n, glm::vec2(0.0f));
    // One pair has no step to spread over: its u stays 0.
    const float step = pairs > 1 ? 1.0f + 1.0f / static_cast<float>(pairs - 1) : 0.0f;
    // Three pairs give a step of 1.5, so u runs 0, 1.5, 3.
    for (int p = 0; p < pairs; ++p)
        for (int k = 0; k < 2; ++k)
            uvCoords[static_cast<std::size_t>(2 * p + k)] = {static_cast<float>(p) * step, 0.5f * static_cast<float>(k)};
    lineMesh->SetUV(uvCoords);
    // Normals and tangents do not exist for these meshes; bounds do.
    lineMesh->RecalculateBounds();
    if (MeshFilter* f = filter.Get()) f->SetMesh(lineMesh);
}

void RibbonMesh::FollowPoints() {
    // Points added after Build have no vertex until it runs again; the smaller size keeps the loop
    // inside both arrays.
    const std::size_t n = std::min(points.size(), vertexPositions.size());
    for (std::size_t i = 0; i < n; ++i)
        if (Transform* t = points[i].Get()) vertexPositions[i] = t->position();
    if (lineMesh) lineMesh->SetVertices(vertexPositions);
}

void RibbonMesh::Update() {
    FollowPoints();
    if (lineMesh) lineMesh->RecalculateBounds();
}

}  // namespace dm
