#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

#include <climits>
#include <limits>

namespace dm {

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    list_.Clear({Input::screenWidth(), Input::screenHeight()});
}

RenderSystem* RenderSystem::Get() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<RenderSystem>() : nullptr;
}

RenderSystem& RenderSystem::Ensure() {
    if (RenderSystem* r = Get()) return *r;
    return *static_cast<RenderSystem*>(Engine::Get().AddSystem(std::make_unique<RenderSystem>()));
}

void RenderSystem::OnFrameStart() { list_.Clear({Input::screenWidth(), Input::screenHeight()}); }

void RenderSystem::OnDraw() {
    drawn_ = 0;
    const std::vector<Camera*> cameras = Camera::allCameras();
    const glm::ivec2 screen = list_.screenSize();
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const Camera* cam = cameras[i];
        const CameraView view = cam->View(static_cast<int>(i));
        if (view.viewport.w <= 0 || view.viewport.h <= 0) continue;
        const DrawKey base{DrawPass::World, static_cast<int>(i), 0, 0, 0.0f};
        const bool fullScreen = view.viewport == ScreenRect{0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)};
        if (!fullScreen) list_.PushClip(view.viewport);
        if (cam->clearFlags() == CameraClearFlags::SolidColor) {
            const DrawKey clearKey{DrawPass::World, static_cast<int>(i), INT_MIN, INT_MIN, std::numeric_limits<float>::max()};
            Color bg = cam->backgroundColor();
            bg.a = 1.0f;
            list_.AddRect(view.viewport, bg, clearKey);
        }
        const int mask = cam->cullingMask();
        for (Renderer* r : Renderer::all()) {
            if (r->IsDestroyed() || !r->gameObject() || !r->isActiveAndEnabled()) continue;
            const int layer = r->gameObject()->layer();
            if (layer < 0 || layer > 31 || !((static_cast<unsigned>(mask) >> layer) & 1u)) continue;
            r->Draw(list_, view, base);
            ++drawn_;
        }
        if (!fullScreen) list_.PopClip();
    }
}

void RenderSystem::DrawWorld() {
    OnFrameStart();
    OnDraw();
}

void RenderSystem::OnPresent() {
    if (backend_) backend_->Submit(list_);
    Font::EndFrame();
}

}  // namespace dm
