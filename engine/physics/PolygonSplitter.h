#pragma once
// PolygonSplitter: cuts a simple polygon (any winding, concave, any number of
// vertices) into convex pieces of at most `maxVertices` vertices, the form
// Box2D takes: ear-clipping triangulation, then merging neighbours while the
// result stays convex.
#include <glm/glm.hpp>

#include <vector>

namespace dm {

class PolygonSplitter {
public:
    // Pieces come back counter-clockwise. Points closer than `weld` are
    // merged first and pieces with an area below weld^2 are dropped. Returns
    // false when the outline could not be cut completely (it crosses itself);
    // the pieces found so far are still given.
    static bool Split(const std::vector<glm::vec2>& outline, std::vector<std::vector<glm::vec2>>& pieces,
                      int maxVertices = 8, float weld = 0.005f);

    // Signed area (positive when counter-clockwise).
    static float SignedArea(const std::vector<glm::vec2>& polygon);
    static bool IsConvex(const std::vector<glm::vec2>& polygon);
};

}  // namespace dm
