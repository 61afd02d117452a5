/*
 * Tracks the live renderers, settles their sorting values and turns world-space triangles into
 * screen-space ones for a draw list. Constructor and destructor keep a shared registry in which a
 * renderer remembers its own position. For drawing, KeyFor completes a base key with layer, order
 * and camera distance, and AddWorldTriangles projects the points and passes them on under that
 * key. The registry has no lock, so renderers must not be created or destroyed on two threads at
 * once.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>

namespace dm {
namespace {

// Built on first use, so a renderer constructed during static initialisation still finds it ready.
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

}  // namespace

void Renderer::Describe(Reflect<Renderer>& r) {
    r.Field("sortingLayer", &Renderer::sortingLayer_);
    r.Field("sortingLayerName", &Renderer::sortingLayerName_);
    r.Field("sortingOrder", &Renderer::sortingOrder_);
}

Renderer::Renderer() {
    auto& reg = Registry();
    slot_ = reg.size();
    reg.push_back(this);
}

Renderer::~Renderer() {
    // Swap-remove: the registry stays dense without a search.
    auto& reg = Registry();
    Renderer* last = reg.back();
    // Keeps reg[slot_] == this for those that stay: destroying A in [A, B, C] gives [C, B] with
    // C's slot_ now 0. If this is the last entry, both assignments change nothing. Registry order
    // is therefore not creation order.
    reg[slot_] = last;
    last->slot_ = slot_;
    reg.pop_back();
}

const std::vector<Renderer*>& Renderer::all() { return Registry(); }

int Renderer::sortingLayerID() const {
    if (sortingLayerName_.empty()) return sortingLayer_;
    int v = 0;
    // An unknown name gives 0, not the number in sortingLayer_. The lookup runs on each call, so a
    // layer defined later is picked up.
    if (!SortingLayer::ValueOf(sortingLayerName_, v)) return 0;
    return v;
}

void Renderer::SetSortingLayerID(int value) {
    sortingLayer_ = value;
    // Without this an earlier name would still win over the new number.
    sortingLayerName_.clear();
}

void Renderer::SetSortingLayerName(const std::string& name) {
    int v = 0;
    if (!name.empty() && !SortingLayer::ValueOf(name, v))
        Log::Warningf("Renderer: no sorting layer '{}' (drawn in Default)", name);
    // Kept even when unknown. An empty name makes sortingLayer_ count again.
    sortingLayerName_ = name;
}

void Renderer::KeepDrawnBounds(const glm::vec3* points, int count) {
    // drawnBounds_ has 8 places: further points are dropped, and a negative count keeps none.
    drawnBoundsCount_ = std::clamp(count, 0, 8);
    for (int i = 0; i < drawnBoundsCount_; ++i) drawnBounds_[i] = points[i];
}

DrawKey Renderer::KeyFor(const CameraView& view, const DrawKey& base) const {
    return KeyFor(view, base, transform()->position());
}

DrawKey Renderer::KeyFor(const CameraView& view, const DrawKey& base, const glm::vec3& worldPosition) const {
    DrawKey k = base;
    k.layer = sortingLayerID();
    k.order = sortingOrder_;
    k.distance = view.ToCamera(worldPosition).z;
    return k;
}

void Renderer::AddWorldTriangles(DrawList& list, const CameraView& view, const std::shared_ptr<const Texture>& texture,
                                 const glm::vec3* points, const glm::vec2* uvs, const Rgba8* colors, std::size_t count,
                                 const std::uint32_t* indices, std::size_t indexCount, const DrawKey& key,
                                 std::string_view label, ScreenBounds* bounds) {
    // Quads and other small shapes (most of a frame) work on the stack.
    // (Raw storage: an array of vertices would fill in their defaults first.)
    constexpr std::size_t kSmall = 16;
    alignas(DrawVertex) std::byte smallVerts[kSmall * sizeof(DrawVertex)];
    std::uint8_t smallBehind[kSmall];
    thread_local std::vector<DrawVertex> verts;
    thread_local std::vector<std::uint8_t> behind;
    thread_local std::vector<std::uint32_t> kept;
    DrawVertex* v = reinterpret_cast<DrawVertex*>(smallVerts);
    std::uint8_t* out = smallBehind;
    if (count > kSmall) {
        verts.resize(count);
        behind.resize(count);
        v = verts.data();
        out = behind.data();
    }
    bool anyBehind = false;
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    bool anyProjected = false;
    for (std::size_t i = 0; i < count; ++i) {
        glm::vec2 s(0.0f);
        out[i] = 0;
        if (!view.ToScreen(view.ToCamera(points[i]), s)) {
            out[i] = 1;
            anyBehind = true;
        } else {
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
            anyProjected = true;
        }
        // A point that failed to project still gets a vertex, at (0, 0), so that the indices keep
        // their meaning.
        std::construct_at(v + i, DrawVertex{s, colors ? colors[i] : Rgba8{}, uvs ? uvs[i] : glm::vec2(0.0f)});
    }
    // If nothing projected, lo and hi are still the inverted start values, so `any` must be
    // checked first.
    if (bounds) *bounds = {lo, hi, anyProjected};
    if (!anyBehind) {
        list.AddTriangles(texture, v, count, indices, indexCount, key, label);
        return;
    }
    kept.clear();
    for (std::size_t t = 0; t + 2 < indexCount; t += 3) {
        const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // The range tests come first because they guard the reads of out[]. A triangle is dropped
        // whole, not cut: with corner 3 flagged, 0,1,2, 0,2,3 leaves 0,1,2.
        if (a >= count || b >= count || c >= count || out[a] || out[b] || out[c]) continue;
        kept.insert(kept.end(), {a, b, c});
    }
    list.AddTriangles(texture, v, count, kept.data(), kept.size(), key, label);
}

}  // namespace dm
