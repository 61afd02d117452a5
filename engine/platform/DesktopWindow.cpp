/*
 * Opens an SDL window and connects it to the engine's frame loop. Open settles whether a usable
 * display exists before it creates the window and its renderer. OnFrameStart then drains SDL's
 * event queue, turning key and mouse events into queued input, and window events into size, pause,
 * focus and quit notices. OnPresent shows the finished frame. The window height is shared state:
 * it is updated by resize events and used to flip mouse positions.
 */
#include "engine/platform/DesktopWindow.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

#include <SDL.h>

#include <cstdlib>

namespace dm {
namespace {

// Letters, digits and function keys are mapped by their distance from the first of the range, so
// SDLK_c, two past SDLK_a, becomes KeyCode::A + 2. This needs the matching KeyCode values to be
// consecutive and in the same order. Keys without a counterpart give None, which OnFrameStart
// drops.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        // SDLK_AC_BACK is the back key, so going back and Escape look the same to the game.
        case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_BACKQUOTE: return KeyCode::Backquote;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        default: return KeyCode::None;
    }
}

// SDL numbers the middle button before the right one, while the input state takes right as 1 and
// middle as 2, so the numbers cannot be passed through. Extra buttons give -1 and are ignored by
// the caller.
int MapButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const std::string& title, int width, int height, std::string& error) {
    // A driver named outright is the user's choice (SDL reads the variable itself).
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool named = asked && *asked;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Checked before SDL starts, because SDL could otherwise settle for a driver that shows no
    // window. A driver named in the environment skips this check and the one on the opened driver
    // below.
    if (!named && (!x11 || !*x11) && (!wayland || !*wayland)) {
        error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // The name can be null, which a std::string cannot be built from.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!named && driver != "x11" && driver != "wayland") {
        error = "no windowing system (video driver '" + driver + "')";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // A renderer that waits for the display's refresh is tried first, then the software one. If
    // both fail the window is still returned, with a null renderer(), and OnPresent does nothing.
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    // Holds the requested height until a resize event brings another, so mouse positions can be
    // flipped from the first frame.
    w->height_ = height;
    w->videoDriver_ = driver;
    if (SDL_RendererInfo info{}; w->renderer_ && SDL_GetRendererInfo(w->renderer_, &info) == 0 && info.name)
        w->rendererName_ = info.name;
    return w;
}

DesktopWindow::~DesktopWindow() {
    // The renderer draws to the window, so it is destroyed first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::OnFrameStart() {
    // Screen positions have their origin at the bottom-left.
    auto toScreen = [this](int x, int y) { return glm::vec2(static_cast<float>(x), static_cast<float>(height_ - 1 - y)); };
    SDL_Event e;
    // Empties the whole queue each frame, so events do not pile up from one frame to the next. In
    // a window 720 high, toScreen turns SDL's top row 0 into 719 and its bottom row 719 into 0.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                closed_ = true;
                // Only records the request; the frame goes on, and ApplicationSystem passes the
                // request on at its end.
                Application::Quit();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key makes SDL repeat the key-down event; dropping repeats leaves one
                // press and one release for the input state.
                if (!e.key.repeat)
                    if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None) Input::QueueKey(k, e.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (int b = MapButton(e.button.button); b >= 0)
                    Input::QueueMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, toScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION: Input::QueueMouseMove(toScreen(e.motion.x, e.motion.y)); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // The stored height must change along with the input's screen size, or later
                    // mouse positions in this same loop would be flipped against the old height.
                    height_ = e.window.data2;
                    Input::SetScreenSize(e.window.data1, e.window.data2);
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    Engine::Get().NotifyPause(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    Engine::Get().NotifyPause(false);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    Engine::Get().NotifyFocus(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    Engine::Get().NotifyFocus(false);
                }
                break;
            default: break;
        }
    }
}

void DesktopWindow::OnPresent() {
    if (!renderer_) return;
    // Clearing here would wipe a frame that a render backend has already drawn on this renderer,
    // so the plain background is painted only while nothing else draws.
    if (!drawnElsewhere_) {
        SDL_SetRenderDrawColor(renderer_, 40, 120, 200, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace dm
