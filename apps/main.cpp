// dinomath: the game in a window, or headless as a tool for seeing what it does.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenshotSchedule.h"
#include "engine/render/SdlBackend.h"
#include "engine/runtime/ContentLocator.h"
#include "engine/runtime/Runtime.h"
#include "game/Game.h"
#include "game/app/App.h"
#include "game/flow/MgrLevel.h"

#include <SDL.h>
#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kHelp = R"(usage: dinomath [options]

Plays the game in a window, starting at the first scene of its scenes.json.
Where there is no display it says so and runs headless.

  --headless          run without a window, with a fixed frame time
  --scene NAME        start at this scene instead of the first one
  --content-dir DIR   folder of the game's data (default: the installed one,
                      ../share/games/dinomath beside the binary, else the
                      build's source tree)
  --frames N          stop after N frames
  --seconds S         stop after S seconds (headless: of frame time)
  --dt S              frame time in seconds, 0.0001 to 1/3 (headless default
                      1/60; in a window every frame then lasts S instead of
                      the time it took, so a run plays as it does headless)
  --seed N            seed of the game's random numbers (default 1)
  --data-dir DIR      folder of the player's data (default $XDG_DATA_HOME/dinomath)
  --size WxH          screen size in pixels (default 1280x720)
  --input FILE        scripted input: timed taps, drags and keys, one JSON object a line
  --screenshot T:FILE.png
                      write the frame at T seconds (unscaled) as a PNG; repeatable
  --log FILE          also write the log to FILE
  --ad-server URL     the advert server of every store channel (http or https;
                      default: the hub's settings, or $DINOMATH_AD_SERVER)
  --help              show this text

A headless run with neither --frames nor --seconds stops after 10 seconds.
Each scene the game enters is printed as "scene: NAME". A first scene
that cannot be read gives way to the title (the exit code is then 1).
SDL_VIDEODRIVER, when set, names the video driver of the window.
)";

struct Options {
    bool headless = false;
    std::string scene;
    std::optional<long> frames;
    std::optional<double> seconds;
    double dt = 1.0 / 60.0;
    bool dtGiven = false;  // a window then steps by dt too
    unsigned seed = 1;
    std::string dataDir;
    std::string contentDir;
    int width = 1280, height = 720;
    std::string input;
    std::string logFile;
    std::string adServer;
    std::vector<dm::ScreenshotSchedule::Shot> shots;
};

// Frame times the headless loop accepts. Above a third of a second the engine
// cuts every frame to a third (as it does a slow frame in a window), so a
// larger --dt would silently not be the frame time asked for; below a ten
// thousandth, a run of seconds takes millions of frames, and a tiny enough one
// never adds up to the end at all.
constexpr double kMinFrameTime = 1e-4;
constexpr double kMaxFrameTime = 1.0 / 3.0;

