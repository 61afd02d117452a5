#pragma once
// GridStripMesh: a flat strip of cells on a regular grid, built at start
// (columns of `yCells` + 1 vertices, `xCells` + 1 columns) and re-uploaded
// from `gridPoints` every frame. Its triangles take two vertices a column,
// so they tile one row of cells; with more rows, the remaining triangle
// entries stay 0. It draws with sorting order 90.
//
// Cell counts below 1 build an empty mesh (no vertices a column cannot
// pair up), never reading past the points.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace dm {

class Mesh;

class GridStripMesh : public Behaviour {
public:
    static void Describe(Reflect<GridStripMesh>& r);

    Ref<MeshFilter> filter;
    std::shared_ptr<Mesh> gridMesh;
    std::vector<glm::vec2> uvCoords;
    std::vector<int> triangleIndices;
    int xCells = 20;
    int yCells = 1;
    float cellWidth = 1.0f;
    float cellHeight = 1.0f;
    int columns = 0;
    int rows = 0;
    std::vector<glm::vec3> gridPoints;

    void Start() override;
    void Update() override;
};

}  // namespace dm
