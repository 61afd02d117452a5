#pragma once
// ScreenshotSchedule: screenshots at given times. At the first frame whose
// unscaled time is at or past a shot's time, the frame is written as a PNG:
// in a window, the pixels the window's renderer drew (read back before the
// window presents them, so the schedule is added before the window);
// headless, the frame's draw list (world, widgets and overlay) drawn in
// software. Needs the engine's RenderSystem; only frames with a shot due are
// drawn in software, so a long headless run stays fast.
#include "engine/core/EngineSystem.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dm {

class SoftwareBackend;

class ScreenshotSchedule : public EngineSystem {
public:
    struct Shot {
        double time = 0.0;
        std::string path;
    };
    // Reads "T:FILE.png" (T in seconds, 0 or more); false with the reason.
    static bool Parse(std::string_view arg, Shot& out, std::string& error);

    explicit ScreenshotSchedule(std::vector<Shot> shots);
    ~ScreenshotSchedule() override;

    void OnPresent() override;

    int taken() const { return taken_; }
    // Shots that could not be written (each logged as an error).
    int failed() const { return failed_; }
    // Shots whose time has not come.
    const std::vector<Shot>& pending() const { return shots_; }

private:
    std::vector<Shot> shots_;  // by time
    std::unique_ptr<SoftwareBackend> backend_;
    int taken_ = 0;
    int failed_ = 0;
};

}  // namespace dm
