/*
 * Queues the paths asked for and, when the frame is presented, draws the frame's draw list once in
 * software and writes that one picture to each path. The system is added to the engine by the
 * first request.
 */
#include "game/devtools/ScreenCapture.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"

namespace dm {

// Defined here because the header only forward-declares SoftwareBackend, and unique_ptr needs the
// complete type to delete it.
ScreenCapture::~ScreenCapture() = default;

void ScreenCapture::Capture(const std::string& path) {
    Engine& engine = Engine::Get();
    RenderSystem::Ensure();
    auto* capture = engine.GetSystem<ScreenCapture>();
    if (!capture) capture = static_cast<ScreenCapture*>(engine.AddSystem(std::make_unique<ScreenCapture>()));
    capture->pending_.push_back(path);
}

void ScreenCapture::OnPresent() {
    if (pending_.empty()) return;
    std::vector<std::string> paths;
    // The swap empties pending_ first: a path is tried once, failed or not.
    paths.swap(pending_);
    std::string error;
    RenderSystem* rs = RenderSystem::Get();
    if (!rs) {
        error = "the engine draws nothing";
    } else {
        const glm::ivec2 size = rs->drawList().screenSize();
        // The backend is kept between captures and made anew when the screen size differs.
        if (!backend_ || backend_->width() != size.x || backend_->height() != size.y)
            backend_ = SoftwareBackend::Create(size.x, size.y, error);
        if (backend_) backend_->Submit(rs->drawList());
    }
    for (const std::string& path : paths) {
        // A copy for each path, so one failed write does not count against the next path.
        std::string why = error;
        if (why.empty() && backend_ && backend_->CapturePng(path, why)) {
            ++written_;
            Log::Info("screenshot: " + path);
        } else {
            Log::Errorf("screenshot {} failed: {}", path, why.empty() ? "no frame" : why);
        }
    }
}

}  // namespace dm
