/*
 * Builds a flat grid mesh and sends its points again every frame. Start fills gridPoints column by
 * column, derives triangles and texture coordinates in that same order, and hands the finished
 * mesh to the MeshFilter. Update then uploads gridPoints, so moving a point there reshapes the
 * strip while the triangles stay as built.
 */
#include "game/display/GridStripMesh.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace dm {

void GridStripMesh::Describe(Reflect<GridStripMesh>& r) {
    r.Field("xCells", &GridStripMesh::xCells);
    r.Field("yCells", &GridStripMesh::yCells);
    r.Field("cellWidth", &GridStripMesh::cellWidth);
    r.Field("cellHeight", &GridStripMesh::cellHeight);
}

void GridStripMesh::Start() {
    filter = GetComponent<MeshFilter>();
    const bool usable = xCells >= 1 && yCells >= 1;
    columns = xCells + 1;
    rows = yCells + 1;
    gridMesh = std::make_shared<Mesh>();
    if (usable)
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j)
                gridPoints.emplace_back(static_cast<float>(i) * cellWidth, static_cast<float>(j) * cellHeight, 0.0f);
    gridMesh->SetVertices(gridPoints);

    triangleIndices.assign(usable ? static_cast<std::size_t>(xCells) * static_cast<std::size_t>(yCells) * 6 : 0, 0);
    // Indices name two vertices a column; a quad that would name a vertex
    // past the points (possible only with a single row of vertices) stays 0.
    const int vertexCount = static_cast<int>(gridPoints.size());
    // With two vertices a column, column q owns vertices 2q and 2q + 1, and the quad joins them to
    // the next column's pair. For q = 1, a is 2 and the triangles are 2, 3, 5 and 5, 4, 2.
    for (int q = 0; q < (usable ? xCells : 0); ++q) {
        const int a = 2 * q;
        if (a + 3 >= vertexCount) break;
        const int t[6] = {a, a + 1, a + 3, a + 3, a + 2, a};
        for (int k = 0; k < 6; ++k) triangleIndices[static_cast<std::size_t>(q * 6 + k)] = t[k];
    }
    gridMesh->SetTriangles(triangleIndices);

    uvCoords.clear();
    uvCoords.reserve(gridPoints.size());
    if (usable)
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j)
                uvCoords.emplace_back(static_cast<float>(i) * (1.0f / static_cast<float>(columns)),
                                      static_cast<float>(j) * (1.0f / static_cast<float>(rows)));
    gridMesh->SetUV(uvCoords);
    if (MeshRenderer* mr = GetComponent<MeshRenderer>()) mr->SetSortingOrder(90);
    gridMesh->RecalculateBounds();
    if (MeshFilter* f = filter.Get()) f->SetMesh(gridMesh);
}

void GridStripMesh::Update() {
    if (!gridMesh) return;
    gridMesh->SetVertices(std::vector<glm::vec3>(gridPoints));
    // Points may have moved since the last frame, and stale bounds could get the strip culled
    // while in view.
    gridMesh->RecalculateBounds();
}

}  // namespace dm