template <typename T>
bool ParseNumber(std::string_view s, T& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// Reads the options; prints the reason and returns false on a bad one.
bool ParseOptions(int argc, char** argv, Options& o, bool& help) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        bool missing = false;
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "dinomath: %s needs a value (see --help)\n", argv[i]);
                missing = true;
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        bool ok = true;
        std::string why;  // a reason more precise than "bad value"
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--scene") {
            ok = value(v) && !v.empty();
            if (!ok) why = "--scene needs the name of a scene of scenes.json";
            o.scene = std::string(v);
        } else if (a == "--frames") {
            long n = 0;
            ok = value(v) && ParseNumber(v, n) && n >= 0;
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            ok = value(v) && ParseNumber(v, s) && s >= 0;
            o.seconds = s;
        } else if (a == "--dt") {
            ok = value(v) && ParseNumber(v, o.dt) && o.dt >= kMinFrameTime && o.dt <= kMaxFrameTime;
            o.dtGiven = true;
            if (!ok) why = fmt::format("--dt must be a frame time from {} to 1/3 of a second", kMinFrameTime);
        } else if (a == "--seed") {
            ok = value(v) && ParseNumber(v, o.seed);
        } else if (a == "--data-dir") {
            ok = value(v) && !v.empty();
            o.dataDir = std::string(v);
        } else if (a == "--content-dir") {
            ok = value(v) && !v.empty();
            if (!ok) why = "--content-dir needs the path of a content folder";
            o.contentDir = std::string(v);
        } else if (a == "--size") {
            ok = value(v);
            const auto x = v.find('x');
            ok = ok && x != std::string_view::npos && ParseNumber(v.substr(0, x), o.width) &&
                 ParseNumber(v.substr(x + 1), o.height) && o.width > 0 && o.height > 0 && o.width <= 8192 &&
                 o.height <= 8192;
        } else if (a == "--input") {
            ok = value(v) && !v.empty();
            if (!ok) why = "--input needs the path of a script file";
            o.input = std::string(v);
        } else if (a == "--screenshot") {
            dm::ScreenshotSchedule::Shot shot;
            ok = value(v) && dm::ScreenshotSchedule::Parse(v, shot, why);
            if (ok) o.shots.push_back(shot);
            else if (!why.empty()) why = "--screenshot " + std::string(v) + ": " + why;
        } else if (a == "--log") {
            ok = value(v) && !v.empty();
            o.logFile = std::string(v);
        } else if (a == "--ad-server") {
            ok = value(v) && dm::UrlOpener::IsWebLink(v);
            if (!ok) why = "--ad-server needs an http or https address";
            o.adServer = std::string(v);
        } else {
            std::fprintf(stderr, "dinomath: unknown option %s (see --help)\n", argv[i]);
            return false;
        }
        if (!ok) {
            if (missing) return false;
            if (why.empty()) why = fmt::format("bad value for {}", a);
            std::fprintf(stderr, "dinomath: %s (see --help)\n", why.c_str());
            return false;
        }
    }
    return true;
}

// Feeds the --input script to the input state at the start of every frame.
class ScriptFeeder : public dm::EngineSystem {
public:
    explicit ScriptFeeder(dm::ScriptedInput& script) : script_(script) {}
    void OnFrameStart() override {
        const dm::TimeState& t = dm::Engine::Get().time();
        script_.Pump(t.unscaledTime, t.frameCount);
    }

private:
    dm::ScriptedInput& script_;
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    bool help = false;
    if (!ParseOptions(argc, argv, o, help)) return 2;
    if (help) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (!o.logFile.empty() && !dm::Log::OpenFile(o.logFile)) {
        std::fprintf(stderr, "dinomath: cannot write the log file %s\n", o.logFile.c_str());
        return 2;
    }

    // The data is found before a window opens, so that a bad folder is refused at once.
    dm::ContentFolders content;
    if (std::string why; !dm::ContentLocator::Find(o.contentDir, content, why)) {
        std::fprintf(stderr, "dinomath: %s (see --help)\n", why.c_str());
        return 2;
    }
    dm::Log::Info(content.generated.empty()
                      ? fmt::format("content folder: {}", content.content)
                      : fmt::format("content folder: {} (generated files: {})", content.content, content.generated));

    // The script is read before a window opens, so that a bad path is refused at once.
    dm::ScriptedInput script;
    if (!o.input.empty() && !script.LoadFile(o.input)) {
        std::fprintf(stderr, "dinomath: cannot read the input file %s\n", o.input.c_str());
        return 2;
    }

    std::unique_ptr<dm::DesktopWindow> window;
    if (!o.headless) {
        std::string error;
        window = dm::DesktopWindow::Open("dinomath", o.width, o.height, error);
        if (!window) {
            std::printf("No display to open a window on (%s): running headless.\n", error.c_str());
            o.headless = true;
        }
    }
    if (window)
        dm::Log::Infof("video driver: {} (renderer: {})", window->videoDriver(),
                       window->rendererName().empty() ? "none" : window->rendererName());
    else
        dm::Log::Info("video driver: none (headless)");
    if (o.headless && !o.frames && !o.seconds) o.seconds = 10.0;

    dm::RegisterGameTypes();
    if (!o.adServer.empty()) dm::App::SetAdServerOverride(o.adServer);
    dm::EngineOptions eo;
    eo.headless = o.headless;
    eo.frameTime = o.dt;
    eo.width = o.width;
    eo.height = o.height;
    eo.dataDir = o.dataDir;
    eo.contentDir = content.content;
    eo.seed = o.seed;
    dm::Runtime runtime(eo);
    dm::Engine& engine = runtime.engine();

