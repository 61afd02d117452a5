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
    // is no display to open it on. SDL_VIDEODRIVER, when set, names the video
    // driver to open, whatever it is; otherwise a window needs DISPLAY or
    // WAYLAND_DISPLAY and a windowing system's driver (x11 or wayland).
    static std::unique_ptr<DesktopWindow> Open(const std::string& title, int width, int height, std::string& error);
    ~DesktopWindow() override;

    void OnFrameStart() override;
    void OnPresent() override;

    // The window was closed by the user.
    bool closed() const { return closed_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Set once a render backend draws the frames on renderer(): the window
    // then only presents them in OnPresent, after every system before it has
    // had the drawn frame (a screenshot reads it back there).
    void SetFramesDrawnElsewhere(bool on) { drawnElsewhere_ = on; }
    // The video driver SDL opened ("x11", "wayland", ...) and the renderer's name.
    const std::string& videoDriver() const { return videoDriver_; }
    const std::string& rendererName() const { return rendererName_; }

private:
    DesktopWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool closed_ = false;
    bool drawnElsewhere_ = false;
    std::string videoDriver_;
    std::string rendererName_;
    int height_ = 0;
};

}  // namespace dm
