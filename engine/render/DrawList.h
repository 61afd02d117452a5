#pragma once
// DrawList: everything one frame shows, as textured and coloured triangles in
// screen pixels, collected by the world's renderers, the widget toolkit and
// the overlay, then sorted once and handed to a backend.
//
// Coordinates are screen pixels with the origin at the bottom-left and y up,
// as Input and Camera use them. Texture coordinates run from (0, 0) at the
// top-left of a texture to (1, 1) at its bottom-right (rows from the top, as
// Texture stores them). Colours multiply the texture (white: as it is).
//
// Order: items are drawn by their DrawKey (pass, group, layer, order, then
// the farther distance first), and in the order they were added when keys
// are equal. So the world (pass World, group = camera rank) comes first,
// widgets (pass Widgets, group = panel depth, layer = widget depth) above
// it and the overlay last.
#include "engine/core/Color.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dm {

class Texture;

// A colour of 8 bits a channel, as vertices carry it.
struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Rgba8&) const = default;
    static Rgba8 From(const Color& c);
};

// One corner of a triangle. Laid out as SDL_Vertex, so backends pass it on.
struct DrawVertex {
    glm::vec2 position{0.0f};  // screen pixels, bottom-left origin
    Rgba8 color;
    glm::vec2 uv{0.0f};
};

// A rectangle of screen pixels: (x, y) is its bottom-left corner.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ScreenRect&) const = default;
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    ScreenRect Intersect(const ScreenRect& o) const;
};

enum class DrawPass : int { World = 0, Widgets = 1, Overlay = 2 };

// Where the point given to text drawing sits on the text's box.
enum class TextAnchor : int {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
// How the lines of a text of several lines line up with each other.
enum class TextAlignment : int { Left = 0, Center = 1, Right = 2 };

struct DrawKey {
    DrawPass pass = DrawPass::World;
    int group = 0;          // world: camera rank; widgets: panel depth
    int layer = 0;          // world: sorting layer; widgets: widget depth
    int order = 0;          // world: sorting order
    float distance = 0.0f;  // from the camera: the farther is drawn first
};

// A run of triangles of one texture and clip, in draw order.
struct DrawBatch {
    int texture = -1;  // index for DrawList::texture(); -1: untextured
    int clip = -1;     // index for DrawList::clip(); -1: the whole screen
    std::uint32_t firstVertex = 0, vertexCount = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;  // indices count from firstVertex
};

// One call that added something, in draw order, for tests and tools.
struct DrawItem {
    DrawKey key;
    std::uint32_t sequence = 0;
    int texture = -1;
    int clip = -1;
    std::uint32_t firstVertex = 0, vertexCount = 0;  // in the sorted vertices
    std::uint32_t firstIndex = 0, indexCount = 0;
    std::uint32_t labelOffset = 0, labelLength = 0;
};

class DrawList {
public:
    // Empties the list for a new frame of the given screen size.
    void Clear(glm::ivec2 screenSize);
    glm::ivec2 screenSize() const { return screenSize_; }

    // Items added while a clip is pushed are cut to it (and to every
    // enclosing clip). Pops without a push are ignored.
    void PushClip(const ScreenRect& rect);
    void PopClip();

    // Triangles: `indices` count from the first of `vertices`; an index out
    // of range drops its triangle. `label` names what is drawn (a sprite's
    // name, a text) for tests; it is copied.
    void AddTriangles(const std::shared_ptr<const Texture>& texture, const DrawVertex* vertices, std::size_t vertexCount,
                      const std::uint32_t* indices, std::size_t indexCount, const DrawKey& key,
                      std::string_view label = {});
    // A quad of corners bottom-left, bottom-right, top-right, top-left, with
    // the texture coordinates of those corners.
    void AddQuad(const std::shared_ptr<const Texture>& texture, const glm::vec2 corners[4], const glm::vec2 uvs[4],
                 const Color& color, const DrawKey& key, std::string_view label = {});
    // A filled rectangle of one colour.
    void AddRect(const ScreenRect& rect, const Color& color, const DrawKey& key, std::string_view label = {});
    // The four sides of a rectangle, `thickness` pixels wide, inside it.
    void AddRectOutline(const ScreenRect& rect, float thickness, const Color& color, const DrawKey& key);
    // Text of `pixelSize` pixels (the font's line height), placed so that its
    // box's `anchor` point sits at `at`. "\n" starts a new line. Returns the
    // box's size in pixels ({0, 0} for an empty text or no font).
    glm::vec2 AddText(std::string_view utf8, glm::vec2 at, int pixelSize, const Color& color, TextAnchor anchor,
                      const DrawKey& key, TextAlignment alignment = TextAlignment::Left);
    // Art that the content lacks: a box tinted after the name, with an
    // outline and the name written inside, over the quad of corners given as
    // for AddQuad.
    void AddPlaceholder(const glm::vec2 corners[4], std::string_view name, const DrawKey& key);

    // The sorted frame, for backends. Sorting runs once after changes.
    const std::vector<DrawBatch>& batches() const;
    const std::vector<DrawVertex>& vertices() const;
    const std::vector<std::uint32_t>& indices() const;
    const std::vector<DrawItem>& items() const;
    std::string_view label(const DrawItem& item) const;
    const std::shared_ptr<const Texture>& texture(int index) const;
    const ScreenRect& clip(int index) const { return clips_[static_cast<std::size_t>(index)]; }
    std::size_t itemCount() const { return staged_.size(); }

private:
    int TextureIndex(const std::shared_ptr<const Texture>& texture);
    void Sort() const;

    glm::ivec2 screenSize_{0};
    std::vector<ScreenRect> clips_;
    std::vector<int> clipStack_;
    std::vector<std::shared_ptr<const Texture>> textures_;
    // Texture to its index in textures_, for the frame it was stamped in;
    // kept across frames so that a running game allocates no map nodes.
    struct TextureSlot {
        std::uint32_t frame = 0;
        int index = -1;
    };
    std::unordered_map<const Texture*, TextureSlot> textureIndex_;
    std::uint32_t frame_ = 0;
    const Texture* lastTexture_ = nullptr;
    int lastTextureIndex_ = -1;
    std::string labels_;
    // As added.
    std::vector<DrawItem> staged_;
    std::vector<DrawVertex> stagedVertices_;
    std::vector<std::uint32_t> stagedIndices_;
    // As drawn; built by Sort.
    mutable bool sorted_ = true;
    // A draw key packed into integers that compare in drawing order.
    struct SortEntry {
        std::uint64_t hi;   // pass, group
        std::uint64_t mid;  // layer, order
        std::uint32_t lo;   // distance, the farther first
        std::uint32_t sequence;
        bool operator<(const SortEntry& o) const {
            if (hi != o.hi) return hi < o.hi;
            if (mid != o.mid) return mid < o.mid;
            if (lo != o.lo) return lo < o.lo;
            return sequence < o.sequence;
        }
    };
    static SortEntry EntryOf(const DrawItem& item);
    static void SortEntries(std::vector<SortEntry>& entries, std::vector<SortEntry>& scratch);
    static void SortRun(SortEntry* entries, SortEntry* scratch, std::size_t n, int fromByte);
    mutable std::vector<SortEntry> entries_;
    mutable std::vector<SortEntry> sortScratch_;
    mutable std::vector<DrawItem> items_;
    mutable std::vector<DrawBatch> batches_;
    mutable std::vector<DrawVertex> vertices_;
    mutable std::vector<std::uint32_t> indices_;
};

}  // namespace dm
