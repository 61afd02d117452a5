#pragma once
// Mesh: triangles built by code: vertex positions in the owner's own space,
// three vertex indices a triangle, and optionally a texture coordinate and a
// colour per vertex. A triangle that names a vertex the mesh lacks is not
// drawn.
#include "engine/assets/Asset.h"
#include "engine/core/Color.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dm {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
};

class Mesh : public Asset {
public:
    const std::string& meshName() const { return name_; }
    void SetName(const std::string& n) { name_ = n; }

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    void SetVertices(std::vector<glm::vec3> v) { vertices_ = std::move(v); }
    const std::vector<int>& triangles() const { return triangles_; }
    // Refused with an error (the old triangles stay) when the count is not a
    // multiple of 3 or an index is outside the vertices.
    bool SetTriangles(std::vector<int> t);
    // One a vertex, or empty (every vertex at (0, 0)). (0, 0) is the
    // texture's bottom-left corner and (1, 1) its top-right.
    const std::vector<glm::vec2>& uv() const { return uv_; }
    void SetUV(std::vector<glm::vec2> uv) { uv_ = std::move(uv); }
    // One a vertex, or empty (white).
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> c) { colors_ = std::move(c); }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // A mesh file (`<name>.mesh.json`): {"vertices": [[x, y, z]...],
    // "triangles": [i...], "uv": [[u, v]...], "colors": [[r, g, b, a]...]}.
    // Null, with an error naming the source, when it is not such a file.
    static std::shared_ptr<Mesh> FromJson(std::string_view text, const std::string& source);

    void Clear();
    const Bounds& bounds() const { return bounds_; }
    // Bounds from the vertices as they are now.
    void RecalculateBounds();

private:
    std::string name_;
    std::vector<glm::vec3> vertices_;
    std::vector<int> triangles_;
    std::vector<glm::vec2> uv_;
    std::vector<Color> colors_;
    Bounds bounds_;
};

}  // namespace dm
