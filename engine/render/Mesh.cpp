/*
 * Checks a mesh's triangles, works out its bounds and loads meshes from JSON. FromJson reads the
 * lists into locals and checks their form and counts before it creates the mesh, so bad data
 * yields null and not a half-filled object. Errors are logged along the way.
 */
#include "engine/render/Mesh.h"

#include "engine/assets/Json.h"

#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"

namespace dm {

// Takes the list whole or not at all: on failure the old triangles stay. Indices are checked
// against the present vertices, so those must be set first.
bool Mesh::SetTriangles(std::vector<int> t) {
    if (t.size() % 3 != 0) {
        Log::Errorf("Mesh '{}': {} triangle indices is not a multiple of 3", name_, t.size());
        return false;
    }
    for (int i : t)
        if (i < 0 || i >= vertexCount()) {
            Log::Errorf("Mesh '{}': triangle index {} is outside the {} vertices", name_, i, vertexCount());
            return false;
        }
    triangles_ = std::move(t);
    return true;
}

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    uv_.clear();
    colors_.clear();
    bounds_ = {};
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from the first vertex, and not from zero, keeps the origin out of the box unless
    // the mesh reaches it. An x range of 2 to 6 gives centre 4 and extent 2.
    glm::vec3 lo = vertices_[0], hi = vertices_[0];
    for (const glm::vec3& v : vertices_) lo = glm::min(lo, v), hi = glm::max(hi, v);
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

namespace {

// A missing key is no error and leaves out empty. On failure the comma expressions set error and
// return false, and out may already hold the items before the bad one.
template <int N>
bool ReadVectors(const nlohmann::json& doc, const char* key, std::vector<glm::vec<N, float>>& out, std::string& error) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_array()) return error = std::string(key) + " must be a list", false;
    for (const auto& v : *it) {
        // A vertex may leave out z (0), a colour its alpha (1).
        if (!v.is_array() || v.size() < static_cast<std::size_t>(N == 2 ? 2 : N - 1) || v.size() > static_cast<std::size_t>(N))
            return error = std::string(key) + ": every item must be " + std::to_string(N) + " numbers (the last may be left out)", false;
        // The fill value stands in for a number left out: the vertex [1, 2] becomes (1, 2, 0), and
        // a colour of three numbers gets alpha 1. A uv must have both of its numbers.
        glm::vec<N, float> x(N == 4 ? 1.0f : 0.0f);
        for (std::size_t i = 0; i < v.size(); ++i)
            if (!JsonToFloat(v[i], x[static_cast<int>(i)]))
                return error = std::string(key) + ": every item must be numbers within the float range", false;
        out.push_back(x);
    }
    return true;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::FromJson(std::string_view text, const std::string& source) {
    std::string error;
    auto doc = Json::Parse(text, source, error);
    if (!doc) {
        Log::Error(error);
        return nullptr;
    }
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec4> colors;
    std::vector<int> triangles;
    bool ok = doc->is_object() || (error = "expected an object", false);
    // The chain stops at the first list that fails, so its message is the one logged.
    ok = ok && ReadVectors<3>(*doc, "vertices", vertices, error) && ReadVectors<2>(*doc, "uv", uv, error) &&
         ReadVectors<4>(*doc, "colors", colors, error);
    if (ok && doc->contains("triangles")) {
        const auto& t = (*doc)["triangles"];
        if (!t.is_array()) ok = (error = "triangles must be a list", false);
        // Testing ok in the condition skips the loop when t is not a list and ends it at the first
        // bad index.
        for (std::size_t i = 0; ok && i < t.size(); ++i) {
            int index = 0;
            if (!JsonToInt(t[i], index)) ok = (error = "triangles must be integers that name a vertex", false);
            else triangles.push_back(index);
        }
    }
    // Both uv and colors may be absent or empty; otherwise their counts must equal the vertex
    // count.
    if (ok && !uv.empty() && uv.size() != vertices.size()) ok = (error = "uv needs one item a vertex", false);
    if (ok && !colors.empty() && colors.size() != vertices.size()) ok = (error = "colors need one item a vertex", false);
    if (!ok) {
        Log::Errorf("{}: {}", source, error);
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    // The vertices go in first because SetTriangles tests its indices against them; with none, any
    // index is refused.
    mesh->SetVertices(std::move(vertices));
    if (!mesh->SetTriangles(std::move(triangles))) return nullptr;  // logged
    mesh->SetUV(std::move(uv));
    std::vector<Color> c;
    for (const auto& v : colors) c.push_back({v.r, v.g, v.b, v.a});
    mesh->SetColors(std::move(c));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace dm
