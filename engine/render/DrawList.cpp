#include "engine/render/DrawList.h"

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace dm {

namespace {

// NaN (a colour worked out from wild data) reads as 0: clamp would pass it on.
std::uint8_t ToByte(float v) { return v > 0.0f ? static_cast<std::uint8_t>(std::min(v, 1.0f) * 255.0f + 0.5f) : 0; }

std::uint32_t Fnv1a(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// A saturated colour for a hue in [0, 1).
Color Hue(float h) {
    const float r = std::clamp(std::abs(h * 6.0f - 3.0f) - 1.0f, 0.0f, 1.0f);
    const float g = std::clamp(2.0f - std::abs(h * 6.0f - 2.0f), 0.0f, 1.0f);
    const float b = std::clamp(2.0f - std::abs(h * 6.0f - 4.0f), 0.0f, 1.0f);
    return {r, g, b, 1.0f};
}

// An int as an unsigned number of the same order.
std::uint64_t Biased(int v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v) ^ 0x80000000u); }

// A float as an unsigned number of the same order (NaN sorts as the farthest).
std::uint32_t FloatOrder(float f) {
    if (f != f) f = std::numeric_limits<float>::infinity();
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

}  // namespace

DrawList::SortEntry DrawList::EntryOf(const DrawItem& it) {
    return {static_cast<std::uint64_t>(static_cast<std::uint32_t>(it.key.pass)) << 32 | Biased(it.key.group),
            Biased(it.key.layer) << 32 | Biased(it.key.order), ~FloatOrder(it.key.distance), it.sequence};
}

Rgba8 Rgba8::From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void DrawList::Clear(glm::ivec2 screenSize) {
    screenSize_ = screenSize;
    clips_.clear();
    clipStack_.clear();
    textures_.clear();
    // Textures that are gone leave entries behind; now and then they are dropped.
    if (textureIndex_.size() > 4096) textureIndex_.clear();
    ++frame_;
    lastTexture_ = nullptr;
    lastTextureIndex_ = -1;
    labels_.clear();
    staged_.clear();
    stagedVertices_.clear();
    stagedIndices_.clear();
    sorted_ = false;
}

void DrawList::PushClip(const ScreenRect& rect) {
    ScreenRect r = rect;
    if (!clipStack_.empty()) r = r.Intersect(clips_[static_cast<std::size_t>(clipStack_.back())]);
    clips_.push_back(r);
    clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
}

void DrawList::PopClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
}

int DrawList::TextureIndex(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return -1;
    if (texture.get() == lastTexture_) return lastTextureIndex_;
    // An entry of an earlier frame may even be of an earlier texture at the
    // same address: only this frame's stamp counts.
    TextureSlot& slot = textureIndex_[texture.get()];
    if (slot.frame != frame_ || slot.index < 0) {
        slot = {frame_, static_cast<int>(textures_.size())};
        textures_.push_back(texture);
    }
    lastTexture_ = texture.get();
    lastTextureIndex_ = slot.index;
    return slot.index;
}