    if (!o.input.empty()) engine.AddSystem(std::make_unique<ScriptFeeder>(script));
    dm::DesktopWindow* win = window.get();
    // The backend's textures must go before the window's renderer, and the
    // engine drops its systems in the order they were added.
    std::unique_ptr<dm::RenderBackend> backend;
    if (window) backend = dm::SdlBackend::ForWindow(*window);
    engine.AddSystem(std::make_unique<dm::RenderSystem>(std::move(backend)));
    dm::ScreenshotSchedule* shots = nullptr;
    if (!o.shots.empty())
        shots = static_cast<dm::ScreenshotSchedule*>(engine.AddSystem(std::make_unique<dm::ScreenshotSchedule>(o.shots)));
    if (window) engine.AddSystem(std::move(window));

    engine.scenes().sceneLoaded.Add([](const dm::Scene& s) {
        std::printf("scene: %s\n", s.name.c_str());
        std::fflush(stdout);
    });
    const std::string first = o.scene.empty() ? engine.scenes().firstScene() : o.scene;
    std::shared_ptr<dm::SceneLoadOperation> start = first.empty() ? nullptr : engine.scenes().LoadSceneAsync(first);
    if (!start) {
        std::fprintf(stderr, "dinomath: no scene to start at ('%s'; see %s/scenes.json)\n", first.c_str(),
                     content.content.c_str());
        return 2;
    }
    // A first scene whose file cannot be read (the log says why) would leave
    // an empty screen: the game goes to the title instead, as it does when a
    // scene fails in play, and the run ends with exit code 1 so that a tool
    // that asked for the scene is not told it played.
    std::string startFailed;
    std::string startFailedWhy;
    auto checkStart = [&]() {
        if (!start || !start->isDone()) return true;
        const bool failed = start->failed();
        const std::string name = start->sceneName();
        const std::string why = start->error();
        start = nullptr;
        if (!failed) return true;
        const std::string fallback = dm::MgrLevel::FallbackScene();
        if (!startFailed.empty() || fallback.empty() || fallback == name) {
            std::fprintf(stderr, "dinomath: the scene '%s' could not be read (%s) and there is no scene to go to instead\n",
                         name.c_str(), why.c_str());
            return false;
        }
        startFailed = name;
        startFailedWhy = why;
        dm::Log::Errorf("dinomath: the scene '{}' could not be read ({}); going to the scene '{}' instead", name, why,
                        fallback);
        start = engine.scenes().LoadSceneAsync(fallback);
        return start != nullptr;
    };

    const double frameLimit = o.frames ? static_cast<double>(*o.frames) : -1.0;
    const double secondsLimit = o.seconds ? *o.seconds : -1.0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!dm::Application::IsQuitRequested()) {
        const dm::TimeState& t = engine.time();
        if (frameLimit >= 0 && t.frameCount >= frameLimit) break;
        if (secondsLimit >= 0 && t.unscaledTime + 1e-9 >= secondsLimit) break;
        if (o.headless || o.dtGiven) {
            engine.Step();
        } else {
            const Uint64 now = SDL_GetPerformanceCounter();
            engine.Step(static_cast<double>(now - last) / freq);
            last = now;
        }
        if (win && win->closed()) break;
        if (!checkStart()) {
            engine.NotifyQuit();
            return 1;
        }
    }
    engine.NotifyQuit();
    // A screenshot that failed or whose time never came is not a success.
    if (shots && (shots->failed() > 0 || !shots->pending().empty())) {
        std::fprintf(stderr, "dinomath: %zu screenshot(s) not taken\n",
                     static_cast<std::size_t>(shots->failed()) + shots->pending().size());
        return 1;
    }
    if (!startFailed.empty()) {
        std::fprintf(stderr, "dinomath: the scene '%s' could not be read (%s)\n", startFailed.c_str(),
                     startFailedWhy.c_str());
        return 1;
    }
    return 0;
}
