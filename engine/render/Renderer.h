#pragma once
// Renderer: the base of everything the world's cameras draw. It carries the
// sorting (layer, then order; then the farther from the camera first) and
// draws itself into the frame's draw list for each camera that sees its
// object's layer.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

#include <string>
#include <vector>

namespace dm {

class Renderer : public Behaviour {
public:
    static void Describe(Reflect<Renderer>& r);
    Renderer();
    ~Renderer() override;

    // Every live renderer, enabled or not (for the render system).
    static const std::vector<Renderer*>& all();

    // The sorting layer by value (see SortingLayer), or by name: a name that
    // is set wins over the value.
    int sortingLayerID() const;
    void SetSortingLayerID(int value);
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(const std::string& name);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Some camera saw this renderer in the last drawing step. It starts
    // false; each change is told to the behaviours of the object through
    // OnBecameVisible / OnBecameInvisible (see RenderSystem).
    bool isVisible() const { return visible_; }

    // Adds what this renderer shows through `view` to `list`, with the key
    // filled in for it (layer, order and distance).
    virtual void Draw(DrawList& list, const CameraView& view, const DrawKey& key) = 0;

    // The screen box of the points that project (`any`: some do).
    struct ScreenBounds {
        glm::vec2 lo{0.0f}, hi{0.0f};
        bool any = false;
    };

protected:
    // The key of this renderer in a camera's group: its distance is that of
    // `worldPosition` (the object's position unless given).
    DrawKey KeyFor(const CameraView& view, const DrawKey& base) const;
    DrawKey KeyFor(const CameraView& view, const DrawKey& base, const glm::vec3& worldPosition) const;
    // Projects the world points and adds them as triangles; triangles with a
    // corner outside the camera's near and far planes are dropped.
    // A Draw that works out the renderer's world bounds anyway keeps them
    // here, so that the visibility test of the same drawing step need not
    // work them out again (at most 8 points).
    void KeepDrawnBounds(const glm::vec3* points, int count);

    // With `bounds`, also the screen box of the points, which a Draw whose
    // points are its world bounds keeps with KeepScreenBounds: the
    // visibility test then projects nothing again.
    static void AddWorldTriangles(DrawList& list, const CameraView& view, const std::shared_ptr<const Texture>& texture,
                                  const glm::vec3* points, const glm::vec2* uvs, const Rgba8* colors, std::size_t count,
                                  const std::uint32_t* indices, std::size_t indexCount, const DrawKey& key,
                                  std::string_view label = {}, ScreenBounds* bounds = nullptr);
    void KeepScreenBounds(const ScreenBounds& bounds) {
        screenBounds_ = bounds;
        screenBoundsKept_ = true;
    }

private:
    friend class RenderSystem;
    bool visible_ = false;
    int sortingLayer_ = 0;
    std::string sortingLayerName_;
    int sortingOrder_ = 0;
    std::size_t slot_ = 0;
    glm::vec3 drawnBounds_[8]{};
    int drawnBoundsCount_ = 0;  // set by the last Draw; 0: none kept
    ScreenBounds screenBounds_;
    bool screenBoundsKept_ = false;  // likewise; wins over drawnBounds_
};

}  // namespace dm
