/*
 * Turns the mesh held by the object's MeshFilter into world-space triangles on the draw list. Draw
 * reads the mesh afresh on every call, so a change to its vertices or colours shows the next time
 * it runs. An object without a filter or a mesh adds nothing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture.h"

#include <vector>

namespace dm {

void MeshRenderer::Describe(Reflect<MeshRenderer>& r) {
    r.Base<Renderer>();
    r.Field("texture", &MeshRenderer::texture_);
    r.Field("color", &MeshRenderer::color_);
}

void MeshRenderer::Draw(DrawList& list, const CameraView& view, const DrawKey& base) {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh()) return;
    const Mesh& mesh = *filter->mesh();
    const std::size_t n = mesh.vertices().size();
    if (n == 0 || mesh.triangles().size() < 3) return;
    // Scratch storage shared by all MeshRenderers, so Draw must not run on two threads at once.
    static std::vector<glm::vec3> points;
    static std::vector<Rgba8> colors;
    static std::vector<glm::vec2> uvs;
    static std::vector<std::uint32_t> indices;
    const glm::mat4 m = transform()->localToWorldMatrix();
    points.resize(n);
    colors.resize(n);
    uvs.assign(n, glm::vec2(0.0f));
    for (std::size_t i = 0; i < n; ++i) {
        points[i] = glm::vec3(m * glm::vec4(mesh.vertices()[i], 1.0f));
        Color c = color_;
        // Vertices beyond the end of a short or empty colour list keep the renderer's colour
        // alone.
        if (i < mesh.colors().size()) {
            const Color& v = mesh.colors()[i];
            c = {c.r * v.r, c.g * v.g, c.b * v.b, c.a * v.a};
        }
        colors[i] = Rgba8::From(c);
        if (i < mesh.uv().size()) {
            // Mesh coordinates count v upwards from the texture's bottom.
            uvs[i] = {mesh.uv()[i].x, 1.0f - mesh.uv()[i].y};
        }
    }
    indices.clear();
    // A negative index becomes n, one past the last vertex, so it names no vertex: with 4
    // vertices, -1 turns into 4.
    for (int t : mesh.triangles()) indices.push_back(t < 0 ? static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(t));
    AddWorldTriangles(list, view, texture_, points.data(), uvs.data(), colors.data(), n, indices.data(), indices.size(),
                      KeyFor(view, base), mesh.meshName());
}

}  // namespace dm
