#pragma once
// RibbonMesh: a ribbon of quads through pairs of points (points 2p and
// 2p + 1 are its two edges at step p), built when the component is created
// and made to follow the points every frame. Vertices are the points' world
// positions used as mesh-space positions, so the ribbon lies on its points
// while its object sits at the origin unturned and unscaled. u grows by
// 1 + 1 / (P - 1) per pair and v is 0 and 0.5 across.
//
// A ribbon needs two pairs (four points) for a quad. With fewer, the mesh
// keeps one vertex per point and has no triangles; a point of an odd count,
// and a point whose object has gone, belongs to no triangle (a gone point
// stays where it was last seen).
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace dm {

class Mesh;

class RibbonMesh : public Behaviour {
public:
    static void Describe(Reflect<RibbonMesh>& r);

    std::vector<Ref<Transform>> points;
    std::vector<glm::vec3> vertexPositions;
    int sortOrder = 90;
    Ref<MeshFilter> filter;
    std::shared_ptr<Mesh> lineMesh;
    std::vector<glm::vec2> uvCoords;
    std::vector<int> triangleIndices;

    // Builds the mesh from the points (run when the component wakes).
    void Build();

    void Awake() override;
    void Update() override;

private:
    void FollowPoints();
};

}  // namespace dm