void DrawList::AddTriangles(const std::shared_ptr<const Texture>& texture, const DrawVertex* vertices,
                            std::size_t vertexCount, const std::uint32_t* indices, std::size_t indexCount,
                            const DrawKey& key, std::string_view label) {
    if (vertexCount == 0 || indexCount < 3) return;
    DrawItem item;
    item.key = key;
    item.sequence = static_cast<std::uint32_t>(staged_.size());
    item.texture = TextureIndex(texture);
    item.clip = clipStack_.empty() ? -1 : clipStack_.back();
    item.firstVertex = static_cast<std::uint32_t>(stagedVertices_.size());
    item.vertexCount = static_cast<std::uint32_t>(vertexCount);
    item.firstIndex = static_cast<std::uint32_t>(stagedIndices_.size());
    stagedVertices_.insert(stagedVertices_.end(), vertices, vertices + vertexCount);
    // Whole triangles only; when every index is in range (the usual case)
    // they go in at once, otherwise one triangle at a time.
    const std::size_t whole = indexCount - indexCount % 3;
    std::uint32_t highest = 0;
    for (std::size_t k = 0; k < whole; ++k) highest = std::max(highest, indices[k]);
    if (highest < vertexCount) {
        stagedIndices_.insert(stagedIndices_.end(), indices, indices + whole);
    } else {
        for (std::size_t t = 0; t + 2 < indexCount; t += 3) {
            if (indices[t] >= vertexCount || indices[t + 1] >= vertexCount || indices[t + 2] >= vertexCount) continue;
            stagedIndices_.insert(stagedIndices_.end(), indices + t, indices + t + 3);
        }
    }
    item.indexCount = static_cast<std::uint32_t>(stagedIndices_.size()) - item.firstIndex;
    if (item.indexCount == 0) {
        stagedVertices_.resize(item.firstVertex);
        return;
    }
    item.labelOffset = static_cast<std::uint32_t>(labels_.size());
    item.labelLength = static_cast<std::uint32_t>(label.size());
    labels_.append(label);
    staged_.push_back(item);
    sorted_ = false;
}

void DrawList::AddQuad(const std::shared_ptr<const Texture>& texture, const glm::vec2 corners[4],
                       const glm::vec2 uvs[4], const Color& color, const DrawKey& key, std::string_view label) {
    const Rgba8 c = Rgba8::From(color);
    const DrawVertex v[4] = {{corners[0], c, uvs[0]}, {corners[1], c, uvs[1]}, {corners[2], c, uvs[2]}, {corners[3], c, uvs[3]}};
    static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 2, 3, 0};
    AddTriangles(texture, v, 4, kQuad, 6, key, label);
}

void DrawList::AddRect(const ScreenRect& r, const Color& color, const DrawKey& key, std::string_view label) {
    const glm::vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    AddQuad(nullptr, corners, uvs, color, key, label);
}

void DrawList::AddRectOutline(const ScreenRect& r, float t, const Color& color, const DrawKey& key) {
    t = std::min({t, r.w * 0.5f, r.h * 0.5f});
    if (t <= 0) return;
    AddRect({r.x, r.y, r.w, t}, color, key);
    AddRect({r.x, r.y + r.h - t, r.w, t}, color, key);
    AddRect({r.x, r.y + t, t, r.h - 2 * t}, color, key);
    AddRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, color, key);
}

glm::vec2 DrawList::AddText(std::string_view utf8, glm::vec2 at, int pixelSize, const Color& color, TextAnchor anchor,
                            const DrawKey& key, TextAlignment alignment) {
    auto tex = Font::Rasterize(utf8, pixelSize, alignment);
    if (!tex) return {0, 0};
    const glm::vec2 size(static_cast<float>(tex->width()), static_cast<float>(tex->height()));
    const int a = static_cast<int>(anchor);
    const float fx = static_cast<float>(a % 3) * 0.5f;        // 0 left, 0.5 centre, 1 right
    const float fy = 1.0f - static_cast<float>(a / 3) * 0.5f;  // 1 upper, 0.5 middle, 0 lower
    // Whole pixels, so that glyphs stay sharp.
    const glm::vec2 bl(std::round(at.x - fx * size.x), std::round(at.y - fy * size.y));
    const glm::vec2 corners[4] = {bl, bl + glm::vec2(size.x, 0), bl + size, bl + glm::vec2(0, size.y)};
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    AddQuad(tex, corners, uvs, color, key, utf8);
    return size;
}

