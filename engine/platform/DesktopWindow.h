#pragma once
// The desktop window: an SDL window whose events feed the input state and
// whose frames are presented at the end of each drawing step.
#include "engine/core/EngineSystem.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace dm {

class DesktopWindow : public EngineSystem {
public:
    // Opens a resizable window; null (with the reason in `error`) when there
    // is no display to open it on.
    static std::unique_ptr<DesktopWindow> Open(const std::string& title, int width, int height, std::string& error);
    ~DesktopWindow() override;

    void OnFrameStart() override;
    void OnPresent() override;

    // The window was closed by the user.
    bool closed() const { return closed_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Set once a render backend draws and presents the frames on renderer():
    // the window then leaves its renderer alone in OnPresent.
    void SetFramesPresentedElsewhere(bool on) { presentedElsewhere_ = on; }

private:
    DesktopWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool closed_ = false;
    bool presentedElsewhere_ = false;
    int height_ = 0;
};

}  // namespace dm
