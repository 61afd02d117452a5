#include "engine/render/ScreenshotSchedule.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace dm {

bool ScreenshotSchedule::Parse(std::string_view arg, Shot& out, std::string& error) {
    const auto colon = arg.find(':');
    if (colon == std::string_view::npos) return error = "expected TIME:FILE.png", false;
    double t = 0;
    const auto r = std::from_chars(arg.data(), arg.data() + colon, t);
    if (colon == 0 || r.ec != std::errc() || r.ptr != arg.data() + colon || !std::isfinite(t) || t < 0)
        return error = "the time must be a number of seconds, 0 or more", false;
    if (colon + 1 >= arg.size()) return error = "the file name is missing", false;
    out.time = t;
    out.path = std::string(arg.substr(colon + 1));
    return true;
}

ScreenshotSchedule::ScreenshotSchedule(std::vector<Shot> shots) : shots_(std::move(shots)) {
    std::stable_sort(shots_.begin(), shots_.end(), [](const Shot& a, const Shot& b) { return a.time < b.time; });
}

ScreenshotSchedule::~ScreenshotSchedule() = default;

void ScreenshotSchedule::OnPresent() {
    if (shots_.empty()) return;
    const double now = Engine::Get().time().unscaledTime;
    // A tiny allowance: 60 frames of 1/60 s add up to a hair under 1.0.
    auto due = [now](const Shot& s) { return now + 1e-9 >= s.time; };
    if (!due(shots_.front())) return;
    RenderSystem* rs = RenderSystem::Get();
    std::string error;
    if (!rs) {
        error = "the engine has no render system";
    } else {
        const glm::ivec2 size = rs->drawList().screenSize();
        if (!backend_) backend_ = SoftwareBackend::Create(size.x, size.y, error);
        if (backend_) backend_->Submit(rs->drawList());
    }
    while (!shots_.empty() && due(shots_.front())) {
        const Shot shot = shots_.front();
        shots_.erase(shots_.begin());
        std::string why = error;
        if (why.empty() && backend_ && backend_->CapturePng(shot.path, why)) {
            ++taken_;
            Log::Infof("screenshot: {} at {:.3f} s", shot.path, now);
        } else {
            ++failed_;
            Log::Errorf("screenshot {} failed: {}", shot.path, why.empty() ? "no frame" : why);
        }
    }
}

}  // namespace dm
