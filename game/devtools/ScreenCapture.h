#pragma once
// ScreenCapture: writes the frame being drawn as a PNG, for the game's own
// screenshots (the box-level editor's). Capture asks for it; at the end of
// the frame's drawing (world, widgets and overlay) the frame is drawn once
// more in software at the screen's own size and written. A file that cannot
// be written is an error in the log. The engine's timed screenshots
// (--screenshot) are apart from these.
#include "engine/core/EngineSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace dm {

class SoftwareBackend;

class ScreenCapture : public EngineSystem {
public:
    // Writes this frame to `path` once it is drawn (adds the system when missing).
    static void Capture(const std::string& path);

    ~ScreenCapture() override;
    void OnPresent() override;

    int written() const { return written_; }

private:
    std::vector<std::string> pending_;
    std::unique_ptr<SoftwareBackend> backend_;
    int written_ = 0;
};

}  // namespace dm
