#pragma once
// RenderSystem: builds each frame's draw list and hands it to a backend.
//
// The list is emptied when the frame starts; in the drawing step every
// enabled camera, in depth order, clears its viewport (SolidColor) and adds
// the renderers whose object layer it sees, sorted by sorting layer, order
// and distance. Whatever the widget toolkit and the overlay add later in the
// frame (pass Widgets / Overlay of DrawKey) draws above the world. After the
// overlay, the whole list goes to the backend. Without a backend the list is
// still built (headless runs capture it only when a screenshot is due).
//
// Visibility: a renderer is visible when, in the drawing step, some camera
// that sees its layer has the renderer's world bounds (a sprite's corners, a
// mesh's bounds, otherwise the object's position) overlap its viewport. When
// that changes, the active and enabled visibility listeners of the
// renderer's object (VisibilityListener.h) get OnBecameVisible or
// OnBecameInvisible once the whole world has been added. A renderer that is disabled, or whose object
// is inactive, counts as seen by no camera.
#include "engine/core/EngineSystem.h"
#include "engine/core/ListenerCache.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/VisibilityListener.h"

#include <memory>
#include <vector>

namespace dm {


class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr);

    // The running engine's render system, or null.
    static RenderSystem* Get();
    // The running engine's render system, added (without a backend) when missing.
    static RenderSystem& Ensure();

    DrawList& drawList() { return list_; }
    const DrawList& drawList() const { return list_; }
    RenderBackend* backend() const { return backend_.get(); }
    void SetBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }

    // Renderers drawn by the last drawing step (counted once per camera).
    int drawnCount() const { return drawn_; }

    void OnFrameStart() override;
    void OnDraw() override;
    void OnPresent() override;

    // Empties the list for the screen size of Input, then adds the world as the drawing step does.
    void DrawWorld();

private:
    // Tells the objects whose renderers changed visibility in this drawing step.
    void UpdateVisibility(const std::vector<unsigned char>& seen);

    std::unique_ptr<RenderBackend> backend_;
    DrawList list_;
    int drawn_ = 0;
    ListenerCache<VisibilityListener> listeners_;
    // Kept from frame to frame for their storage.
    struct Change {
        Ref<Renderer> renderer;
        bool visible;
    };
    std::vector<Camera*> cameras_;
    std::vector<unsigned char> seen_;
    std::vector<Change> changes_;
};

}  // namespace dm