void DrawList::AddPlaceholder(const glm::vec2 corners[4], std::string_view name, const DrawKey& key) {
    const Color tint = Hue(static_cast<float>(Fnv1a(name) % 360u) / 360.0f);
    const Color fill{0.35f + 0.4f * tint.r, 0.35f + 0.4f * tint.g, 0.35f + 0.4f * tint.b, 0.85f};
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    AddQuad(nullptr, corners, uvs, fill, key, name);

    // Outline: a band along each side, inside the box.
    glm::vec2 lo = corners[0], hi = corners[0];
    for (int i = 1; i < 4; ++i) lo = glm::min(lo, corners[i]), hi = glm::max(hi, corners[i]);
    const glm::vec2 extent = hi - lo;
    const float t = std::clamp(std::min(extent.x, extent.y) * 0.04f, 1.0f, 3.0f);
    const Color edge{fill.r * 0.35f, fill.g * 0.35f, fill.b * 0.35f, 1.0f};
    const glm::vec2 centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = corners[i], b = corners[(i + 1) % 4];
        const glm::vec2 inA = a + glm::normalize(centre - a + glm::vec2(1e-6f)) * t * 1.41421356f;
        const glm::vec2 inB = b + glm::normalize(centre - b + glm::vec2(1e-6f)) * t * 1.41421356f;
        const glm::vec2 band[4] = {a, b, inB, inA};
        AddQuad(nullptr, band, uvs, edge, key);
    }

    // The name, as large as fits.
    if (name.empty() || !(extent.x >= 8) || !(extent.y >= 6) || !(extent.x < 1e6f) || !(extent.y < 1e6f)) return;
    int px = static_cast<int>(std::min(extent.y * 0.4f, 48.0f));
    if (px < Font::kMinPixelSize) return;
    const glm::ivec2 m = Font::Measure(name, px);
    if (m.x <= 0) return;
    const float room = extent.x - 2 * t - 4;
    if (static_cast<float>(m.x) > room) px = static_cast<int>(static_cast<float>(px) * room / static_cast<float>(m.x));
    if (px < Font::kMinPixelSize) return;
    AddText(name, centre, px, Color{0.05f, 0.05f, 0.05f, 1.0f}, TextAnchor::MiddleCenter, key);
}

namespace {

// Byte `d` of an entry's key, the most significant first: hi, mid, then lo.
constexpr int kKeyBytes = 20;
template <typename Entry>
inline unsigned KeyByte(const Entry& e, int d) {
    if (d < 8) return static_cast<unsigned>(e.hi >> (8 * (7 - d))) & 0xFFu;
    if (d < 16) return static_cast<unsigned>(e.mid >> (8 * (15 - d))) & 0xFFu;
    return (e.lo >> (8 * (19 - d))) & 0xFFu;
}

// The first byte, from `from` on, in which some key of the run differs
// from the first one; kKeyBytes when all keys are equal.
template <typename Entry>
int FirstDifferentByte(const Entry* e, std::size_t n, int from) {
    std::uint64_t hi = 0, mid = 0;
    std::uint32_t lo = 0;
    for (std::size_t i = 1; i < n; ++i) {
        hi |= e[i].hi ^ e[0].hi;
        mid |= e[i].mid ^ e[0].mid;
        lo |= e[i].lo ^ e[0].lo;
    }
    int d = hi ? std::countl_zero(hi) / 8 : mid ? 8 + std::countl_zero(mid) / 8 : lo ? 16 + std::countl_zero(lo) / 8 : kKeyBytes;
    return std::max(d, from);
}

}  // namespace

// Stable: a run keeps the order of equal keys. Buckets are split by their
// most significant differing byte until they are small or all equal.
void DrawList::SortRun(SortEntry* e, SortEntry* scratch, std::size_t n, int from) {
    if (n < 64) {
        std::sort(e, e + n);  // the full order, sequence included
        return;
    }
    const int d = FirstDifferentByte(e, n, from);
    if (d >= kKeyBytes) return;  // equal keys, already in sequence order
    std::uint32_t counts[256] = {};
    for (std::size_t i = 0; i < n; ++i) ++counts[KeyByte(e[i], d)];
    std::uint32_t starts[256];
    std::uint32_t sum = 0;
    for (int b = 0; b < 256; ++b) {
        starts[b] = sum;
        sum += counts[b];
    }
    std::uint32_t at[256];
    std::copy(std::begin(starts), std::end(starts), std::begin(at));
    for (std::size_t i = 0; i < n; ++i) scratch[at[KeyByte(e[i], d)]++] = e[i];
    std::copy(scratch, scratch + n, e);
    for (int b = 0; b < 256; ++b)
        if (counts[b] > 1) SortRun(e + starts[b], scratch + starts[b], counts[b], d + 1);
}

