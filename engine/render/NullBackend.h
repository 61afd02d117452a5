#pragma once
// NullBackend: draws nothing and records what each frame would show, so that
// tests can check what is on screen and in which order.
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dm {

// One thing drawn: a sprite, a mesh, a text, a part of a placeholder...
struct DrawCall {
    std::string label;             // the sprite's name, the text, "" when unnamed
    const Texture* texture = nullptr;  // only to compare; not kept alive
    ScreenRect bounds;             // of its vertices, in screen pixels
    Color color;                   // of its first vertex
    int vertexCount = 0;
    int indexCount = 0;
    DrawKey key;
    std::optional<ScreenRect> clip;
};

class NullBackend : public RenderBackend {
public:
    void Submit(const DrawList& list) override;

    int frames() const { return frames_; }
    // The last submitted frame, in draw order.
    const std::vector<DrawCall>& calls() const { return calls_; }
    int batchCount() const { return batches_; }
    // The first call of that label, or null; its place in the order.
    const DrawCall* Find(std::string_view label) const;
    int IndexOf(std::string_view label) const;
    int Count(std::string_view label) const;

private:
    int frames_ = 0;
    int batches_ = 0;
    std::vector<DrawCall> calls_;
};

}  // namespace dm
