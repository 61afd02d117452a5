/*
 * Writes the frame to PNG files once their times have come. Parse turns an argument into a shot,
 * the constructor sorts the shots by time, and OnPresent takes the due ones off the front. The
 * picture is obtained once per call, from the window or from a software drawing, and shared by the
 * shots due in that call.
 */
#include "engine/render/ScreenshotSchedule.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"

#include <stb_image_write.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace dm {

bool ScreenshotSchedule::Parse(std::string_view arg, Shot& out, std::string& error) {
    const auto colon = arg.find(':');
    // The comma expression sets the error and returns false; `out` is written only on success.
    if (colon == std::string_view::npos) return error = "expected TIME:FILE.png", false;
    double t = 0;
    const auto r = std::from_chars(arg.data(), arg.data() + colon, t);
    // The number must end exactly at the colon, so "1.5s:a.png" is refused. from_chars also reads
    // "inf" and "nan", hence the isfinite test.
    if (colon == 0 || r.ec != std::errc() || r.ptr != arg.data() + colon || !std::isfinite(t) || t < 0)
        return error = "the time must be a number of seconds, 0 or more", false;
    if (colon + 1 >= arg.size()) return error = "the file name is missing", false;
    out.time = t;
    // Only the first colon splits: "2:C:/a.png" gives time 2 and path "C:/a.png".
    out.path = std::string(arg.substr(colon + 1));
    return true;
}

ScreenshotSchedule::ScreenshotSchedule(std::vector<Shot> shots) : shots_(std::move(shots)) {
    // OnPresent looks only at the front, so the order matters; stable, so shots of equal time keep
    // their given order.
    std::stable_sort(shots_.begin(), shots_.end(), [](const Shot& a, const Shot& b) { return a.time < b.time; });
}

// Defined here, where SoftwareBackend is a complete type, as the unique_ptr needs to delete it.
ScreenshotSchedule::~ScreenshotSchedule() = default;

void ScreenshotSchedule::OnPresent() {
    if (shots_.empty()) return;
    const double now = Engine::Get().time().unscaledTime;
    // A tiny allowance: 60 frames of 1/60 s add up to a hair under 1.0.
    auto due = [now](const Shot& s) { return now + 1e-9 >= s.time; };
    if (!due(shots_.front())) return;
    RenderSystem* rs = RenderSystem::Get();
    std::string error;
    // A window's frame is read back from it (before it is presented); a
    // headless one is drawn in software.
    int w = 0, h = 0;
    std::vector<std::uint32_t> window;
    const bool fromWindow = rs && rs->backend() && rs->backend()->ReadFrame(w, h, window, error);
    if (!rs) {
        error = "the engine has no render system";
    } else if (!fromWindow && error.empty()) {
        const glm::ivec2 size = rs->drawList().screenSize();
        if (!backend_) backend_ = SoftwareBackend::Create(size.x, size.y, error);
        if (backend_) backend_->Submit(rs->drawList());
    }
    while (!shots_.empty() && due(shots_.front())) {
        const Shot shot = shots_.front();
        // Removed before writing, so a failed shot is not tried again. With shots at 1.0 and 1.5
        // and a frame at 2.0, both are handled now.
        shots_.erase(shots_.begin());
        std::string why = error;
        bool written = false;
        if (why.empty() && fromWindow) {
            written = stbi_write_png(shot.path.c_str(), w, h, 4, window.data(), w * 4) != 0;
            if (!written) why = "cannot write '" + shot.path + "'";
        } else if (why.empty() && backend_) {
            written = backend_->CapturePng(shot.path, why);
        }
        if (written) {
            ++taken_;
            Log::Infof("screenshot: {} at {:.3f} s{}", shot.path, now, fromWindow ? " (from the window)" : "");
        } else {
            ++failed_;
            Log::Errorf("screenshot {} failed: {}", shot.path, why.empty() ? "no frame" : why);
        }
    }
}

}  // namespace dm