// The entries come in sequence order and the sequence decides only between
// equal keys, so a stable sort by the key alone gives the order of
// operator<: a radix sort, most significant byte first, that looks only at
// the bytes in which the keys of a bucket differ (a frame has few passes,
// groups, layers and distances).
void DrawList::SortEntries(std::vector<SortEntry>& entries, std::vector<SortEntry>& scratch) {
    scratch.resize(entries.size());
    SortRun(entries.data(), scratch.data(), entries.size(), 0);
}

void DrawList::Sort() const {
    if (sorted_) return;
    sorted_ = true;
    entries_.resize(staged_.size());
    for (std::size_t i = 0; i < staged_.size(); ++i) entries_[i] = EntryOf(staged_[i]);
    if (!std::is_sorted(entries_.begin(), entries_.end())) SortEntries(entries_, sortScratch_);
    batches_.clear();
    items_.resize(staged_.size());
    vertices_.resize(stagedVertices_.size());
    indices_.resize(stagedIndices_.size());
    std::uint32_t nv = 0, ni = 0;
    DrawItem* out = items_.data();
    for (const SortEntry& e : entries_) {
        const DrawItem& s = staged_[e.sequence];
        if (batches_.empty() || batches_.back().texture != s.texture || batches_.back().clip != s.clip) {
            DrawBatch b;
            b.texture = s.texture;
            b.clip = s.clip;
            b.firstVertex = nv;
            b.firstIndex = ni;
            batches_.push_back(b);
        }
        DrawBatch& b = batches_.back();
        *out = s;
        out->firstVertex = nv;
        out->firstIndex = ni;
        ++out;
        const std::uint32_t base = nv - b.firstVertex;
        DrawVertex* vertexTo = vertices_.data() + nv;
        const DrawVertex* vertexFrom = stagedVertices_.data() + s.firstVertex;
        // Quads (most of a frame) are copied inline, not through a library call.
        if (s.vertexCount == 4)
            std::memcpy(vertexTo, vertexFrom, 4 * sizeof(DrawVertex));
        else
            std::memcpy(vertexTo, vertexFrom, s.vertexCount * sizeof(DrawVertex));
        const std::uint32_t* from = stagedIndices_.data() + s.firstIndex;
        std::uint32_t* to = indices_.data() + ni;
        if (s.indexCount == 6)  // a quad
            for (int k = 0; k < 6; ++k) to[k] = from[k] + base;
        else
            for (std::uint32_t k = 0; k < s.indexCount; ++k) to[k] = from[k] + base;
        nv += s.vertexCount;
        ni += s.indexCount;
        b.vertexCount += s.vertexCount;
        b.indexCount += s.indexCount;
    }
}

const std::vector<DrawBatch>& DrawList::batches() const {
    Sort();
    return batches_;
}
const std::vector<DrawVertex>& DrawList::vertices() const {
    Sort();
    return vertices_;
}
const std::vector<std::uint32_t>& DrawList::indices() const {
    Sort();
    return indices_;
}
const std::vector<DrawItem>& DrawList::items() const {
    Sort();
    return items_;
}

std::string_view DrawList::label(const DrawItem& item) const {
    return std::string_view(labels_).substr(item.labelOffset, item.labelLength);
}

const std::shared_ptr<const Texture>& DrawList::texture(int index) const {
    static const std::shared_ptr<const Texture> none;
    if (index < 0 || static_cast<std::size_t>(index) >= textures_.size()) return none;
    return textures_[static_cast<std::size_t>(index)];
}

}  // namespace dm
