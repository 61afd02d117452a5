/*
 * Turns each submitted draw list into plain records that can be looked up by label. Submit
 * overwrites the records of the frame before, and the lookups search whatever the last Submit
 * left. Records keep the order of the list's items, so comparing two IndexOf results tells which
 * was drawn first.
 */
#include "engine/render/NullBackend.h"

#include <algorithm>
#include <array>

namespace dm {

namespace {

// Byte / 255 for every byte, worked out once: four divisions an item otherwise.
const std::array<float, 256>& ByteFractions() {
    static const std::array<float, 256> fractions = [] {
        std::array<float, 256> f{};
        for (int i = 0; i < 256; ++i) f[static_cast<std::size_t>(i)] = static_cast<float>(i) / 255.0f;
        return f;
    }();
    return fractions;
}

}  // namespace

void NullBackend::Submit(const DrawList& list) {
    const std::array<float, 256>& byte = ByteFractions();
    ++frames_;
    const auto& items = list.items();
    const auto& verts = list.vertices();
    batches_ = static_cast<int>(list.batches().size());
    // Resizing without clearing keeps old records and their label storage, so every field has to
    // be written again below.
    calls_.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& it = items[i];
        DrawCall& c = calls_[i];
        c.label.assign(list.label(it));
        c.texture = list.texture(it.texture).get();
        // Each item needs at least one vertex, since the first one seeds the box and gives the
        // colour.
        glm::vec2 lo = verts[it.firstVertex].position, hi = lo;
        for (std::uint32_t k = 1; k < it.vertexCount; ++k) {
            lo = glm::min(lo, verts[it.firstVertex + k].position);
            hi = glm::max(hi, verts[it.firstVertex + k].position);
        }
        // Corners become position and size: lo (10, 20) and hi (30, 50) give {10, 20, 20, 30}.
        c.bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        const Rgba8 col = verts[it.firstVertex].color;
        c.color = {byte[col.r], byte[col.g], byte[col.b], byte[col.a]};
        c.vertexCount = static_cast<int>(it.vertexCount);
        c.indexCount = static_cast<int>(it.indexCount);
        c.key = it.key;
        c.clip = it.clip >= 0 ? std::optional<ScreenRect>(list.clip(it.clip)) : std::nullopt;
    }
}

const DrawCall* NullBackend::Find(std::string_view label) const {
    const int i = IndexOf(label);
    // The pointer leads into calls_, so the next Submit may overwrite or invalidate it.
    return i < 0 ? nullptr : &calls_[static_cast<std::size_t>(i)];
}

int NullBackend::IndexOf(std::string_view label) const {
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (calls_[i].label == label) return static_cast<int>(i);
    return -1;
}

int NullBackend::Count(std::string_view label) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const DrawCall& c) { return c.label == label; }));
}

}  // namespace dm
